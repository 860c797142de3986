#pragma once
// The report folder of `racer balance`, written whole or not at all. Everything goes into a fresh
// temporary folder beside it; commit() moves each file written there into the folder (made when
// missing), replacing only files of the same name. A run that fails leaves the folder as it was, and
// nothing a user keeps there is ever removed.
#include <string>

namespace runner {

class BalanceOutput {
 public:
  // Throws std::runtime_error naming the folder and the cause when it cannot be written.
  explicit BalanceOutput(std::string dir);
  ~BalanceOutput();  // removes the temporary folder and whatever is left in it
  BalanceOutput(const BalanceOutput&) = delete;
  BalanceOutput& operator=(const BalanceOutput&) = delete;

  // Where to write; a subfolder of it that must not be moved is removed before commit().
  const std::string& staging() const { return staging_; }
  void commit();

 private:
  std::string dir_;
  std::string staging_;
};

}  // namespace runner
