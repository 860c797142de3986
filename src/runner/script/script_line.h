#pragma once
// One line of a scenario script split into its words: blanks separate, double quotes group (with the
// escapes \", \\ and \n, a line break, inside), # starts a comment outside quotes. Quoted text followed at
// once by a dot ("Player 1".position) is one unquoted word: a path with blanks in its object names.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runner {

struct Word {
  std::string text;
  bool quoted = false;  // written in double quotes: always a string, never a number or a name
};

class ScriptLine {
 public:
  // Throws ScriptError on an unterminated quote or a bad escape.
  static std::vector<Word> split(std::string_view line);
  // The word as a script writes it: bare when split() reads it back unchanged, else in double quotes.
  static std::string quote(std::string_view text);
  // The word always in double quotes (a TEXT argument).
  static std::string quoted(std::string_view text);

  // "250ms", "5s", "1.5m", "24h", "2d" in seconds; nullopt when malformed or without a unit.
  static std::optional<double> parse_duration(std::string_view text);
  static std::optional<long long> parse_integer(std::string_view text);
  static std::optional<double> parse_number(std::string_view text);
  // "1280x720": a width and a height in pixels, each 1 to 16384.
  static std::optional<std::pair<int, int>> parse_size(std::string_view text);
};

}  // namespace runner
