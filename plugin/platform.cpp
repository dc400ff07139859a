/*
 * Keeps one changeable table of platform calls for the whole process.
 */
#include "platform.h"

Platform realPlatform() {
  return Platform{};
}

Platform& platform() {
  static Platform current;
  return current;
}
