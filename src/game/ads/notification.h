#pragma once
// A list of callbacks raised together, each filed under the key of its subscriber (usually the
// subscribing object), so that it can be removed again and a second subscription replaces the first.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Notification {
 public:
  void add(const void* key, std::function<void(Args...)> callback) {
    for (auto& [k, fn] : subscribers_)
      if (k == key) {
        fn = std::move(callback);
        return;
      }
    subscribers_.emplace_back(key, std::move(callback));
  }
  void remove(const void* key) {
    std::erase_if(subscribers_, [key](const auto& s) { return s.first == key; });
  }
  void clear() { subscribers_.clear(); }
  std::size_t size() const { return subscribers_.size(); }
  bool empty() const { return subscribers_.empty(); }

  // Raises every subscriber in subscription order; a subscriber may unsubscribe while raised.
  void raise(const Args&... args) const {
    const auto snapshot = subscribers_;
    for (const auto& [key, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<const void*, std::function<void(Args...)>>> subscribers_;
};

}  // namespace game
