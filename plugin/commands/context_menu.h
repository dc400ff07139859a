// The context menu of the list window, built with the host's menu functions.
#pragma once

void showContextMenu();
