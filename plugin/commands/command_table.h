// A table of command keywords and the way the dispatcher runs one against a
// command's text.
#pragma once

#include <windows.h>

#include <cstddef>

bool startsWith(const char* text, const char* keyword);

// What follows a keyword.
enum class Argument {
  // Nothing: the tests of later keywords go on at the same place.
  None,
  // The rest of the command, right after the keyword ("type.3").
  Rest,
  // The rest of the command after one separator character, whatever it is
  // ("text Buy milk"); none when the command ends right after the keyword.
  RestAfterSeparator,
};

// A keyword's action gets the list window and the argument, or null for a
// keyword without one and for a missing argument. It returns false when it
// refused the command: nothing else happens then, not even the ordering and
// saving that follow every other command of the area "task.".
using CommandAction = bool (*)(HWND window, const char* argument);

struct Command {
  const char* keyword;
  Argument argument;
  CommandAction action;
};

enum class Outcome {
  // No keyword with an argument matched: later keywords may follow.
  RestFree,
  // A keyword with an argument took the rest of the command.
  RestTaken,
  // An action refused the command.
  Refused,
};

// Runs every command of the table whose keyword begins the cursor, in table
// order. A command that takes an argument owns the rest of the string, so no
// later keyword is tested.
Outcome runCommands(const Command* table, size_t count, HWND window, const char* cursor);

template <size_t count>
Outcome runCommands(const Command (&table)[count], HWND window, const char* cursor) {
  return runCommands(table, count, window, cursor);
}
