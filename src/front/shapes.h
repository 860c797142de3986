#pragma once
// Flat-coloured primitives in window pixels (top-left origin). Colours are 8-bit RGBA. A pixel belongs to
// a shape when its centre lies inside it, as a triangle rasteriser decides. For SDL's software renderer
// every shape is turned into rows of pixels inside the renderer's clip and drawn as rectangles (rows
// with the same columns merged), opaque colours without blending. A software renderer walks a triangle's
// whole bounding box, so a long diagonal road piece, a fan of a circle or a stripe reaching far off screen
// would cost many times its visible pixels; as rows, a shape costs about what it covers on screen.
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/color.h"

namespace front {

SDL_Color to_sdl(const engine::Color& c);
SDL_Color rgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);
// The colour with its channels multiplied by `factor` (alpha kept): shades for edges and pressed looks.
SDL_Color shade(SDL_Color c, float factor);

class DrawList;

class Shapes {
 public:
  // `pixels`, when given, is the surface that `renderer` (a software renderer) draws into: shapes are
  // then queued and written straight into it (see flush), the same values SDL would give at a fraction of the
  // cost (SDL's software blend takes several nanoseconds a pixel, so a dimmed screen would take the whole
  // frame, and its plain fill streams past the cache).
  explicit Shapes(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);

  SDL_Renderer* renderer() const { return renderer_; }
  // Shapes are held back: with `pixels` queued and written here, on a graphics device gathered into one
  // draw call per run of shapes with the same blending and clip. Whoever draws with SDL itself (text, the
  // end of the frame) calls this first, so that everything lands in the order it was drawn.
  void flush() const;

  // An area that an opaque shape drawn later will cover (a card over the screen): until it is unset
  // (nullptr), shapes skip their pixels there, and shapes wholly inside it are not drawn at all.
  void set_hidden(const SDL_Rect* area) const { hidden_ = area ? *area : SDL_Rect{0, 0, 0, 0}; }
  SDL_Rect hidden_area() const { return hidden_; }
  // On a graphics device, every colour drawn from now on is darkened as a black layer of that alpha
  // over it would darken it (0: not at all): a dimming layer over everything drawn so far then need not
  // be blended over the whole screen. The software renderer's pictures never use it.
  void set_dimmed(Uint8 alpha) const { dim_ = alpha; }
  Uint8 dimmed() const { return dim_; }
  // Whether shapes go to a graphics device, where a clear costs almost nothing and every shaded pixel
  // counts.
  bool on_device() const { return !in_rows_; }
  // On a graphics device, shapes from now on are noted there instead of drawn (nullptr: drawn again);
  // not owned.
  void record_into(DrawList* list) const {
    flush();
    list_ = in_rows_ ? nullptr : list;
  }
  // The whole output made one colour, and an area made one colour, without blending.
  void clear(SDL_Color color) const;
  void fill_opaque(const SDL_Rect& area, SDL_Color color) const;
  // Whether the rectangle lies wholly inside the hidden area.
  bool hidden(const SDL_Rect& r) const;

  // Queues a picture with its own alpha (ARGB8888, as text is rendered) to be blended onto the surface
  // at (x, y) as SDL copies a blended texture, inside the clip; false, queuing nothing, where it cannot
  // (no surface of a 32-bit RGB layout), and the caller copies it with SDL. The picture must live until
  // the next flush.
  bool copy(const SDL_Surface* picture, int x, int y) const;

  // Any convex polygon, corners in order (either winding).
  void fill_convex(std::span<const glm::vec2> corners, SDL_Color color) const;
  void fill_quad(const glm::vec2 (&corners)[4], SDL_Color color) const { fill_convex(corners, color); }
  void fill_rect(glm::vec2 top_left, glm::vec2 size, SDL_Color color) const;
  // The outline of a polygon, `width` pixels wide, inside and outside of the edge alike.
  void outline(std::span<const glm::vec2> corners, float width, SDL_Color color, bool closed = true) const;
  // A stroke from a to b, `width` pixels wide.
  void line(glm::vec2 a, glm::vec2 b, float width, SDL_Color color) const;
  void fill_circle(glm::vec2 centre, float radius, SDL_Color color) const;
  void ring(glm::vec2 centre, float radius, float width, SDL_Color color) const;
  // A pie slice between two angles (radians, clockwise on screen from the right).
  void fill_wedge(glm::vec2 centre, float radius, float from, float to, SDL_Color color) const;

  // The rectangles of whole pixels whose centres lie inside the convex polygon and inside `bounds`, top
  // to bottom, appended to `out`; consecutive rows over the same columns are one rectangle.
  static void pixel_rows(std::span<const glm::vec2> corners, const SDL_Rect& bounds,
                         std::vector<SDL_Rect>& out);
  // The parts of a convex polygon outside `hole` (at most four: above it, below it, and on its left and
  // right between those), each a convex polygon appended to `points`, where `ends` gains its end.
  static void around(std::span<const glm::vec2> corners, const SDL_Rect& hole, std::vector<glm::vec2>& points,
                     std::vector<std::size_t>& ends);
  // The triangles (corner indices, three each, appended) that cover a convex polygon of that many
  // corners once, with short inner edges.
  static void triangulate(std::size_t corners, std::vector<std::size_t>& triangles);
  // An upright rectangle (four corners, sides along the axes) as the one rectangle SDL makes of it;
  // false for any other polygon.
  static bool upright_rect(std::span<const glm::vec2> corners, const SDL_Rect& bounds,
                           std::vector<SDL_Rect>& out);

 private:
  // What drawing may touch: the clip rectangle, or the whole output.
  SDL_Rect drawable() const;
  void fill_rows(SDL_Color color) const;
  // One polygon more for the shape being drawn, as rows or as triangles; then the shape drawn.
  void add_polygon(std::span<const glm::vec2> corners, const SDL_Rect& bounds, SDL_Color color) const;
  // As triangles that cover the convex polygon once.
  void add_fan(std::span<const glm::vec2> corners, SDL_Color color) const;
  void finish(SDL_Color color) const;
  void fill_triangles(SDL_Color color) const;
  // The clip in force, as the batch remembers it.
  struct Clip {
    bool on = false;
    SDL_Rect rect{0, 0, 0, 0};
    bool operator==(const Clip& o) const {
      return on == o.on &&
             (!on || (rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h));
    }
  };
  Clip clip() const;
  // An opaque shape over the whole output hides everything before it: a clear, which a graphics device
  // does at almost no cost, where filling a screen of pixels is its dearest step.
  bool cleared_by(std::span<const glm::vec2> corners, SDL_Color color) const;
  void draw_batch() const;
  bool hidden(std::span<const glm::vec2> corners) const;
  // Takes the hidden area out of the rows.
  void cut_hidden() const;
  // As triangles, the polygon without the hidden area.
  void add_fan_around_hidden(std::span<const glm::vec2> corners, SDL_Color color) const;
  // How one queued shape changes a pixel: becomes `value` when opaque (inverse 0), else is scaled by
  // inverse / 255 and gains `value`, the colour's pixel premultiplied by its alpha.
  // Or, with `source`, copies that picture's pixels blended by their own alpha, its top-left at (x, y).
  struct Command {
    Uint32 value = 0;
    Uint32 inverse = 0;
    const SDL_Surface* source = nullptr;
    int x = 0, y = 0;
  };
  struct Queued {
    std::uint32_t command;
    SDL_Rect rect;  // within one band
  };
  Command command_for(SDL_Color color) const;
  // The source pixels of a copy for the picture's pixel (x, y).
  static const Uint32* source_row(const Command& c, int x, int y);
  // Keeps the rows for `pixels_`, written at the next flush.
  void queue_rows(SDL_Color color) const;
  void queue(std::uint32_t command, const SDL_Rect& rect) const;

  SDL_Renderer* renderer_;
  SDL_Surface* pixels_;
  mutable DrawList* list_ = nullptr;
  // A software renderer gets rows of pixels; one on a graphics device gets triangles, which it
  // rasterises cheaply, where thousands of one-row rectangles would each be two triangles.
  bool in_rows_;
  // Scratch kept between calls, so that drawing a frame allocates nothing once warm.
  mutable std::vector<SDL_Rect> rows_;
  mutable std::vector<SDL_Rect> kept_;
  mutable std::vector<glm::vec2> pieces_;
  mutable std::vector<std::size_t> piece_ends_;
  mutable SDL_Rect hidden_{0, 0, 0, 0};
  mutable Uint8 dim_ = 0;
  SDL_Color darkened(SDL_Color c) const;
  mutable std::vector<glm::vec2> points_;
  mutable std::vector<glm::vec2> slice_;
  mutable std::vector<SDL_Vertex> triangles_;
  mutable std::vector<std::size_t> fan_;
  // Triangles gathered for one draw call on a graphics device, with the blending and clip they need.
  mutable std::vector<SDL_Vertex> batch_;
  mutable SDL_BlendMode batch_blend_ = SDL_BLENDMODE_NONE;
  mutable Clip batch_clip_;
  mutable std::vector<Command> commands_;
  mutable std::vector<std::vector<Queued>> bands_;
};

}  // namespace front
