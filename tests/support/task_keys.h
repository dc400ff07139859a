// The keys under which the task file stores a task's fields.
#pragma once

#include <string>

// "Tickwarden.task[INDEX].FIELD:", e.g. taskKey(0, "text").
std::string taskKey(int index, const std::string& field);
