#pragma once
// Typed reads from a parsed content file that report "FILE: FIELD: problem" on anything unexpected.
#include <nlohmann/json.hpp>
#include <string>

#include "game/content/content_error.h"

namespace game {

class ContentReader {
 public:
  // Parses the file; throws ContentError naming it and the line of a syntax error.
  static ContentReader open(const std::string& path);
  ContentReader(std::string file, const nlohmann::json& root) : file_(std::move(file)), root_(root) {}

  const nlohmann::json& root() const { return root_; }
  const std::string& file() const { return file_; }

  // `where` is the field's path for messages, e.g. "clips[3].length".
  const nlohmann::json& require(const nlohmann::json& object, const std::string& key,
                                const std::string& where) const;
  std::string string_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  double number_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  int int_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  bool bool_at(const nlohmann::json& object, const std::string& key, const std::string& where) const;
  const nlohmann::json& array_at(const nlohmann::json& object, const std::string& key,
                                 const std::string& where) const;
  [[noreturn]] void fail(const std::string& where, const std::string& problem) const;

 private:
  std::string file_;
  nlohmann::json root_;
};

}  // namespace game
