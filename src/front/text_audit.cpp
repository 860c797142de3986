#include "front/text_audit.h"

#include <algorithm>

#include "engine/engine.h"
#include "front/frame_renderer.h"
#include "front/offscreen_target.h"

namespace front {

// Allows half a pixel on each side, so rounding does not turn a full cover into a partial one.
bool DrawnRect::contains(const DrawnRect& r) const {
  return r.top_left.x >= top_left.x - 0.5f && r.top_left.y >= top_left.y - 0.5f &&
         r.top_left.x + r.size.x <= top_left.x + size.x + 0.5f &&
         r.top_left.y + r.size.y <= top_left.y + size.y + 0.5f;
}

// An axis on which the rectangles are apart or only touch gives 0, so both parts must be positive
// for a real overlap.
glm::vec2 DrawnRect::overlap(const DrawnRect& r) const {
  const glm::vec2 lo = glm::max(top_left, r.top_left);
  const glm::vec2 hi = glm::min(top_left + size, r.top_left + r.size);
  return glm::max(hi - lo, glm::vec2(0.0f));
}

namespace {

std::string quoted(const DrawnText& t) {
  return t.path + " \"" + t.text + "\"";
}

// One cover alone must hold all the ink; two that hide it between them do not count. A cover with
// texts_before of 3 can hide only texts 0 to 2.
bool hidden(const DrawnFrame& frame, std::size_t index) {
  const DrawnText& t = frame.texts[index];
  return std::any_of(frame.covers.begin(), frame.covers.end(),
                     [&](const DrawnCover& c) { return c.texts_before > index && c.rect.contains(t.ink); });
}

// Lines of text carry a little room above and below their letters; two texts overlap when their lines
// share more than a quarter of the shorter one's height and some width.
bool overlapping(const DrawnText& a, const DrawnText& b) {
  const glm::vec2 o = a.ink.overlap(b.ink);
  return o.x > 2.0f && o.y > 0.25f * std::min(a.ink.size.y, b.ink.size.y);
}

}  // namespace

std::vector<std::string> TextAudit::check(const DrawnFrame& frame, int min_px) {
  std::vector<std::string> problems;
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < frame.texts.size(); ++i)
    if (!hidden(frame, i)) shown.push_back(i);
  for (std::size_t i : shown) {
    const DrawnText& t = frame.texts[i];
    if (t.px < min_px)
      problems.push_back(quoted(t) + " is " + std::to_string(t.px) + " px high, under " +
                         std::to_string(min_px));
    if (!t.fits) problems.push_back(quoted(t) + " does not fit its rectangle");
  }
  for (std::size_t a = 0; a < shown.size(); ++a)
    for (std::size_t b = a + 1; b < shown.size(); ++b)
      if (overlapping(frame.texts[shown[a]], frame.texts[shown[b]]))
        problems.push_back(quoted(frame.texts[shown[a]]) + " overlaps " + quoted(frame.texts[shown[b]]));
  for (const std::string& p : frame.placeholders) problems.push_back(p + " is a stand-in picture");
  return problems;
}

std::vector<std::string> TextAudit::check(const engine::Engine& engine, int min_px) {
  OffscreenTarget target(std::max(1, engine.screen().width()), std::max(1, engine.screen().height()));
  DrawnFrame frame;
  target.frame().record_into(&frame);
  target.draw(engine);
  // Detached before the record is read, so the target keeps no pointer to this local frame.
  target.frame().record_into(nullptr);
  return check(frame, min_px);
}

}  // namespace front
