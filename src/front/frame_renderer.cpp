#include "front/frame_renderer.h"

#include "engine/engine.h"
#include "front/ad_painter.h"
#include "front/canvas_mapping.h"
#include "front/canvas_painter.h"
#include "front/shapes.h"
#include "front/sprite_atlas.h"
#include "front/text_painter.h"
#include "front/video_painter.h"
#include "front/world_painter.h"

namespace front {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : FrameRenderer(renderer, default_font_path()) {}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& font_path)
    : renderer_(renderer),
      shapes_(std::make_unique<Shapes>(renderer)),
      text_(std::make_unique<TextPainter>(renderer, font_path)),
      atlas_(std::make_unique<SpriteAtlas>()),
      canvas_(std::make_unique<CanvasPainter>(*shapes_, *text_, *atlas_)),
      world_(std::make_unique<WorldPainter>(*shapes_, *text_)),
      ads_(std::make_unique<AdPainter>(*shapes_, *text_)),
      video_(std::make_unique<VideoPainter>(*shapes_, *text_)) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::draw(const engine::Engine& engine) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const CanvasMapping mapping(engine.screen(), w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 10, 12, 20, 255);
  SDL_RenderClear(renderer_);
  world_->draw_main_view(engine, mapping);
  video_->draw(engine, mapping);
  canvas_->set_camera_view([this, &engine](const engine::Camera& camera, const SDL_Rect& area) {
    world_->draw_camera(engine, camera, area);
  });
  canvas_->draw(engine, mapping);
  SDL_RenderSetClipRect(renderer_, nullptr);
  ads_->draw(engine, mapping);
}

}  // namespace front
