/*
 * Checks how kept values find their way into script lines. keep() stores a value under a name;
 * substitute() takes the words of a split line, replaces each $NAME, works out the sums and
 * returns new words. Quoted text passes through untouched, and a sum or name that cannot be worked
 * out raises ScriptError.
 */
#include "runner/script/script_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "runner/script/script_error.h"

namespace {

using engine::Value;
using runner::ScriptLine;
using runner::ScriptValues;

// The words of a line after $NAMEs and sums are worked out, joined by blanks.
std::string expanded(const ScriptValues& v, const std::string& line) {
  // Quoted words get their quotes back, so a comparison also tells text from a number or bare
  // word.
  std::string out;
  for (const runner::Word& w : v.substitute(ScriptLine::split(line)))
    out += (out.empty() ? "" : " ") + (w.quoted ? ScriptLine::quoted(w.text) : w.text);
  return out;
}

TEST(ScriptValues, SumsWorkOutProductsFirstAndKeepWholeNumbersWhole) {
  ScriptValues v;
  v.keep("before", Value(std::int64_t{300}));
  v.keep("speed", Value(2.5));
  v.keep("car", Value(std::string("Player 1")));
  struct Case {
    const char* line;
    const char* want;
  } cases[] = {
      {"expect pref Cash = $before + 120", "expect pref Cash = 420"},
      {"expect pref Cash = 2 + 3 * 4 - 6 / 2", "expect pref Cash = 11"},
      {"expect pref Cash = $before / 7", "expect pref Cash = 42.857142857142854"},
      {"expect pref Cash = $before / 3", "expect pref Cash = 100"},
      {"expect X.v = $speed * 2", "expect X.v = 5"},
      {"expect X.v ~ $speed 0.1", "expect X.v ~ 2.5 0.1"},
      {"expect X.name = $car", "expect X.name = \"Player 1\""},
      {"drive 1 -1", "drive 1 -1"},
      {"expect log \"a + b\"", "expect log \"a + b\""},
  };
  // Products go first: 2 + 12 - 3 = 11. 300 / 3 stays whole while 300 / 7 becomes a fraction, and
  // the -1 after drive is a signed number, not a subtraction.
  for (const Case& c : cases) EXPECT_EQ(expanded(v, c.line), c.want) << c.line;
}

TEST(ScriptValues, BadSumsAndUnknownNamesAreScriptErrors) {
  ScriptValues v;
  // The largest 64-bit integer: adding 1 must be an error, not a wrapped result.
  v.keep("big", Value(std::numeric_limits<std::int64_t>::max()));
  v.keep("text", Value(std::string("x")));
  for (const char* line :
       {"expect pref Cash = $nothing", "expect pref Cash = 1 / 0", "expect pref Cash = $big + 1",
        "expect pref Cash = GameManager.score + 1", "expect pref Cash = 1 +", "expect pref Cash = + 1",
        "expect pref Cash = $text + 1"})
    EXPECT_THROW(v.substitute(ScriptLine::split(line)), runner::ScriptError) << line;
  // A name may not start with a digit or contain a minus sign.
  EXPECT_THROW(v.keep("2x", Value(1)), runner::ScriptError);
  EXPECT_THROW(v.keep("a-b", Value(1)), runner::ScriptError);
}

}  // namespace
