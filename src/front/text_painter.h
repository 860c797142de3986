#pragma once
// Text in the DejaVu font, at any pixel size, aligned and wrapped inside a box. Rendered lines are kept
// as textures (keyed by text, size, colour and wrap width) so that a window redrawing the same HUD every
// frame renders each string once.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace front {

class DrawList;

// The font every picture uses; a fixed file, so pictures are the same on every machine with the package.
std::string default_font_path();

enum class Align { Left, Centre, Right };

// Where a drawn text landed: its font's pixel height after shrinking, the rectangle of its lines (window
// pixels), and whether that stayed inside the box it was given.
struct TextLayout {
  int px = 0;
  glm::vec2 top_left{0.0f};
  glm::vec2 size{0.0f};
  bool fits = true;
};

struct TextStyle {
  float size = 24.0f;  // pixel height of the font
  SDL_Color color{0, 0, 0, 255};
  Align align = Align::Centre;
  bool bold = false;
  bool wrap = true;              // false: one line, shrunk to fit the box's width
  SDL_Color shadow{0, 0, 0, 0};  // drawn one step down-right when not transparent
};

class TextPainter {
 public:
  // Opens the regular and bold faces; throws std::runtime_error naming the path of a missing one.
  TextPainter(SDL_Renderer* renderer, const std::string& font_path);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws `text` inside the box (window pixels), centred vertically, aligned horizontally; wrapped at the
  // box's width; shrunk until it fits the box's height.
  TextLayout draw(const std::string& text, glm::vec2 top_left, glm::vec2 size, const TextStyle& style);
  // Called before each text is copied onto the picture, so that shapes queued before it land first.
  void set_before_blit(std::function<void()> before) { before_blit_ = std::move(before); }
  // Offered each text's pixels (ARGB8888) and place first: true when it took them to blend itself (the
  // pixels live until the next call of the before-blit hook), false to leave the copy to SDL.
  using Copier = std::function<bool(const SDL_Surface*, int x, int y)>;
  void set_copier(Copier copier) { copier_ = std::move(copier); }
  // Texts wholly inside `area` are laid out but not copied onto the picture: something opaque drawn later
  // covers them (nullptr: none).
  void set_hidden(const SDL_Rect* area) { hidden_ = area ? *area : SDL_Rect{0, 0, 0, 0}; }
  // Texts copied by SDL from now on are darkened as a black layer of that alpha over them would darken
  // them (0: not at all), as Shapes::set_dimmed does for shapes.
  void set_dimmed(Uint8 alpha) { dim_ = alpha; }
  // On a graphics device, texts from now on are noted there instead of copied (nullptr: copied again);
  // not owned.
  void record_into(DrawList* list) { list_ = on_device_ ? list : nullptr; }
  // After each picture: the textures of texts dropped from the cache before the last picture are freed.
  void end_picture();
  // An ARGB8888 pixel of straight alpha over another: copied onto a picture with blending, the result
  // changes it as copying `below` and then `above` would.
  static Uint32 over(Uint32 above, Uint32 below);
  // The size of one line at that style.
  glm::vec2 measure(const std::string& text, const TextStyle& style);

 private:
  // A rendered text: its texture holds only the rectangle of its visible pixels (`ink`, within the
  // width x height the text takes up), as copying the transparent rest would change nothing but cost.
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    SDL_Rect ink{0, 0, 0, 0};
    SDL_Surface* pixels = nullptr;  // the texture's pixels, for a copier
  };
  using Key = std::tuple<std::string, int, Uint32, int, bool, int>;
  // How a text fits its box: the pixel size and the wrap width chosen (0: one line). Finding it measures
  // the text at several sizes, which costs more than drawing it, and a screen shows the same texts in the
  // same boxes frame after frame.
  struct Fit {
    int px = 0;
    int wrap = 0;
  };
  using FitKey = std::tuple<std::string, float, float, float, bool, bool>;  // text, box, size, bold, wrap

  Fit fit(const std::string& text, glm::vec2 size, const TextStyle& style);
  // Whether a text rendered as `r` at (x, y), its shadow one step away included, lies wholly in the
  // hidden area.
  bool covered(float x, float y, const Rendered& r, float shadow_step) const;
  // Copies the texture to `dst` with SDL, nowhere in the hidden area.
  void copy_around_hidden(SDL_Texture* texture, const SDL_FRect& dst);

  Rendered render(const std::string& text, int px, SDL_Color color, int wrap_width, bool bold, Align align);
  // The text over its shadow (`step` pixels down and right) as one picture, its ink placed as the
  // text's own: on a graphics device one copy where there were two, and its pixels blended once.
  Rendered render_shadowed(const std::string& text, int px, const TextStyle& style, int wrap_width,
                           glm::ivec2 step);
  TTF_Font* face(bool bold, int px);
  void clear_cache();
  static void destroy(const Rendered& r);
  // Copies the texture (or notes the copy), darkened to `keep`, under the clip in force.
  void put(SDL_Texture* texture, const SDL_FRect& dst, Uint8 keep);

  SDL_Renderer* renderer_;
  std::string path_;
  std::string bold_path_;
  std::map<std::pair<bool, int>, TTF_Font*> faces_;
  std::map<Key, Rendered> cache_;
  using ShadowedKey = std::tuple<Key, Uint32, int, int>;  // the text's, the shadow's colour and step
  std::map<ShadowedKey, Rendered> shadowed_;
  // Whether texts go to a graphics device, where each copy is a draw call and shades its pixels.
  bool on_device_ = false;
  std::map<FitKey, Fit> fits_;
  std::function<void()> before_blit_;
  Copier copier_;
  SDL_Rect hidden_{0, 0, 0, 0};
  Uint8 dim_ = 0;
  DrawList* list_ = nullptr;
  // Dropped from the cache while texts were noted: during this picture, and during the one before.
  std::vector<Rendered> retired_;
  std::vector<Rendered> older_;
};

}  // namespace front
