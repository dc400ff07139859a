// A copy of a module file mapped as a module, for code that names its files
// after its module's path, as the plug-in's start-up does: with the copy in
// a folder of the test's own, the files land there. Neither the copy's entry
// point nor its imports run.
#pragma once

#include <windows.h>

#include <string>

// Copies the source to the target (a path of any length) and maps the copy;
// null, with a test failure that says why, when either fails. The caller
// frees it with FreeLibrary before the file is removed.
HMODULE mapModuleCopy(const std::string& source, const std::string& target);
// The path of this test program: a module that is always there to copy.
std::string thisProgramPath();
