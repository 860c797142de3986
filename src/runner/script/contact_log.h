#pragma once
// The trigger contacts of a run since the last mark, kept as the objects were when they touched (a
// collected checkpoint may be gone by the time a script asks), for `expect contact`, `expect nocontact`
// and `print contacts`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

class ContactLog {
 public:
  struct Side {
    std::uint64_t id = 0;  // the object's, unique for the run
    std::string path;
    std::string name;
    std::string tag;
    std::vector<std::string> classes;  // its components' classes then
  };
  struct Contact {
    std::uint64_t frame = 0;
    Side first;  // the lower id for contacts found by a step, WHO for a scripted one
    Side second;
  };

  // Starts listening to a new run's physics; what an earlier run recorded is dropped.
  void attach(engine::Engine& engine);
  void clear() { contacts_.clear(); }
  const std::vector<Contact>& since_mark() const { return contacts_; }

  // Whether a side is what a TARGET word names: for #TAG or a class, any object with that tag or a
  // component of that class; else the object the word resolves to now or, for one gone since, its path
  // or name.
  using Resolve = std::function<const engine::SceneObject*(const std::string& word)>;
  static bool names(const Side& side, const std::string& word, const engine::SceneObject* now);
  // The contacts between A and B since the mark, in either direction.
  std::vector<const Contact*> between(const std::string& a, const std::string& b,
                                      const Resolve& resolve) const;

  static std::string describe(const Contact& c);  // "frame 12: Player 5 touched Levels/Track 1/CheckPoint 3"

 private:
  std::vector<Contact> contacts_;
};

}  // namespace runner
