// The task definition window's text field with a text far longer than anyone
// reads there: it shows the start and an ellipsis, and Update keeps the whole
// text unless the user typed a new one.
#include <gtest/gtest.h>

#include <string>

#include "book/task_book.h"
#include "model/display_text.h"
#include "plugin_editing/editing_fixture.h"
#include "windows/task_window.h"

namespace {

using LongTextField = EditingTest;

TEST_F(LongTextField, ShowsTheStartAndKeepsTheWholeTextThroughAnUntouchedUpdate) {
  struct Case {
    size_t length;
    size_t shown;
  };
  // 1,500 characters fit the field but not the read-back of a typed text.
  const Case cases[] = {
      {1500, 1500}, {kTaskTextFieldLimit, kTaskTextFieldLimit}, {1000000, kTaskTextFieldLimit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'w');
    setTasks({makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, text.c_str())});
    taskBook().select(0);
    fillTaskWindow();

    const std::string shown = windowText(taskWindowControls().textEdit);
    EXPECT_EQ(shown.size(), c.shown);
    EXPECT_EQ(shown, displayText(text, kTaskTextFieldLimit));

    commitTaskWindow();
    EXPECT_EQ(std::string(taskBook().tasks().at(0).text()), text);
  }
}

TEST_F(LongTextField, ATypedTextReplacesTheLongOne) {
  setTasks({makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, std::string(50000, 'w').c_str())});
  taskBook().select(0);
  fillTaskWindow();
  setText(taskWindowControls().textEdit, "Water the plants");
  commitTaskWindow();
  EXPECT_STREQ(taskBook().tasks().at(0).text(), "Water the plants");
}

// A text that the field shows whole and the user lengthens by one keystroke
// is stored whole by Update, with the typed character: nothing of it is lost
// to the read-back, whatever its length.
TEST_F(LongTextField, UpdateAfterOneTypedCharacterKeepsTheWholeText) {
  for (size_t length : {size_t{1023}, size_t{5000}, kTaskTextFieldLimit - 1}) {
    SCOPED_TRACE(length);
    const std::string text = std::string(length - 1, 'w') + "e";
    setTasks({makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, text.c_str())});
    taskBook().select(0);
    fillTaskWindow();
    const HWND field = taskWindowControls().textEdit;
    SendMessageA(field, EM_SETSEL, length, static_cast<LPARAM>(length));
    SendMessageA(field, WM_CHAR, 'x', 0);
    ASSERT_EQ(windowText(field).size(), length + 1);

    click(taskWindowControls().updateButton);

    const std::string stored = taskBook().tasks().at(0).text();
    EXPECT_EQ(stored.size(), length + 1);
    EXPECT_TRUE(stored == text + "x") << "the text and the typed character, in order";
  }
}

}  // namespace
