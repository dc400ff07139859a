// How the layers reach the ones above them: start-up installs, below, the
// functions of the layers above (the windows' redraw for the book, the
// commands for the list window, the book's journal for the guard).
#pragma once

// Installs every hook. Start-up calls it first; so may anything that runs
// the plug-in's parts without a start.
void connectModules();
// Puts every module's state back to its start: the book, the settings, the
// environment, the drawing resources, the list window's record and the
// scheduler's timer and minute. The windows are not destroyed and no timer
// is stopped (destroy and stop them first); destroying the task definition
// and popup windows resets their records.
void resetModules();
