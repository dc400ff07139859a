#include "storage/task_history.h"

// The log file is written by the history's own change; until then nothing is recorded.
void recordTaskOutcome(const Task&, TaskOutcome, const std::string&) {}
