// Creation, placement, transparency and the slit, on the real list window.
#include "host_api.h"
#include "list_window_fixture.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "support/screenshot.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"
#include "windows/window_placement.h"
#include "windows/window_places.h"

namespace {

// GetWindowRect counts in screen coordinates and takes in the whole window, so right minus left is
// the full width that the stored places speak of, not the inner width.
RECT screenRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// Creation registers the window with the host for reconfigures and commands.
const ExpectedMessage kRegistration[] = {{kHostMsgRegisterMessages,
                                          kWParamIsWindow | kNumbers,
                                          0,
                                          0,
                                          nullptr,
                                          {kHostMsgReconfigure, kHostMsgBroadcast}},
                                         {0}};
// The slit is told of every placement and of the end of every move or resize.
const ExpectedMessage kSlitTold[] = {{kSlitMsgUpdate, kWParam | kLParamIsWindow, 0}, {0}};

}  // namespace

// The window has to come up at the stored place by itself: the test never calls applyPlacement, so
// every number checked below was taken up during creation.
TEST_F(ListWindowTest, CreationRegistersWithTheHostAndTakesTheStoredPlace) {
  // The recorder must be in the environment before createWindow, because the registration is
  // expected as part of creation.
  environment().hostWindow = host_.handle();
  WindowPlaces places;
  places.listX = 120;
  places.listY = 130;
  places.listWidth = 210;
  places.listHeight = 110;
  setWindowPlaces(places);
  createWindow();
  ASSERT_TRUE(window());

  EXPECT_TRUE(receivedInOrder(host_, kRegistration, window()));

  char className[64] = {};
  GetClassNameA(window(), className, sizeof className);
  EXPECT_STREQ(className, "TickwardenClass");
  // Without CS_DBLCLKS Windows never sends WM_LBUTTONDBLCLK, and the list needs that message to
  // switch a task on or off.
  EXPECT_TRUE(GetClassLongA(window(), GCL_STYLE) & CS_DBLCLKS);
  const LONG exStyle = GetWindowLongA(window(), GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
  EXPECT_TRUE(IsWindowVisible(window()));

  const RECT r = screenRect(window());
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 130);
  EXPECT_EQ(r.right - r.left, 210);
  EXPECT_EQ(r.bottom - r.top, 110);
  // The inner size is the window less its margins. The default margins take 20 in each direction,
  // so 210 leaves 190 and 110 leaves 90.
  EXPECT_EQ(listWindowState().innerWidth, 190);
  EXPECT_EQ(listWindowState().innerHeight, 90);
}

TEST_F(ListWindowTest, MovesAndResizesAreStoredAndResizeRebuildsTheImage) {
  createWindow();
  const ListWindowState& list = listWindowState();
  ASSERT_TRUE(list.image) << "the first paint builds the image";

  // 200 by 100 is the size the window already has, so only the position changes. MoveWindow
  // delivers its messages before it returns, which is why the new place can be read without
  // pumping.
  MoveWindow(window(), 150, 160, 200, 100, TRUE);  // a move alone
  EXPECT_EQ(listWindowPlace().x, 150);
  EXPECT_EQ(listWindowPlace().y, 160);
  EXPECT_TRUE(list.image) << "a move keeps the image";

  // Now the position stays and the size changes. The inner size follows at once, 300 - 20 = 280
  // and 200 - 20 = 180, while the old image is dropped and not replaced until the next paint.
  MoveWindow(window(), 150, 160, 300, 200, TRUE);
  EXPECT_EQ(listWindowSize().cx, 300);
  EXPECT_EQ(listWindowSize().cy, 200);
  EXPECT_EQ(list.innerWidth, 280);
  EXPECT_EQ(list.innerHeight, 180);
  EXPECT_FALSE(list.image);
  // UpdateWindow sends the pending WM_PAINT directly. That paint builds an image as large as the
  // whole window, margins included.
  UpdateWindow(window());
  ASSERT_TRUE(list.image);
  BITMAP image{};
  GetObjectA(list.image.get(), sizeof image, &image);
  EXPECT_EQ(image.bmWidth, 300);
  EXPECT_EQ(image.bmHeight, 200);
}

TEST_F(ListWindowTest, ReconfigureReturnsTheWindowToItsStoredPlace) {
  createWindow();
  MoveWindow(window(), 300, 310, 250, 150, TRUE);
  // This proves that the move replaced the place in memory. Otherwise the return to 100, 100 below
  // could pass without anything having been read back.
  ASSERT_EQ(listWindowPlace().x, 300);
  // No settings file: configure reads the defaults back.
  EXPECT_EQ(send(kHostMsgReconfigure), 0);
  const RECT r = screenRect(window());
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  // The place in memory must agree with the screen again after the reconfigure, or a later
  // placement would send the window back to 300, 310.
  EXPECT_EQ(listWindowPlace().x, 100);
  EXPECT_EQ(listWindowState().innerWidth, 180);
}

// The window keeps its 200 by 100, so no change of size can bring the inner size up to date; the
// placement has to work it out from the margins itself, here 188 by 86.
TEST_F(ListWindowTest, PlacementFollowsNewMarginsAtTheSameSize) {
  createWindow();
  currentSettings().margin = Margins{5, 6, 7, 8};
  applyPlacement(window());
  EXPECT_EQ(listWindowState().innerWidth, 200 - 5 - 7);
  EXPECT_EQ(listWindowState().innerHeight, 100 - 6 - 8);
}

TEST_F(ListWindowTest, AlphaComesFromTheLowByteOrIsOpaque) {
  struct AlphaCase {
    bool enabled;
    int value;
    BYTE expected;
  };
  // 356 is 256 + 100, so its low byte is 100. With alpha disabled the value does not matter and
  // the window gets 255.
  const AlphaCase cases[] = {
      {true, 100, 100}, {true, 356, 100}, {false, 100, 255}, {false, 7, 255}};
  createWindow();
  Settings& settings = currentSettings();
  // All rows use one window, so each placement must also replace what the row before it left: the
  // third row has to bring 100 back to 255.
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled << ", value " << c.value);
    [&] {  // an ASSERT ends this row only
      settings.alphaEnabled = c.enabled;
      settings.alphaValue = c.value;
      applyPlacement(window());
      COLORREF key = 1;
      // Zero is not an expected result in any row, so a call that left alpha untouched would be
      // noticed.
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(window(), &key, &alpha, &flags));
      EXPECT_EQ(alpha, c.expected) << "enabled " << c.enabled << ", value " << c.value;
      EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    }();
  }
}

TEST_F(ListWindowTest, SeeThroughColourKeepsTheTranslucency) {
  Settings& settings = currentSettings();
  settings.alphaEnabled = true;
  settings.alphaValue = 180;
  settings.sctEnabled = true;
  settings.sctColor = RGB(255, 0, 255);
  // SetUp made the drawing resources before these settings were changed, so they are made again
  // before the window first paints.
  makeResources();
  createWindow();
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window(), &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(255, 0, 255));
  EXPECT_EQ(alpha, 180);
  // Both flags must be set together. With LWA_COLORKEY alone Windows would ignore the alpha of
  // 180.
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
}

TEST_F(ListWindowTest, WithoutLayeringTheWindowIsOpaqueAndShown) {
  // createWindow cannot be used here, since it calls createListWindow without an argument; the
  // null is what leaves layering out.
  ASSERT_TRUE(createListWindow(nullptr));
  pumpMessages();
  EXPECT_FALSE(GetWindowLongA(window(), GWL_EXSTYLE) & WS_EX_LAYERED);
  const Image image = captureClient(window());
  ASSERT_EQ(image.width, 200);
  // The point is the middle of the 200 by 100 window. The list has no tasks, so nothing but the
  // background is drawn there.
  EXPECT_EQ(image.colorAt(100, 50), currentSettings().listBackgroundColor);
}

TEST_F(ListWindowTest, OtherWindowsAreMovedTheTaskWindowHiddenAndAShownPopupKept) {
  createWindow();
  ASSERT_TRUE(createTaskWindow());
  ASSERT_TRUE(createPopupWindow());
  HWND taskWindow = taskWindowControls().window;
  HWND popupWindow = popupWindowState().window;
  // Both windows are shown first, so that the task window has something to lose and the popup
  // something to keep. SW_SHOWNA shows them without activating them.
  ShowWindow(taskWindow, SW_SHOWNA);
  ShowWindow(popupWindow, SW_SHOWNA);
  const RECT taskBefore = screenRect(taskWindow);
  // Starting from the current places leaves the list window's own place and size as they are.
  WindowPlaces places = windowPlaces();
  places.taskWindowX = 220;
  places.taskWindowY = 230;
  places.popupWindowX = 340;
  places.popupWindowY = 350;
  setWindowPlaces(places);
  applyPlacement(window());
  const RECT task = screenRect(taskWindow);
  const RECT popup = screenRect(popupWindow);
  EXPECT_EQ(task.left, 220);
  EXPECT_EQ(task.top, 230);
  EXPECT_EQ(task.right - task.left, taskBefore.right - taskBefore.left) << "the size stays";
  EXPECT_EQ(popup.left, 340);
  EXPECT_EQ(popup.top, 350);
  EXPECT_FALSE(IsWindowVisible(taskWindow));
  EXPECT_TRUE(IsWindowVisible(popupWindow)) << "a popup on screen is still unread";
  // The fixture's TearDown destroys the list window but not these two, so the test does it.
  destroyTaskWindow();
  destroyPopupWindow();
}

TEST_F(ListWindowTest, AlwaysOnTopRaisesTheListAndTaskWindowsOnly) {
  createWindow();
  ASSERT_TRUE(createTaskWindow());
  ASSERT_TRUE(createPopupWindow());
  HWND taskWindow = taskWindowControls().window;
  HWND popupWindow = popupWindowState().window;
  auto topmost = [](HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  // The popup window is made topmost; placement leaves it as it stands,
  // topmost or not.
  for (bool popupOnTop : {true, false}) {
    SCOPED_TRACE(popupOnTop ? "popup on top" : "popup not on top");
    [&] {  // an ASSERT ends this row only
      // The flags make Windows ignore the zero position and size, so only the z-order changes.
      SetWindowPos(popupWindow, popupOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      // If the popup did not take the wanted state, the checks below would compare against a false
      // starting point, so the row ends here.
      ASSERT_EQ(topmost(popupWindow), popupOnTop);
      // On, then off again: the second placement must take the topmost state away.
      for (bool onTop : {true, false}) {
        currentSettings().alwaysOnTop = onTop;
        applyPlacement(window());
        EXPECT_EQ(topmost(window()), onTop) << "list window, alwaysOnTop " << onTop;
        EXPECT_EQ(topmost(taskWindow), onTop) << "task window, alwaysOnTop " << onTop;
        EXPECT_EQ(topmost(popupWindow), popupOnTop)
            << "the popup window keeps its z-order, alwaysOnTop " << onTop;
      }
    }();
  }
  destroyTaskWindow();
  destroyPopupWindow();
}

TEST_F(ListWindowTest, InTheSlitOnlyTheSizeIsTakenAndTheSlitIsTold) {
  // The slit must be known before creation, because the window is created differently for it: it
  // is not layered, and its first placement is already reported.
  environment().slitWindow = slit_.handle();
  createWindow();
  EXPECT_FALSE(GetWindowLongA(window(), GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(receivedInOrder(slit_, kSlitTold, window())) << "placement at creation";

  // The slit placed the window; placement applies the stored size alone.
  MoveWindow(window(), 30, 40, 200, 100, TRUE);
  WindowPlaces places = windowPlaces();
  places.listX = 500;
  places.listWidth = 220;
  setWindowPlaces(places);
  // The stored x of 500 must be ignored and the width of 220 taken, so the window stays at 30, 40
  // and only grows.
  applyPlacement(window());
  RECT r = screenRect(window());
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 220);
  EXPECT_TRUE(receivedInOrder(slit_, kSlitTold, window())) << "a later placement";

  // A move leaves x and y, a resize changes the size, and the end of either
  // tells the slit.
  places.listX = 100;
  places.listY = 100;
  setWindowPlaces(places);
  MoveWindow(window(), 60, 70, 240, 130, TRUE);
  // The stored place was set back to 100, 100 just before the move, so a wrongly stored 60, 70
  // would show here.
  EXPECT_EQ(listWindowPlace().x, 100);
  EXPECT_EQ(listWindowPlace().y, 100);
  EXPECT_EQ(listWindowSize().cx, 240);
  EXPECT_EQ(listWindowSize().cy, 130);
  EXPECT_TRUE(receivedInOrder(slit_, kNoMessages)) << "a move or resize alone";
  // Windows sends this message when the user lets go after dragging. MoveWindow does not cause it,
  // so the test sends it.
  send(WM_EXITSIZEMOVE);
  EXPECT_TRUE(receivedInOrder(slit_, kSlitTold, window())) << "the end of a move";
}

TEST_F(ListWindowTest, OutsideTheSlitTheEndOfAMoveSendsNothing) {
  environment().hostWindow = host_.handle();
  createWindow();
  // The registration is checked first, so that what follows concerns only the end of the move.
  EXPECT_TRUE(receivedInOrder(host_, kRegistration, window()));
  send(WM_EXITSIZEMOVE);
  EXPECT_TRUE(receivedInOrder(host_, kNoMessages));
  // slit_ exists but was not put in the environment, so nothing may reach it.
  EXPECT_TRUE(receivedInOrder(slit_, kNoMessages));
}
