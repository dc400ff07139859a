#include "host_window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host_api.h"
#include "recorder_window.h"
#include "registrations.h"
#include "settings_store.h"
#include "support/screenshot.h"

namespace {

class HostWindowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(createHostWindow(GetModuleHandleA(nullptr)), nullptr); }
  void TearDown() override {
    setHostCloseHandler(nullptr);
    destroyHostWindow();
    clearRegistrations();
  }
};

std::vector<UINT> messagesOf(const RecorderWindow& window) {
  std::vector<UINT> messages;
  for (const Received& entry : window.received())
    messages.push_back(entry.message);
  return messages;
}

TEST_F(HostWindowTest, GetBBWndIsTheWindowFoundByClass) {
  EXPECT_EQ(GetBBWnd(), FindWindowA(kHostWindowClass, nullptr));
  destroyHostWindow();
  EXPECT_EQ(GetBBWnd(), nullptr);
}

TEST_F(HostWindowTest, BroadcastsReachOnlyTheWindowsRegisteredForThem) {
  RecorderWindow both, reconfigureOnly, unregistered;
  both.registerFor({kHostMsgReconfigure, kHostMsgBroadcast});
  both.registerFor({kHostMsgBroadcast});  // a repeat is delivered once
  reconfigureOnly.registerFor({kHostMsgReconfigure});

  broadcastCommand("@Tickwarden.task.new");
  broadcastReconfigure();

  ASSERT_EQ(both.received().size(), 2u);
  EXPECT_EQ(both.received()[0].message, kHostMsgBroadcast);
  EXPECT_EQ(both.received()[0].text, "@Tickwarden.task.new");
  EXPECT_EQ(both.received()[1].message, kHostMsgReconfigure);
  EXPECT_EQ(messagesOf(reconfigureOnly), std::vector<UINT>{kHostMsgReconfigure});
  EXPECT_TRUE(unregistered.received().empty());
}

TEST_F(HostWindowTest, TheCommandTextStaysIntactForEveryReceiver) {
  RecorderWindow first, second;
  first.registerFor({kHostMsgBroadcast});
  second.registerFor({kHostMsgBroadcast});
  // The caller's buffer changes while the broadcast runs.
  std::string caller = "@Tickwarden.task.delete";
  first.onReceive = [&caller](const Received&) { caller.assign("overwritten-by-caller"); };

  broadcastCommand(caller.c_str());

  ASSERT_EQ(second.received().size(), 1u);
  EXPECT_EQ(second.received()[0].text, "@Tickwarden.task.delete");
}

TEST_F(HostWindowTest, DestroyedWindowsAreSkippedAndDropped) {
  RecorderWindow gone, survivor;
  gone.registerFor({kHostMsgBroadcast, kHostMsgReconfigure});
  survivor.registerFor({kHostMsgBroadcast});
  DestroyWindow(gone.handle());

  broadcastCommand("@one");
  broadcastReconfigure();

  EXPECT_TRUE(gone.received().empty());
  EXPECT_EQ(survivor.received().size(), 1u);
  EXPECT_TRUE(windowsRegisteredFor(kHostMsgReconfigure).empty());
  EXPECT_EQ(windowsRegisteredFor(kHostMsgBroadcast), std::vector<HWND>{survivor.handle()});
}

TEST_F(HostWindowTest, AWindowDestroyedDuringABroadcastGetsNoMessage) {
  RecorderWindow killer, victim;
  killer.registerFor({kHostMsgBroadcast});
  victim.registerFor({kHostMsgBroadcast});
  killer.onReceive = [&victim](const Received&) { DestroyWindow(victim.handle()); };

  broadcastCommand("@go");

  EXPECT_EQ(killer.received().size(), 1u);
  EXPECT_TRUE(victim.received().empty());
}

COPYDATASTRUCT commandData(const char* bytes, DWORD size, ULONG_PTR tag = kCopyDataCommand) {
  COPYDATASTRUCT data{};
  data.dwData = tag;
  data.cbData = size;
  data.lpData = const_cast<char*>(bytes);
  return data;
}

TEST_F(HostWindowTest, CopyDataCommandsAreBroadcastOrRunByTheHost) {
  RecorderWindow receiver;
  receiver.registerFor({kHostMsgBroadcast, kHostMsgReconfigure});
  bool closed = false;
  setHostCloseHandler([&closed] { closed = true; });

  struct Case {
    const char* bytes;
    DWORD size;
    ULONG_PTR tag;
    LRESULT accepted;
  };
  const char unterminated[] = {'@', 'A', '.', 'b', 'X'};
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
  ASSERT_TRUE(pumpUntil([&] { return closed; }, 2000));

  ASSERT_EQ(receiver.received().size(), 3u);
  EXPECT_EQ(receiver.received()[0].text, "@Tickwarden.task.new");
  EXPECT_EQ(receiver.received()[1].text, "@A.b");
  EXPECT_EQ(receiver.received()[2].message, kHostMsgReconfigure);
}

TEST_F(HostWindowTest, ClosingWithoutAHandlerDestroysTheWindow) {
  HWND window = GetBBWnd();
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetBBWnd(), nullptr);
}

TEST_F(HostWindowTest, ChangedSettingsReachTheDiskOnceTheMessageIsHandled) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string file = std::string(folder) + "host_app_flush.rc";
  DeleteFileA(file.c_str());
  setSettingsActivityCallback(requestEndOfMessageSettings);

  WriteString(file.c_str(), "Tickwarden.flush.test:", "written");
  const bool onDisk =
      pumpUntil([&] { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, 2000);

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
