/*
 * Builds each picture from back to front: backdrop, world, video, canvas, then ads. The painters
 * share one Shapes and one TextPainter, so their output keeps its order. On a software renderer
 * they draw straight to the target. On a graphics device their commands go into the draw list
 * first and are played at the end, over the whole picture or only where it changed.
 */
#include "front/frame_renderer.h"

#include "engine/engine.h"
#include "front/ad_painter.h"
#include "front/canvas_mapping.h"
#include "front/canvas_painter.h"
#include "front/draw_list.h"
#include "front/shapes.h"
#include "front/sprite_atlas.h"
#include "front/text_painter.h"
#include "front/video_painter.h"
#include "front/world_painter.h"

namespace front {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, SDL_Surface* pixels)
    : FrameRenderer(renderer, default_font_path(), pixels) {}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& font_path, SDL_Surface* pixels)
    : renderer_(renderer),
      shapes_(std::make_unique<Shapes>(renderer, pixels)),
      text_(std::make_unique<TextPainter>(renderer, font_path)),
      atlas_(std::make_unique<SpriteAtlas>()),
      canvas_(std::make_unique<CanvasPainter>(*shapes_, *text_, *atlas_)),
      world_(std::make_unique<WorldPainter>(*shapes_, *text_)),
      ads_(std::make_unique<AdPainter>(*shapes_, *text_)),
      video_(std::make_unique<VideoPainter>(*shapes_, *text_)),
      list_(std::make_unique<DrawList>()) {
  // Shapes still gathered must be written out before a text is blitted, or they would land on top
  // of it later. The raw pointer holds because text_ is declared after shapes_ and so is destroyed
  // first.
  text_->set_before_blit([shapes = shapes_.get()] { shapes->flush(); });
  // Written straight into a software renderer's pixels with the shapes, band by band, texts cost a
  // fraction of SDL's copy, and nothing need be written out before them.
  text_->set_copier([shapes = shapes_.get()](const SDL_Surface* picture, int x, int y) {
    return shapes->copy(picture, x, y);
  });
}

// Defined here because unique_ptr needs the complete painter types to delete them, and the header
// only declares them.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::clear_outside(const SDL_Rect& kept) {
  constexpr SDL_Color kBackdrop{10, 12, 20, 255};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (shapes_->on_device() && shapes_->hidden_area().w > 0) {
    // The device's picture holds a card's middle already: the backdrop goes around it, as shapes do.
    const bool all = kept.w <= 0 || kept.h <= 0;
    // With nothing to keep, the first strip takes the full height and the others get zero width.
    // Keeping {0, 100, 800, 400} in an 800 by 600 picture leaves strips of 800 by 100 above and
    // below, and none at the sides.
    const SDL_Rect parts[4] = {{0, 0, w, all ? h : kept.y},
                               {0, kept.y + kept.h, all ? 0 : w, h - kept.y - kept.h},
                               {0, kept.y, all ? 0 : kept.x, kept.h},
                               {kept.x + kept.w, kept.y, all ? 0 : w - kept.x - kept.w, kept.h}};
    for (const SDL_Rect& p : parts)
      if (p.w > 0 && p.h > 0)
        shapes_->fill_rect({static_cast<float>(p.x), static_cast<float>(p.y)},
                           {static_cast<float>(p.w), static_cast<float>(p.h)}, kBackdrop);
    return;
  }
  if (kept.w <= 0 || kept.h <= 0) {
    shapes_->clear(kBackdrop);
    return;
  }
  // Only the margins: a full clear would be a whole extra pass over the picture's memory.
  const SDL_Rect margins[4] = {{0, 0, w, kept.y},
                               {0, kept.y + kept.h, w, h - kept.y - kept.h},
                               {0, kept.y, kept.x, kept.h},
                               {kept.x + kept.w, kept.y, w - kept.x - kept.w, kept.h}};
  for (const SDL_Rect& m : margins)
    if (m.w > 0 && m.h > 0) shapes_->fill_opaque(m, kBackdrop);
}

void FrameRenderer::forget_picture() {
  list_->forget();
}

// The comparison starts afresh on either switch, since the last noted picture need not be what the
// target holds now.
void FrameRenderer::keep_pictures(bool kept) {
  kept_ = kept;
  list_->forget();
}

void FrameRenderer::record_into(DrawnFrame* frame) {
  canvas_->record_into(frame);
}

void FrameRenderer::draw(const engine::Engine& engine) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const CanvasMapping mapping(engine.screen(), w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool noted = shapes_->on_device();
  if (noted) {
    list_->begin(w, h);
    shapes_->record_into(list_.get());
    text_->record_into(list_.get());
  }
  // Comes before the backdrop, because clear_outside asks the shapes for their hidden area to
  // choose how to fill.
  canvas_->hide_under_top_card(engine, mapping);
  clear_outside(world_->covers_main_view(engine) ? WorldPainter::main_area(mapping) : SDL_Rect{0, 0, 0, 0});
  world_->draw_main_view(engine, mapping);
  video_->draw(engine, mapping);
  // The callback refers to this call's engine, so it is set again before each canvas draw.
  canvas_->set_camera_view([this, &engine](const engine::Camera& camera, const SDL_Rect& area) {
    world_->draw_camera(engine, camera, area);
  });
  canvas_->draw(engine, mapping);
  SDL_RenderSetClipRect(renderer_, nullptr);
  ads_->draw(engine, mapping);
  // Must run while the list is still attached: shapes gathered but not flushed would miss the
  // noted picture.
  shapes_->flush();
  changed_.assign(1, SDL_Rect{0, 0, w, h});
  if (noted) {
    shapes_->record_into(nullptr);
    text_->record_into(nullptr);
    // Without kept pictures there is nothing reliable to draw over, so the whole picture is
    // played.
    if (kept_) changed_ = list_->changed();
    list_->play(renderer_, changed_);
  }
  text_->end_picture();
}

}  // namespace front
