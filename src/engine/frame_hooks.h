#pragma once
// Which per-frame hooks a component class overrides, found at compile time, so that each phase of the
// frame visits only the components that do work in it (most components override none of them).
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

enum FrameHook : std::uint8_t {
  hook_update = 1 << 0,
  hook_late_update = 1 << 1,
  hook_fixed_update = 1 << 2,
};
constexpr std::uint8_t all_frame_hooks = hook_update | hook_late_update | hook_fixed_update;

namespace detail {
// Names each hook as T sees it: a pointer to it is a pointer to a member of the class that last
// overrode it, which is Component exactly when no class between Component and T did.
template <class T>
struct HookProbe : T {
  using T::fixed_update;
  using T::late_update;
  using T::update;
};
}  // namespace detail

template <class T>
constexpr std::uint8_t frame_hooks_of() {
  if constexpr (std::is_final_v<T>) {
    return all_frame_hooks;  // cannot be probed; listing it everywhere is always correct
  } else {
    using P = detail::HookProbe<T>;
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&P::update), void (Component::*)()>) hooks |= hook_update;
    if (!std::is_same_v<decltype(&P::late_update), void (Component::*)()>) hooks |= hook_late_update;
    if (!std::is_same_v<decltype(&P::fixed_update), void (Component::*)()>) hooks |= hook_fixed_update;
    return hooks;
  }
}

}  // namespace engine
