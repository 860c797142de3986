#pragma once
#include <stdexcept>
#include <string>

namespace game {

// A content file that cannot be used; the message names the file and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
