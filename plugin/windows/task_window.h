// The task definition window, the editor of the selected task.
#pragma once

#include <windows.h>

bool createTaskWindow();
void destroyTaskWindow();
// Copies the selected task into the controls; needs a selected task.
void fillTaskWindow();
// Copies the controls into the selected task; needs a selected task.
void commitTaskWindow();
