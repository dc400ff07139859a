// Where the host's own files are.
#pragma once

#include <string>

// The folder of the running exe, with its final backslash.
std::string executableDirectory();
