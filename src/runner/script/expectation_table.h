#pragma once
// The expectations of `expect` and `until`, one row each: the word that selects the form, how many
// words it takes, the usage shown in errors and --help, what it checks, and its parser. A form is
// selected by its first word (`scene`, `log`, ...) or, for statements about a subject, by the word
// after the subject (`=`, `active`, `text`, ...).
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

#include "runner/script/expectation.h"

namespace runner {

struct ExpectationForm {
  static constexpr std::size_t any = std::numeric_limits<std::size_t>::max();
  enum class Lead { first_word, second_word };

  Lead lead = Lead::first_word;
  std::string_view keys;      // the words that select it, separated by blanks
  std::size_t min_words = 0;  // every word of the expectation, the selecting ones included
  std::size_t max_words = 0;  // `any`: no upper limit
  std::string_view usage;
  std::string_view help;
  Expectation (*parse)(Session& session, std::span<const Word> words) = nullptr;

  bool selected_by(std::string_view word) const;
};

class ExpectationTable {
 public:
  static std::span<const ExpectationForm> forms();
  // The form the words select, or nullptr.
  static const ExpectationForm* find(std::span<const Word> words);
};

}  // namespace runner
