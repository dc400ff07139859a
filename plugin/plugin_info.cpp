/*
 * Maps an index to a constant text that lasts as long as the module; callers must not free it.
 */
#include "plugin_info.h"

const char* pluginInfoText(int index) {
  switch (index) {
    case kInfoName:
      return "Tickwarden";
    case kInfoVersion:
      return TICKWARDEN_VERSION;
    case kInfoAuthor:
      return "The Tickwarden developers";
    case kInfoReleaseDate:
      return "2026-12-20";
    case kInfoLink:
      return "https://tickwarden.example.org/";
    case kInfoEmail:
      return "developers@tickwarden.example.org";
    default:
      // The literals join during compilation, so TICKWARDEN_VERSION must be a string literal.
      return "Tickwarden " TICKWARDEN_VERSION;
  }
}
