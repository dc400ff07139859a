// The task definition window, the editor of the selected task.
#pragma once

#include <windows.h>

#include "handles.h"

// The window, its controls and its cached picture: made with the window and
// kept on it, changed only here.
struct TaskWindowControls {
  HWND window = nullptr;
  HWND typeList = nullptr;
  HWND hourEdit = nullptr;
  HWND minuteEdit = nullptr;
  HWND dayEdit = nullptr;
  HWND monthEdit = nullptr;
  HWND yearEdit = nullptr;
  HWND programEdit = nullptr;
  HWND paramsEdit = nullptr;
  HWND textEdit = nullptr;
  HWND browseButton = nullptr;
  HWND updateButton = nullptr;
  HWND discardButton = nullptr;
  // Shows the rule word that Update writes; a click steps to the next rule.
  HWND repeatButton = nullptr;
  BitmapHandle image;
};

// The controls of the window; without a window, none.
const TaskWindowControls& taskWindowControls();

bool createTaskWindow();
// Destroys the window and unregisters its class.
void destroyTaskWindow();
// Shows the fields as they stand; the edit command refills nothing. A hidden
// window with no task selected shows empty fields, none of a task that went.
void showTaskWindow();
void hideTaskWindow();
// Moves the window to its stored place (brought onto a monitor), behind
// insertAfter in the z-order, and hides it.
void placeTaskWindow(HWND insertAfter);
// Drops the cached image and hands the edit fields the current plug-in font.
void refreshTaskWindow();
// Copies the selected task into the controls; needs a selected task. The
// window then follows that task (followFilledTask).
void fillTaskWindow();
// Copies the controls into the selected task; needs a selected task.
void commitTaskWindow();
// After a change of the tasks: each field that the user has not changed since
// the fill shows the value of the task it was filled from, if that value
// changed; what the user typed, picked, stepped or browsed stays. When that
// task is gone, the window hides.
void followFilledTask();
