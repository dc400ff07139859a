// Start-up over damaged task and settings files: it finishes, shows at most
// the one box that a damaged count deserves, and leaves the files as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "book/task_book.h"
#include "robustness/plugin_run.h"
#include "robustness/task_file_check.h"
#include "robustness/window_reach.h"
#include "windows/list_window_state.h"

namespace {

// Names the file that gets the damaged bytes. The test expects the other one to be missing still
// once start-up is over.
enum class File { Tasks, Settings };

// One row of the table. Since bytes is a plain function pointer, a lambda without captures fits as
// well as a named function, and the content, up to four megabytes of it, is built only when its
// case runs.
struct DamagedFile {
  const char* name;
  File file;
  std::string (*bytes)();
  int tasksLoaded;  // -1: whatever the host makes of it
  int errorBoxes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const DamagedFile& damaged, std::ostream* out) {
  *out << damaged.name;
}

std::string randomBytes() {
  // The seed is fixed, so with one standard library every run gets the same 4096 bytes, and a
  // failure can be repeated.
  std::mt19937 engine(8);
  std::string bytes(4096, '\0');
  for (char& c : bytes)
    c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(engine));
  return bytes;
}

// A literal with its NUL bytes.
template <size_t N>
std::string bytesOf(const char (&text)[N]) {
  // N counts the terminator that the compiler adds, hence N - 1. Passing the length keeps what
  // follows an inner NUL; the constructor without a length would stop at the first one.
  return std::string(text, N - 1);
}

// Holds no taskCount line: the cases put their own in front, so that the count contradicts the two
// tasks that follow.
std::string twoTasks() {
  return "Tickwarden.task[0].text: first\r\nTickwarden.task[0].hour: 9\r\n"
         "Tickwarden.task[1].text: second\r\nTickwarden.task[1].active: true\r\n";
}

// A row that damages the settings expects 0 tasks, since its test writes no task file.
const DamagedFile kCases[] = {
    {"TasksOfRandomBytes", File::Tasks, randomBytes, -1, 0},
    {"TasksWithNulBytes", File::Tasks,
     [] {
       // An octal escape takes up to three digits, so none of these NULs may be followed by a
       // digit from 0 to 7, which would turn it into another byte.
       return bytesOf(
           "Tickwarden.taskCount: 1\r\nTickwarden.task[0].text: a\0b\r\n\0\0\0\r\n"
           "Tickwarden.task[0].\0hour: 3\r\n");
     },
     1, 0},
    {"TasksWithATwoMegabyteLine", File::Tasks,
     [] {
       // 2 << 20 is 2,097,152. One line of that length belongs to a known key, the other has no
       // key at all.
       return "Tickwarden.taskCount: 1\r\nTickwarden.task[0].text: " + std::string(2 << 20, 'x') +
              "\r\n" + std::string(2 << 20, 'y') + "\r\n";
     },
     1, 0},
    {"TasksWithOnlyCarriageReturns", File::Tasks,
     [] {
       // Two tasks are expected, so a lone carriage return has to end a line just as a full line
       // break does.
       return std::string(
           "Tickwarden.taskCount: 2\rTickwarden.task[0].text: one\r"
           "Tickwarden.task[1].text: two\r");
     },
     2, 0},
    {"TasksWithAByteOrderMark", File::Tasks,
     [] {
       // The mark touches the first key, which has to be recognised all the same for the one task
       // to load without a box.
       return std::string(
           "\xEF\xBB\xBFTickwarden.taskCount: 1\r\nTickwarden.task[0].text: bom\r\n");
     },
     1, 0},
    {"TasksCountingTheLargestNumber", File::Tasks,
     [] { return "Tickwarden.taskCount: 2147483647\r\n" + twoTasks(); }, 2, 1},
    {"TasksCountingMinusSeven", File::Tasks,
     [] { return "Tickwarden.taskCount: -7\r\n" + twoTasks(); }, 2, 1},
    {"TasksWithKeysWithoutValues", File::Tasks,
     [] {
       return std::string(
           "Tickwarden.taskCount: 1\r\nTickwarden.task[0].text:\r\n"
           "Tickwarden.task[0].hour:\r\nTickwarden.task[0].active:\r\n"
           "Tickwarden.task[0].type:\r\n");
     },
     1, 0},
    {"TasksWithDuplicateKeys", File::Tasks,
     [] {
       // Which count and which text win is left open by the -1, but the one error box is still
       // required.
       return "Tickwarden.taskCount: 1\r\nTickwarden.taskCount: 2\r\n" + twoTasks() +
              "Tickwarden.task[0].text: again\r\n";
     },
     -1, 1},
    {"SettingsOfRandomBytes", File::Settings, randomBytes, 0, 0},
    {"SettingsWithNulBytes", File::Settings,
     [] { return bytesOf("Tickwarden.format: $t\0$h\r\n\0\0\r\nTickwarden.x\0: 5\r\n"); }, 0, 0},
    {"SettingsWithATwoMegabyteLine", File::Settings,
     [] { return "Tickwarden.format: " + std::string(2 << 20, '$') + "\r\n"; }, 0, 0},
    {"SettingsWithOnlyCarriageReturns", File::Settings,
     [] {
       return std::string("Tickwarden.x: 300\rTickwarden.width: 150\rTickwarden.alwaysOnTop: 1\r");
     },
     0, 0},
    {"SettingsWithAByteOrderMark", File::Settings,
     [] { return std::string("\xEF\xBB\xBFTickwarden.width: 150\r\n"); }, 0, 0},
    {"SettingsWithTheLargestNumber", File::Settings,
     [] {
       std::string bytes;
       // 2147483647 is the largest 32-bit int, so adding even 1 to one of these values in int
       // arithmetic would overflow.
       for (const char* key : {"x", "y", "width", "height", "margin.left", "margin.top",
                               "margin.right", "margin.bottom", "alphaValue", "taskWindow.x",
                               "taskWindow.y", "popupWindow.x", "popupWindow.y"})
         bytes += std::string("Tickwarden.") + key + ": 2147483647\r\n";
       return bytes + "Tickwarden.alphaEnabled: true\r\n";
     },
     0, 0},
    {"SettingsWithMinusSeven", File::Settings,
     [] {
       std::string bytes;
       for (const char* key : {"x", "y", "width", "height", "margin.left", "margin.top",
                               "margin.right", "margin.bottom", "alphaValue"})
         bytes += std::string("Tickwarden.") + key + ": -7\r\n";
       return bytes + "Tickwarden.alphaEnabled: true\r\n";
     },
     0, 0},
    {"SettingsWithKeysWithoutValues", File::Settings,
     [] {
       return std::string(
           "Tickwarden.x:\r\nTickwarden.width:\r\nTickwarden.format:\r\n"
           "Tickwarden.sctColor:\r\nTickwarden.icons.popup:\r\n");
     },
     0, 0},
    {"SettingsWithDuplicateKeys", File::Settings,
     [] {
       return std::string(
           "Tickwarden.width: 150\r\nTickwarden.width: 10\r\n"
           "Tickwarden.format: $t\r\nTickwarden.format: $h\r\n");
     },
     0, 0},
};

class DamagedStartupTest : public PluginRunTest, public testing::WithParamInterface<DamagedFile> {};

// Each row runs as a test of its own, with its own SetUp and TearDown, so no damage carries over
// to the next row.
TEST_P(DamagedStartupTest, StartsAndLeavesTheFilesAsTheyWere) {
  const DamagedFile& damaged = GetParam();
  const std::string tasks = pathOf("Tickwarden.tsx");
  const std::string settings = pathOf("Tickwarden.rc");
  const std::string& damagedPath = damaged.file == File::Tasks ? tasks : settings;
  const std::string& otherPath = damaged.file == File::Tasks ? settings : tasks;
  const std::string bytes = damaged.bytes();
  writeFileBytes(damagedPath, bytes);
  // Makes sure the damage reached the disk byte for byte; otherwise the comparison at the end
  // would prove nothing.
  ASSERT_EQ(bytes, fileBytesOrMissing(damagedPath));

  ASSERT_TRUE(startUp());
  const HWND list = listWindowHandle();
  EXPECT_TRUE(IsWindow(list) && IsWindowVisible(list));
  // SendMessage returns only after the window has handled the message, so painting under the
  // damaged settings happens here, before the checks that follow.
  SendMessageA(list, WM_PAINT, 0, 0);
  EXPECT_EQ("", unreachableWindows());
  if (damaged.tasksLoaded >= 0) {
    EXPECT_EQ(damaged.tasksLoaded, taskBook().tasks().count());
  }
  int errorBoxes = 0;
  for (const MessageBoxCall& box : fakeWorld().messageBoxes) {
    // The comparison adds 1 or 0. Boxes with another caption are printed but not counted, and the
    // loop further down limits which captions may occur.
    errorBoxes += box.caption == "Error";
    std::printf("%s box: %s\n", box.caption.c_str(), printable(box.text).c_str());
  }
  EXPECT_EQ(damaged.errorBoxes, errorBoxes);
  for (const MessageBoxCall& box : fakeWorld().messageBoxes)
    EXPECT_TRUE(box.caption == "Error" || box.caption == "Cannot load icon") << box.caption;

  // Must come before the files are read: a change still pending in the settings store would not be
  // on disk yet, and the comparison would miss it.
  ASSERT_TRUE(flushWrites());
  // Comparing inside EXPECT_TRUE keeps GoogleTest from printing both contents itself, which may be
  // megabytes of raw bytes.
  EXPECT_TRUE(fileBytesOrMissing(damagedPath) == bytes)
      << "start-up changed the file to " << printable(fileBytesOrMissing(damagedPath));
  EXPECT_FALSE(fileExists(otherPath))
      << "start-up wrote " << printable(fileBytesOrMissing(otherPath));
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedStartupTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                           // The row's name becomes part of the test's name, so it must be unique
                           // in the table and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
