// What the store leaves on disk: hand-edited lines kept, keys replaced or
// appended, CRLF line ends, one line per key.
#include "host_api.h"
#include "settings_fixture.h"
#include "settings_store.h"

namespace {

using FileFormat = SettingsFileTest;

TEST_F(FileFormat, WrittenKeysReplaceTheirLineOrAreAppendedAndOtherLinesStay) {
  std::string file = pathOf("format.rc");
  writeFileBytes(file,
                 "# colours of the list\n"
                 "\n"
                 "list.color:   #FFFFFF  \n"
                 "! another comment: with a colon\n"
                 "  list.width:12\r\n"
                 "not a setting\r\n"
                 "list.title: a: b");
  EXPECT_EQ(ReadColor(file.c_str(), "list.color:", "#000000"), 0xFFFFFFu);
  EXPECT_EQ(ReadInt(file.c_str(), "list.width:", 0), 12);
  EXPECT_STREQ(ReadString(file.c_str(), "list.title:", nullptr), "a: b");
  EXPECT_EQ(ReadString(file.c_str(), "# colours of the list:", nullptr), nullptr);
  EXPECT_EQ(ReadString(file.c_str(), "! another comment:", nullptr), nullptr);

  WriteInt(file.c_str(), "list.width:", 40);
  WriteBool(file.c_str(), "list.shown:", true);
  WriteString(file.c_str(), "list.text:", "hello");
  EXPECT_EQ(ReadInt(file.c_str(), "list.width:", 0), 40) << "a write is read back at once";
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(readFileBytes(file),
            "# colours of the list\r\n"
            "\r\n"
            "list.color:   #FFFFFF  \r\n"
            "! another comment: with a colon\r\n"
            "list.width: 40\r\n"
            "not a setting\r\n"
            "list.title: a: b\r\n"
            "list.shown: true\r\n"
            "list.text: hello\r\n");
}

TEST_F(FileFormat, AByteOrderMarkFromAnEditorIsNotPartOfTheFirstKey) {
  std::string file = pathOf("bom.rc");
  writeFileBytes(file,
                 "\xEF\xBB\xBF"
                 "first: 1\r\n");
  EXPECT_EQ(ReadInt(file.c_str(), "first:", 0), 1);
  WriteInt(file.c_str(), "first:", 2);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(readFileBytes(file),
            "\xEF\xBB\xBF"
            "first: 2\r\n");
}

TEST_F(FileFormat, DeleteAllRemovesEveryKeyLineAndKeepsTheRest) {
  std::string file = pathOf("tasks.tsx");
  writeFileBytes(file, "# my tasks\r\ncount: 2\r\n\r\ntask[0].text: a\r\ntask[1].text: b\r\n");
  EXPECT_TRUE(DeleteSetting(file.c_str(), "*"));
  EXPECT_EQ(ReadString(file.c_str(), "task[0].text:", nullptr), nullptr);
  WriteInt(file.c_str(), "count:", 0);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(readFileBytes(file), "# my tasks\r\n\r\ncount: 0\r\n");
  EXPECT_TRUE(DeleteSetting(file.c_str(), "*"));
  EXPECT_FALSE(DeleteSetting(file.c_str(), "*")) << "nothing left to remove";
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(readFileBytes(file), "# my tasks\r\n\r\n");
}

TEST_F(FileFormat, DeletingOneKeyRemovesAllItsLines) {
  std::string file = pathOf("one.rc");
  writeFileBytes(file, "a: 1\r\nb: 2\r\nA: 3\r\n");
  EXPECT_EQ(ReadInt(file.c_str(), "a:", 0), 1) << "the first line of a key wins";
  EXPECT_TRUE(DeleteSetting(file.c_str(), "a:"));
  EXPECT_EQ(ReadInt(file.c_str(), "a:", 0), 0);
  EXPECT_FALSE(DeleteSetting(file.c_str(), "a:"));
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(readFileBytes(file), "b: 2\r\n");
}

TEST_F(FileFormat, LineBreaksInAStringValueCannotAddKeys) {
  std::string file = pathOf("inject.rc");
  WriteString(file.c_str(), "task.text:", "first\r\ntask.program: evil.exe\nend");
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(readFileBytes(file), "task.text: first  task.program: evil.exe end\r\n");

  // A later message re-reads nothing new; the file still has one key.
  EXPECT_EQ(ReadString(file.c_str(), "task.program:", nullptr), nullptr);
  EXPECT_STREQ(ReadString(file.c_str(), "task.text:", nullptr),
               "first  task.program: evil.exe end");
}

TEST_F(FileFormat, StringsKeepSurroundingBlanksAndQuotesThroughTheFile) {
  std::string file = pathOf("quotes.rc");
  struct Case {
    const char* written;
    const char* line;
  };
  const Case cases[] = {
      {"plain words", "s: plain words"},
      {"  padded  ", "s: \"  padded  \""},
      {"\ttab", "s: \"\ttab\""},
      {"\"quoted\"", "s: \"\"quoted\"\""},
      {"\"C:\\Program Files\\x.exe\" -a", "s: \"C:\\Program Files\\x.exe\" -a"},
      {"\"", "s: \""},
      {"", "s: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    WriteString(file.c_str(), "s:", c.written);
    ASSERT_TRUE(endOfMessageSettings());
    EXPECT_EQ(readFileBytes(file), std::string(c.line) + "\r\n");
    EXPECT_STREQ(ReadString(file.c_str(), "s:", nullptr), c.written);
  }
  // A hand-written value in quotes loses the pair, as the file's own do.
  writeFileBytes(file, "s:   \" lead\"  \r\n");
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_STREQ(ReadString(file.c_str(), "s:", nullptr), " lead");
}

TEST_F(FileFormat, KeysThatCannotStandOnOneLineAreNotWritten) {
  std::string file = pathOf("keys.rc");
  WriteInt(file.c_str(), "good:", 1);
  for (const char* key : {"", "  ", ":", "a:b:", "a\r\nb:"}) {
    WriteInt(file.c_str(), key, 2);
    EXPECT_EQ(ReadInt(file.c_str(), key, -1), -1) << '"' << key << '"';
  }
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(readFileBytes(file), "good: 1\r\n");
}

TEST_F(FileFormat, WritingIntoAMissingFolderFailsAndKeepsTheChange) {
  std::string file = pathOf("absent\\x.rc");
  WriteInt(file.c_str(), "k:", 5);
  EXPECT_FALSE(endOfMessageSettings());
  EXPECT_EQ(ReadInt(file.c_str(), "k:", 0), 5);
  ASSERT_TRUE(CreateDirectoryA(pathOf("absent").c_str(), nullptr));
  EXPECT_TRUE(flushSettings());
  EXPECT_EQ(readFileBytes(file), "k: 5\r\n");
}

}  // namespace
