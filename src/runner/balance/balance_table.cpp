/*
 * Keeps a header and rows of text cells and turns them into CSV or Markdown, or reads them back
 * from CSV. Both ways in, add() and read(), refuse a row whose width differs from the header's, so
 * the writers and users of column() can rely on each row having all columns.
 */
#include "runner/balance/balance_table.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/output_file.h"

namespace runner {

namespace {
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  // getline yields nothing after a final comma, so "a,b," would give two cells; the empty third
  // one is added here.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

std::string join(const std::vector<std::string>& cells, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? sep : "") + cells[i];
  return out;
}
}  // namespace

void BalanceTable::add(std::vector<std::string> row) {
  if (row.size() != header_.size())
    throw std::logic_error("a row of " + std::to_string(row.size()) + " cells in a table of " +
                           std::to_string(header_.size()) + " columns");
  rows_.push_back(std::move(row));
}

// If two columns share a name, the first one wins.
std::size_t BalanceTable::column(const std::string& name) const {
  for (std::size_t i = 0; i < header_.size(); ++i)
    if (header_[i] == name) return i;
  throw std::out_of_range("no column \"" + name + "\"");
}

std::string BalanceTable::csv() const {
  std::string out = join(header_, ",") + "\n";
  for (const auto& row : rows_) out += join(row, ",") + "\n";
  return out;
}

void BalanceTable::write(const std::string& path) const {
  engine::OutputFile::write_whole(path, csv());
}

BalanceTable BalanceTable::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read \"" + path + "\"");
  std::string line;
  if (!std::getline(in, line) || line.empty()) throw std::runtime_error(path + ":1: no header line");
  BalanceTable table(split(line));
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::vector<std::string> cells = split(line);
    if (cells.size() != table.header_.size())
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + std::to_string(cells.size()) +
                               " cells where the header has " + std::to_string(table.header_.size()));
    table.rows_.push_back(std::move(cells));
  }
  return table;
}

std::string BalanceTable::markdown() const {
  // The trailing "|" opens the separator row, which the loop completes: two columns give
  // "|---|---|".
  std::string out = "| " + join(header_, " | ") + " |\n|";
  for (std::size_t i = 0; i < header_.size(); ++i) out += "---|";
  out += "\n";
  for (const auto& row : rows_) out += "| " + join(row, " | ") + " |\n";
  return out;
}

std::string BalanceTable::fixed(double value, int decimals) {
  // NaN and both infinities all come out as "inf".
  if (!std::isfinite(value)) return "inf";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string text = buf;
  // Removes the sign from a value that rounds to zero: -0.004 with two decimals prints as "-0.00"
  // and becomes "0.00".
  if (text.find_first_not_of("-0.") == std::string::npos)
    text = decimals ? "0." + std::string(decimals, '0') : "0";
  return text;
}

}  // namespace runner
