#pragma once
// The two ways a script line can go wrong: the line itself is wrong (exit 2), or the game did not do
// what the line expected (exit 1).
#include <stdexcept>
#include <string>

namespace runner {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Words that fit none of a command's forms. Thrown bare by a command or expectation; its table adds the
// usage it lists, so the error and --help never disagree.
class UsageError : public ScriptError {
 public:
  UsageError() : ScriptError("usage") {}
};

class ExpectationFailed : public std::runtime_error {
 public:
  ExpectationFailed(std::string expected, std::string seen)
      : std::runtime_error("expected " + expected + ", seen " + seen),
        expected_(std::move(expected)),
        seen_(std::move(seen)) {}
  const std::string& expected() const { return expected_; }
  const std::string& seen() const { return seen_; }

 private:
  std::string expected_;
  std::string seen_;
};

}  // namespace runner
