// A popup text of any length up to the longest a command line carries shows
// whole, in time: a line too long for the message box to wrap in time reaches
// it broken into rows of the box's width, which the box keeps as they are.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "commands/reconfigure.h"
#include "model/display_text.h"
#include "plugin_startup/startup_fixture.h"
#include "support/window_text.h"
#include "windows/popup_window.h"

namespace {

class PopupLongText : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    configure();
    ASSERT_TRUE(createPopupWindow());
  }
};

std::string withoutLineBreaks(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 2);
  return text;
}

size_t lineBreaks(const std::string& text) {
  size_t count = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++count;
  return count;
}

std::string words(size_t length) {
  const std::string sentence = "Water the plants on the balcony and then call the office. ";
  std::string text;
  while (text.size() < length)
    text += sentence;
  text.resize(length);
  return text;
}

// Short words, a word wider than the box, and UTF-8 ("é" is two bytes): the
// box shows every character, in rows that it does not wrap again, and a
// snooze reminds of the text as given. The longest shows within a second.
TEST_F(PopupLongText, TextsUpToTheLongestCommandShowWhole) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"1,900 characters of words", words(1900)},
      {"32,000 characters of words", words(32000)},
      {"32,000 characters without a blank", std::string(32000, 'x')},
      {"words and a long word in UTF-8",
       words(3000) + std::string(2000, 'w') + " caf\xC3\xA9 " + words(1000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hidePopupWindow();
    const DWORD start = GetTickCount();
    showPopupMessage(c.text.c_str());
    const HWND box = popupWindowState().messageEdit;
    UpdateWindow(popupWindowState().window);
    const DWORD took = GetTickCount() - start;

    const std::string shown = windowText(box);
    EXPECT_TRUE(withoutLineBreaks(shown) == c.text) << "whole, with only line breaks added";
    EXPECT_GT(lineBreaks(shown), 0u);
    EXPECT_EQ(static_cast<LRESULT>(lineBreaks(shown) + 1), SendMessageA(box, EM_GETLINECOUNT, 0, 0))
        << "each row fits the box";
    EXPECT_EQ(std::string::npos, shown.find("\r\n\x80")) << "no character split";
    EXPECT_TRUE(popupReminder() == c.text);
    EXPECT_LT(took, 1000u);
  }
}

// Beyond the longest command the text shows cut, ending in "...".
TEST_F(PopupLongText, ALongerTextShowsItsStartEndingInTheMark) {
  for (const std::string& text : {words(kPopupLineLimit + 1), std::string(100000, 'x')}) {
    SCOPED_TRACE(text.size());
    hidePopupWindow();
    showPopupMessage(text.c_str());
    const std::string shown = withoutLineBreaks(windowText(popupWindowState().messageEdit));
    EXPECT_EQ(kPopupLineLimit, shown.size());
    EXPECT_TRUE(shown == text.substr(0, kPopupLineLimit - 3) + "...");
    EXPECT_TRUE(popupReminder() == text);
  }
}

}  // namespace
