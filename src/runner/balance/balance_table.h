#pragma once
// A table of a balance report: a header line and rows of already formatted cells, written as CSV.
// Cells never hold commas or quotes (names, numbers), so the CSV needs no quoting.
#include <string>
#include <vector>

namespace runner {

class BalanceTable {
 public:
  explicit BalanceTable(std::vector<std::string> header) : header_(std::move(header)) {}

  void add(std::vector<std::string> row);  // throws std::logic_error when the width is wrong
  const std::vector<std::string>& header() const { return header_; }
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }
  std::size_t column(const std::string& name) const;  // throws std::out_of_range for an unknown column

  std::string csv() const;
  void write(const std::string& path) const;  // throws std::runtime_error naming the file
  // Throws std::runtime_error naming the file and line of the first malformed line.
  static BalanceTable read(const std::string& path);
  // A Markdown table of the same cells, for the report.
  std::string markdown() const;

  // Fixed-point text, the same on every machine.
  static std::string fixed(double value, int decimals);

 private:
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace runner
