/*
 * Matches keywords as prefixes, so table order matters where one keyword begins another: the first
 * that takes an argument ends the search.
 */
#include "commands/command_table.h"

#include <cstring>

bool startsWith(const char* text, const char* keyword) {
  return std::strncmp(text, keyword, std::strlen(keyword)) == 0;
}

namespace {

const char* argumentOf(const Command& command, const char* cursor) {
  const char* afterKeyword = cursor + std::strlen(command.keyword);
  switch (command.argument) {
    case Argument::Rest:
      return afterKeyword;
    case Argument::RestAfterSeparator:
      // At the end of the text there is no separator to skip, and one step further would leave the
      // string.
      return *afterKeyword ? afterKeyword + 1 : nullptr;
    case Argument::None:
      break;
  }
  return nullptr;
}

}  // namespace

Outcome runCommands(const Command* table, size_t count, HWND window, const char* cursor) {
  for (const Command* command = table; command != table + count; ++command) {
    if (!startsWith(cursor, command->keyword))
      continue;
    // A refusal counts before the argument kind, so it also stops a keyword without one.
    if (!command->action(window, argumentOf(*command, cursor)))
      return Outcome::Refused;
    if (command->argument != Argument::None)
      return Outcome::RestTaken;
  }
  return Outcome::RestFree;
}
