#include "windows/entry_guard.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "plugin_state.h"
#include "storage/task_file.h"
#include "ui/window_class.h"
#include "windows/list_window.h"
#include "windows/task_window.h"

namespace {

class TaskSnapshot;

// The snapshots of the steps that are running, innermost first: a modal loop
// (a message box, a move of a window) runs other steps inside a step.
TaskSnapshot* innermost = nullptr;

// The task list, the selected index and the scroll offset as a step found
// them, and how often the task file had been saved by then.
class TaskSnapshot {
 public:
  TaskSnapshot() = default;
  TaskSnapshot(const TaskSnapshot&) = delete;
  TaskSnapshot& operator=(const TaskSnapshot&) = delete;
  ~TaskSnapshot() { unlink(); }

  // May throw (the copy needs memory); the step then does not start.
  void take() {
    capture();
    outer_ = innermost;
    innermost = this;
    linked_ = true;
  }

  // The step is done. When it saved, the file now holds what it left, so the
  // steps around it put back this state on a later failure, never an older
  // one that would take back the file's newer content.
  void commit() noexcept {
    if (!unlink() || pluginState().taskFileSaves == saves_)
      return;
    for (TaskSnapshot* enclosing = outer_; enclosing; enclosing = enclosing->outer_) {
      try {
        enclosing->capture();
      } catch (...) {
        // Out of memory: that step keeps its older copy.
      }
    }
  }

  // The step failed: the list, the selection and the scroll offset go back,
  // and the file is saved again when the step had saved.
  void restore() noexcept {
    if (!unlink())
      return;
    PluginState& s = pluginState();
    // The task definition window may show the task the failed step selected;
    // an Update there must not write it into the task selected again now.
    if (s.selectedIndex != selectedIndex_)
      hideTaskWindow();
    s.tasks = std::move(tasks_);
    s.selectedIndex = selectedIndex_;
    s.scrollOffset = scrollOffset_;
    if (s.taskFileSaves != saves_) {
      try {
        saveTasks();
      } catch (...) {
        // The save computes everything before it writes: the file stays whole.
      }
    }
    refreshList();
  }

 private:
  void capture() {
    const PluginState& s = pluginState();
    tasks_ = s.tasks;
    selectedIndex_ = s.selectedIndex;
    scrollOffset_ = s.scrollOffset;
    saves_ = s.taskFileSaves;
  }

  // Takes the snapshot out of the chain; false when it was not in it.
  bool unlink() noexcept {
    if (!linked_)
      return false;
    linked_ = false;
    innermost = outer_;
    return true;
  }

  TaskList tasks_;
  int selectedIndex_ = -1;
  int scrollOffset_ = 0;
  unsigned long saves_ = 0;
  TaskSnapshot* outer_ = nullptr;
  bool linked_ = false;
};

bool errorBoxOpen = false;

// The plug-in's error box, one at a time: the box's own message loop runs
// other steps, and a fault that repeats there must not pile up boxes.
void reportFailure(const char* action, const char* reason) noexcept {
  if (errorBoxOpen)
    return;
  // A fixed buffer: the failure may be that memory ran out.
  char text[512];
  std::snprintf(text, sizeof text, "Tickwarden could not %s: %s", action, reason);
  errorBoxOpen = true;
  try {
    showErrorBox(text);
  } catch (...) {
    // Nothing more can be told.
  }
  errorBoxOpen = false;
}

}  // namespace

bool runGuardedBody(const GuardedStep& step, GuardedBody body, void* context) noexcept {
  TaskSnapshot snapshot;
  try {
    if (step.changesTasks)
      snapshot.take();
    body(context);
    snapshot.commit();
    return true;
  } catch (const std::exception& failure) {
    // Put back first: the box's message loop lets other steps see the state.
    snapshot.restore();
    reportFailure(step.action, failure.what());
  } catch (...) {
    snapshot.restore();
    reportFailure(step.action, "an unknown error");
  }
  return false;
}

LRESULT guardWindowMessage(const GuardedStep& step, WNDPROC body, HWND window, UINT message,
                           WPARAM wParam, LPARAM lParam) noexcept {
  LRESULT result = 0;
  if (runGuarded(step, [&] { result = body(window, message, wParam, lParam); }))
    return result;
  return resultAfterFailure(window, message, wParam, lParam);
}

LRESULT resultAfterFailure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_CREATE:
      return -1;
    case WM_PAINT:
      ValidateRect(window, nullptr);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return 0;
  }
}
