#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/plugin_list.h"

namespace {

TEST(PluginListTest, ReadsPathsSlitMarkersAndSkipsComments) {
  const auto entries = parsePluginList(
      "# plug-ins\r\n"
      "plugins\\Tickwarden\\Tickwarden.dll\r\n"
      "\r\n"
      "  slit   plugins\\Docked\\Docked.dll  \r\n"
      "slitless.dll\n"
      "C:\\Shell\\Last.dll");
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

TEST(CommandLineTest, RejectsWhatItDoesNotUnderstand) {
  const std::vector<std::vector<std::string>> cases = {
      {"-exec"}, {"-plugin"}, {"--help"}, {"stray.dll"}, {"-exec", "@A", "-plugin", "a.dll"},
  };
  for (const auto& arguments : cases)
    EXPECT_FALSE(parseCommandLine(arguments).error.empty()) << arguments[0];
}

}  // namespace
