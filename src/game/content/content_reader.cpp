/*
 * Turns JSON text into a tree and hands out its values with type and range checks. While parsing,
 * the builder receives one event per value, key or bracket, grows the tree and tracks the path of
 * open containers, from which an early stop gets its field name. After that the typed getters look
 * a member up, check it and convert it. Their failures go through one function that throws with
 * the file's name in front.
 */
#include "game/content/content_reader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace game {

namespace {

// Builds the document as the parser reads it, in time linear in its size, and follows the parser through
// it, so a fault found while parsing can name its field. (The library's own callback parser scans a
// list's elements again at the end of every object in it: quadratic on long lists.)
class DocumentBuilder {
 public:
  using json = nlohmann::json;

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(json::number_integer_t v) { return value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return value(v); }
  bool string(json::string_t& v) { return value(std::move(v)); }
  bool binary(json::binary_t& v) { return value(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(json::value_t::object, false); }
  bool start_array(std::size_t) { return open(json::value_t::array, true); }
  // The parser reports a key before its value, so this creates the member and keeps its address
  // for the value to come. A repeated key finds the member already there, and the later value
  // replaces the earlier one.
  bool key(json::string_t& k) {
    levels_.back().key = k;
    slot_ = &(*parents_.back())[k];
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    // The template keeps the exception's own type, so a number out of range reaches the
    // out_of_range handler in parse() and not the general one.
    throw e;
  }

  json take_root() { return std::move(root_); }

  // The field being parsed, e.g. "tracks[3].grid[0].x", or the field holding it `levels` down; "" at the top.
  std::string where(std::size_t levels = SIZE_MAX) const {
    // A list adds its index in brackets, an object its current key, with a dot unless it comes
    // first. An object at "tracks", a list at 3 and an object at "grid" give "tracks[3].grid";
    // with `levels` 1 the result is "tracks".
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

  // Stops the parser from inside an event. It carries no data because the builder outlives the
  // parser's run and still knows the path.
  struct TooDeep {};

 private:
  struct Level {
    bool in_list;
    std::string key;
    std::size_t index;
  };

  // Places a value in its parent (or as the root) and returns it.
  template <typename V>
  json* place(V&& v) {
    if (parents_.empty()) {
      root_ = json(std::forward<V>(v));
      return &root_;
    }
    json& parent = *parents_.back();
    if (parent.is_array()) {
      // Growing a list can move its earlier elements, but those are closed by now. Only the
      // innermost open container receives values, so no address in parents_ goes stale.
      parent.emplace_back(std::forward<V>(v));
      return &parent.back();
    }
    *slot_ = json(std::forward<V>(v));
    // A nested object overwrites slot_, which does no harm: the outer object's next value comes
    // after a key of its own, which sets it again.
    return slot_;
  }
  template <typename V>
  bool value(V&& v) {
    place(std::forward<V>(v));
    next_element();
    return true;
  }
  bool open(json::value_t type, bool list) {
    // With 64 containers open the next would be the 65th, and it is refused before it enters the
    // tree.
    if (levels_.size() + 1 > static_cast<std::size_t>(ContentReader::kMaxDepth)) throw TooDeep{};
    // Placed first, pushed second: place() takes the last entry of parents_ as the parent, which
    // must still be the enclosing container.
    parents_.push_back(place(type));
    levels_.push_back({list, {}, 0});
    return true;
  }
  // The parent's index moves on only here, after the pop, and not when the container opens. Until
  // then where() goes on naming the element that is being read.
  bool close() {
    parents_.pop_back();
    levels_.pop_back();
    next_element();
    return true;
  }
  // The index counts finished elements, so it names the current one: after two values it is 2, the
  // third element. In an object the next key does this job.
  void next_element() {
    if (!levels_.empty() && levels_.back().in_list) ++levels_.back().index;
  }

  json root_;
  std::vector<json*> parents_;  // the open objects and lists, outermost first
  json* slot_ = nullptr;        // the member the next value of an object goes into
  std::vector<Level> levels_;
};

std::string field_or_top(const std::string& where) {
  return where.empty() ? "the top level" : where;
}

}  // namespace

ContentReader ContentReader::open(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ContentError(path + ": cannot be read");
  std::stringstream text;
  // An empty file gives empty text, which the parser then refuses as invalid JSON.
  text << in.rdbuf();
  return parse(path, text.str());
}

ContentReader ContentReader::parse(std::string file, const std::string& text) {
  DocumentBuilder trail;
  // The out_of_range handler must stand before the one for its base class, or that one would catch
  // the error and the field would not be named.
  try {
    // The result needs no check: the builder's handlers return true or throw.
    nlohmann::json::sax_parse(text, &trail);
    return ContentReader(std::move(file), trail.take_root());
  } catch (const DocumentBuilder::TooDeep&) {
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

// The result refers into `object`, so it is valid only as long as that tree. An empty `where`
// stands for the top level: key "title" is then reported as "title", and under "modes[2]" as
// "modes[2].title".
const nlohmann::json& ContentReader::require(const nlohmann::json& object, const std::string& key,
                                             const std::string& where) const {
  if (!object.is_object()) fail(where, "expected an object");
  auto it = object.find(key);
  if (it == object.end()) fail(where.empty() ? key : where + "." + key, "missing");
  return *it;
}

// Empty text passes; a caller that needs a name has to check for it.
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
  // Compared as a double, before the cast: 1e39 is finite as a double but lies beyond the largest
  // float, about 3.4e38.
  if (std::fabs(d) > std::numeric_limits<float>::max())
    fail(where, "out of range: " + value.dump() + " is beyond the largest float");
  return static_cast<float>(d);
}

float ContentReader::float_in(const nlohmann::json& object, const std::string& key, const std::string& where,
                              float min, float max) const {
  const float v = float_at(object, key, where);
  // Both ends are allowed. float_at has already refused anything that is not finite, so these two
  // comparisons are enough.
  if (v < min || v > max) {
    // A stream prints 1.8 as "1.8", where std::to_string would give "1.800000".
    const auto text = [](float f) {
      std::ostringstream out;
      out << f;
      return out.str();
    };
    fail(where.empty() ? key : where + "." + key,
         "out of range: " + text(v) + " is not from " + text(min) + " to " + text(max));
  }
  return v;
}

int ContentReader::int_at(const nlohmann::json& object, const std::string& key, const std::string& where,
                          int min, int max) const {
  const auto& v = require(object, key, where);
  const std::string field = where.empty() ? key : where + "." + key;
  // True for signed and unsigned values alike. A number written as 3.0 is parsed as a float and
  // refused, even though it is whole.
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
  // The value is within the range of int by now, so neither conversion changes it.
  return static_cast<int>(v.get<std::int64_t>());
}

bool ContentReader::bool_at(const nlohmann::json& object, const std::string& key,
                            const std::string& where) const {
  const auto& v = require(object, key, where);
  if (!v.is_boolean()) fail(where.empty() ? key : where + "." + key, "expected true or false");
  return v.get<bool>();
}

// An empty list passes; callers check the size they need.
const nlohmann::json& ContentReader::array_at(const nlohmann::json& object, const std::string& key,
                                              const std::string& where) const {
  const auto& v = require(object, key, where);
  if (!v.is_array()) fail(where.empty() ? key : where + "." + key, "expected a list");
  return v;
}

}  // namespace game
