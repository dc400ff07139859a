// The popup's unanswered lines in a file of the plug-in's own beside the
// task file ("Tickwarden.unread"), written through the host's key functions
// each time the popup shows a line, so that a quit or a crash keeps them for
// the next start:
//   Tickwarden.unread.count: 2
//   Tickwarden.unread[0].due: 2031-07-20 08:45
//   Tickwarden.unread[0].shown: Missed at 08:45 on 20.07.2031: Water the plants
//   Tickwarden.unread[0].reminder: Water the plants
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/popup_lines.h"

// The file's name in the plug-in's folder.
constexpr char kUnreadFileName[] = "Tickwarden.unread";
// The most lines that a load takes, whatever a damaged count says.
constexpr int kMaxUnreadLines = 100000;

// The file's path in the plug-in's folder; empty when it would be longer
// than kMaxPathLength (the lines are then not stored).
std::string unreadFilePathIn(const std::string& pluginDirectory);
// Makes the file hold the lines, of which the first alreadyStored are stored
// as they stand (0: the file is written anew). An empty path stores nothing.
void writeUnreadLines(const std::string& path, const std::vector<PopupLine>& lines,
                      size_t alreadyStored);
// Empties the file: the lines were answered.
void clearUnreadLines(const std::string& path);
// The lines the file holds, in order. A line whose keys are missing or whose
// minute cannot be read is dropped, and so is the rest of a count that does
// not match the lines stored: what can be read comes back. A file that is
// not there is not asked at all.
std::vector<PopupLine> readUnreadLines(const std::string& path);
