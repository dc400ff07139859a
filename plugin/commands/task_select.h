// "task.select WHAT": the selection a script makes, as a click on a row.
#pragma once

// Selects the first task in list order whose text is WHAT (for a run-program
// task, its program; line breaks in WHAT count as blanks, as in a stored
// text), or with "#N" (digits only) the N-th row, 1 being the first. The list
// scrolls so that the row shows whole, and the task definition window is
// filled with the task, as a click on the row does. When WHAT is empty, is
// "#0", names a row past the end or no task has that text, no task is
// selected, the window hides, and one box (caption "Tickwarden") says what
// was not found and repeats the command. `command` is the whole command.
void selectTaskByName(const char* command, const char* what);
