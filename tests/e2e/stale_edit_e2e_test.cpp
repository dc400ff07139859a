// The open task definition window on the real host follows the commands that
// change its task: the fields the user did not type into show the new values,
// the typed one stays, and Update writes them as they stand.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"

namespace {

// The window's edit fields in reading order: hour, minute, day, month, year,
// program, params, text.
std::vector<HWND> editFields(HWND window) {
  std::vector<HWND> edits;
  for (HWND child = FindWindowExA(window, nullptr, "EDIT", nullptr); child;
       child = FindWindowExA(window, child, "EDIT", nullptr))
    edits.push_back(child);
  sortInReadingOrder(window, edits);
  return edits;
}

TEST(StaleEditEndToEnd, CommandsReachTheOpenWindowAndUpdateWritesWhatItShows) {
  HostProcess host("stale_edit");
  ASSERT_TRUE(host.start());
  ASSERT_NE(host.waitForWindow("TickwardenClass", nullptr, kHostAnswerMs), nullptr);
  ASSERT_EQ(host.exec("@Tickwarden.task.new"), 0u);
  const HWND window = host.waitForWindow("TickwardenTaskWindowClass", nullptr, kHostAnswerMs, true);
  ASSERT_NE(window, nullptr);
  const std::vector<HWND> edits = editFields(window);
  ASSERT_EQ(edits.size(), 8u);
  const HWND hour = edits[0];
  const HWND minute = edits[1];
  const HWND text = edits[7];
  const HWND update = FindWindowExA(window, nullptr, "BUTTON", "Update");
  ASSERT_NE(update, nullptr);

  type(hour, "9");
  ASSERT_EQ(host.exec("@Tickwarden.task.text Water the plants"), 0u);
  ASSERT_EQ(host.exec("@Tickwarden.task.time&date.minute 41"), 0u);
  ASSERT_EQ(host.exec("@Tickwarden.task.time&date.hour 17"), 0u);
  EXPECT_TRUE(pollUntil(
      [&] { return windowText(text) == "Water the plants" && windowText(minute) == "41"; },
      kHostAnswerMs, kPollMs))
      << "text \"" << windowText(text) << "\", minute " << windowText(minute);
  EXPECT_EQ(windowText(hour), "9") << "the typed hour stays";
  EXPECT_TRUE(IsWindowVisible(window));

  // The host hands the commands on after -exec returns: Update comes once the
  // last of them has been saved, as a user's click would.
  const std::string file = host.taskFile();
  auto savedHour = [&] { return savedTask(file, 0).when.wHour; };
  ASSERT_TRUE(waitForTaskFile([&] { return savedHour() == 17; }, kHostAnswerMs))
      << "hour " << savedHour();

  SendMessageA(update, BM_CLICK, 0, 0);
  EXPECT_TRUE(pollUntil([&] { return !IsWindowVisible(window); }, kHostAnswerMs, kPollMs))
      << "Update hides";
  // The commands saved the task too: the typed hour shows Update's save.
  ASSERT_TRUE(waitForTaskFile([&] { return savedHour() == 9; }, kHostAnswerMs))
      << "hour " << savedHour();
  EXPECT_EQ(savedTask(file, 0).text, "Water the plants");
  EXPECT_EQ(savedTask(file, 0).when.wMinute, 41);

  // Once written, the typed field follows too, also while the window is hidden.
  ASSERT_EQ(host.exec("@Tickwarden.task.time&date.hour 18"), 0u);
  ASSERT_EQ(host.exec("@Tickwarden.task.edit"), 0u);
  EXPECT_TRUE(pollUntil([&] { return IsWindowVisible(window) && windowText(hour) == "18"; },
                        kHostAnswerMs, kPollMs))
      << "hour " << windowText(hour);
  EXPECT_EQ(windowText(text), "Water the plants");

  EXPECT_EQ(host.close(), 0u);
}

}  // namespace
