#pragma once
// Typed reads from a parsed content file that report "FILE: FIELD: problem" on anything unexpected.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/content/content_error.h"

namespace game {

class ContentReader {
 public:
  // Content nests a few levels; a deeper file is refused before its tree is built.
  static constexpr int kMaxDepth = 64;

  // Parses the file; throws ContentError naming it and the line of a syntax error, or the field of a number
  // out of range or of nesting deeper than kMaxDepth.
  static ContentReader open(const std::string& path);
  // Parses `text` as the content file `file` names.
  static ContentReader parse(std::string file, const std::string& text);
  ContentReader(std::string file, nlohmann::json&& root) : file_(std::move(file)), root_(std::move(root)) {}

  const nlohmann::json& root() const { return root_; }
  const std::string& file() const { return file_; }

  // `where` is the field's path for messages, e.g. "clips[3].length".
  const nlohmann::json& require(const nlohmann::json& object, const std::string& key,
                                const std::string& where) const;
  std::string string_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  // A finite number.
  double number_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  // A number a float holds without becoming infinite.
  float float_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  // A whole number in [min, max] (by default any 32-bit one).
  int int_at(const nlohmann::json& object, const std::string& key, const std::string& where,
             int min = INT32_MIN, int max = INT32_MAX) const;
  // A float from `min` to `max`: what a race can hold of a position, a size or a speed.
  float float_in(const nlohmann::json& object, const std::string& key, const std::string& where, float min,
                 float max) const;
  // `value` itself (an element of a list) as a float; `where` names it.
  float float_of(const nlohmann::json& value, const std::string& where) const;
  bool bool_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  const nlohmann::json& array_at(const nlohmann::json& object, const std::string& key,
                                 const std::string& where) const;
  [[noreturn]] void fail(const std::string& where, const std::string& problem) const;

 private:
  std::string file_;
  nlohmann::json root_;
};

}  // namespace game
