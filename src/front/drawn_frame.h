#pragma once
// What the canvas painter put on the picture, for checks a person would make by looking: each text with
// the size it was drawn at and the rectangle its pixels cover, each opaque surface drawn over what came
// before (which hides the texts under it), and each picture drawn as a stand-in for missing art.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace front {

// Window pixels, top-left corner and size.
struct DrawnRect {
  glm::vec2 top_left{0.0f};
  glm::vec2 size{0.0f};
  bool contains(const DrawnRect& r) const;
  // The size of the overlap, zero when there is none.
  glm::vec2 overlap(const DrawnRect& r) const;
};

struct DrawnText {
  std::string path;  // the object that holds the text
  std::string text;
  int px = 0;        // the font's pixel height, after shrinking to fit
  DrawnRect ink;     // where its lines landed
  DrawnRect box;     // the rectangle it was given
  bool fits = true;  // false: it spills out of the box even at the smallest size
};

struct DrawnCover {
  DrawnRect rect;
  std::size_t texts_before = 0;  // the texts drawn before it, which it can hide
};

struct DrawnFrame {
  std::vector<DrawnText> texts;
  std::vector<DrawnCover> covers;
  std::vector<std::string> placeholders;  // objects whose picture has no art: "PATH (NAME)"
};

}  // namespace front
