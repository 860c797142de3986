#pragma once
// The script language's commands, one row each: name, how many words follow it, the usage shown in
// errors and in --help, what it does, and the function that runs it. The parser, the usage in errors
// and --help all read this one table.
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runner/script/script_line.h"

namespace runner {

class Session;

using Args = std::span<const Word>;

struct Command {
  static constexpr std::size_t any = std::numeric_limits<std::size_t>::max();

  std::string_view name;
  std::size_t min_args = 0;
  std::size_t max_args = 0;  // `any`: no upper limit
  std::string_view usage;    // the forms, from the name on
  std::string_view help;
  void (*run)(Session& session, Args args) = nullptr;
};

class CommandTable {
 public:
  static std::span<const Command> commands();
  static const Command* find(std::string_view name);
  // Runs one split line. Throws ScriptError for an unknown command or words that fit none of its forms
  // ("usage: " and the row's usage), else whatever the command throws.
  static void execute(Session& session, Args words);
  // The commands and the expectations, for --help.
  static std::string help_text();
};

}  // namespace runner
