#include "runner/script/script_line.h"

#include <charconv>
#include <cmath>

#include "runner/script/script_error.h"

namespace runner {

std::string ScriptLine::quote(std::string_view text) {
  const bool bare =
      !text.empty() && text.front() != '#' && text.find_first_of(" \t\r\n\"\\") == std::string_view::npos;
  if (bare) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    // A raw line break would end the script line: a recording must read back every text it wrote.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string ScriptLine::quoted(std::string_view text) {
  std::string q = quote(text);
  // A bare word holds no double quote, so one that starts with it is already quoted.
  return q.front() == '"' ? q : "\"" + q + "\"";
}

std::vector<Word> ScriptLine::split(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // "#" opens a comment at the start of a line or on its own; "#NOS" is a tag target.
    if (c == '#' && (words.empty() || i + 1 >= line.size() || line[i + 1] == ' ' || line[i + 1] == '\t'))
      break;
    Word w;
    if (c == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\' && line[i] != 'n'))
            throw ScriptError("bad escape in quoted text (only \\\", \\\\ and \\n are allowed)");
          const char e = line[i++];
          w.text += e == 'n' ? '\n' : e;
          continue;
        }
        w.text += d;
      }
      if (!closed) throw ScriptError("unterminated quoted text");
      // "Player 1".CarController.NOS: a quoted object path that a field path goes on from is one word.
      if (i < line.size() && line[i] == '.') {
        w.quoted = false;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

std::optional<long long> ScriptLine::parse_integer(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::optional<double> ScriptLine::parse_number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<double> ScriptLine::parse_duration(std::string_view text) {
  struct Unit {
    std::string_view suffix;
    double seconds;
  };
  // "ms" before "m" and "s", so 250ms is not read as 250m + s.
  static constexpr Unit units[] = {{"ms", 0.001}, {"s", 1.0}, {"m", 60.0}, {"h", 3600.0}, {"d", 86400.0}};
  for (const Unit& u : units) {
    if (text.size() <= u.suffix.size() || !text.ends_with(u.suffix)) continue;
    auto n = parse_number(text.substr(0, text.size() - u.suffix.size()));
    if (!n || *n < 0) return std::nullopt;
    return *n * u.seconds;
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> ScriptLine::parse_size(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = parse_integer(text.substr(0, x));
  const auto h = parse_integer(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace runner
