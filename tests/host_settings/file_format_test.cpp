// What the store leaves on disk: hand-edited lines kept, keys replaced or
// appended, CRLF line ends, one line per key.
#include <cctype>
#include <random>
#include <vector>

#include "host_api.h"
#include "settings_fixture.h"
#include "settings/settings_store.h"

namespace {

using FileFormat = SettingsFileTest;

TEST_F(FileFormat, WrittenKeysReplaceTheirLineOrAreAppendedAndOtherLinesStay) {
  std::string file = pathOf("format.rc");
  // Mixes LF and CRLF, and the last line has no end at all. The store has to end that line before
  // it appends keys, or "list.shown" would run on behind "a: b".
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
  // The first colon ends the key; later ones belong to the value.
  EXPECT_STREQ(ReadString(file.c_str(), "list.title:", nullptr), "a: b");
  EXPECT_EQ(ReadString(file.c_str(), "# colours of the list:", nullptr), nullptr);
  EXPECT_EQ(ReadString(file.c_str(), "! another comment:", nullptr), nullptr);

  // A replaced line is written anew as key, one blank and value, so the indent of "list.width"
  // goes. Lines whose key is not written, such as "list.color", keep their blanks.
  WriteInt(file.c_str(), "list.width:", 40);
  WriteBool(file.c_str(), "list.shown:", true);
  WriteString(file.c_str(), "list.text:", "hello");
  EXPECT_EQ(ReadInt(file.c_str(), "list.width:", 0), 40) << "a write is read back at once";
  // Writes reach the disk when the message ends; the read just before this was answered from the
  // changed settings in memory.
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file),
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

TEST_F(FileFormat, CrAloneLfAloneAndCrLfAllEndLinesAndWritesEndThemWithCrLf) {
  struct Case {
    const char* name;
    const char* bytes;
  };
  // All four rows hold the same five lines, the third of them empty. In the mixed row "\r\r\n" is
  // a CR that ends "count: 2", then a CRLF that ends the empty line. That is why one expected text
  // serves every row.
  const Case cases[] = {
      {"CR alone", "# tasks\rcount: 2\r\rtask[0].text: a\rtask[1].text: b\r"},
      {"LF alone", "# tasks\ncount: 2\n\ntask[0].text: a\ntask[1].text: b"},
      {"CRLF", "# tasks\r\ncount: 2\r\n\r\ntask[0].text: a\r\ntask[1].text: b\r\n"},
      {"mixed, CR then CRLF", "# tasks\r\ncount: 2\r\r\ntask[0].text: a\ntask[1].text: b\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    [&] {  // an ASSERT ends this row only
      std::string file = pathOf(std::string(c.name) + ".tsx");
      writeFileBytes(file, c.bytes);
      EXPECT_EQ(ReadInt(file.c_str(), "count:", 0), 2);
      EXPECT_STREQ(ReadString(file.c_str(), "task[0].text:", nullptr), "a");
      EXPECT_STREQ(ReadString(file.c_str(), "task[1].text:", nullptr), "b");
      // A single changed value rewrites the whole file, and with it every line end. "a" would not
      // show this for the second task, as its value has to differ from the "b" in the file.
      WriteString(file.c_str(), "task[1].text:", "c");
      ASSERT_TRUE(endOfMessageSettings());
      EXPECT_EQ(fileBytesOrMissing(file),
                "# tasks\r\ncount: 2\r\n\r\ntask[0].text: a\r\ntask[1].text: c\r\n");
    }();
  }
}

TEST_F(FileFormat, AByteOrderMarkFromAnEditorIsNotPartOfTheFirstKey) {
  std::string file = pathOf("bom.rc");
  // The literal is split after the mark because "f" is a hex digit: in one piece, "\xBFf" would be
  // read as a single escape.
  writeFileBytes(file,
                 "\xEF\xBB\xBF"
                 "first: 1\r\n");
  EXPECT_EQ(ReadInt(file.c_str(), "first:", 0), 1);
  WriteInt(file.c_str(), "first:", 2);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file),
            "\xEF\xBB\xBF"
            "first: 2\r\n");
}

TEST_F(FileFormat, DeleteAllRemovesEveryKeyLineAndKeepsTheRest) {
  std::string file = pathOf("tasks.tsx");
  writeFileBytes(file, "# my tasks\r\ncount: 2\r\n\r\ntask[0].text: a\r\ntask[1].text: b\r\n");
  EXPECT_TRUE(DeleteSetting(file.c_str(), "*"));
  EXPECT_EQ(ReadString(file.c_str(), "task[0].text:", nullptr), nullptr);
  // The old "count" line is already gone, so the key is appended after the blank line instead of
  // returning to its former place. Deletion and write go to disk together.
  WriteInt(file.c_str(), "count:", 0);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "# my tasks\r\n\r\ncount: 0\r\n");
  EXPECT_TRUE(DeleteSetting(file.c_str(), "*"));
  EXPECT_FALSE(DeleteSetting(file.c_str(), "*")) << "nothing left to remove";
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "# my tasks\r\n\r\n");
}

TEST_F(FileFormat, DeletingOneKeyRemovesAllItsLines) {
  std::string file = pathOf("one.rc");
  writeFileBytes(file, "a: 1\r\nb: 2\r\nA: 3\r\n");
  EXPECT_EQ(ReadInt(file.c_str(), "a:", 0), 1) << "the first line of a key wins";
  // Keys are compared without regard to case, so "A: 3" goes as well. If it stayed, it would
  // become the first line of the key and the next read would give 3 instead of 0.
  EXPECT_TRUE(DeleteSetting(file.c_str(), "a:"));
  EXPECT_EQ(ReadInt(file.c_str(), "a:", 0), 0);
  EXPECT_FALSE(DeleteSetting(file.c_str(), "a:"));
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "b: 2\r\n");
}

TEST_F(FileFormat, LineBreaksInAStringValueCannotAddKeys) {
  std::string file = pathOf("inject.rc");
  // Each CR and each LF becomes one blank, so "\r\n" leaves two. The text behind it stays on the
  // same line as part of the value, colon included.
  WriteString(file.c_str(), "task.text:", "first\r\ntask.program: evil.exe\nend");
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "task.text: first  task.program: evil.exe end\r\n");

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
  // Reading trims outer blanks and then takes off one pair of quotes, so a value that would lose
  // something gets an extra pair when written. The path row starts with a quote but ends in "-a",
  // and a lone quote is no pair, so both are written as they are.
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
    [&] {  // an ASSERT ends this row only
      WriteString(file.c_str(), "s:", c.written);
      ASSERT_TRUE(endOfMessageSettings());
      EXPECT_EQ(fileBytesOrMissing(file), std::string(c.line) + "\r\n");
      EXPECT_STREQ(ReadString(file.c_str(), "s:", nullptr), c.written);
    }();
  }
  // A hand-written value in quotes loses the pair, as the file's own do.
  writeFileBytes(file, "s:   \" lead\"  \r\n");
  // Ends the message so that the next read sees the bytes just put on disk and not the value left
  // from the loop.
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_STREQ(ReadString(file.c_str(), "s:", nullptr), " lead");
}

TEST_F(FileFormat, KeysThatCannotStandOnOneLineAreNotWritten) {
  std::string file = pathOf("keys.rc");
  WriteInt(file.c_str(), "good:", 1);
  // Written out, these would be read back as something else: "a:b:" as the key "a", a line break
  // as two lines, and "#" or "!" as a comment, even behind a blank.
  for (const char* key : {"", "  ", ":", "a:b:", "a\r\nb:", "a\rb:", "#comment:", " !note:"}) {
    WriteInt(file.c_str(), key, 2);
    // The default of -1 coming back shows that the 2 was not even kept in memory.
    EXPECT_EQ(ReadInt(file.c_str(), key, -1), -1) << '"' << key << '"';
  }
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "good: 1\r\n");
}

TEST_F(FileFormat, WritingIntoAMissingFolderFailsAndKeepsTheChange) {
  std::string file = pathOf("absent\\x.rc");
  WriteInt(file.c_str(), "k:", 5);
  // The failed write must not drop the change: it stays readable, and the flush after the folder
  // is made writes it without another WriteInt.
  EXPECT_FALSE(endOfMessageSettings());
  EXPECT_EQ(ReadInt(file.c_str(), "k:", 0), 5);
  ASSERT_TRUE(CreateDirectoryA(pathOf("absent").c_str(), nullptr));
  EXPECT_TRUE(flushSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "k: 5\r\n");
}

}  // namespace

// The file as a plain list of lines, changed as the store is told to change it.
class LineModel {
 public:
  static std::string lowerKey(const std::string& line) {
    // Works for a whole line and for a bare key with its colon, since both are cut at the first
    // colon.
    std::string key = line.substr(0, line.find(':'));
    for (char& c : key)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
  }
  static bool isSetting(const std::string& line) {
    // Simpler than the store's own rule: the model's lines have no leading blanks and no "!"
    // comments, so neither is looked for.
    return !line.empty() && line[0] != '#' && line.find(':') != std::string::npos;
  }
  // The first line of the key, or -1.
  int find(const std::string& key) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (isSetting(lines[i]) && lowerKey(lines[i]) == lowerKey(key))
        return static_cast<int>(i);
    }
    return -1;
  }
  // Each change says whether the file changed.
  bool set(const std::string& key, std::string value) {
    // Mirrors the store, which turns each line break character into one blank.
    for (char& c : value)
      c = c == '\r' || c == '\n' ? ' ' : c;
    int line = find(key);
    if (line < 0) {
      lines.push_back(key + " " + value);
      return true;
    }
    std::string& text = lines[static_cast<size_t>(line)];
    // Writing the text that is already there is no change, and the file then keeps its bytes and
    // line ends. The key's spelling counts too, as the line takes over the case of the key given.
    bool changed = text != key + " " + value;
    text = key + " " + value;
    return changed;
  }
  bool removeKey(const std::string& key) {
    return keepOnly([&key](const std::string& line) {
      return !isSetting(line) || lowerKey(line) != lowerKey(key);
    });
  }
  bool removeAllSettings() {
    return keepOnly([](const std::string& line) { return !isSetting(line); });
  }
  template <typename Keep>
  bool keepOnly(Keep keep) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
      if (keep(line))
        kept.push_back(line);
    }
    // Lines are only ever dropped here, so an equal count means equal content.
    bool changed = kept.size() != lines.size();
    lines = kept;
    return changed;
  }
  std::string text(const std::string& lineEnd) const {
    std::string all;
    for (const std::string& line : lines)
      all += line + lineEnd;
    return all;
  }

  std::vector<std::string> lines;
};

TEST_F(FileFormat, ManyChangesAndHandEditsLeaveTheFileThatAPlainListOfLinesPredicts) {
  const unsigned seed = 20240611;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // n must be at least 1, as the remainder by zero is undefined; the callers add one to a size or
  // check it first.
  auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  std::string file = pathOf("model.tsx");
  LineModel model;
  model.lines = {"# hand made", "Key0: first"};
  // Holds the exact bytes for as long as the file is as edited by hand. Emptied once a change
  // makes the store rewrite it, after which the model's lines with CRLF are expected.
  std::string onDisk = model.text("\n");  // unchanged files are not rewritten
  writeFileBytes(file, onDisk);

  auto randomKey = [&] {
    std::string key = "Task[" + std::to_string(below(1500)) + "].text:";
    // About a third of the letters are raised, so the same key turns up in different spellings.
    for (char& c : key) {
      if (below(3) == 0)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
  };
  auto randomValue = [&] {
    // About one value in 400 is 70000 characters or longer, past what a 16-bit length can hold;
    // the others have 0 to 29.
    size_t length = below(400) == 0 ? 70000 + below(1000) : below(30);
    std::string value;
    for (size_t i = 0; i < length; ++i)
      value += "abcdefghij0123456789"[below(20)];
    // The break goes strictly inside the value: with three characters the position is 1. At either
    // end it would become an outer blank, and the store would add quotes that the model does not.
    if (value.size() > 2 && below(10) == 0)
      value.insert(1 + below(value.size() - 2), below(2) ? "\r\n" : "\r");
    return value;
  };

  for (int step = 0; step < 6000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    size_t choice = below(1000);
    // Of 1000 draws, 900 write a key, 85 delete one, 5 delete all and 10 edit the file by hand.
    if (choice < 900) {
      std::string key = randomKey();
      std::string value = randomValue();
      WriteString(file.c_str(), key.c_str(), value.c_str());
      if (model.set(key, value))
        onDisk.clear();
    } else if (choice < 985) {
      std::string key = randomKey();
      bool had = model.find(key) >= 0;
      EXPECT_EQ(DeleteSetting(file.c_str(), key.c_str()), had);
      if (model.removeKey(key))
        onDisk.clear();
    } else if (choice < 990) {
      bool removed = model.removeAllSettings();
      EXPECT_EQ(DeleteSetting(file.c_str(), "*"), removed);
      if (removed)
        onDisk.clear();
    } else {
      // Someone edits the file by hand: a comment, a repeated key (the first
      // line wins), and line ends of every kind.
      ASSERT_TRUE(endOfMessageSettings());
      // Any position from before the first line to after the last. When a setting stays first, its
      // key is repeated at the end in lower case, which later reads must ignore and a deletion
      // must remove.
      model.lines.insert(model.lines.begin() + static_cast<long>(below(model.lines.size() + 1)),
                         "# edit " + std::to_string(step));
      if (!model.lines.empty() && LineModel::isSetting(model.lines[0]))
        model.lines.push_back(LineModel::lowerKey(model.lines[0]) + ": repeated");
      const char* const ends[] = {"\r", "\n", "\r\n"};
      onDisk = model.text(ends[below(3)]);
      writeFileBytes(file, onDisk);
      ASSERT_TRUE(endOfMessageSettings());
    }
    // Checks steps 49, 99 and so on up to 5999, the last one, so the final state is compared as
    // well. In between, changes pile up over many steps.
    if (step % 50 == 49) {
      ASSERT_TRUE(endOfMessageSettings());
      ASSERT_EQ(fileBytesOrMissing(file), onDisk.empty() ? model.text("\r\n") : onDisk);
      std::string key = randomKey();
      int line = model.find(key);
      const char* value = ReadString(file.c_str(), key.c_str(), nullptr);
      if (line < 0) {
        EXPECT_EQ(value, nullptr) << key;
      } else {
        const std::string& text = model.lines[static_cast<size_t>(line)];
        // Each setting line in the model has one blank after the colon, so the value starts two
        // characters on; for an empty value that is the end of the line, which substr allows.
        EXPECT_EQ(std::string(value ? value : "<null>"), text.substr(text.find(':') + 2)) << key;
      }
    }
  }
}
