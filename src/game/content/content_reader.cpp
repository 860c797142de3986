#include "game/content/content_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace game {

ContentReader ContentReader::open(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ContentError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return ContentReader(path, nlohmann::json::parse(text.str()));
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message carries the line and column of the fault.
    throw ContentError(path + ": not valid JSON: " + e.what());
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

int ContentReader::int_at(const nlohmann::json& object, const std::string& key,
                          const std::string& where) const {
  const auto& v = require(object, key, where);
  if (!v.is_number_integer()) fail(where.empty() ? key : where + "." + key, "expected an integer");
  const auto i = v.get<long long>();
  if (i < INT32_MIN || i > INT32_MAX)
    fail(where.empty() ? key : where + "." + key, "out of the 32-bit range");
  return static_cast<int>(i);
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
