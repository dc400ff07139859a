// A test double of the host's exported functions, linked instead of the host
// stand-in. Its settings functions keep every value exactly as the plug-in
// hands it over (no trimming, no quoting, line breaks kept) and record every
// call with its raw arguments; the other host functions do the least a test
// needs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct HostCall {
  std::string function;  // "ReadInt", "WriteString", "DeleteSetting", ...
  std::string file;
  std::string key;
  // The value written, or the default passed to a read, as text: ints in
  // decimal, bools as "true"/"false", strings raw.
  std::string value;
  bool nullValue = false;  // a string argument that was null
};

// One settings file: key (with its colon) to raw value, in key order.
using RecordedFile = std::map<std::string, std::string>;

// How ReadInt and ReadBool make a value of a stored text, as hosts differ.
enum class ValueConversion {
  // As the C atoi does: the leading number of the text ("16x" is 16, "1O" is
  // 1, "x" is 0); a boolean is true for "true" or a text that reads as a
  // number other than 0 ("ture" is false).
  Atoi,
  // As the host stand-in does: a whole number in 32 bits (an optional sign and
  // digits only), true/yes/on/1 or false/no/off/0 in any case; any other text
  // gives the default, as a missing key does.
  StandIn,
};

struct RecordingHost {
  std::vector<HostCall> calls;
  std::map<std::string, RecordedFile> files;
  // False: calls are not recorded (the values are still kept), for runs
  // with millions of calls.
  bool record = true;
  // True: ReadString returns null whatever the key and the default, as a
  // host that fails to read may do.
  bool nullStrings = false;
  ValueConversion conversion = ValueConversion::Atoi;
  // Called with every call, recorded or not, before the call takes effect.
  std::function<void(const HostCall&)> onCall;

  // Forgets every call and every file; the switches go back to their defaults.
  void reset();
  // The calls of one function, in order.
  std::vector<HostCall> callsOf(const std::string& function) const;
};

RecordingHost& recordingHost();

// True while one of the double's own functions runs, so that a test that
// watches the plug-in's allocations can leave out the double's.
bool insideRecordingHost();
