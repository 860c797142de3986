/*
 * Marks a texture as created only when both sides are positive.
 */
#include "engine/render_texture.h"

namespace engine {

bool RenderTexture::create() {
  if (width_ <= 0 || height_ <= 0) return false;
  created_ = true;
  return true;
}

}  // namespace engine
