#pragma once
// An off-screen picture a camera draws into. Nothing is drawn headless: the texture keeps its size and
// whether its memory is held, which is what cameras and materials ask of it.
#include <string>

namespace engine {

class RenderTexture {
 public:
  // Sizes in pixels; depth is the depth buffer's bits (0, 16 or 24).
  RenderTexture(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }

  // Holds the texture's memory; a texture without area cannot be created and stays uncreated.
  bool create();
  bool is_created() const { return created_; }
  // Gives the memory back; the texture can be created again.
  void release() { created_ = false; }

  std::string name;

 private:
  int width_;
  int height_;
  int depth_;
  bool created_ = false;
};

}  // namespace engine
