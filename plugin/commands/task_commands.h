// The commands of the area "task.": they change the selected task or the
// list, and the dispatcher then commits the book.
#pragma once

#include <windows.h>

#include "commands/command_table.h"

// Runs the task keywords against the text after "@Tickwarden.task.". "new"
// on a full list is refused before any keyword runs: the list cannot grow,
// and the command changes nothing else either.
Outcome runTaskCommands(HWND window, const char* cursor);
