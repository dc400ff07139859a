// How the layers reach the ones above them: start-up installs, below, the
// functions of the layers above (the windows' redraw for the book, the
// commands for the list window, the book's journal for the guard).
#pragma once

// Installs every hook. Start-up calls it first; so may anything that runs
// the plug-in's parts without a start.
void connectModules();
// Puts every module's state back to its start, as a start finds it once it
// has connected the modules: every ModuleState back to its default (the
// hooks that live in one among them), then every hook installed again. The
// windows are not destroyed and no timer is stopped (destroy and stop them
// first): a window's state goes with its window.
void resetModules();
