#pragma once
// What one picture draws on a graphics device, kept as commands (triangles, texture copies, opaque fills),
// each with the clip and blending it was given. The picture's commands compared with the last picture's
// give the areas where the two pictures can differ; played back only there, over the last picture, they
// make the new one. A CPU rasteriser shades only inside the clip, so a screen where only a turning wheel
// moves costs the wheel's pixels, not the screen's.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace front {

class DrawList {
 public:
  // Most areas `changed` gives; more are merged into these.
  static constexpr std::size_t kMostAreas = 4;

  // Starts a picture of that size; the one before is kept to compare with.
  void begin(int width, int height);
  // Forgets the last picture: the next one changes everywhere (its target lost what it held).
  void forget();

  // `clip` null: the whole picture. Textures must live until the next begin, and a texture's pixels
  // must not change while a picture that copied it is kept (a new texture at a freed one's address
  // would pass for it).
  void triangles(std::span<const SDL_Vertex> vertices, SDL_BlendMode blend, const SDL_Rect* clip);
  void copy(SDL_Texture* texture, const SDL_FRect& to, Uint8 shade, const SDL_Rect* clip);
  // `area` made `color` without blending (a clear: the whole picture).
  void fill(const SDL_Rect& area, SDL_Color color, const SDL_Rect* clip);

  // Where this picture can differ from the last one, in at most kMostAreas rectangles: all of it when
  // there is no last picture of the same size; none when the two draw the same.
  std::vector<SDL_Rect> changed() const;
  // Draws, over whatever the renderer's target holds, the commands that reach into `areas`, clipped to
  // them. Leaves the renderer's clip off.
  void play(SDL_Renderer* renderer, std::span<const SDL_Rect> areas) const;

  // Commands noted for this picture.
  std::size_t size() const { return now_.commands.size(); }

 private:
  enum class Kind : std::uint8_t { triangles, copy, fill };
  struct Command {
    Kind kind = Kind::triangles;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 shade = 255;
    SDL_Color color{0, 0, 0, 0};
    SDL_Rect clip{0, 0, 0, 0};   // within the picture
    SDL_Rect reach{0, 0, 0, 0};  // the pixels it may change (inside its clip)
    std::uint32_t first = 0;     // its vertices
    std::uint32_t count = 0;
    SDL_Texture* texture = nullptr;
    SDL_FRect to{0, 0, 0, 0};
  };
  struct Picture {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    bool empty() const { return commands.empty(); }
    void clear() {
      commands.clear();
      vertices.clear();
    }
  };
  static bool same(const Command& a, const Picture& pa, const Command& b, const Picture& pb);
  SDL_Rect clip_of(const SDL_Rect* clip) const;
  void add(Command c, SDL_Rect reach);
  void play_area(SDL_Renderer* renderer, const SDL_Rect& area) const;
  void draw_run(SDL_Renderer* renderer, SDL_BlendMode blend, const SDL_Rect& clip) const;

  Picture now_;
  Picture last_;
  int width_ = 0, height_ = 0;
  int last_width_ = 0, last_height_ = 0;
  // Triangles gathered for one draw call while playing.
  mutable std::vector<SDL_Vertex> run_;
};

}  // namespace front
