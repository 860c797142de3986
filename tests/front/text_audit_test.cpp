// The legibility check finds what a person would: a text too small, one that spills out of its box, two
// texts on top of each other, a stand-in picture; a text hidden under a card drawn after it is not seen.
#include "front/text_audit.h"

#include <gtest/gtest.h>

namespace {

front::DrawnText text(const std::string& path, int px, glm::vec2 at, glm::vec2 size, bool fits = true) {
  return {path, path, px, {at, size}, {at, size}, fits};
}

TEST(TextAuditTest, FindsSmallSpillingAndOverlappingTextsButNotHiddenOnes) {
  struct Case {
    const char* what;
    front::DrawnFrame frame;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"two texts side by side",
       {{text("A", 14, {0, 0}, {50, 16}), text("B", 14, {60, 0}, {50, 16})}, {}, {}},
       {}},
      {"a text under the minimum",
       {{text("A", 11, {0, 0}, {50, 16})}, {}, {}},
       {"A \"A\" is 11 px high, under 12"}},
      {"a text out of its box",
       {{text("A", 14, {0, 0}, {50, 16}, false)}, {}, {}},
       {"A \"A\" does not fit its rectangle"}},
      {"two texts on one line",
       {{text("A", 14, {0, 0}, {50, 16}), text("B", 14, {40, 2}, {50, 16})}, {}, {}},
       {"A \"A\" overlaps B \"B\""}},
      // Lines touching by the room above and below their letters are not overlapping.
      {"stacked lines", {{text("A", 14, {0, 0}, {50, 16}), text("B", 14, {0, 13}, {50, 16})}, {}, {}}, {}},
      {"a text under a card drawn after it",
       {{text("A", 9, {10, 10}, {50, 16}), text("B", 14, {10, 12}, {50, 16})},
        {{{{0, 0}, {100, 40}}, 1}},
        {}},
       {}},
      {"a text on a card drawn before it",
       {{text("A", 9, {10, 10}, {50, 16})}, {{{{0, 0}, {100, 40}}, 0}}, {}},
       {"A \"A\" is 9 px high, under 12"}},
      {"a stand-in picture",
       {{}, {}, {"Canvas/Greeting (Greeting 1)"}},
       {"Canvas/Greeting (Greeting 1) is a stand-in picture"}},
  };
  for (const Case& c : cases) EXPECT_EQ(front::TextAudit::check(c.frame), c.problems) << c.what;
}

}  // namespace
