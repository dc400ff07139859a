// The two commands of recurring and one-line scheduling: "task.add", which
// makes a whole task from one line, and "task.repeat", which sets the rule of
// the selected task.
#pragma once

#include "model/repeat_rule.h"

// "task.add WHEN [RULE] TYPE REST": adds the active task that the line
// describes to the book and returns true; the caller commits. The
// selection and the task definition window stay as they are. A line that
// cannot be read shows one error box, changes nothing and returns false.
// `command` is the whole command, for the box; `line` is what follows the
// keyword and its separator (null when nothing does). The list must have
// room for one more task.
bool addScheduledTask(const char* command, const char* line);

// "task.repeat RULE": gives the selected task the rule ("none" takes it
// away) and returns true; without a selected task nothing changes. A word
// that names no rule, or none, shows one error box, as an unreadable
// "task.add" does, changes nothing and returns false. `command` is the whole
// command, for the box.
bool setSelectedTaskRule(const char* command, const char* word);

// "task.repeat.days N" and the like, the Repeat menu's number items: gives
// the selected task the rule "every N days" of the unit ("every day" for
// N = 1, and without N). A count that makes no rule is refused as an
// unreadable "task.repeat" is.
bool setSelectedTaskEvery(const char* command, const EveryUnit& unit, const char* count);
