// What one long task text costs in every place that takes it, with texts of
// 1,000 to 1,000,000 characters: the popup's message box, a list row, the
// task window's text field, the task file's save and load, and a whole
// task.text command through the list window's procedure with the repaint it
// asks for. The window places are timed with the whole text, as the platform
// call gets it without a cut, and with what displayText() or displayLines()
// leaves of it at that place's limits. Prints medians in milliseconds.
//
// A run that takes longer than a second is not repeated: its one time is
// printed with a "*". A place whose run took longer than kSlowRunMs is not run
// with ten times the text (it would take minutes) unless the program is
// started with --all; such a figure is printed as "skipped".
//
// With --popup only the popup's figures at the lengths a reminder reaches
// (2,000 and 32,000 characters, the longest a command line carries, and
// 100,000 from a hand-edited task file) are printed: a popup must show within
// a second of its minute.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "bench_timing.h"
#include "book/task_book.h"
#include "host/wiring.h"
#include "host_api.h"
#include "model/display_text.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "storage/settings.h"
#include "storage/task_file.h"
#include "support/fake_platform.h"
#include "support/plugin_resources.h"
#include "ui/drawing_resources.h"
#include "windows/list_paint.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"
#include "windows/window_places.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

constexpr size_t kLengths[] = {1000, 10000, 100000, 1000000};
constexpr double kSlowRunMs = 3000.0;

constexpr double kRepeatBelowMs = 1000.0;
bool runAll = false;
bool popupOnly = false;

int runsFor(size_t length) {
  return length >= 1000000 ? 3 : length >= 100000 ? 5 : 9;
}

// Words with blanks, as a long note would be, so that word wrap has work.
std::string textOf(
    size_t length,
    const std::string& sentence = "Water the plants on the balcony and then call the office. ") {
  std::string text;
  text.reserve(length + sentence.size());
  while (text.size() < length)
    text += sentence;
  text.resize(length);
  return text;
}

void pumpWaiting() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Paints the window and its controls now, as the message loop would.
void paintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  pumpWaiting();
}

// One place's figures, one column per text length; a place that was too slow
// at one length is skipped at the longer ones.
class Row {
 public:
  explicit Row(const char* what) { std::printf("  %-44s", what); }
  ~Row() { std::printf("\n"); }
  void measure(size_t length, const std::function<void()>& prepare,
               const std::function<void()>& run) {
    if (slow_ && !runAll) {
      std::printf(" %11s", "skipped");
      return;
    }
    const double first = medianMilliseconds(1, prepare, run);
    if (first > kRepeatBelowMs) {
      std::printf(" %10.0f*", first);
    } else {
      std::printf(" %11.2f", medianMilliseconds(runsFor(length), prepare, run));
    }
    slow_ = first > kSlowRunMs;
    std::fflush(stdout);
  }

 private:
  bool slow_ = false;
};

void header(const char* title) {
  std::printf("%s\n  %-44s", title, "");
  for (size_t length : kLengths)
    std::printf(" %11zu", length);
  std::printf("\n");
}

void holdOneTask(const std::string& text) {
  TaskBook& book = taskBook();
  book.clear();
  book.add(Task(true, PopupWindow, CivilMinute{2030, 6, 1, 9, 0}, text.c_str(), "", ""));
  book.select(0);
}

enum class Kind { Words, NoBlanks, ShortLines, LongLines };

// The benchmark's texts, made once: words, one word without blanks (the
// message box's hardest case), lines of 60 characters with CR LF between them,
// as a report of many missed tasks is, and lines without blanks as long as the
// popup's line limit: the most that its limits let through.
const std::string& textFor(size_t length, Kind kind = Kind::Words) {
  static std::string texts[4][sizeof kLengths / sizeof kLengths[0]];
  for (size_t i = 0; i < sizeof kLengths / sizeof kLengths[0]; ++i) {
    if (kLengths[i] != length)
      continue;
    std::string& text = texts[static_cast<int>(kind)][i];
    if (text.empty()) {
      if (kind == Kind::Words)
        text = textOf(length);
      else if (kind == Kind::NoBlanks)
        text = std::string(length, 'x');
      else if (kind == Kind::ShortLines)
        text = textOf(length, "Missed at 09:00 on 20.07.2031: Water the plants, call them\r\n");
      else
        text = textOf(length, std::string(kPopupLineLimit, 'x') + "\r\n");
    }
    return text;
  }
  static const std::string none;
  return none;
}

void benchPopup() {
  const HWND popup = popupWindowState().window;
  // Read at each use: a text that needs a scroll bar gets a new message box.
  const auto edit = [] { return popupWindowState().messageEdit; };
  const auto empty = [&] {
    hidePopupWindow();
    SetWindowTextA(edit(), "");
    pumpWaiting();
  };
  const auto showWhole = [&](const std::string& text) {
    SetWindowTextA(edit(), text.c_str());
    ShowWindow(popup, SW_SHOW);
    paintNow(popup);
  };
  // As the popup shows a text: cut at its limits, its long lines broken into rows.
  const auto showCut = [&](const std::string& text) {
    showPopupMessage(text.c_str());
    paintNow(popup);
  };
  header("popup window: multi-line read-only edit, word wrap, centred");
  {
    Row row("showPopupMessage of the text, painted");
    for (size_t length : kLengths) {
      const std::string& text = textFor(length);
      row.measure(length, empty, [&] {
        showPopupMessage(text.c_str());
        paintNow(popup);
      });
    }
  }
  {
    Row row("  of that: SetWindowTextA while hidden");
    for (size_t length : kLengths) {
      const std::string& text = textFor(length);
      row.measure(length, empty, [&] { SetWindowTextA(edit(), text.c_str()); });
    }
  }
  {
    Row row("one word without blanks, whole, painted");
    for (size_t length : kLengths)
      row.measure(length, empty, [&] { showWhole(textFor(length, Kind::NoBlanks)); });
  }
  {
    Row row("lines of 60 characters, whole, painted");
    for (size_t length : kLengths)
      row.measure(length, empty, [&] { showWhole(textFor(length, Kind::ShortLines)); });
  }
  char what[64];
  std::snprintf(what, sizeof what, "shown (lines %zu, all %zu, rows): the text", kPopupLineLimit,
                kPopupTextLimit);
  {
    Row row(what);
    for (size_t length : kLengths)
      row.measure(length, empty, [&] { showCut(textFor(length)); });
  }
  {
    Row row("  shown: one word without blanks");
    for (size_t length : kLengths)
      row.measure(length, empty, [&] { showCut(textFor(length, Kind::NoBlanks)); });
  }
  {
    Row row("  shown: lines of 60 characters");
    for (size_t length : kLengths)
      row.measure(length, empty, [&] { showCut(textFor(length, Kind::ShortLines)); });
  }
  {
    Row row("  shown: lines of the line limit, no blanks");
    for (size_t length : kLengths)
      row.measure(length, empty, [&] { showCut(textFor(length, Kind::LongLines)); });
  }
  empty();
}

// One popup text, from the call to its painted window, of words, of one word
// without blanks and of many 60-character lines.
void benchPopupLengths() {
  const HWND popup = popupWindowState().window;
  const auto empty = [] {
    hidePopupWindow();
    pumpWaiting();
  };
  constexpr size_t kReminderLengths[] = {2000, 32000, 100000};
  std::printf("popup window at a reminder's lengths: showPopupMessage, painted\n  %-44s", "");
  for (size_t length : kReminderLengths)
    std::printf(" %11zu", length);
  std::printf("\n");
  const struct {
    const char* what;
    std::string (*text)(size_t length);
  } kinds[] = {
      {"words", [](size_t length) { return textOf(length); }},
      {"one word without blanks", [](size_t length) { return std::string(length, 'x'); }},
      {"lines of 60 characters",
       [](size_t length) {
         return textOf(length, "Missed at 09:00 on 20.07.2031: Water the plants, call them\r\n");
       }},
  };
  for (const auto& kind : kinds) {
    Row row(kind.what);
    for (size_t length : kReminderLengths) {
      const std::string text = kind.text(length);
      row.measure(length, empty, [&] {
        showPopupMessage(text.c_str());
        paintNow(popup);
      });
    }
  }
  empty();
}

void benchListRow() {
  const HWND list = listWindowHandle();
  header("list window: one row of the task (format $t)");
  {
    // What the row draws: the row text into the row's rectangle, in the font.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, listWindowSize().cx, 40);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, drawingResources().pluginFont.get());
    SetBkMode(dc, TRANSPARENT);
    RECT rect{1, 1, listWindowSize().cx - 1, 21};
    const auto draw = [&](const std::string& row, UINT flags) {
      RECT r = rect;
      DrawTextA(dc, row.c_str(), static_cast<int>(row.size()), &r,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | flags);
    };
    {
      Row row("DrawTextA of the whole row");
      for (size_t length : kLengths) {
        const std::string& text = textFor(length);
        row.measure(
            length, [] {}, [&] { draw(text, 0); });
      }
    }
    {
      char what[64];
      std::snprintf(what, sizeof what, "DrawTextA of the row cut at %zu, marked",
                    kListRowTextLimit);
      Row row(what);
      for (size_t length : kLengths) {
        const std::string& text = textFor(length);
        row.measure(
            length, [] {},
            [&] {
              // As the row draws it: the cut text, and the mark at the row's end.
              draw(displayText(text, kListRowTextLimit),
                   text.size() > kListRowTextLimit ? DT_END_ELLIPSIS : 0);
            });
      }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
  {
    Row row("the list window's paint (refreshList + paint)");
    for (size_t length : kLengths) {
      const std::string& text = textFor(length);
      row.measure(
          length, [&] { holdOneTask(text); },
          [&] {
            refreshList();
            UpdateWindow(list);
          });
    }
  }
}

void benchTaskWindow() {
  const HWND window = taskWindowControls().window;
  const HWND field = taskWindowControls().textEdit;
  const auto reset = [&] {
    hideTaskWindow();
    SetWindowTextA(field, "");
    pumpWaiting();
  };
  header("task window: single-line text field");
  {
    Row row("fillTaskWindow with the whole text, painted");
    for (size_t length : kLengths) {
      const std::string& text = textFor(length);
      row.measure(
          length,
          [&] {
            reset();
            holdOneTask(text);
          },
          [&] {
            fillTaskWindow();
            showTaskWindow();
            paintNow(window);
          });
    }
  }
  {
    char what[64];
    std::snprintf(what, sizeof what, "the text cut at %zu, shown and painted", kTaskTextFieldLimit);
    Row row(what);
    for (size_t length : kLengths) {
      const std::string& text = textFor(length);
      row.measure(length, reset, [&] {
        SetWindowTextA(field, displayText(text, kTaskTextFieldLimit).c_str());
        showTaskWindow();
        paintNow(window);
      });
    }
  }
  reset();
}

void benchTaskFile(const std::string& folder) {
  header("task file: one task, written to disk and read back");
  const std::string path = folder + "long_text_bench.tsx";
  {
    Row row("save (writeTaskFile + the host's write)");
    for (size_t length : kLengths) {
      const std::string& text = textFor(length);
      row.measure(
          length, [&] { holdOneTask(text); },
          [&] {
            writeTaskFile(path, taskBook().tasks());
            endOfMessageSettings();
          });
    }
  }
  {
    // Each run reads a new copy, so that the host parses it from disk.
    Row row("load (the host's parse + readTaskFile)");
    int copy = 0;
    std::string copyPath;
    TaskList loaded;
    for (size_t length : kLengths) {
      holdOneTask(textFor(length));
      writeTaskFile(path, taskBook().tasks());
      endOfMessageSettings();
      row.measure(
          length,
          [&] {
            loaded.clear();
            DeleteFileA(copyPath.c_str());
            copyPath = folder + "long_text_bench_" + std::to_string(++copy) + ".tsx";
            CopyFileA(path.c_str(), copyPath.c_str(), FALSE);
          },
          [&] { readTaskFile(copyPath, loaded); });
      if (loaded.count() != 1 || std::strlen(loaded.at(0).text()) != length)
        std::printf(" (text not read back whole)");
    }
    DeleteFileA(copyPath.c_str());
  }
  DeleteFileA(path.c_str());
}

void benchCommand(const std::string& folder) {
  const HWND list = listWindowHandle();
  header("task.text through the list window's procedure, saved to disk");
  environment().taskFilePath = folder + "long_text_bench_command.tsx";
  {
    Row row("the command, then the repaint it asks for");
    for (size_t length : kLengths) {
      const std::string command = "@Tickwarden.task.text " + textFor(length);
      row.measure(
          length, [] { holdOneTask("short"); },
          [&] {
            SendMessageA(list, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command.c_str()));
            endOfMessageSettings();
            UpdateWindow(list);
          });
    }
  }
  DeleteFileA(environment().taskFilePath.c_str());
  environment().taskFilePath.clear();
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--all") == 0)
      runAll = true;
    else if (std::strcmp(argv[i], "--popup") == 0)
      popupOnly = true;
  FakePlatformScope fake;
  connectModules();
  environment().moduleInstance = GetModuleHandleA(nullptr);
  makeResources();
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = temp;
  if (!createListWindow() || !createTaskWindow() || !createPopupWindow()) {
    std::printf("the windows could not be created\n");
    return 1;
  }
  ShowWindow(listWindowHandle(), SW_SHOW);
  pumpWaiting();
  std::printf("medians in ms of %d runs (%d from 100,000 characters, %d at 1,000,000); * one run\n",
              runsFor(1000), runsFor(100000), runsFor(1000000));
  benchPopupLengths();
  if (!popupOnly) {
    benchListRow();
    benchTaskFile(folder);
    benchCommand(folder);
    benchTaskWindow();
    benchPopup();
  }
  destroyPopupWindow();
  destroyTaskWindow();
  destroyListWindow();
  resetModules();
  return 0;
}
