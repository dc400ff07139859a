/*
 * Checks the host's window: who receives its broadcasts, what commands sent by WM_COPYDATA do, how
 * it closes, and how it triggers the saving of settings. The fixture creates the window for each
 * test and clears the close handler, the window and the registrations afterwards, since all three
 * outlive a single test. Recorder windows register for messages and log them, and receivedInOrder
 * compares the log with an expected list that ends in a {0} entry.
 */
#include "app/host_window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host_api.h"
#include "app/registrations.h"
#include "settings/settings_store.h"
#include "support/recorder_window.h"
#include "support/screenshot.h"

namespace {

class HostWindowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(createHostWindow(GetModuleHandleA(nullptr)), nullptr); }
  void TearDown() override {
    // The handler may refer to a test's local variables, which are gone by now, so it is dropped
    // before the window is destroyed.
    setHostCloseHandler(nullptr);
    destroyHostWindow();
    clearRegistrations();
  }
};

const ExpectedMessage kReconfigure[] = {{kHostMsgReconfigure}, {0}};

TEST_F(HostWindowTest, GetBBWndIsTheWindowFoundByClass) {
  EXPECT_EQ(GetBBWnd(), FindWindowA(kHostWindowClass, nullptr));
  destroyHostWindow();
  EXPECT_EQ(GetBBWnd(), nullptr);
}

TEST_F(HostWindowTest, BroadcastsReachOnlyTheWindowsRegisteredForThem) {
  RecorderWindow both, reconfigureOnly, unregistered;
  both.registerWithHost({kHostMsgReconfigure, kHostMsgBroadcast});
  both.registerWithHost({kHostMsgBroadcast});  // a repeat is delivered once
  reconfigureOnly.registerWithHost({kHostMsgReconfigure});

  // The two calls run in this order, and the window registered for both messages must record them
  // in the same order.
  broadcastCommand("@Tickwarden.task.new");
  broadcastReconfigure();

  static const ExpectedMessage kBoth[] = {
      {kHostMsgBroadcast, kText, 0, 0, "@Tickwarden.task.new"}, {kHostMsgReconfigure}, {0}};
  EXPECT_TRUE(receivedInOrder(both, kBoth));
  EXPECT_TRUE(receivedInOrder(reconfigureOnly, kReconfigure));
  EXPECT_TRUE(receivedInOrder(unregistered, kNoMessages));
}

TEST_F(HostWindowTest, TheCommandTextStaysIntactForEveryReceiver) {
  RecorderWindow first, second;
  first.registerWithHost({kHostMsgBroadcast});
  second.registerWithHost({kHostMsgBroadcast});
  // The caller's buffer changes while the broadcast runs.
  std::string caller = "@Tickwarden.task.delete";
  // The new text has 21 characters and fits into the buffer that held 23, so the very memory
  // passed to broadcastCommand is rewritten before the second window gets its message.
  first.onMessage = [&caller](const RecordedMessage&) { caller.assign("overwritten-by-caller"); };

  broadcastCommand(caller.c_str());

  static const ExpectedMessage kDelete[] = {
      {kHostMsgBroadcast, kText, 0, 0, "@Tickwarden.task.delete"}, {0}};
  EXPECT_TRUE(receivedInOrder(second, kDelete));
}

TEST_F(HostWindowTest, DestroyedWindowsAreSkippedAndDropped) {
  RecorderWindow gone, survivor;
  gone.registerWithHost({kHostMsgBroadcast, kHostMsgReconfigure});
  survivor.registerWithHost({kHostMsgBroadcast});
  // Destroyed without unregistering, so the host itself has to notice that the handle is dead.
  DestroyWindow(gone.handle());

  broadcastCommand("@one");
  broadcastReconfigure();

  static const ExpectedMessage kOne[] = {{kHostMsgBroadcast, kText, 0, 0, "@one"}, {0}};
  EXPECT_TRUE(receivedInOrder(gone, kNoMessages));
  EXPECT_TRUE(receivedInOrder(survivor, kOne));
  // The destroyed window was the sole one registered for this message, so its list ends up empty,
  // while the broadcast list keeps the survivor.
  EXPECT_TRUE(windowsRegisteredFor(kHostMsgReconfigure).empty());
  EXPECT_EQ(windowsRegisteredFor(kHostMsgBroadcast), std::vector<HWND>{survivor.handle()});
}

TEST_F(HostWindowTest, AWindowDestroyedDuringABroadcastGetsNoMessage) {
  RecorderWindow killer, victim;
  killer.registerWithHost({kHostMsgBroadcast});
  victim.registerWithHost({kHostMsgBroadcast});
  // The killer registered first and is served first. The victim is still alive when the broadcast
  // starts, so a check made just once at the start would not be enough.
  killer.onMessage = [&victim](const RecordedMessage&) { DestroyWindow(victim.handle()); };

  broadcastCommand("@go");

  static const ExpectedMessage kGo[] = {{kHostMsgBroadcast, kText, 0, 0, "@go"}, {0}};
  EXPECT_TRUE(receivedInOrder(killer, kGo));
  EXPECT_TRUE(receivedInOrder(victim, kNoMessages));
}

// The result points at the caller's bytes without copying them, so they must outlive the send.
COPYDATASTRUCT commandData(const char* bytes, DWORD size, ULONG_PTR tag = kCopyDataCommand) {
  COPYDATASTRUCT data{};
  data.dwData = tag;
  data.cbData = size;
  data.lpData = const_cast<char*>(bytes);
  return data;
}

TEST_F(HostWindowTest, CopyDataCommandsAreBroadcastOrRunByTheHost) {
  RecorderWindow receiver;
  receiver.registerWithHost({kHostMsgBroadcast, kHostMsgReconfigure});
  bool closed = false;
  setHostCloseHandler([&closed] { closed = true; });

  struct Case {
    const char* bytes;
    DWORD size;
    ULONG_PTR tag;
    LRESULT accepted;
  };
  // With a size of 4 the command is "@A.b"; the X behind it would show up in the broadcast if the
  // host read past the given size.
  const char unterminated[] = {'@', 'A', '.', 'b', 'X'};
  // Sizes of terminated texts include the NUL: "@Tickwarden.task.new" has 20 characters and is
  // sent as 21 bytes.
  const Case cases[] = {
      {"@Tickwarden.task.new", 21, kCopyDataCommand, TRUE},
      {unterminated, 4, kCopyDataCommand, TRUE},  // no NUL: only the 4 bytes count
      {"@Foreign", 9, 12345, FALSE},              // not ours: ignored
      {kHostCommandReconfigure, static_cast<DWORD>(std::strlen(kHostCommandReconfigure) + 1),
       kCopyDataCommand, TRUE},
      {kHostCommandQuit, static_cast<DWORD>(std::strlen(kHostCommandQuit) + 1), kCopyDataCommand,
       TRUE},
  };
  for (const Case& c : cases) {
    COPYDATASTRUCT data = commandData(c.bytes, c.size, c.tag);
    EXPECT_EQ(SendMessageA(GetBBWnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), c.accepted)
        << c.bytes;
  }
  // The close handler may run after SendMessageA has returned, so messages are pumped until it
  // has.
  ASSERT_TRUE(pumpUntil([&] { return closed; }, 2000));

  // The quit command is the host's own: no receiver sees it.
  static const ExpectedMessage kDelivered[] = {
      {kHostMsgBroadcast, kText, 0, 0, "@Tickwarden.task.new"},
      {kHostMsgBroadcast, kText, 0, 0, "@A.b"},
      {kHostMsgReconfigure},
      {0}};
  EXPECT_TRUE(receivedInOrder(receiver, kDelivered));
}

TEST_F(HostWindowTest, ClosingWithoutAHandlerDestroysTheWindow) {
  // Kept because GetBBWnd no longer returns the handle after the close, and IsWindow needs it.
  HWND window = GetBBWnd();
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetBBWnd(), nullptr);
}

TEST_F(HostWindowTest, ChangedSettingsReachTheDiskOnceTheMessageIsHandled) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string file = std::string(folder) + "host_app_flush.rc";
  // A file left from an earlier run would make the wait below succeed without any write.
  DeleteFileA(file.c_str());
  // Lets activity in the settings store ask the host window for a save. The test makes no save
  // call of its own and just pumps messages until the file appears.
  setSettingsActivityCallback(requestEndOfMessageSettings);

  WriteString(file.c_str(), "Tickwarden.flush.test:", "written");
  const bool onDisk =
      pumpUntil([&] { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, 2000);

  // The callback is global, so it is removed, and the file deleted, before the result is checked.
  setSettingsActivityCallback(nullptr);
  DeleteFileA(file.c_str());
  EXPECT_TRUE(onDisk);
}

TEST_F(HostWindowTest, MakeStickyRecordsTheWindow) {
  RecorderWindow sticky, plain;
  MakeSticky(sticky.handle());
  EXPECT_TRUE(isStickyWindow(sticky.handle()));
  EXPECT_FALSE(isStickyWindow(plain.handle()));
}

}  // namespace
