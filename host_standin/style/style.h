// The host's current style, read from the style file, and the built-in one.
#pragma once

#include <string>
#include <vector>

#include "style/style_item.h"

// Built-in style: a dark blue-grey normal item with light text and an orange
// selected item with dark text.
HostStyle defaultHostStyle();

// The style file beside the exe ("style.rc"), unless setStyleFilePath chose another.
std::string styleFilePath();
void setStyleFilePath(const std::string& path);

// Reads the style file into the items that GetSettingPtr returns; a missing
// file gives the built-in style. Returns the problems found (empty when none).
std::vector<std::string> reloadHostStyle();
