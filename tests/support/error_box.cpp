/*
 * Compares recorded message boxes with the expected error box and gathers the differences into one
 * gtest failure text. The checks build on each other: the one for a single box calls the one with
 * a text, which calls the one for caption, flags and owner.
 */
#include "support/error_box.h"

namespace {

constexpr UINT kErrorBoxFlags = MB_TOPMOST | MB_ICONERROR;

}  // namespace

testing::AssertionResult isErrorBox(const MessageBoxCall& box, const std::string& caption,
                                    HWND owner) {
  testing::Message differences;
  bool differs = false;
  if (box.caption != caption) {
    differences << "\n  caption \"" << box.caption << "\", expected \"" << caption << "\"";
    differs = true;
  }
  if (box.flags != kErrorBoxFlags) {
    // std::hex stays in force on the stream, so std::dec puts it back for what follows.
    differences << "\n  flags 0x" << std::hex << box.flags << ", expected 0x" << kErrorBoxFlags
                << std::dec;
    differs = true;
  }
  if (box.owner != owner) {
    differences << "\n  owner " << box.owner << ", expected " << owner;
    differs = true;
  }
  if (differs)
    return testing::AssertionFailure() << "the box \"" << box.text << "\" differs:" << differences;
  return testing::AssertionSuccess();
}

testing::AssertionResult isErrorBox(const MessageBoxCall& box, const std::string& caption,
                                    HWND owner, const std::string& text) {
  testing::AssertionResult result = isErrorBox(box, caption, owner);
  if (box.text == text)
    return result;
  // Everything but the text matched, so the result is a success and a new failure has to be made;
  // otherwise the text is added to the existing failure.
  if (result)
    return testing::AssertionFailure()
           << "the box's text is \"" << box.text << "\", expected \"" << text << "\"";
  return result << "\n  and its text was expected to be \"" << text << "\"";
}

testing::AssertionResult isOnlyErrorBox(const std::vector<MessageBoxCall>& boxes,
                                        const std::string& caption, HWND owner,
                                        const std::string& text) {
  // Lists every box on a wrong count, and makes sure that boxes[0] exists below.
  if (boxes.size() != 1) {
    testing::AssertionResult result = testing::AssertionFailure();
    result << boxes.size() << " boxes were shown, expected one:";
    for (const MessageBoxCall& box : boxes)
      result << "\n  " << box.caption << ": " << box.text;
    return result;
  }
  return isErrorBox(boxes[0], caption, owner, text);
}
