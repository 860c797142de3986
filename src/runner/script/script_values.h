#pragma once
// Values a script keeps with `let NAME = ...` and reads back as $NAME wherever a value is read, and the
// arithmetic of + - * / on numbers that joins them: `expect pref Cash = $before + 120`.
//
// A line's $NAMEs and sums are worked out when the line runs (so `until ... = $x + 1` compares with a
// fixed number); fields are read at each check, so a sum takes no fields outside `let`.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "runner/script/script_line.h"

namespace runner {

class ScriptValues {
 public:
  // Throws ScriptError unless NAME is letters, digits and _ (not starting with a digit).
  void keep(const std::string& name, engine::Value value);
  // Throws ScriptError naming the kept values when there is none of that name.
  const engine::Value& get(std::string_view name) const;
  const std::map<std::string, engine::Value, std::less<>>& all() const { return values_; }

  // The words with every unquoted $NAME replaced by its value and every run of numbers joined by
  // + - * / replaced by its result (unless `sums` is false). Throws ScriptError for an unknown name, a sum
  // over something that is not a number, a division by zero or a whole-number overflow.
  std::vector<Word> substitute(std::span<const Word> words, bool sums = true) const;

  static bool is_operator(const Word& w);
  // operands[0] ops[0] operands[1] ...: * and / before + and -, left to right. Whole numbers stay whole
  // (a division that leaves a remainder gives a real number).
  static engine::Value calculate(const std::vector<engine::Value>& operands, const std::vector<char>& ops);
  // A value as a script would write it: text in quotes, numbers in full, objects by path.
  static Word word_of(const engine::Value& v);

 private:
  std::map<std::string, engine::Value, std::less<>> values_;
};

}  // namespace runner
