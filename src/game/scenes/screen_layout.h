#pragma once
// The scenes' saved layout: where each screen's panels, texts and buttons sit, as rect-transform anchors
// (fractions of the parent's rectangle), so the same layout fits a portrait phone and a landscape
// window. Builders create widgets with the default rectangle and declare, as they make them, each one's
// place and role and how a container lays out its children (engine::WidgetPlace, engine::WidgetRole).
// This pass, run once a scene is built, places every widget still at the default from those
// declarations alone, never from a name: its declared place, else what its role implies (a card in its
// choice's rows, a caption in its button, a title, a badge, a dialog), else its parent's layout (a stack,
// a grid, or an even column). Widgets a builder placed itself (the minimap, stretched touch areas) are
// left alone.
namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game::screen_layout {

// Also marks each overlay panel on a canvas as modal (a ScreenBlocker): what is drawn dimmed under it
// cannot be pressed.
void apply(engine::Engine& engine);

// A panel that shows as a card over what is under it and takes the taps outside its own controls: one
// its builder declared a dialog.
bool is_overlay(const engine::SceneObject& object);
// Directly on a canvas: its parent is a UI root.
bool on_canvas(const engine::SceneObject& object);

}  // namespace game::screen_layout
