/*
 * Checks how the host reads its plug-in list text, resolves plug-in paths and parses its
 * command-line arguments. Each test passes literal input straight to one of these functions and
 * compares what comes back, so no host window or process takes part. A rejected command line shows
 * as a non-empty error text, and an option that was not given stays an empty optional.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/plugin_list.h"

namespace {

TEST(PluginListTest, ReadsPathsSlitMarkersAndSkipsComments) {
  // Six lines yield four entries: the comment and the blank line drop out. The input mixes CRLF
  // with LF, pads one line with spaces and leaves the last line without a line end.
  const auto entries = parsePluginList(
      "# plug-ins\r\n"
      "plugins\\Tickwarden\\Tickwarden.dll\r\n"
      "\r\n"
      "  slit   plugins\\Docked\\Docked.dll  \r\n"
      "slitless.dll\n"
      "C:\\Shell\\Last.dll");
  // An ASSERT, because the lines below index the entries.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].path, "plugins\\Tickwarden\\Tickwarden.dll");
  EXPECT_FALSE(entries[0].inSlit);
  EXPECT_EQ(entries[1].path, "plugins\\Docked\\Docked.dll");
  EXPECT_TRUE(entries[1].inSlit);
  EXPECT_EQ(entries[2].path, "slitless.dll");  // "slit" only as a word of its own
  EXPECT_FALSE(entries[2].inSlit);
  EXPECT_EQ(entries[3].path, "C:\\Shell\\Last.dll");
}

TEST(PluginListTest, RelativePathsAreTakenFromTheExeFolder) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"plugins\\A.dll", "C:\\Host\\plugins\\A.dll"},
      {"D:\\Other\\B.dll", "D:\\Other\\B.dll"},
      {"\\\\server\\share\\C.dll", "\\\\server\\share\\C.dll"},
      {"/work/D.dll", "/work/D.dll"},
  };
  // The folder is passed with its closing backslash. Paths that start with a drive, a share or a
  // slash come back unchanged.
  for (const auto& c : cases)
    EXPECT_EQ(resolvePluginPath(c.path, "C:\\Host\\"), c.expected) << c.path;
}

TEST(CommandLineTest, ReadsExecAndPlugins) {
  HostOptions exec = parseCommandLine({"-exec", "@Tickwarden.task.new 3"});
  EXPECT_TRUE(exec.error.empty());
  EXPECT_EQ(exec.execCommand.value_or(""), "@Tickwarden.task.new 3");

  HostOptions run = parseCommandLine({"-plugin", "a.dll", "-slit-plugin", "b.dll"});
  EXPECT_TRUE(run.error.empty());
  EXPECT_FALSE(run.execCommand.has_value());
  ASSERT_EQ(run.plugins.size(), 2u);
  EXPECT_EQ(run.plugins[0].path, "a.dll");
  EXPECT_FALSE(run.plugins[0].inSlit);
  EXPECT_EQ(run.plugins[1].path, "b.dll");
  EXPECT_TRUE(run.plugins[1].inSlit);

  EXPECT_TRUE(parseCommandLine({}).error.empty());
}

TEST(CommandLineTest, ReadsTheWaitForAHost) {
  HostOptions waitThenExec = parseCommandLine({"-wait-for-host", "10000", "-exec", "@Host.Quit"});
  EXPECT_TRUE(waitThenExec.error.empty()) << waitThenExec.error;
  // The fallback 1 differs from the expected values 10000 and 0, so a missing wait fails, and a
  // wait of 0 stays distinct from no wait.
  EXPECT_EQ(waitThenExec.hostWaitMs.value_or(1), 10000u);
  EXPECT_EQ(waitThenExec.execCommand.value_or(""), "@Host.Quit");

  HostOptions waitOnly = parseCommandLine({"-wait-for-host", "0"});
  EXPECT_TRUE(waitOnly.error.empty()) << waitOnly.error;
  EXPECT_EQ(waitOnly.hostWaitMs.value_or(1), 0u);
  EXPECT_FALSE(waitOnly.execCommand.has_value());

  EXPECT_FALSE(parseCommandLine({"-exec", "@A"}).hostWaitMs.has_value());
  // 600000 is the longest wait accepted; the next test has 600001 rejected.
  EXPECT_EQ(parseCommandLine({"-wait-for-host", "600000"}).hostWaitMs.value_or(0), 600000u);
}

TEST(CommandLineTest, RejectsWhatItDoesNotUnderstand) {
  // The number rows cover empty text, words, signs, fractions, one past the limit and a value too
  // large for 64 bits. The other rows lack a value, use an unknown argument or mix client options
  // with plug-ins.
  const std::vector<std::vector<std::string>> cases = {
      {"-exec"},
      {"-plugin"},
      {"--help"},
      {"stray.dll"},
      {"-exec", "@A", "-plugin", "a.dll"},
      {"-wait-for-host"},
      {"-wait-for-host", ""},
      {"-wait-for-host", "ten"},
      {"-wait-for-host", "-5"},
      {"-wait-for-host", "+5"},
      {"-wait-for-host", "1.5"},
      {"-wait-for-host", "600001"},
      {"-wait-for-host", "99999999999999999999"},
      {"-wait-for-host", "100", "-plugin", "a.dll"},
  };
  for (const auto& arguments : cases)
    EXPECT_FALSE(parseCommandLine(arguments).error.empty())
        << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
}

}  // namespace
