#include "game/content/content_reader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace game {

namespace {

// Follows the parser through the document, so a fault found while parsing can name its field.
class FieldTrail {
 public:
  // The parser's callback: true keeps every value.
  bool step(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (depth + 1 > ContentReader::kMaxDepth)
          throw too_deep_;  // the callback cannot stop the parser otherwise
        levels_.push_back({event == E::array_start, {}, 0});
        break;
      case E::key:
        levels_.back().key = parsed.get<std::string>();
        break;
      case E::object_end:
      case E::array_end:
        levels_.pop_back();
        next_element();
        break;
      case E::value:
        next_element();
        break;
    }
    return true;
  }

  // The field being parsed, e.g. "tracks[3].grid[0].x", or the field holding it `levels` down; "" at the top.
  std::string where(std::size_t levels = SIZE_MAX) const {
    std::string out;
    for (std::size_t i = 0; i < levels_.size() && i < levels; ++i) {
      const Level& l = levels_[i];
      if (l.in_list)
        out += "[" + std::to_string(l.index) + "]";
      else if (!l.key.empty())
        out += (out.empty() ? "" : ".") + l.key;
    }
    return out;
  }

  struct TooDeep {};

 private:
  struct Level {
    bool in_list;
    std::string key;
    std::size_t index;
  };
  void next_element() {
    if (!levels_.empty() && levels_.back().in_list) ++levels_.back().index;
  }

  std::vector<Level> levels_;
  TooDeep too_deep_;
};

std::string field_or_top(const std::string& where) {
  return where.empty() ? "the top level" : where;
}

}  // namespace

ContentReader ContentReader::open(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ContentError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return parse(path, text.str());
}

ContentReader ContentReader::parse(std::string file, const std::string& text) {
  FieldTrail trail;
  try {
    nlohmann::json root =
        nlohmann::json::parse(text, [&](int depth, nlohmann::json::parse_event_t event,
                                        nlohmann::json& parsed) { return trail.step(depth, event, parsed); });
    return ContentReader(std::move(file), std::move(root));
  } catch (const FieldTrail::TooDeep&) {
    // Name where the nesting starts; the path down to the limit would be unreadable.
    throw ContentError(file + ": " + field_or_top(trail.where(4)) + ": nested deeper than " +
                       std::to_string(kMaxDepth) + " levels");
  } catch (const nlohmann::json::out_of_range& e) {
    // A number no double holds, such as 1e400.
    throw ContentError(file + ": " + field_or_top(trail.where()) + ": number out of range (" + e.what() +
                       ")");
  } catch (const nlohmann::json::exception& e) {
    // The library's message carries the line and column of the fault.
    throw ContentError(file + ": not valid JSON: " + e.what());
  }
}

void ContentReader::fail(const std::string& where, const std::string& problem) const {
  throw ContentError(file_ + ": " + where + ": " + problem);
}

const nlohmann::json& ContentReader::require(const nlohmann::json& object, const std::string& key,
                                             const std::string& where) const {
  if (!object.is_object()) fail(where, "expected an object");
  auto it = object.find(key);
  if (it == object.end()) fail(where.empty() ? key : where + "." + key, "missing");
  return *it;
}

std::string ContentReader::string_at(const nlohmann::json& object, const std::string& key,
                                     const std::string& where) const {
  const auto& v = require(object, key, where);
  if (!v.is_string()) fail(where.empty() ? key : where + "." + key, "expected text");
  return v.get<std::string>();
}

double ContentReader::number_at(const nlohmann::json& object, const std::string& key,
                                const std::string& where) const {
  const auto& v = require(object, key, where);
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    fail(where.empty() ? key : where + "." + key, "expected a number");
  return v.get<double>();
}

float ContentReader::float_at(const nlohmann::json& object, const std::string& key,
                              const std::string& where) const {
  return float_of(require(object, key, where), where.empty() ? key : where + "." + key);
}

float ContentReader::float_of(const nlohmann::json& value, const std::string& where) const {
  if (!value.is_number() || !std::isfinite(value.get<double>())) fail(where, "expected a number");
  const double d = value.get<double>();
  if (std::fabs(d) > std::numeric_limits<float>::max())
    fail(where, "out of range: " + value.dump() + " is beyond the largest float");
  return static_cast<float>(d);
}

int ContentReader::int_at(const nlohmann::json& object, const std::string& key, const std::string& where,
                          int min, int max) const {
  const auto& v = require(object, key, where);
  const std::string field = where.empty() ? key : where + "." + key;
  if (!v.is_number_integer()) fail(field, "expected an integer");
  // Compare unsigned numbers as such: 18446744073709551615 must not wrap to -1.
  const bool in_range = v.is_number_unsigned()
                            ? max >= 0 && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                                  (min <= 0 || v.get<std::uint64_t>() >= static_cast<std::uint64_t>(min))
                            : v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
  if (!in_range)
    fail(field, "out of range: " + v.dump() +
                    (min == INT32_MIN && max == INT32_MAX
                         ? " is not a 32-bit integer"
                         : " is not from " + std::to_string(min) + " to " + std::to_string(max)));
  return static_cast<int>(v.get<std::int64_t>());
}

bool ContentReader::bool_at(const nlohmann::json& object, const std::string& key,
                            const std::string& where) const {
  const auto& v = require(object, key, where);
  if (!v.is_boolean()) fail(where.empty() ? key : where + "." + key, "expected true or false");
  return v.get<bool>();
}

const nlohmann::json& ContentReader::array_at(const nlohmann::json& object, const std::string& key,
                                              const std::string& where) const {
  const auto& v = require(object, key, where);
  if (!v.is_array()) fail(where.empty() ? key : where + "." + key, "expected a list");
  return v;
}

}  // namespace game
