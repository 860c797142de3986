#pragma once
// Fills the panels of the rewards and prompts: the player profile panel and the reward-wheel panel of
// the menu, and the rate-us prompt of a race result screen. Each function fills a given, empty panel
// object inside a scene being built; the panel's own visibility stays the caller's.
namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class Avatar;
class Content;
class RateUsPrompt;
class SpinWheelManager;
class spintimer;

namespace reward_panels_builder {

struct SpinnerPanel {
  spintimer& timer;
  SpinWheelManager& wheel;
  // The control that offers the rewarded spin; the rewarded path binds it and calls
  // `spintimer.watchtospin` when the reward is earned.
  engine::SceneObject& watch_button;
};

// `Menu.AvatarPanel`: the Avatar sits on the panel itself.
Avatar& build_avatar_panel(engine::Engine& engine, engine::SceneObject& avatar_panel, const Content& content);
// `Menu.SpinerPanel`: the panel carries the spintimer and the wheel.
SpinnerPanel build_spinner_panel(engine::Engine& engine, engine::SceneObject& spinner_panel,
                                 const Content& content);
// The prompt asks each time `parent` (a race result panel) is shown; the component sits on `parent`.
RateUsPrompt& build_rate_us(engine::Engine& engine, engine::SceneObject& parent, const Content& content);

}  // namespace reward_panels_builder

}  // namespace game
