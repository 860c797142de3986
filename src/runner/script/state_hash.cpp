/*
 * Reduces the scenes and the store to one 16-digit hexadecimal string. compute feeds a single
 * running hash with the active scene's name, then each root's tree depth first, then the store's
 * entries. The hash depends on order, so the same objects under a different sibling order give a
 * different result.
 */
#include "runner/script/state_hash.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/engine.h"
#include "engine/preference_store.h"

namespace runner {

namespace {

class Fnv {
 public:
  void add(std::string_view s) {
    // Read as unsigned char so that bytes above 127 are not sign-extended, which would flip the
    // high bits of the hash. The multiplication is meant to wrap at 64 bits.
    for (unsigned char c : s) {
      h_ ^= c;
      h_ *= 1099511628211ULL;
    }
    h_ ^= 0xff;  // field separator, so "ab"+"c" differs from "a"+"bc"
    h_ *= 1099511628211ULL;
  }
  void add(const glm::vec3& v) {
    // Rounded so that last-bit float noise never changes the hash.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f,%.4f", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    add(buf);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ULL;
};

void hash_object(Fnv& h, const engine::SceneObject& o) {
  // Returns before the children, so the whole subtree of a dying object is left out.
  if (o.marked_for_destruction()) return;
  h.add(o.name());
  h.add(o.tag());
  h.add(o.active_self() ? "1" : "0");
  h.add(o.transform().local_position());
  h.add(o.transform().local_euler_angles());
  h.add(o.transform().local_scale());
  for (const auto& c : o.components()) {
    if (c->removed()) continue;
    h.add(c->class_info().name);
    h.add(c->enabled() ? "1" : "0");
    for (const engine::Field& f : c->class_info().fields) {
      h.add(f.name);
      h.add(f.get(*c).to_display());
    }
  }
  for (const auto& child : o.children()) hash_object(h, *child);
}

}  // namespace

std::string StateHash::compute(engine::Engine& engine, const engine::PreferenceStore& store) {
  Fnv h;
  h.add(engine.active_scene_name());
  for (engine::SceneObject* root : engine.roots()) hash_object(h, *root);
  for (const auto& e : store.entries()) {
    h.add(e.key);
    // The prefix keeps types apart: a stored string "5" adds "s:5" and the integer 5 adds "i:5".
    h.add(e.is_string ? "s:" + e.string_value : "i:" + std::to_string(e.int_value));
  }
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h.value()));
  return buf;
}

}  // namespace runner
