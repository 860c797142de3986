#pragma once
// The device screen's size in pixels; a rotation swaps it and bumps the change counter.
namespace engine {

class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  void set_size(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++changes_;
  }
  int changes() const { return changes_; }

 private:
  int width_ = 1080;
  int height_ = 1920;
  int changes_ = 0;
};

}  // namespace engine
