/*
 * Checks the built release archive and the unpacked copy of its files. The archive's listing must
 * match a fixed set of names, and the DLL's headers, exports and imports are read from the file
 * without loading it. Imports are held against a list of modules and against the pairs in
 * windows7_imports.txt. The text files are read byte for byte to check line ends, the version in
 * the guide, and the keys and comments of the settings file.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "package/package_paths.h"
#include "package/pe_image.h"
#include "package/zip_listing.h"

// Reads in binary mode so that "\r\n" reaches the line-end checks unchanged. A file that can't be
// opened gives an empty string, not an error, so callers have to notice emptiness themselves.
std::string fileText(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

namespace {

// Goes through unsigned char because std::tolower is undefined for negative values other than EOF,
// which a plain char above 127 can become.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Parses the DLL anew on each call and reports failure only through the result, so each test
// asserts valid before it looks at the other fields.
PeImage packagedDll() {
  return readPeImage(unpackedFolder() + "Tickwarden.dll");
}

// The allow-list's "module function" pairs, modules in lower case.
std::set<std::pair<std::string, std::string>> allowedImports() {
  // An unreadable list leaves this set empty, and then every import of the DLL is reported as new.
  std::set<std::pair<std::string, std::string>> allowed;
  std::istringstream lines(fileText(windowsPath(SOURCE_DIR "/tests/package/windows7_imports.txt")));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    // Only the first two words count; anything after them is ignored, and a line with one word
    // adds nothing. A trailing '\r' is white space to the stream, so it doesn't end up in the
    // function name.
    std::istringstream words(line);
    std::string module, function;
    if (words >> module >> function)
      allowed.emplace(lowered(module), function);
  }
  return allowed;
}

TEST(ReleaseArchive, HoldsExactlyTheReleaseFiles) {
  const ZipListing listing = listZip(releaseArchive());
  ASSERT_TRUE(listing.valid) << releaseArchive() << ": " << listing.error;
  // The set drops repeated names, so a listing longer than the set means that an entry occurs
  // twice. The comparison of sets below could not show that.
  const std::set<std::string> names(listing.names.begin(), listing.names.end());
  EXPECT_EQ(listing.names.size(), names.size()) << "an entry is in the archive twice";
  // The folder has an entry of its own. The sets must be equal, so an extra file fails the test
  // just as a missing one does.
  const std::set<std::string> expected = {"Tickwarden/",
                                          "Tickwarden/Tickwarden.dll",
                                          "Tickwarden/Tickwarden.rc",
                                          "Tickwarden/readme.txt",
                                          "Tickwarden/changes.txt",
                                          "Tickwarden/license.txt",
                                          "Tickwarden/popup.ico",
                                          "Tickwarden/run.ico",
                                          "Tickwarden/logoff.ico",
                                          "Tickwarden/restart.ico",
                                          "Tickwarden/suspend.ico",
                                          "Tickwarden/shutdown.ico"};
  EXPECT_EQ(expected, names);
}

TEST(ReleaseArchive, DllIsA32BitDllWithTheFiveExports) {
  const PeImage dll = packagedDll();
  ASSERT_TRUE(dll.valid) << dll.error;
  EXPECT_EQ(IMAGE_FILE_MACHINE_I386, dll.machine);
  EXPECT_TRUE(dll.isDll);
  // Names must match exactly, so a decorated name such as "_endPlugin@4" would fail, as would a
  // sixth export.
  const std::set<std::string> exports = {"pluginInfo", "beginPlugin", "beginSlitPlugin",
                                         "beginPluginEx", "endPlugin"};
  EXPECT_EQ(exports, dll.exports);
}

TEST(ReleaseArchive, DllImportsOnlyFromTheHostAndWindowsOwnDlls) {
  const PeImage dll = packagedDll();
  ASSERT_TRUE(dll.valid) << dll.error;
  // In lower case, because the module name is lowered before the lookup. A compiler runtime DLL is
  // not listed, so linking one dynamically fails here.
  const std::set<std::string> allowedModules = {
      "blackbox.exe", "kernel32.dll", "user32.dll",  "gdi32.dll",  "advapi32.dll",
      "shell32.dll",  "comdlg32.dll", "msimg32.dll", "msvcrt.dll", "winmm.dll"};
  // Without this check an empty import table would pass, as the loop would have nothing to test.
  ASSERT_FALSE(dll.imports.empty());
  for (const auto& [module, functions] : dll.imports)
    EXPECT_TRUE(allowedModules.count(lowered(module)))
        << module << " is neither the host nor one of Windows' own DLLs";
}

TEST(ReleaseArchive, EveryImportIsOnTheCheckedWindows7List) {
  const PeImage dll = packagedDll();
  ASSERT_TRUE(dll.valid) << dll.error;
  // Only the module is lowered for the lookup. Function names are compared as they stand, since
  // Windows looks up exports by exact case.
  const auto allowed = allowedImports();
  for (const auto& [module, functions] : dll.imports)
    for (const std::string& function : functions)
      EXPECT_TRUE(allowed.count({lowered(module), function}))
          << module << " " << function
          << " is new: check that Windows 7 has it, then add it to "
             "tests/package/windows7_imports.txt";
}

TEST(ReleaseArchive, TextFilesHaveWindowsLineEnds) {
  for (const char* name : {"readme.txt", "changes.txt", "license.txt", "Tickwarden.rc"}) {
    const std::string text = fileText(unpackedFolder() + name);
    // A missing file also reads as empty, and would otherwise show no bare line feeds.
    ASSERT_FALSE(text.empty()) << name;
    // Counts each '\n' without a '\r' before it: "a\r\nb\n" has one. The test for i == 0 comes
    // first so that text[i - 1] is never read before the start.
    size_t bareLineFeeds = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
        ++bareLineFeeds;
    EXPECT_EQ(0u, bareLineFeeds) << name;
    // A last line without an end has no bare line feed, so the count above would miss it.
    EXPECT_EQ("\r\n", text.substr(text.size() - 2)) << name << " ends its last line";
  }
}

TEST(ReleaseArchive, UserGuideNamesTheVersionAndTheOldestWindows) {
  const std::string guide = fileText(unpackedFolder() + "readme.txt");
  // Position 0 means that the guide begins with this line; a version mentioned further down is not
  // enough.
  EXPECT_EQ(0u, guide.find("Tickwarden " TICKWARDEN_VERSION "\r\n"));
  EXPECT_NE(std::string::npos, guide.find("Windows 7"));
  // Finding this placeholder would mean that the version was never filled in. It is joined at run
  // time, so the whole word does not stand in this source.
  EXPECT_EQ(std::string::npos, guide.find('@' + std::string("VERSION@")));
}

// Every key of the plug-in's settings, in the order that the plug-in reads them.
const char* const kSettingsKeys[] = {"Tickwarden.x:",
                                     "Tickwarden.y:",
                                     "Tickwarden.width:",
                                     "Tickwarden.height:",
                                     "Tickwarden.alphaEnabled:",
                                     "Tickwarden.alphaValue:",
                                     "Tickwarden.sctEnabled:",
                                     "Tickwarden.sctColor:",
                                     "Tickwarden.alwaysOnTop:",
                                     "Tickwarden.pluginToggle:",
                                     "Tickwarden.margin.left:",
                                     "Tickwarden.margin.top:",
                                     "Tickwarden.margin.right:",
                                     "Tickwarden.margin.bottom:",
                                     "Tickwarden.listBackgroundColor:",
                                     "Tickwarden.format:",
                                     "Tickwarden.autoDelete:",
                                     "Tickwarden.taskWindow.x:",
                                     "Tickwarden.taskWindow.y:",
                                     "Tickwarden.popupWindow.x:",
                                     "Tickwarden.popupWindow.y:",
                                     "Tickwarden.missedTasks:",
                                     "Tickwarden.snoozeMinutes:",
                                     "Tickwarden.popupSound:",
                                     "Tickwarden.popupRepeatMinutes:",
                                     "Tickwarden.powerWarningSeconds:",
                                     "Tickwarden.icons.popup:",
                                     "Tickwarden.icons.run:",
                                     "Tickwarden.icons.logoff:",
                                     "Tickwarden.icons.restart:",
                                     "Tickwarden.icons.suspend:",
                                     "Tickwarden.icons.shutdown:"};

// Collects the keys in file order and compares them with kSettingsKeys as vectors, so a missing,
// added, repeated or moved key fails. A new setting therefore needs its line in Tickwarden.rc and
// its place in that array.
TEST(ReleaseSettings, EveryKeyOnceEachUnderACommentSayingItsDefault) {
  std::istringstream stream(fileText(unpackedFolder() + "Tickwarden.rc"));
  std::vector<std::string> lines;
  // The file is read in binary, so getline leaves the '\r', which is cut here. Otherwise a blank
  // line would not be empty below. With no '\r', find returns npos and the whole line stays.
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line.substr(0, line.find('\r')));

  std::vector<std::string> keys;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '#')
      continue;
    // Keeps the text up to and including the colon. Without a colon, npos + 1 wraps to 0 and the
    // key is empty, which fails the final comparison.
    keys.push_back(line.substr(0, line.find(':') + 1));
    // The first line has none above it, so this must stop the test before lines[i - 1] is read.
    ASSERT_GT(i, 0u) << line;
    const std::string& comment = lines[i - 1];
    // On a blank line comment[0] is the terminating '\0', so the check fails without reading out
    // of range.
    EXPECT_EQ('#', comment[0]) << "no comment line above " << line;
    EXPECT_NE(std::string::npos, comment.find("(default ")) << comment;
    // A reader without comments would take the text before a colon for a key.
    EXPECT_EQ(std::string::npos, comment.find(':')) << comment;
  }
  EXPECT_EQ(std::vector<std::string>(std::begin(kSettingsKeys), std::end(kSettingsKeys)), keys);
}

}  // namespace
