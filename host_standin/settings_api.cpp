// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "host/host_api.h"

extern "C" {
int ReadInt(const char*, const char*, int d) {
  return d;
}
bool ReadBool(const char*, const char*, bool d) {
  return d;
}
COLORREF ReadColor(const char*, const char*, const char*) {
  return 0;
}
const char* ReadString(const char*, const char*, const char* d) {
  return d;
}
void WriteInt(const char*, const char*, int) {}
void WriteBool(const char*, const char*, bool) {}
void WriteString(const char*, const char*, const char*) {}
bool DeleteSetting(const char*, const char*) {
  return false;
}
}
