/*
 * Runs the unpacked release in a real host process and looks at what a user meets first. Each test
 * fills the plug-in folder, starts the host, sends a command, and finds the resulting windows by
 * their class names. One test checks that the three windows fit a small screen without
 * overlapping, the other that the about box shows the archive's version.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "package/package_paths.h"
#include "support/screenshot.h"

namespace {

// The host with the unpacked release folder as its plug-in, as a user
// installs it: every file of the folder, nothing else.
void installRelease(const HostProcess& host) {
  // Returns void because the ASSERT macros leave a function with a plain return. Directories are
  // skipped, which also passes over "." and "..".
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((unpackedFolder() + "*").c_str(), &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search) << unpackedFolder();
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      continue;
    ASSERT_TRUE(CopyFileA((unpackedFolder() + found.cFileName).c_str(),
                          (host.pluginFolder() + found.cFileName).c_str(), FALSE))
        << found.cFileName;
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Stays all zero if GetWindowRect fails, which the IsRectEmpty check then catches.
RECT frameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

std::string describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

TEST(ReleaseFirstRun, ListTaskAndPopupWindowsStandApartOnA1024x768Screen) {
  HostProcess host("release_first_run");
  installRelease(host);
  ASSERT_TRUE(host.start());
  const HWND list = host.waitForWindow("TickwardenClass", nullptr, 10000, true);
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(0u, host.exec("@Tickwarden.task.new"));
  const HWND task = host.waitForWindow("TickwardenTaskWindowClass", nullptr, kHostAnswerMs, true);
  ASSERT_NE(nullptr, task) << "the new task opens in the task definition window";
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, kHostAnswerMs);
  ASSERT_NE(nullptr, popup);
  EXPECT_TRUE(messageBoxTitles(host).empty())
      << "first box: " << messageBoxTitles(host).front() << " (an icon that did not load?)";

  // A fixed size, not that of the screen the test runs on.
  const RECT screen = {0, 0, 1024, 768};
  const struct {
    const char* name;
    RECT frame;
  } windows[] = {{"list window", frameOf(list)},
                 {"task definition window", frameOf(task)},
                 {"popup window", frameOf(popup)}};
  for (const auto& w : windows) {
    // The part on the screen equals the frame only if nothing sticks out: a right edge at 1100
    // would be cut to 1024.
    RECT inside{};
    IntersectRect(&inside, &w.frame, &screen);
    EXPECT_TRUE(EqualRect(&inside, &w.frame)) << w.name << " " << describe(w.frame);
    EXPECT_FALSE(IsRectEmpty(&w.frame)) << w.name;
  }
  // Starting b after a visits each pair once: 0-1, 0-2 and 1-2.
  for (size_t a = 0; a < 3; ++a)
    for (size_t b = a + 1; b < 3; ++b) {
      // Frames that only touch, one ending at 400 and the next starting there, do not intersect.
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &windows[a].frame, &windows[b].frame))
          << windows[a].name << " " << describe(windows[a].frame) << " covers the "
          << windows[b].name << " " << describe(windows[b].frame);
    }
  // The windows have to be still open for the picture, so it is taken before the host closes.
  saveArtifact(capturePainted(screen, {list, task, popup}), "release_first_run");
  EXPECT_EQ(0u, host.close());
}

TEST(ReleaseFirstRun, AboutBoxNamesTheVersionOfTheArchive) {
  HostProcess host("release_about");
  installRelease(host);
  ASSERT_TRUE(host.start());
  ASSERT_NE(nullptr, host.waitForWindow("TickwardenClass", nullptr, 10000, true));
  ASSERT_EQ(0u, host.exec("@Tickwarden.about"));
  const HWND box = host.waitForWindow("#32770", "About", kHostAnswerMs, true);
  ASSERT_NE(nullptr, box);
  const std::string text = windowText(GetDlgItem(box, 0xFFFF));
  // Compares the first line only; text without a line feed is compared whole.
  EXPECT_EQ("Tickwarden " TICKWARDEN_VERSION, text.substr(0, text.find('\n')));
  // Answers the box with OK before the host is asked to close.
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(0u, host.close());
}

}  // namespace
