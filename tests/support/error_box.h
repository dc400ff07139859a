// The check of an error box as the plug-in shows them: topmost, with the
// error icon, of a caption and an owner, and of a text where one is given.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.h"

testing::AssertionResult isErrorBox(const MessageBoxCall& box, const std::string& caption,
                                    HWND owner);
testing::AssertionResult isErrorBox(const MessageBoxCall& box, const std::string& caption,
                                    HWND owner, const std::string& text);
// The same for the one box shown: a failure too when there was not one.
testing::AssertionResult isOnlyErrorBox(const std::vector<MessageBoxCall>& boxes,
                                        const std::string& caption, HWND owner,
                                        const std::string& text);
