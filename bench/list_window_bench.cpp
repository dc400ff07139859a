// Times of the list window's paints: a full rebuild of the cached image
// (refreshList, then paint) and a plain repaint that copies the kept image,
// with a short and a very long task list. Prints medians in microseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "plugin_state.h"
#include "support/plugin_resources.h"
#include "windows/list_window.h"

namespace {

constexpr int kRuns = 200;

double medianMicroseconds(const std::function<void()>& step) {
  return 1000.0 * medianMilliseconds(
                      kRuns, [] {}, step);
}

void prepareState(int taskCount) {
  resetPluginState();
  PluginState& s = pluginState();
  s.moduleInstance = GetModuleHandleA(nullptr);
  s.setLayeredWindowAttributes = &SetLayeredWindowAttributes;
  s.settings.format = "$d.$m.$y $h:$i $t";
  makeResources();
  // The heights that configure gives the host style's font.
  LOGFONTA font{};
  GetObjectA(s.pluginFont.get(), sizeof font, &font);
  s.titleHeight = static_cast<int>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight) + 2;
  s.rowHeight = s.titleHeight;
  for (int i = 0; i < taskCount; ++i)
    s.tasks.append(Task(i % 2 == 0, static_cast<int16_t>(i % kTaskTypeCount), 8 + i % 12, i % 60,
                        1 + i % 28, 1 + i % 12, 2030, "Water the plants", "", ""));
  s.selectedIndex = 1;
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
  HWND window = pluginState().listWindow;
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
  std::printf("list window %dx%d, medians of %d runs\n", pluginState().settings.width,
              pluginState().settings.height, kRuns);
  const bool ok = measure(10) && measure(10000);
  resetPluginState();
  return ok ? 0 : 1;
}
