// When the store touches the disk: once per handled message, atomically,
// and it notices other programs' changes at the next message.
#include <vector>

#include "host_api.h"
#include "settings_fixture.h"
#include "settings/settings_store.h"

namespace {

using SettingsStoreTest = SettingsFileTest;

TEST_F(SettingsStoreTest, ManyWritesInOneMessageWriteTheFileOnce) {
  std::string file = pathOf("tasks.tsx");
  int activity = 0;
  // Counts how often the store asks for an end of message: once for the burst below, however many
  // calls it has, and once more for the first read after that end.
  setSettingsActivityCallback([&activity] { ++activity; });
  // Compared with a reading taken here rather than with zero, since the store may already have
  // written files for earlier tests.
  unsigned long before = settingsStore().filesWritten();

  // Clearing the file, the count and the 1000 texts make 1002 changes in one message.
  DeleteSetting(file.c_str(), "*");
  WriteInt(file.c_str(), "count:", 1000);
  for (int i = 0; i < 1000; ++i)
    WriteString(file.c_str(), ("task[" + std::to_string(i) + "].text:").c_str(), "x");
  EXPECT_EQ(activity, 1) << "one end of message asked for the whole burst";
  EXPECT_EQ(settingsStore().filesWritten(), before) << "nothing written before the end";
  EXPECT_FALSE(fileExists(file));

  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(settingsStore().filesWritten(), before + 1);
  EXPECT_EQ(ReadInt(file.c_str(), "count:", 0), 1000);
  EXPECT_EQ(activity, 2) << "the first read after the end asks again";
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(settingsStore().filesWritten(), before + 1) << "an unchanged file is not rewritten";
}

TEST_F(SettingsStoreTest, AHandEditIsSeenAfterTheNextEndOfMessage) {
  std::string file = pathOf("hand.rc");
  writeFileBytes(file, "# hand made\r\nwidth: 10\r\n");
  EXPECT_EQ(ReadInt(file.c_str(), "width:", 0), 10);
  ASSERT_TRUE(endOfMessageSettings());

  writeFileBytes(file, "# hand made\r\nwidth: 250\r\nheight: 7\r\n");
  // Nothing is waiting to be written here. The call only closes the message, so that the next read
  // looks at the disk again.
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(ReadInt(file.c_str(), "width:", 0), 250);
  EXPECT_EQ(ReadInt(file.c_str(), "height:", 0), 7);

  // The next write starts from the edited text, not from the old one.
  WriteInt(file.c_str(), "depth:", 1);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "# hand made\r\nwidth: 250\r\nheight: 7\r\ndepth: 1\r\n");

  DeleteFileA(file.c_str());
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(ReadInt(file.c_str(), "width:", 0), 0) << "a removed file reads as empty";
}

// Ways to make a write fail, each with a word of the reason it reports.
struct Blocker {
  // Also used as the file's name, with ".rc" added, so it may hold only characters that Windows
  // allows in file names.
  const char* name;
  // Needs to occur somewhere in the reported reason, not to match the whole of it.
  const char* reason;
  // Sets up the obstacle after the store has read the file. INVALID_HANDLE_VALUE says that this
  // did not work and ends the row. HANDLE(1) means success where there is no real handle, so the
  // matching release must not close it.
  HANDLE (*block)(const std::string& path);
  // Must leave the old file under its own path again, free to be replaced, because the test then
  // compares its bytes and expects the next flush to succeed.
  void (*release)(const std::string& path, HANDLE handle);
};

const Blocker kBlockers[] = {
    {"target held open", "could not replace it",
     [](const std::string& path) {
       // Shares reading and writing but not deletion, so a replace fails.
       return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
     },
     [](const std::string&, HANDLE handle) { CloseHandle(handle); }},
    {"temporary name taken by a folder", "could not be made",
     [](const std::string& path) {
       return CreateDirectoryA(settingsTempPath(path).c_str(), nullptr) ? HANDLE(1)
                                                                        : INVALID_HANDLE_VALUE;
     },
     [](const std::string& path, HANDLE) { RemoveDirectoryA(settingsTempPath(path).c_str()); }},
    {"target read-only", "read-only",
     [](const std::string& path) {
       return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) ? HANDLE(1)
                                                                        : INVALID_HANDLE_VALUE;
     },
     [](const std::string& path, HANDLE) {
       EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY)
           << "a read-only file is never replaced";
       // Needed for the flush that follows and for the clean-up, as DeleteFileA refuses read-only
       // files.
       SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
     }},
    {"a folder in the file's place", "folder",
     [](const std::string& path) {
       // The real file is moved aside, not deleted, so that its bytes can still be compared after
       // the release.
       bool moved = MoveFileA(path.c_str(), (path + ".aside").c_str()) &&
                    CreateDirectoryA(path.c_str(), nullptr);
       return moved ? HANDLE(1) : INVALID_HANDLE_VALUE;
     },
     [](const std::string& path, HANDLE) {
       // The folder must go first: MoveFileA does not move a file onto a name that is taken.
       // RemoveDirectoryA removes only an empty folder, so anything put inside it would also make
       // the row fail.
       RemoveDirectoryA(path.c_str());
       MoveFileA((path + ".aside").c_str(), path.c_str());
     }},
};

// Each row runs the same course: load, block, change, fail twice, unblock, flush. A failure must
// leave the disk as it was and keep the change in memory, or the last flush would have nothing to
// save.
TEST_F(SettingsStoreTest, AFailedWriteKeepsTheOldFileWholeIsReportedOnceAndIsRetried) {
  std::vector<SettingsWriteFailure> reports;
  setSettingsFailureCallback([&reports](const SettingsWriteFailure& f) { reports.push_back(f); });
  for (const Blocker& blocker : kBlockers) {
    SCOPED_TRACE(blocker.name);
    [&] {  // an ASSERT ends this row only
      reports.clear();
      std::string file = pathOf(std::string(blocker.name) + ".rc");
      const std::string oldBytes = "# keep me\r\ncount: 1\r\ntext: old\r\n";
      writeFileBytes(file, oldBytes);
      // Loads the file while it can still be read, so that the changes below start from its known
      // text, including the comment line.
      EXPECT_EQ(ReadInt(file.c_str(), "count:", 0), 1);

      HANDLE handle = blocker.block(file);
      ASSERT_NE(handle, INVALID_HANDLE_VALUE);
      // Drops the keys but not the "# keep me" line, which is still there in the bytes expected
      // after the last flush.
      DeleteSetting(file.c_str(), "*");
      WriteInt(file.c_str(), "count:", 2);
      WriteString(file.c_str(), "text:", "new");
      unsigned long before = settingsStore().filesWritten();
      EXPECT_FALSE(endOfMessageSettings());
      EXPECT_FALSE(flushSettings()) << "still changed, still failing";
      EXPECT_EQ(settingsStore().filesWritten(), before);
      EXPECT_EQ(ReadString(file.c_str(), "text:", nullptr), std::string("new"))
          << "the change is kept in memory";
      ASSERT_EQ(reports.size(), 1u) << "two failed tries, one report";
      EXPECT_EQ(reports[0].file, file);
      EXPECT_NE(reports[0].reason.find(blocker.reason), std::string::npos) << reports[0].reason;
      ASSERT_EQ(unsavedSettingsFiles().size(), 1u);
      EXPECT_EQ(unsavedSettingsFiles()[0].reason, reports[0].reason);

      blocker.release(file, handle);
      // Has to be checked before the flush below, which succeeds and replaces these bytes.
      EXPECT_EQ(fileBytesOrMissing(file), oldBytes);
      EXPECT_FALSE(fileExists(settingsTempPath(file))) << "no temporary file is left behind";
      EXPECT_TRUE(flushSettings());
      EXPECT_EQ(fileBytesOrMissing(file), "# keep me\r\ncount: 2\r\ntext: new\r\n");
      // Only the try that succeeded is counted, so three tries add one.
      EXPECT_EQ(settingsStore().filesWritten(), before + 1);
      EXPECT_TRUE(unsavedSettingsFiles().empty());
    }();
  }
}

// Thread body that takes over the handle and closes it after 150 ms. Whoever starts the thread
// must not close that handle as well.
DWORD WINAPI closeAfterAMoment(void* handle) {
  Sleep(150);
  CloseHandle(static_cast<HANDLE>(handle));
  return 0;
}

TEST_F(SettingsStoreTest, AReaderThatHoldsTheFileForAMomentDelaysTheWriteButDoesNotFailIt) {
  std::vector<SettingsWriteFailure> reports;
  setSettingsFailureCallback([&reports](const SettingsWriteFailure& f) { reports.push_back(f); });
  std::string file = pathOf("polled.rc");
  writeFileBytes(file, "count: 1\r\n");
  EXPECT_EQ(ReadInt(file.c_str(), "count:", 0), 1);

  // Opened as a polling reader opens it, sharing everything, and closed by
  // another thread 150 ms later, while the store is trying to replace it.
  HANDLE reader = CreateFileA(file.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  HANDLE closer = CreateThread(nullptr, 0, closeAfterAMoment, reader, 0, nullptr);
  ASSERT_NE(closer, nullptr);
  WriteInt(file.c_str(), "count:", 2);
  // The store has to wait for the reader within this one call. If it gave up at the first refusal,
  // the result would be false and a report would follow.
  EXPECT_TRUE(endOfMessageSettings());
  // Waiting here makes sure that the reader's handle is closed before the test goes on and
  // TearDown deletes the folder.
  WaitForSingleObject(closer, INFINITE);
  CloseHandle(closer);
  EXPECT_EQ(fileBytesOrMissing(file), "count: 2\r\n");
  // The text after << is evaluated only when the check fails, and then the vector has a first
  // element to show.
  EXPECT_TRUE(reports.empty()) << reports.front().reason;
  setSettingsFailureCallback(nullptr);
}

TEST_F(SettingsStoreTest, AFolderWhereTheFileBelongsTakesChangesAndEachNewFailureIsReported) {
  std::vector<SettingsWriteFailure> reports;
  setSettingsFailureCallback([&reports](const SettingsWriteFailure& f) { reports.push_back(f); });
  std::string file = pathOf("Tickwarden.tsx");
  ASSERT_TRUE(CreateDirectoryA(file.c_str(), nullptr));
  // A folder at the path counts as an empty file, not as an unreadable one: the default comes
  // back, and the write below is kept for a later try instead of being dropped.
  EXPECT_EQ(ReadInt(file.c_str(), "count:", -1), -1);
  WriteInt(file.c_str(), "count:", 4);
  EXPECT_FALSE(endOfMessageSettings());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].reason.find("folder"), std::string::npos) << reports[0].reason;

  ASSERT_TRUE(RemoveDirectoryA(file.c_str()));
  // The kept change now creates the file. This success also closes the first failure, which is why
  // the read-only one below is reported although it concerns the same file.
  EXPECT_TRUE(flushSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "count: 4\r\n");

  // Once written, the next failure is news again.
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  WriteInt(file.c_str(), "count:", 5);
  EXPECT_FALSE(endOfMessageSettings());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].reason.find("read-only"), std::string::npos) << reports[1].reason;
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(flushSettings());
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SettingsStoreTest, ATemporaryFileThatAKilledWriteLeftIsRemovedAtStartAndAtTheNextWrite) {
  std::string file = pathOf("killed.tsx");
  const std::string temp = settingsTempPath(file);
  writeFileBytes(file, "count: 1\r\n");
  writeFileBytes(temp, "count: 2\r\ntask[0].te");  // cut short
  EXPECT_EQ(ReadInt(file.c_str(), "count:", 0), 1) << "the file itself is whole";
  EXPECT_FALSE(fileExists(temp)) << "removed when the file is first read";

  // Left by another host later; the next write removes it, even one that fails.
  writeFileBytes(temp, "count: 3\r\n");
  // A read-only target makes the write fail, so the leftover cannot have disappeared by being
  // renamed over the file. It must have been deleted.
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  WriteInt(file.c_str(), "count:", 4);
  EXPECT_FALSE(endOfMessageSettings());
  EXPECT_FALSE(fileExists(temp));
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(flushSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "count: 4\r\n");
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverOverwrittenAndTheDroppedChangeIsReported) {
  std::vector<SettingsWriteFailure> reports;
  setSettingsFailureCallback([&reports](const SettingsWriteFailure& f) { reports.push_back(f); });
  std::string file = pathOf("locked.rc");
  const std::string bytes = "# other program's file\r\nk: 1\r\n";
  writeFileBytes(file, bytes);
  // A share mode of 0 shuts out every other open of the file, including those from this same
  // process, so the store cannot read it.
  HANDLE exclusive = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadInt(file.c_str(), "k:", 0), 0);
  // The store does not know the old lines, and saving would lose them. It therefore refuses the
  // change, which is why the report has kept set to false.
  WriteInt(file.c_str(), "other:", 2);
  EXPECT_FALSE(DeleteSetting(file.c_str(), "*"));
  EXPECT_FALSE(endOfMessageSettings()) << "the change was not made";
  // There is nothing left to write, yet the result stays false: a dropped change counts as unsaved
  // until a later save of the same file succeeds.
  EXPECT_FALSE(flushSettings());
  ASSERT_EQ(reports.size(), 1u) << "two refused writes and two tries, one report";
  EXPECT_EQ(reports[0].file, file);
  EXPECT_FALSE(reports[0].kept);
  EXPECT_NE(reports[0].reason.find("could not be read"), std::string::npos) << reports[0].reason;
  ASSERT_EQ(unsavedSettingsFiles().size(), 1u) << "quitting says so";
  CloseHandle(exclusive);
  EXPECT_EQ(fileBytesOrMissing(file), bytes);

  EXPECT_EQ(ReadInt(file.c_str(), "k:", 0), 1) << "read again at the next message";
  WriteInt(file.c_str(), "other:", 2);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), bytes + "other: 2\r\n");
  EXPECT_TRUE(unsavedSettingsFiles().empty()) << "the later save supersedes what was dropped";
}

TEST_F(SettingsStoreTest, ARewriteReplacesTheFileWithoutAnyLeftover) {
  std::string file = pathOf("grow.rc");
  // Goes from 5000 characters to 5. A store that wrote over the old bytes without shortening the
  // file would leave a tail of x after "short".
  std::string longText(5000, 'x');
  WriteString(file.c_str(), "text:", longText.c_str());
  ASSERT_TRUE(endOfMessageSettings());
  WriteString(file.c_str(), "text:", "short");
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file), "text: short\r\n");
  EXPECT_FALSE(fileExists(settingsTempPath(file)));
}

}  // namespace
