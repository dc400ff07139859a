// Times of the list window's paints: a full rebuild of the cached image
// (refreshList, then paint) and a plain repaint that copies the kept image,
// with a short and a very long task list. Prints medians in microseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "book/task_book.h"
#include "host/wiring.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "support/plugin_resources.h"
#include "ui/drawing_resources.h"
#include "windows/list_paint.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"
#include "windows/window_places.h"

namespace {

constexpr int kRuns = 200;

double medianMicroseconds(const std::function<void()>& step) {
  return 1000.0 * medianMilliseconds(
                      kRuns, [] {}, step);
}

void prepareState(int taskCount) {
  resetModules();
  environment().moduleInstance = GetModuleHandleA(nullptr);
  currentSettings().format = "$d.$m.$y $h:$i $t";
  makeResources();
  // The heights that configure gives the host style's font.
  DrawingResources& s = drawingResources();
  LOGFONTA font{};
  GetObjectA(s.pluginFont.get(), sizeof font, &font);
  s.titleHeight = static_cast<int>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight) + 2;
  s.rowHeight = s.titleHeight;
  TaskList& tasks = taskBook().editTasks();
  for (int i = 0; i < taskCount; ++i)
    tasks.append(Task(i % 2 == 0, static_cast<int16_t>(i % kTaskTypeCount),
                      CivilMinute{2030, 1 + i % 12, 1 + i % 28, 8 + i % 12, i % 60},
                      "Water the plants", "", ""));
  taskBook().select(1);
}

void pumpWaiting() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool measure(int taskCount) {
  prepareState(taskCount);
  if (!createListWindow()) {
    std::printf("list window could not be created\n");
    return false;
  }
  HWND window = listWindowHandle();
  pumpWaiting();
  const double rebuild = medianMicroseconds([&] {
    refreshList();
    UpdateWindow(window);
  });
  const double repaint = medianMicroseconds([&] {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  });
  std::printf("%6d tasks: rebuild (refreshList + paint) %8.1f us, repaint (image kept) %8.1f us\n",
              taskCount, rebuild, repaint);
  destroyListWindow();
  return true;
}

}  // namespace

int main() {
  std::printf("list window %ldx%ld, medians of %d runs\n", listWindowSize().cx, listWindowSize().cy,
              kRuns);
  connectModules();
  const bool ok = measure(10) && measure(10000);
  resetModules();
  return ok ? 0 : 1;
}
