/*
 * Checks that the loader turns down DLLs that cannot serve as plug-ins and tells the user why. One
 * test collects the reports through a callback; the other leaves the callback out and gets a real
 * message box, which a second thread must find and answer while the main thread is blocked in it.
 */
#include "app/plugin_loader.h"

#include <gtest/gtest.h>

#include "host_api.h"
#include "app/host_window.h"
#include "support/poll_until.h"
#include "support/window_text.h"

namespace {

std::string systemDll(const char* name) {
  char folder[MAX_PATH];
  GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder) + "\\" + name;
}

TEST(PluginLoaderTest, RejectsWhatCannotBeStarted) {
  // A DLL without plug-in exports that nothing else has loaded into this process.
  const char* exportless = "cabinet.dll";
  // Were the DLL already loaded, the last check of this test could not show that the loader
  // released it.
  ASSERT_EQ(GetModuleHandleA(exportless), nullptr);
  const struct {
    PluginEntry entry;
    const char* expectedText;
  } cases[] = {
      {{"C:\\no\\such\\plugin.dll", false}, "could not be loaded"},
      {{systemDll(exportless), false}, "has no function endPlugin"},
      {{systemDll(exportless), true}, "has no function endPlugin"},
  };
  for (const auto& c : cases) {
    [&] {  // an ASSERT ends this row only
      std::vector<std::string> reports;
      const auto loaded = loadPlugin(
          c.entry, nullptr, [&reports](const std::string& text) { reports.push_back(text); });
      EXPECT_FALSE(loaded.has_value()) << c.entry.path;
      // One report per rejected DLL, holding both the path and the reason.
      ASSERT_EQ(reports.size(), 1u) << c.entry.path;
      EXPECT_NE(reports[0].find(c.entry.path), std::string::npos) << reports[0];
      EXPECT_NE(reports[0].find(c.expectedText), std::string::npos) << reports[0];
    }();
  }
  // Rejected DLLs are not kept loaded.
  EXPECT_EQ(GetModuleHandleA(exportless), nullptr);
}

// What a second thread saw of the message box that the main thread showed.
struct BoxWatch {
  // The main thread fills in thread before the second thread starts. The other fields are written
  // by that thread and read after waiting for it.
  DWORD thread = 0;
  HWND box = nullptr;
  HWND owner = nullptr;
  std::string caption;
};

BOOL CALLBACK noteMessageBox(HWND window, LPARAM out) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  // #32770 is the system's window class for dialogs, message boxes included. Returning FALSE ends
  // the search at the first one.
  if (std::string(className) != "#32770")
    return TRUE;
  reinterpret_cast<BoxWatch*>(out)->box = window;
  return FALSE;
}

DWORD WINAPI answerBox(void* parameter) {
  auto* watch = static_cast<BoxWatch*>(parameter);
  const bool shown = pollUntil(
      [watch] {
        EnumThreadWindows(watch->thread, noteMessageBox, reinterpret_cast<LPARAM>(watch));
        return watch->box != nullptr;
      },
      5000, 10);
  if (!shown)
    return 1;
  // Caption and owner are read before the box is answered, because it is gone afterwards.
  watch->caption = windowText(watch->box);
  watch->owner = GetWindow(watch->box, GW_OWNER);
  SendMessageA(watch->box, WM_COMMAND, IDOK, 0);
  return 0;
}

TEST(PluginLoaderTest, TheDefaultReportIsAnErrorBoxOwnedByTheHost) {
  ASSERT_NE(createHostWindow(GetModuleHandleA(nullptr)), nullptr);
  BoxWatch watch;
  watch.thread = GetCurrentThreadId();
  HANDLE answerer = CreateThread(nullptr, 0, answerBox, &watch, 0, nullptr);

  // Returns once the box is answered, so the answering thread has to be running already.
  EXPECT_FALSE(loadPlugin({"C:\\no\\such\\plugin.dll", false}, nullptr).has_value());

  WaitForSingleObject(answerer, 10000);
  CloseHandle(answerer);
  EXPECT_NE(watch.box, nullptr);
  EXPECT_EQ(watch.caption, "Error");
  EXPECT_EQ(watch.owner, GetBBWnd());
  destroyHostWindow();
}

}  // namespace
