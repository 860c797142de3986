#include "runner/script/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "runner/script/expectation_table.h"
#include "support/script_fixture.h"

namespace {

using runner::ExitCode;

class CommandTableTest : public test_support::ScriptFixture {};

// A line with one word too many or too few is refused with the usage that --help lists for it.
TEST_F(CommandTableTest, WrongWordCountsGiveTheTablesUsage) {
  for (const runner::Command& c : runner::CommandTable::commands()) {
    const std::string usage = "usage: " + std::string(c.usage);
    if (c.max_args != runner::Command::any) {
      std::string line(c.name);
      for (std::size_t i = 0; i <= c.max_args; ++i) line += " x";
      const Result r = run("# first line\n" + line + "\n");
      EXPECT_EQ(r.exit, ExitCode::script_error) << line;
      EXPECT_NE(r.report.find("case:2: " + line + "\n  error: " + usage), std::string::npos) << r.report;
    }
    if (c.min_args > 0) {
      const Result r = run(std::string(c.name));
      EXPECT_NE(r.report.find(usage), std::string::npos) << c.name << ": " << r.report;
    }
  }
  for (const runner::ExpectationForm& f : runner::ExpectationTable::forms()) {
    if (f.max_words == runner::ExpectationForm::any) continue;
    const std::string key(f.keys.substr(0, f.keys.find(' ')));
    std::string line =
        f.lead == runner::ExpectationForm::Lead::first_word ? "expect " + key : "expect A.b " + key;
    for (std::size_t i = f.lead == runner::ExpectationForm::Lead::first_word ? 1 : 2; i <= f.max_words; ++i)
      line += " x";
    const Result r = run(line);
    EXPECT_NE(r.report.find("usage: expect " + std::string(f.usage)), std::string::npos)
        << line << ": " << r.report;
  }
}

// Words of the right count that fit none of a command's forms get the same usage.
TEST_F(CommandTableTest, FormsACommandDoesNotKnowGiveItsUsage) {
  const struct {
    const char* line;
    const char* usage;
  } cases[] = {
      {"pref frob Cash", "usage: pref set KEY int N | pref set KEY str \"TEXT\" | pref delete KEY"},
      {"print nonsense", "usage: print pref KEY | prefs"},
      {"print prefs extra", "usage: print pref KEY | prefs"},
      {"drive 0.5", "usage: drive auto [SKILL] | drive off | drive THROTTLE STEER"},
      {"expect pref Cash maybe", "usage: expect pref KEY = VALUE"},
      {"expect log info", "usage: expect log [count N] [LEVEL] [~] \"TEXT\""},
      {"expect Canvas text plain", "usage: expect TARGET text [~] \"TEXT\""},
  };
  for (const auto& c : cases) {
    const Result r = run(c.line);
    EXPECT_EQ(r.exit, ExitCode::script_error) << c.line;
    EXPECT_NE(r.report.find(c.usage), std::string::npos) << c.line << ": " << r.report;
  }
}

// Values that would hang the runner, overflow the clock or exhaust memory are script errors at their line.
TEST_F(CommandTableTest, OverflowingValuesAreScriptErrorsAtTheirLine) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"wait 1e300d", "wait: 1e300d is longer than the limit of 2d"},
      {"wait 1e400d", "wait: \"1e400d\" is not a duration"},
      {"until scene Menu within 1e300d", "until ... within: 1e300d is longer than the limit of 2d"},
      {"frames 99999999999", "frames: N is a whole number from 0 to 10368000"},
      {"drag Canvas 1e300 0", "drag: DX is a number from"},
      {"clock -1e19s", "clock: 1e19s is longer than the limit of 36500d"},
      {"clock +1e300d", "clock: 1e300d is longer than the limit of 36500d"},
      {"clock -36500d", "clock: -36500d leaves the clock's range"},
      {"clock 10000-01-01T00:00:00", "is not YYYY-MM-DDTHH:MM:SS"},
      {"const TotalAi_Cars 2147483647",
       "const TotalAi_Cars: \"2147483647\" is not a whole number from 0 to 99"},
      {"const TotalAi_Cars -1", "from 0 to 99"},
      {"const currentLevel 9999999999", "from -2147483648 to 2147483647"},
  };
  for (const auto& c : cases) {
    const Result r = run("launch\n" + std::string(c.line) + "\nframes 1\n");
    EXPECT_EQ(r.exit, ExitCode::script_error) << c.line;
    EXPECT_NE(r.report.find("case:2: " + std::string(c.line) + "\n  error: "), std::string::npos) << r.report;
    EXPECT_NE(r.report.find(c.error), std::string::npos) << c.line << ": " << r.report;
  }
  // The bounds themselves still run.
  EXPECT_EQ(run("launch\nclock +36500d\nclock -36500d\nconst TotalAi_Cars 99\nwait 1s\n").exit, ExitCode::ok);
}

}  // namespace

namespace {

// A field write that does not fit is a script error that says why, and leaves the field as it was.
TEST_F(CommandTableTest, FieldWritesThatDoNotFitAreScriptErrors) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"set GameManager.isGameStarted maybe", "\"maybe\" is not true or false"},
      {"set GameManager.totalAiCars 99999999999", "does not fit GameManager.totalAiCars"},
      {"set GameManager.totalAiCars 1.5", "is not a whole number"},
      {"set GameManager.playerCar_inScene.position 1,2", "X,Y,Z"},
      {"set GameManager.nothing 1", "has no field or writable state \"nothing\""},
  };
  for (const auto& c : cases) {
    const Result r = run("const TotalAi_Cars 2\nlaunch GamePlay\nframes 1\n" + std::string(c.line) + "\n");
    EXPECT_EQ(r.exit, ExitCode::script_error) << c.line;
    EXPECT_NE(r.report.find("case:4: "), std::string::npos) << r.report;
    EXPECT_NE(r.report.find(c.error), std::string::npos) << c.line << ": " << r.report;
  }
  EXPECT_EQ(run("expect GameManager.totalAiCars = 2\n").exit, ExitCode::ok);
}

}  // namespace

namespace {

// The interpreter's fuzzer grows scripts from its dictionary: every command and every keyword of the
// command table's forms must be in it, or the fuzzer has to guess them byte by byte.
TEST(CommandTableDictionaryTest, TheFuzzDictionaryHoldsEveryCommandAndKeyword) {
  std::ifstream in(RACER_SOURCE_DIR "/tests/fuzz/interpreter.dict");
  ASSERT_TRUE(in) << "no tests/fuzz/interpreter.dict";
  std::set<std::string> entries;
  for (std::string line; std::getline(in, line);)
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
      entries.insert(line.substr(1, line.size() - 2));
  std::set<std::string> missing;
  for (const runner::Command& c : runner::CommandTable::commands()) {
    if (!entries.contains(std::string(c.name))) missing.insert(std::string(c.name));
    // Keywords of the forms: lowercase words, not placeholders (PATH, N) or alternatives' bars.
    std::istringstream usage{std::string(c.usage)};
    for (std::string word; usage >> word;) {
      if (word.empty() ||
          !std::all_of(word.begin(), word.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }))
        continue;
      if (!entries.contains(word)) missing.insert(word);
    }
  }
  std::string list;
  for (const std::string& m : missing) list += " \"" + m + "\"";
  EXPECT_TRUE(missing.empty()) << "missing from tests/fuzz/interpreter.dict:" << list;
}

}  // namespace
