/*
 * Picks a drawing routine by the picture's name and paints it with filled shapes and text. The
 * quad is first turned into a frame with a centre and two half axes, and the routines place their
 * parts in that frame's -1..1 units, so shapes follow the quad's size and slant. Parts are painted
 * back to front, since later ones cover earlier ones. Names that no routine claims end as a
 * coloured tile with the name on it. Colours chosen by name come from a hash, so nothing has to be
 * stored between frames.
 */
#include "front/sprite_atlas.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <string_view>

#include "front/shapes.h"
#include "front/text_painter.h"

namespace front {

namespace {

// The order matters: portraits and flags choose among all ten, while colour_of leaves out the last
// two. Moving or adding entries changes the colours that names get.
const std::array<SDL_Color, 10> kPalette = {SDL_Color{231, 76, 60, 255},  SDL_Color{52, 152, 219, 255},
                                            SDL_Color{46, 204, 113, 255}, SDL_Color{155, 89, 182, 255},
                                            SDL_Color{241, 196, 15, 255}, SDL_Color{230, 126, 34, 255},
                                            SDL_Color{26, 188, 156, 255}, SDL_Color{236, 64, 122, 255},
                                            SDL_Color{52, 73, 94, 255},   SDL_Color{149, 165, 166, 255}};

bool starts_with(std::string_view s, std::string_view prefix) {
  // substr stops at the end of a shorter string, so a name shorter than the prefix simply does not
  // match.
  return s.substr(0, prefix.size()) == prefix;
}

// FNV-1a: a colour per name that does not change between runs or machines.
std::uint32_t name_hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Multiplies channel by channel, alpha included, with 255 as one: a channel of 200 under a tint of
// 128 becomes 100, and a white tint leaves each value as it was.
SDL_Color tinted(SDL_Color c, SDL_Color tint) {
  const auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
  return SDL_Color{mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a)};
}

// The quad as a frame: centre, half axes (right and up on screen), for pictures drawn in local units.
struct Frame {
  glm::vec2 centre;
  glm::vec2 right;  // half the width
  glm::vec2 up;     // half the height, pointing up on screen
  glm::vec2 at(float x, float y) const { return centre + right * x + up * y; }  // -1..1 each
  float radius() const { return std::min(glm::length(right), glm::length(up)); }
};

// Takes the corners in the order bottom-left, top-left, top-right, bottom-right. The centre is the
// middle of a diagonal; the half axes come from the bottom and left edges. Another corner order
// would mirror or turn the picture.
Frame frame_of(const glm::vec2 (&q)[4]) {
  const glm::vec2 centre = (q[0] + q[2]) * 0.5f;
  return {centre, (q[3] - q[0]) * 0.5f, (q[1] - q[0]) * 0.5f};
}

// Fills the box between two corners given in the frame's units, passing the points on in the same
// corner order as the picture's own quad.
void quad(const Shapes& s, const Frame& f, float x0, float y0, float x1, float y1, SDL_Color c) {
  const glm::vec2 pts[4] = {f.at(x0, y0), f.at(x0, y1), f.at(x1, y1), f.at(x1, y0)};
  s.fill_quad(pts, c);
}

// Three discs, largest first, so that the smaller ones leave a rim and a ring showing.
void coin(const Shapes& s, glm::vec2 centre, float r, SDL_Color tint) {
  s.fill_circle(centre, r, tinted({214, 152, 20, 255}, tint));
  s.fill_circle(centre, r * 0.8f, tinted({255, 204, 51, 255}, tint));
  s.fill_circle(centre, r * 0.45f, tinted({240, 176, 30, 255}, tint));
}

// The count must not pass 7, the number of spots. Coins are drawn from the last spot to the first,
// which leaves the middle coin on top; a lone coin is drawn larger because it has the frame to
// itself.
void coins(const Shapes& s, const Frame& f, int count, SDL_Color tint) {
  const float r = f.radius() * (count == 1 ? 0.7f : 0.42f);
  static const glm::vec2 spots[] = {{0.0f, 0.0f},   {-0.35f, -0.3f}, {0.35f, -0.3f}, {0.0f, 0.3f},
                                    {-0.5f, 0.25f}, {0.5f, 0.25f},   {0.0f, -0.55f}};
  for (int i = count - 1; i >= 0; --i) coin(s, f.at(spots[i].x, spots[i].y), r, tint);
}

// Painted from the body up: the lower box, the lid, a gold band over the body's top edge, the
// clasp over the band, and two coins last, at the lid's upper edge.
void chest(const Shapes& s, const Frame& f, SDL_Color tint) {
  quad(s, f, -0.8f, -0.7f, 0.8f, 0.2f, tinted({139, 69, 19, 255}, tint));
  quad(s, f, -0.8f, 0.2f, 0.8f, 0.6f, tinted({160, 82, 45, 255}, tint));
  quad(s, f, -0.8f, 0.05f, 0.8f, 0.2f, tinted({255, 204, 51, 255}, tint));
  quad(s, f, -0.15f, -0.2f, 0.15f, 0.3f, tinted({255, 204, 51, 255}, tint));
  coin(s, f.at(-0.35f, 0.7f), f.radius() * 0.22f, tint);
  coin(s, f.at(0.3f, 0.72f), f.radius() * 0.22f, tint);
}

void bag(const Shapes& s, const Frame& f, SDL_Color tint) {
  s.fill_circle(f.at(0.0f, -0.2f), f.radius() * 0.65f, tinted({120, 120, 130, 255}, tint));
  quad(s, f, -0.25f, 0.3f, 0.25f, 0.7f, tinted({100, 100, 110, 255}, tint));
}

// A speech bubble with the flag's word of welcome ("Greeting 1" is the first flag's).
void greeting(const Shapes& s, const Frame& f, const std::string& name, SDL_Color tint, TextPainter& text) {
  static const char* const kWords[] = {"Hello!", "Hola!", "Bonjour!", "Ciao!",
                                       "Hallo!", "Olá!",  "Namaste!", "Merhaba!"};
  // Reads the number after the prefix, so the name must begin with it, as draw has checked.
  // "Greeting 1" gives index 0, "Greeting 8" index 7, and "Greeting 9" wraps to index 0 again.
  // Without a number atoi gives 0, which max turns into the first word too.
  const int n = std::atoi(name.c_str() + std::string_view("Greeting ").size());
  const char* word = kWords[static_cast<std::size_t>(std::max(n - 1, 0)) % std::size(kWords)];
  const SDL_Color bubble = tinted({255, 255, 255, 255}, tint);
  quad(s, f, -0.95f, -0.45f, 0.95f, 0.95f, bubble);
  const glm::vec2 tail[3] = {f.at(-0.55f, -0.45f), f.at(-0.7f, -0.95f), f.at(-0.25f, -0.45f)};
  s.fill_convex(tail, bubble);
  // The frame's up axis points to smaller window y, so the two corners are sorted per axis to get
  // a top-left and a positive size. The word itself is drawn upright even on a slanted quad.
  const glm::vec2 lo = glm::min(f.at(-0.9f, 0.9f), f.at(0.9f, -0.4f));
  const glm::vec2 hi = glm::max(f.at(-0.9f, 0.9f), f.at(0.9f, -0.4f));
  text.draw(
      word, lo, hi - lo,
      {.size = (hi.y - lo.y) * 0.55f, .color = tinted({40, 44, 60, 255}, tint), .bold = true, .wrap = false});
}

void portrait(const Shapes& s, const Frame& f, const std::string& name, SDL_Color tint, TextPainter& text) {
  // The hash covers the whole name, prefix included, and picks the backing disc's colour; the head
  // and shoulders have one fixed colour.
  const SDL_Color skin = kPalette[name_hash(name) % kPalette.size()];
  s.fill_circle(f.centre, f.radius(), tinted(skin, tint));
  s.fill_circle(f.at(0.0f, 0.25f), f.radius() * 0.32f, tinted({250, 224, 196, 255}, tint));
  s.fill_wedge(f.at(0.0f, -0.75f), f.radius() * 0.6f, std::numbers::pi_v<float>,
               2.0f * std::numbers::pi_v<float>, tinted({250, 224, 196, 255}, tint));
  s.ring(f.centre, f.radius(), std::max(2.0f, f.radius() * 0.08f), tinted({255, 255, 255, 255}, tint));
  // "Portrait " is 9 characters long, so index 9 is the first one after it. A name that ends there
  // gives an empty string, for which the painter draws nothing.
  const std::string initial = name.size() > 9 ? name.substr(9, 1) : std::string();
  const float r = f.radius();
  text.draw(initial, f.at(0.45f, -0.45f) - glm::vec2(r * 0.3f), glm::vec2(r * 0.6f),
            {.size = r * 0.45f,
             .color = {255, 255, 255, 255},
             .bold = true,
             .wrap = false,
             .shadow = {0, 0, 0, 200}});
}

// Three stripes with a light one in the middle; the hash chooses the outer colours and the
// direction. The same name therefore gives the same flag, though two names may share one.
void flag(const Shapes& s, const Frame& f, const std::string& name, SDL_Color tint) {
  const std::uint32_t h = name_hash(name);
  const SDL_Color a = kPalette[h % kPalette.size()];
  const SDL_Color b = SDL_Color{245, 245, 245, 255};
  const SDL_Color c = kPalette[(h / 11) % kPalette.size()];
  const bool vertical = (h & 1u) != 0;
  // Each stripe covers a third of -1..1: the first runs from -1 to -1/3. Upright stripes go left
  // to right, lying ones from the bottom up, squeezed to 0.7 of the frame's height.
  for (int i = 0; i < 3; ++i) {
    const float lo = -1.0f + static_cast<float>(i) * 2.0f / 3.0f;
    const float hi = lo + 2.0f / 3.0f;
    const SDL_Color col = tinted(i == 0 ? a : (i == 1 ? b : c), tint);
    if (vertical)
      quad(s, f, lo, -0.7f, hi, 0.7f, col);
    else
      quad(s, f, -1.0f, lo * 0.7f, 1.0f, hi * 0.7f, col);
  }
}

// Points along the frame's up axis, so turning the quad turns the arrow. The notch at the tail
// makes the shape concave, which a single convex fill cannot draw; it is split along the middle
// into a right and a left triangle, and the outline then follows all four points.
void arrow(const Shapes& s, const Frame& f, SDL_Color body, SDL_Color tint) {
  const glm::vec2 pts[4] = {f.at(0.0f, 1.0f), f.at(0.8f, -0.8f), f.at(0.0f, -0.4f), f.at(-0.8f, -0.8f)};
  s.fill_convex(std::span<const glm::vec2>(pts, 3), tinted(body, tint));
  const glm::vec2 other[3] = {f.at(0.0f, 1.0f), f.at(0.0f, -0.4f), f.at(-0.8f, -0.8f)};
  s.fill_convex(other, tinted(body, tint));
  s.outline(pts, 2.0f, tinted({255, 255, 255, 255}, tint));
}

// A mode without a line here gets the last colour. mode_card compares the same names for its
// marks, so a new mode needs an entry in both places to look distinct.
SDL_Color colour_for_mode(const std::string& name) {
  if (name == "Mode Time") return {41, 128, 185, 255};
  if (name == "Mode CheckPoint") return {39, 174, 96, 255};
  if (name == "Mode ChampionLeague") return {142, 68, 173, 255};
  return {211, 84, 0, 255};
}

void mode_card(const Shapes& s, const Frame& f, const std::string& name, SDL_Color tint) {
  const SDL_Color base = colour_for_mode(name);
  quad(s, f, -1.0f, -1.0f, 1.0f, 1.0f, tinted(base, tint));
  // A little road with a dashed centre line, the same on every card, under the kind's own mark.
  quad(s, f, -0.3f, -1.0f, 0.3f, 1.0f, tinted({60, 60, 66, 255}, tint));
  // Dashes 0.2 long start at -0.9, -0.5, -0.1, 0.3 and 0.7; the next would start at 1.1, past the
  // card's edge.
  for (float y = -0.9f; y < 1.0f; y += 0.4f)
    quad(s, f, -0.04f, y, 0.04f, y + 0.2f, tinted({255, 255, 255, 255}, tint));
  if (name == "Mode Time") {
    // A clock face with two hands of different lengths from its centre.
    s.fill_circle(f.at(0.55f, 0.5f), f.radius() * 0.35f, tinted({255, 255, 255, 255}, tint));
    s.line(f.at(0.55f, 0.5f), f.at(0.55f, 0.75f), 3.0f, tinted({40, 40, 40, 255}, tint));
    s.line(f.at(0.55f, 0.5f), f.at(0.72f, 0.5f), 3.0f, tinted({40, 40, 40, 255}, tint));
  } else if (name == "Mode CheckPoint") {
    quad(s, f, -0.6f, 0.3f, 0.6f, 0.42f, tinted({255, 235, 59, 255}, tint));
  } else if (name == "Mode ChampionLeague") {
    s.fill_circle(f.at(0.55f, 0.55f), f.radius() * 0.25f, tinted({255, 204, 51, 255}, tint));
    quad(s, f, 0.48f, 0.1f, 0.62f, 0.35f, tinted({255, 204, 51, 255}, tint));
  } else {
    // A chequered strip of four columns by two rows, from -0.6 to 0.6 across and 0.3 to 0.6 up.
    // Only squares with an even column plus row are painted, so the road and the card show through
    // the others.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 2; ++j)
        if ((i + j) % 2 == 0)
          quad(s, f, -0.6f + 0.3f * static_cast<float>(i), 0.3f + 0.15f * static_cast<float>(j),
               -0.3f + 0.3f * static_cast<float>(i), 0.45f + 0.15f * static_cast<float>(j),
               tinted({255, 255, 255, 255}, tint));
  }
}

}  // namespace

SDL_Color SpriteAtlas::colour_of(const std::string& name) {
  // The bright colours only: a car or a tile never comes out in the theme's own slate and grey.
  return kPalette[name_hash(name) % (kPalette.size() - 2)];
}

// Prefix families are tested first, then whole names. A new picture needs its branch above the
// tile and must return true there, or it counts as having no art.
bool SpriteAtlas::draw(const std::string& name, const glm::vec2 (&q)[4], SDL_Color tint, const Shapes& shapes,
                       TextPainter& text) const {
  const Frame f = frame_of(q);
  if (starts_with(name, "Portrait ")) {
    portrait(shapes, f, name, tint, text);
    return true;
  }
  if (starts_with(name, "Flag ")) {
    flag(shapes, f, name, tint);
    return true;
  }
  if (starts_with(name, "Greeting ")) {
    greeting(shapes, f, name, tint, text);
    return true;
  }
  if (name == "Coins Small") {
    coins(shapes, f, 1, tint);
    return true;
  }
  if (name == "Coins Stack") {
    coins(shapes, f, 4, tint);
    return true;
  }
  if (name == "Coins Jackpot") {
    coins(shapes, f, 7, tint);
    return true;
  }
  if (name == "Coins Chest") {
    chest(shapes, f, tint);
    return true;
  }
  if (name == "Empty Bag") {
    bag(shapes, f, tint);
    return true;
  }
  if (starts_with(name, "Mode ")) {
    mode_card(shapes, f, name, tint);
    return true;
  }
  if (name == "player_icon") {
    arrow(shapes, f, {46, 204, 113, 255}, tint);
    return true;
  }
  if (name == "opponent_icon") {
    arrow(shapes, f, {231, 76, 60, 255}, tint);
    return true;
  }
  // No art: a tile in the name's colour, the name on it.
  shapes.fill_quad(q, tinted(colour_of(name), tint));
  // The quad may be slanted, so the label's rectangle is the upright box around all four corners.
  // The label stays white whatever the tint.
  const glm::vec2 lo = glm::min(glm::min(q[0], q[1]), glm::min(q[2], q[3]));
  const glm::vec2 hi = glm::max(glm::max(q[0], q[1]), glm::max(q[2], q[3]));
  text.draw(name, lo, hi - lo, {.size = (hi.y - lo.y) * 0.22f, .color = {255, 255, 255, 255}, .bold = true});
  return false;
}

}  // namespace front
