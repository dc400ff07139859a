// The host's error boxes: modal "Error" boxes owned by the host window.
// Tests replace what shows them, so that nothing waits for a click.
#pragma once

#include <functional>
#include <string>

// Shows the text in an error box owned by the host window (none before it
// exists or after it is gone) and returns once it is closed.
void showErrorBox(const std::string& text);

// Replaces what showErrorBox does; an empty handler brings the box back.
using ErrorBoxHandler = std::function<void(const std::string& text)>;
void setErrorBoxHandler(ErrorBoxHandler handler);
