// What the plug-in tells about itself: the host asks for it by index through
// the pluginInfo export, and the About box shows part of it.
#pragma once

// The indices that the host asks for; any other index gives the name and
// version in one text.
enum PluginInfoIndex : int {
  kInfoName = 1,
  kInfoVersion = 2,
  kInfoAuthor = 3,
  kInfoReleaseDate = 4,
  kInfoLink = 5,
  kInfoEmail = 6,
};

const char* pluginInfoText(int index);
