// What the user is told when a settings file cannot be written: one error box
// per file while it fails, and one box at quitting for what is lost.
#include "app/settings_reports.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/error_box.h"
#include "host_api.h"
#include "settings/settings_store.h"

namespace {

// Collects the text of each error box in a vector instead of showing it, and gives each test a
// settings file named after the process.
class SettingsReportsTest : public testing::Test {
 protected:
  void SetUp() override {
    setErrorBoxHandler([this](const std::string& text) { boxes.push_back(text); });
    char folder[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, folder), 0u);
    file =
        std::string(folder) + "host_app_reports_" + std::to_string(GetCurrentProcessId()) + ".tsx";
    DeleteFileA(file.c_str());
  }
  void TearDown() override {
    // The attribute goes first: a value still waiting after a failed write can then be saved, and
    // the file can be deleted. The box handler is removed last, because it refers to this object.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    setSettingsFailureCallback(nullptr);
    EXPECT_TRUE(endOfMessageSettings());
    DeleteFileA(file.c_str());
    setErrorBoxHandler(nullptr);
  }

  // The bounds check makes a missing box a failed expectation instead of a read past the end.
  bool boxSays(size_t box, const std::string& words) const {
    return box < boxes.size() && boxes[box].find(words) != std::string::npos;
  }

  std::string file;
  std::vector<std::string> boxes;
};

TEST_F(SettingsReportsTest, AFailedWriteIsNamedInOneBoxAndQuittingSaysWhatIsLost) {
  reportSettingsFailuresInErrorBoxes();
  WriteInt(file.c_str(), "count:", 1);
  // This write succeeds and creates the file, which must exist before it can be made read-only.
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_TRUE(boxes.empty());

  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  WriteInt(file.c_str(), "count:", 2);
  EXPECT_FALSE(endOfMessageSettings());
  WriteInt(file.c_str(), "count:", 3);
  EXPECT_FALSE(endOfMessageSettings());
  ASSERT_EQ(boxes.size(), 1u) << "one box for the file, not one per try";
  EXPECT_TRUE(boxSays(0, file)) << boxes[0];
  EXPECT_TRUE(boxSays(0, "read-only")) << boxes[0];

  // Quitting reports the file again although its failure was already shown, because now the value
  // would be lost.
  EXPECT_FALSE(saveSettingsBeforeQuit());
  ASSERT_EQ(boxes.size(), 2u) << "at quitting one box says it all";
  EXPECT_TRUE(boxSays(1, file)) << boxes[1];
  EXPECT_TRUE(boxSays(1, "read-only")) << boxes[1];
  EXPECT_TRUE(boxSays(1, "could not be saved")) << boxes[1];

  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
  // No new WriteInt is needed: the value 3 from the failed write was kept and is saved now.
  EXPECT_TRUE(saveSettingsBeforeQuit());
  EXPECT_EQ(boxes.size(), 2u) << "nothing to say when all is saved";
  EXPECT_EQ(ReadInt(file.c_str(), "count:", 0), 3);
}

}  // namespace
