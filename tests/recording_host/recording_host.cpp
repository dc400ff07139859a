/*
 * Stands in for the host by keeping settings in nested maps, file to key to text, inside one
 * shared RecordingHost. Each settings function first marks itself as running, then reports the
 * call through note, and only then reads or changes the maps. Reads turn the stored text into a
 * number or boolean by the rule chosen in the conversion switch. The functions for style items,
 * fonts and menus keep no record and return fixed or minimal results.
 */
#include "recording_host.h"

#include <windows.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "host_api.h"

namespace {

// A depth and not a flag, so that a host function called from within onCall does not end the outer
// call's mark when it returns.
int hostDepth = 0;

struct InsideHost {
  InsideHost() { ++hostDepth; }
  ~InsideHost() { --hostDepth; }
  // A copy would lower the depth in its destructor without having raised it.
  InsideHost(const InsideHost&) = delete;
  InsideHost& operator=(const InsideHost&) = delete;
};

// Building a std::string from a null pointer is undefined, so null becomes an empty text; note's
// nullValue keeps the difference.
std::string text(const char* value) {
  return value ? value : "";
}

void note(const char* function, const char* file, const char* key, const std::string& value,
          bool nullValue = false) {
  RecordingHost& host = recordingHost();
  // Leaves before any string is built, which keeps runs with recording off and no callback cheap.
  if (!host.record && !host.onCall)
    return;
  HostCall call{function, text(file), text(key), value, nullValue};
  // The callback comes first because the call is moved into the list afterwards and would be empty
  // by then.
  if (host.onCall)
    host.onCall(call);
  if (host.record)
    host.calls.push_back(std::move(call));
}

// Looks up with find, so reading never creates a file or key. The pointer leads into the map and
// holds until that key or its file is erased.
const std::string* stored(const char* file, const char* key) {
  const RecordingHost& host = recordingHost();
  const auto f = host.files.find(text(file));
  if (f == host.files.end())
    return nullptr;
  const auto k = f->second.find(text(key));
  return k == f->second.end() ? nullptr : &k->second;
}

void store(const char* file, const char* key, const std::string& value) {
  recordingHost().files[text(file)][text(key)] = value;
}

// The host stand-in's reading of a whole number: a sign, then digits only.
bool standInNumber(const std::string& text, int& value) {
  const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // At most ten digits get through, so stoll below cannot overflow. "2147483648" has ten and is
  // refused by the range check instead; eleven digits are refused even if they are leading zeros.
  if (digits == text.size() || text.size() - digits > 10)
    return false;
  for (size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
  }
  const long long number = std::stoll(text);
  if (number < INT_MIN || number > INT_MAX)
    return false;
  value = static_cast<int>(number);
  return true;
}

bool standInFlag(std::string text, bool& value) {
  // tolower is undefined for negative values other than EOF, hence the detour through unsigned
  // char.
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"true", "yes", "on", "1"}) {
    if (text == word) {
      value = true;
      return true;
    }
  }
  for (const char* word : {"false", "no", "off", "0"}) {
    if (text == word) {
      value = false;
      return true;
    }
  }
  return false;
}

int convertNumber(const std::string& text, int defaultValue) {
  if (recordingHost().conversion == ValueConversion::Atoi)
    return std::atoi(text.c_str());
  int value = defaultValue;
  return standInNumber(text, value) ? value : defaultValue;
}

bool convertFlag(const std::string& text, bool defaultValue) {
  // Case matters here: "TRUE" and "yes" are false because atoi makes 0 of them, while "2" is true.
  if (recordingHost().conversion == ValueConversion::Atoi)
    return text == "true" || std::atoi(text.c_str()) != 0;
  bool value = defaultValue;
  return standInFlag(text, value) ? value : defaultValue;
}

std::array<unsigned char, kStyleItemSize> styleItems[2] = {};

}  // namespace

// The host's menus are opaque to the plug-in: one of each does.
struct Menu {};
struct MenuItem {};
static Menu theMenu;
static MenuItem theItem;

// Assigning a new object also drops the onCall callback and ends the life of strings that
// ReadString handed out.
void RecordingHost::reset() {
  *this = RecordingHost{};
}

std::vector<HostCall> RecordingHost::callsOf(const std::string& function) const {
  std::vector<HostCall> matching;
  for (const HostCall& call : calls)
    if (call.function == function)
      matching.push_back(call);
  return matching;
}

RecordingHost& recordingHost() {
  static RecordingHost host;
  return host;
}

bool insideRecordingHost() {
  return hostDepth > 0;
}

extern "C" {

HWND GetBBWnd() {
  return nullptr;
}

int ReadInt(const char* file, const char* key, int defaultValue) {
  // Marked before note runs, so the strings built for the record count as the double's own
  // allocations.
  InsideHost inside;
  note("ReadInt", file, key, std::to_string(defaultValue));
  const std::string* value = stored(file, key);
  return value ? convertNumber(*value, defaultValue) : defaultValue;
}

bool ReadBool(const char* file, const char* key, bool defaultValue) {
  InsideHost inside;
  note("ReadBool", file, key, defaultValue ? "true" : "false");
  const std::string* value = stored(file, key);
  return value ? convertFlag(*value, defaultValue) : defaultValue;
}

COLORREF ReadColor(const char* file, const char* key, const char* defaultColor) {
  InsideHost inside;
  note("ReadColor", file, key, text(defaultColor), !defaultColor);
  const std::string* value = stored(file, key);
  const std::string colour = value ? *value : text(defaultColor);
  // Only "#" and six characters pass; anything else gives black. "#102030" becomes RGB(16, 32,
  // 48), with the bytes swapped because COLORREF keeps red lowest.
  if (colour.size() != 7 || colour[0] != '#')
    return 0;
  const unsigned long rgb = std::strtoul(colour.c_str() + 1, nullptr, 16);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A stored value's characters stay put until that key is written again.
const char* ReadString(const char* file, const char* key, const char* defaultString) {
  InsideHost inside;
  note("ReadString", file, key, text(defaultString), !defaultString);
  // Tested after note, so a read that fails this way is still recorded.
  if (recordingHost().nullStrings)
    return nullptr;
  const std::string* value = stored(file, key);
  return value ? value->c_str() : defaultString;
}

void WriteInt(const char* file, const char* key, int value) {
  InsideHost inside;
  note("WriteInt", file, key, std::to_string(value));
  store(file, key, std::to_string(value));
}

void WriteBool(const char* file, const char* key, bool value) {
  InsideHost inside;
  note("WriteBool", file, key, value ? "true" : "false");
  store(file, key, value ? "true" : "false");
}

void WriteString(const char* file, const char* key, const char* value) {
  InsideHost inside;
  note("WriteString", file, key, text(value), !value);
  store(file, key, text(value));
}

bool DeleteSetting(const char* file, const char* key) {
  InsideHost inside;
  note("DeleteSetting", file, key, "");
  RecordingHost& host = recordingHost();
  // The key "*" removes the whole file. Either way the result is true only if something was there
  // to remove.
  if (text(key) == "*")
    return host.files.erase(text(file)) > 0;
  const auto f = host.files.find(text(file));
  return f != host.files.end() && f->second.erase(text(key)) > 0;
}

// A zeroed item: a solid black fill without border.
void* GetSettingPtr(int index) {
  // Index 5 has an item of its own; all other indexes share the first.
  return styleItems[index == 5 ? 1 : 0].data();
}

HFONT CreateStyleFont(void*) {
  // Makes a new font on each call, which lives until it is deleted.
  return CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
}

void MakeStyleGradient(HDC dc, RECT* rect, void*, bool) {
  FillRect(dc, rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void MakeSticky(HWND) {}

Menu* MakeNamedMenu(const char*, const char*, bool) {
  return &theMenu;
}

MenuItem* MakeMenuItem(Menu*, const char*, const char*, bool) {
  return &theItem;
}

MenuItem* MakeMenuItemInt(Menu*, const char*, const char*, int, int, int) {
  return &theItem;
}

MenuItem* MakeSubmenu(Menu*, Menu*, const char*) {
  return &theItem;
}

MenuItem* MakeMenuNOP(Menu*, const char*) {
  return &theItem;
}

void ShowMenu(Menu*) {}
}
