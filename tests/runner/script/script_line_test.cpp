/*
 * Checks how a script line is cut into words and how durations are read. split() cuts at blanks,
 * keeps quoted text together with its escapes resolved, and drops comments; quote() and quoted()
 * go the other way, so their output must split back into the same text. parse_duration() turns a
 * number with a unit into seconds, or gives an empty result.
 */
#include "runner/script/script_line.h"

#include <gtest/gtest.h>

#include "runner/script/script_error.h"

namespace {

using runner::ScriptLine;

TEST(ScriptLine, SplitsOnBlanksKeepsQuotedTextAndDropsComments) {
  auto w = ScriptLine::split(R"(  type Canvas/Name "Ada \"the\" \\ racer"   # a comment)");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].text, "type");
  EXPECT_EQ(w[1].text, "Canvas/Name");
  EXPECT_EQ(w[2].text, R"(Ada "the" \ racer)");
  EXPECT_TRUE(w[2].quoted);
  EXPECT_TRUE(ScriptLine::split("   # only a comment").empty());
  EXPECT_EQ(ScriptLine::split(R"(expect log "a # b")")[2].text, "a # b");
  // A tag target is a word, not a comment.
  auto tag = ScriptLine::split(R"(contact "Player 5" #NOS # the pickup)");
  ASSERT_EQ(tag.size(), 3u);
  EXPECT_EQ(tag[2].text, "#NOS");
  // With no word before it, the mark opens a comment even when text follows directly, unlike #NOS
  // above.
  EXPECT_TRUE(ScriptLine::split("#no blank after the mark").empty());
}

TEST(ScriptLine, RejectsBrokenQuotes) {
  EXPECT_THROW(ScriptLine::split(R"(print "open)"), runner::ScriptError);
  EXPECT_THROW(ScriptLine::split(R"(print "bad \t escape")"), runner::ScriptError);
  // The script holds a backslash and an n, which split() turns into a real line break; \t above is
  // not an escape it accepts.
  EXPECT_EQ(ScriptLine::split(R"(expect X text "Wait For Reward \n1:2:3")")[3].text,
            "Wait For Reward \n1:2:3");
}

TEST(ScriptLine, EveryQuotedTextReadsBackUnchanged) {
  for (const std::string text : {"Mira", "Mira\nsecond line", "\n", "say \"hi\"", "back\\slash\\n",
                                 "# not a comment", "tab\tand\rreturn", "", " lead", "trail\\"}) {
    SCOPED_TRACE(text);
    for (const std::string& word : {ScriptLine::quote(text), ScriptLine::quoted(text)}) {
      const std::string line = "type Canvas/Name " + word;
      // A written word has to fit on one script line, so line breaks in the text must come out
      // escaped.
      ASSERT_EQ(line.find('\n'), std::string::npos);
      const auto words = ScriptLine::split(line);
      ASSERT_EQ(words.size(), 3u);
      EXPECT_EQ(words.back().text, text);
    }
  }
}

TEST(ScriptLine, DurationsNeedAUnit) {
  // Results are in seconds: 1.5m is 1.5 * 60 = 90 and 2d is 2 * 86400 = 172800.
  const std::pair<const char*, double> good[] = {
      {"250ms", 0.25}, {"5s", 5}, {"1.5m", 90}, {"24h", 86400}, {"2d", 172800}};
  for (auto [text, seconds] : good) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(ScriptLine::parse_duration(text));
    EXPECT_DOUBLE_EQ(*ScriptLine::parse_duration(text), seconds);
  }
  // 1e400s has the right form, but its number is too large for a double and must be refused.
  for (const char* bad : {"5", "s", "-1s", "5 s", "5x", "1e400s", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ScriptLine::parse_duration(bad));
  }
}

}  // namespace

namespace {

TEST(ScriptLine, QuotedPathFollowedByADotIsOneFieldPath) {
  // The dot touches the closing quote, so both parts join into one word, and that word counts as
  // unquoted.
  auto w = ScriptLine::split(R"(set "Player 1".CarController.enabled true)");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1].text, "Player 1.CarController.enabled");
  EXPECT_FALSE(w[1].quoted);
  // Quoted text with a blank before the dot stays two words.
  EXPECT_EQ(ScriptLine::split(R"(print "a" .b)").size(), 3u);
}

}  // namespace
