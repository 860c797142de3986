/*
 * Draws strings into rectangles, with rendered text, fitted sizes and fonts cached. A draw first
 * asks fit for a pixel size and wrap width, takes the rendered text from the cache or makes it,
 * places it by alignment, and copies it either straight to the renderer or into a draw list for
 * later. The caches own the textures, and the values passed around are plain handles to them. With
 * a draw list set, textures dropped from the cache are retired and freed by end_picture, which
 * must therefore be called once per picture.
 */
#include "front/text_painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "front/draw_list.h"

namespace front {

namespace {

constexpr std::size_t kCacheLimit = 1024;  // rendered strings kept before the cache starts over
// Shrinking stops here, so a text too long for its box may still overflow, which the layout's last
// value then reports.
constexpr int kMinPixels = 8;

// "DejaVuSans.ttf" looks for "DejaVuSans-Bold.ttf" in the same folder; without that file bold text
// uses the regular font.
std::string bold_variant(const std::string& path) {
  const std::filesystem::path p(path);
  std::filesystem::path bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
  return std::filesystem::exists(bold) ? bold.string() : path;
}

// Makes a colour comparable as a cache key. The byte order is red first and alpha last, unlike the
// ARGB pixels that over works on.
Uint32 pack(SDL_Color c) {
  return (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | Uint32{c.a};
}

// The smallest rectangle holding every pixel of the rendered text that is not wholly transparent.
SDL_Rect ink_of(SDL_Surface* s) {
  // Without 32-bit pixels and an alpha channel there is no way to tell ink from background here,
  // so the whole surface counts.
  if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return {0, 0, s->w, s->h};
  const Uint32 amask = s->format->Amask;
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by the pitch in bytes, as a surface's rows may be padded beyond its width.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] & amask) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = y;
      }
  }
  SDL_UnlockSurface(s);
  // No pixel was found, as with a text of spaces; render then makes no texture but still keeps the
  // width and height.
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

std::string default_font_path() {
  return RACER_FONT_DIR "/DejaVuSans.ttf";
}

TextPainter::TextPainter(SDL_Renderer* renderer, const std::string& font_path)
    : renderer_(renderer), path_(font_path), bold_path_(bold_variant(font_path)) {
  if (!std::filesystem::exists(path_))
    throw std::runtime_error("font not found: " + path_ + " (install the fonts-dejavu-core package)");
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
  SDL_RendererInfo info{};
  // Decides how shadows are drawn: on a hardware renderer the text and its shadow become one
  // texture, while in software they are copied one after the other.
  on_device_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  // Opened once here, so a broken file fails now and names itself.
  if (!face(false, 24)) throw std::runtime_error("cannot open font " + path_ + ": " + TTF_GetError());
}

// With list_ null, clear_cache destroys at once instead of retiring. Textures retired earlier may
// sit in either of two lists, so end_picture runs twice: the first call frees the older list and
// moves the newer one into its place, the second frees that.
TextPainter::~TextPainter() {
  list_ = nullptr;
  clear_cache();
  end_picture();
  end_picture();
  for (auto& [key, font] : faces_) TTF_CloseFont(font);
}

// Fonts are kept per weight and size until the painter goes. A failed open is not remembered, so
// it is tried again at the next call, and callers must be ready for null.
TTF_Font* TextPainter::face(bool bold, int px) {
  const auto key = std::make_pair(bold, px);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? bold_path_ : path_).c_str(), px);
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    faces_[key] = font;
  }
  return font;
}

void TextPainter::clear_cache() {
  if (before_blit_) before_blit_();  // what was queued from these pixels lands first
  const auto drop = [this](auto& cache) {
    for (auto& [key, r] : cache) {
      // Noted copies are drawn later, and compared with the next picture's by texture: the texture
      // lives on until no kept picture can name it.
      if (list_)
        retired_.push_back(r);
      else
        destroy(r);
    }
    cache.clear();
  };
  drop(cache_);
  drop(shadowed_);
}

// Frees what the handle names, so it may run only once per cached entry; copies of that handle are
// dead afterwards.
void TextPainter::destroy(const Rendered& r) {
  if (r.texture) SDL_DestroyTexture(r.texture);
  SDL_FreeSurface(r.pixels);
}

// A texture retired during one picture survives the end of that picture and is freed at the end of
// the next, because the previous picture's noted copies are still compared with the new one's.
void TextPainter::end_picture() {
  for (const Rendered& r : older_) destroy(r);
  older_.clear();
  older_.swap(retired_);
}

// Draws at once without a list, else notes the copy together with the clip in force now, since the
// renderer's clip may be different when the list is played. A keep of 255 leaves the colours
// alone; 128 roughly halves them.
void TextPainter::put(SDL_Texture* texture, const SDL_FRect& dst, Uint8 keep) {
  if (!list_) {
    SDL_SetTextureColorMod(texture, keep, keep, keep);
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  SDL_Rect clip{0, 0, 0, 0};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  list_->copy(texture, dst, keep, clipped ? &clip : nullptr);
}

// The key holds everything that changes the pixels. An empty result, with width 0, means the font
// or the rendering failed, and it is not cached. A full cache is cleared here, which ends handles
// from earlier calls; draw makes room beforehand for that reason.
TextPainter::Rendered TextPainter::render(const std::string& text, int px, SDL_Color color, int wrap_width,
                                          bool bold, Align align) {
  Key key{text, px, pack(color), wrap_width, bold, static_cast<int>(align)};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (cache_.size() >= kCacheLimit) clear_cache();
  TTF_Font* font = face(bold, px);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* surface = wrap_width > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color,
                                                                         static_cast<Uint32>(wrap_width))
                                        : TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (!surface) return {};
  // Width and height are those of the whole text block, margins included, and serve for placing
  // it. The texture holds only the ink, so a copy has to add the ink's offset.
  Rendered r{nullptr, surface->w, surface->h, ink_of(surface)};
  if (r.ink.w > 0 && r.ink.h > 0) {
    // A view into the surface's own pixels, starting at the ink's first one, 4 bytes per pixel.
    // Nothing is copied, so the surface must live until the texture and the pixel copy are made.
    SDL_Surface* ink = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(surface->pixels) + r.ink.y * surface->pitch + r.ink.x * 4, r.ink.w, r.ink.h, 32,
        surface->pitch, surface->format->format);
    if (ink) {
      r.texture = SDL_CreateTextureFromSurface(renderer_, ink);
      r.pixels = SDL_ConvertSurfaceFormat(ink, SDL_PIXELFORMAT_ARGB8888, 0);  // a copy of its own
      SDL_FreeSurface(ink);
    }
  }
  SDL_FreeSurface(surface);
  if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  cache_[std::move(key)] = r;
  return r;
}

// Lays one straight-alpha ARGB pixel over another. Colours are weighted by their share of the
// resulting alpha: half-clear white 0x80FFFFFF over black 0xFF000000 gives 0xFF808080. Two wholly
// clear pixels return early, which avoids dividing by zero.
Uint32 TextPainter::over(Uint32 above, Uint32 below) {
  const float a_top = static_cast<float>(above >> 24) / 255.0f;
  const float a_low = static_cast<float>(below >> 24) / 255.0f * (1.0f - a_top);
  const float a = a_top + a_low;
  if (a <= 0.0f) return 0;
  Uint32 value = static_cast<Uint32>(std::lround(a * 255.0f)) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const float c = (static_cast<float>((above >> shift) & 0xFFu) * a_top +
                     static_cast<float>((below >> shift) & 0xFFu) * a_low) /
                    a;
    value |= static_cast<Uint32>(std::clamp(std::lround(c), 0L, 255L)) << shift;
  }
  return value;
}

// Builds one texture from a text and its shadow, moved by step whole pixels. The step is part of
// the key because rounding at different positions can make it differ by a pixel for the same text.
TextPainter::Rendered TextPainter::render_shadowed(const std::string& text, int px, const TextStyle& style,
                                                   int wrap_width, glm::ivec2 step) {
  ShadowedKey key{Key{text, px, pack(style.color), wrap_width, style.bold, static_cast<int>(style.align)},
                  pack(style.shadow), step.x, step.y};
  if (auto it = shadowed_.find(key); it != shadowed_.end()) return it->second;
  const Rendered shadow = render(text, px, style.shadow, wrap_width, style.bold, style.align);
  const Rendered lines = render(text, px, style.color, wrap_width, style.bold, style.align);
  if (!lines.pixels || !shadow.pixels) return {};
  // Both ink boxes are in the text block's coordinates. Ink at 2,3 sized 10 by 8 with a step of
  // 1,1 puts the shadow at 3,4, and the union is 2,3 sized 11 by 9.
  const SDL_Rect moved{shadow.ink.x + step.x, shadow.ink.y + step.y, shadow.ink.w, shadow.ink.h};
  SDL_Rect both;
  SDL_UnionRect(&lines.ink, &moved, &both);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, both.w, both.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return {};
  // Straight alpha, the text over its shadow: copied once, it blends onto the picture as the two did.
  const auto pixel = [](const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  };
  for (int y = 0; y < both.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < both.w; ++x) {
      const int ux = both.x + x, uy = both.y + y;
      const auto inside = [](const SDL_Rect& r, int px_, int py) {
        return px_ >= r.x && py >= r.y && px_ < r.x + r.w && py < r.y + r.h;
      };
      // Turns block coordinates into each picture's own; outside its ink a picture counts as
      // wholly clear.
      const Uint32 below = inside(moved, ux, uy) ? pixel(shadow.pixels, ux - moved.x, uy - moved.y) : 0;
      const Uint32 above =
          inside(lines.ink, ux, uy) ? pixel(lines.pixels, ux - lines.ink.x, uy - lines.ink.y) : 0;
      row[x] = over(above, below);
    }
  }
  // Width and height stay those of the text alone, so a shadow does not shift the placing. The ink
  // box covers both, and the composed surface is kept as the entry's pixels, not freed here.
  Rendered r{nullptr, lines.width, lines.height, both};
  r.texture = SDL_CreateTextureFromSurface(renderer_, out);
  r.pixels = out;
  if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  shadowed_[std::move(key)] = r;
  return r;
}

// Measures the text as one unwrapped line at the asked size, without the shrinking that draw may
// apply. Gives zeros when the font cannot be opened.
glm::vec2 TextPainter::measure(const std::string& text, const TextStyle& style) {
  int w = 0, h = 0;
  if (TTF_Font* font = face(style.bold, std::max(kMinPixels, static_cast<int>(std::lround(style.size)))))
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

TextPainter::Fit TextPainter::fit(const std::string& text, glm::vec2 size, const TextStyle& style) {
  // Colour and alignment are left out of the key because they do not change the size that fits.
  FitKey key{text, size.x, size.y, style.size, style.bold, style.wrap};
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  if (fits_.size() >= kCacheLimit) fits_.clear();
  int px = std::max(kMinPixels, static_cast<int>(std::lround(style.size)));
  // One line if it fits, shrunk a little if need be; otherwise wrapped at the box's width, shrunk until
  // it fits the box's height. Words are never split while one line will do.
  const auto one_line_width = [&](int pixels) {
    int w = 0, h = 0;
    if (TTF_Font* font = face(style.bold, pixels)) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  int line_px = px;
  // Each step takes off a tenth, rounded down: 20, 18, 16, 14 and so on, never under the minimum.
  while (line_px > kMinPixels && one_line_width(line_px) > size.x)
    line_px = std::max(kMinPixels, line_px * 9 / 10);
  const bool breaks = text.find('\n') != std::string::npos;
  // A single line is accepted down to half the asked size: text asked at 20 that fits at 10 stays
  // on one line, but at 9 it wraps, starting from 20 again. Without a space there is nowhere to
  // break, so it stays single; a text with its own line breaks always takes the wrapped path.
  const bool single = !breaks && (!style.wrap || line_px * 2 >= px || text.find(' ') == std::string::npos);
  if (single) px = line_px;
  const int wrap = single ? 0 : std::max(1, static_cast<int>(size.x));
  Rendered r = render(text, px, style.color, wrap, style.bold, style.align);
  // Five percent of extra height is tolerated. The width test ends the loop when rendering failed.
  while (r.width > 0 && px > kMinPixels && static_cast<float>(r.height) > size.y * 1.05f) {
    px = std::max(kMinPixels, px * 7 / 8);
    r = render(text, px, style.color, wrap, style.bold, style.align);
  }
  const Fit f{px, wrap};
  fits_[std::move(key)] = f;
  return f;
}

// Returns where the text landed even when nothing had to be copied, so a caller gets the same
// layout for hidden text. An empty text, a box under one pixel or a clear colour gives an empty
// layout.
TextLayout TextPainter::draw(const std::string& text, glm::vec2 top_left, glm::vec2 size,
                             const TextStyle& style) {
  if (text.empty() || size.x < 1.0f || size.y < 1.0f || style.color.a == 0) return {};
  const auto [px, wrap] = fit(text, size, style);
  // The caches start over only here, never between the renders of one text, whose textures a later
  // render would otherwise destroy before they are copied.
  if (cache_.size() + 3 >= kCacheLimit || shadowed_.size() + 1 >= kCacheLimit) clear_cache();
  Rendered r = render(text, px, style.color, wrap, style.bold, style.align);
  if (r.width <= 0) return {};
  const float width = static_cast<float>(r.width);
  float x = top_left.x;
  // A text wider than its box sticks out on both sides when centred and on the left when aligned
  // right.
  if (style.align == Align::Centre) x += (size.x - width) * 0.5f;
  if (style.align == Align::Right) x += size.x - width;
  const float y = top_left.y + (size.y - static_cast<float>(r.height)) * 0.5f;
  const glm::vec2 drawn(width, static_cast<float>(r.height));
  const TextLayout layout{px, {x, y}, drawn, drawn.x <= size.x + 1.0f && drawn.y <= size.y * 1.05f + 1.0f};
  if (covered(x, y, r, std::max(1.0f, static_cast<float>(px) / 14.0f))) return layout;
  const auto blit = [&](const Rendered& t, float dx, float dy) {
    if (!t.texture) return;
    SDL_FRect dst{std::round(x + dx) + static_cast<float>(t.ink.x),
                  std::round(y + dy) + static_cast<float>(t.ink.y), static_cast<float>(t.ink.w),
                  static_cast<float>(t.ink.h)};
    // The copier may place the pixels itself; when it returns true the texture is not used.
    // Otherwise before_blit_ runs first, so that work queued earlier lands under this text.
    if (copier_ && t.pixels && copier_(t.pixels, static_cast<int>(dst.x), static_cast<int>(dst.y))) return;
    if (before_blit_) before_blit_();
    copy_around_hidden(t.texture, dst);
  };
  if (style.shadow.a > 0) {
    // A fourteenth of the text size, at least one pixel: 2 pixels at size 28.
    const float step = std::max(1.0f, static_cast<float>(px) / 14.0f);
    if (on_device_) {
      // Where the shadow lands from where the text lands, both placed on whole pixels.
      const glm::ivec2 apart(static_cast<int>(std::round(x + step) - std::round(x)),
                             static_cast<int>(std::round(y + step) - std::round(y)));
      // Only if no combined texture could be made does the code go on to the two separate copies,
      // shadow first so that the text lies on top.
      const Rendered both = render_shadowed(text, px, style, wrap, apart);
      if (both.texture) {
        blit(both, 0.0f, 0.0f);
        return layout;
      }
    }
    const Rendered s = render(text, px, style.shadow, wrap, style.bold, style.align);
    blit(s, step, step);
  }
  blit(r, 0.0f, 0.0f);
  return layout;
}

// Copies a text but leaves the hidden_ rectangle untouched. dim_ darkens it: 0 keeps the colours,
// 255 turns them black.
void TextPainter::copy_around_hidden(SDL_Texture* texture, const SDL_FRect& dst) {
  const Uint8 keep = static_cast<Uint8>(255 - dim_);
  // One pixel larger than the text, as a position with a fraction can touch one more pixel.
  const SDL_Rect placed{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                        static_cast<int>(std::ceil(dst.w)) + 1, static_cast<int>(std::ceil(dst.h)) + 1};
  if (hidden_.w <= 0 || SDL_HasIntersection(&placed, &hidden_) != SDL_TRUE) {
    put(texture, dst, keep);
    return;
  }
  // What will show in the hidden area may already be there (a card's colour): the text is copied only
  // around it, through the clip, once for each band beside it.
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  // The bands are cut against the clip in force, or against the whole output if none is set, so
  // the text never shows where the caller had clipped it.
  SDL_Rect clip{0, 0, 0, 0};
  if (clipped)
    SDL_RenderGetClipRect(renderer_, &clip);
  else
    SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h);
  const int bottom = hidden_.y + hidden_.h, right = hidden_.x + hidden_.w;
  constexpr int kOpen = 1 << 28;
  // Above and below run the full width, while left and right have only the hidden area's height.
  // The bands do not overlap, so soft letter edges are not blended twice where they would meet.
  const SDL_Rect bands[4] = {{-kOpen, -kOpen, 2 * kOpen, hidden_.y + kOpen},
                             {-kOpen, bottom, 2 * kOpen, kOpen},
                             {-kOpen, hidden_.y, hidden_.x + kOpen, hidden_.h},
                             {right, hidden_.y, kOpen, hidden_.h}};
  for (const SDL_Rect& band : bands) {
    SDL_Rect part, seen;
    if (!SDL_IntersectRect(&band, &placed, &part) || !SDL_IntersectRect(&part, &clip, &seen)) continue;
    // Set on the renderer even when copies are only noted, because put reads the clip from there.
    SDL_RenderSetClipRect(renderer_, &seen);
    put(texture, dst, keep);
  }
  // Restores the caller's clip, or none, for what is drawn next.
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

// True only if the whole block, its shadow and a pixel of margin lie inside the hidden area, so
// that draw can skip it. A text that is partly outside goes on to copy_around_hidden.
bool TextPainter::covered(float x, float y, const Rendered& r, float shadow_step) const {
  if (hidden_.w <= 0) return false;
  // The shadow reaches a step further down and right.
  const float left = std::floor(x) - 1.0f, top = std::floor(y) - 1.0f;
  const float right = std::ceil(x + shadow_step) + static_cast<float>(r.width) + 1.0f;
  const float bottom = std::ceil(y + shadow_step) + static_cast<float>(r.height) + 1.0f;
  return left >= static_cast<float>(hidden_.x) && top >= static_cast<float>(hidden_.y) &&
         right <= static_cast<float>(hidden_.x + hidden_.w) &&
         bottom <= static_cast<float>(hidden_.y + hidden_.h);
}

}  // namespace front
