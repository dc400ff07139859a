/*
 * Checks the helpers on which other tests rely: the count of GDI objects, the capture of painted
 * pixels and the recorder that compares received messages with a table. Each is given a case with
 * a known outcome, including failures, so that a helper that accepts everything would be noticed.
 * The message tables end with a zero entry, and positions in failure texts count from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "host_api.h"
#include "support/gdi_count.h"
#include "support/recorder_window.h"
#include "support/screenshot.h"

// The test tools themselves: a brush made and freed shows in the count, and a
// painted window reads back with its colour.
TEST(TestSupport, GdiCountFollowsObjects) {
  // The process may already hold GDI objects, so only the change against this count has a meaning.
  const int before = liveGdiObjects();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(liveGdiObjects(), before + 1);
  DeleteObject(brush);
  EXPECT_EQ(liveGdiObjects(), before);
}

TEST(TestSupport, CapturesPaintedWindow) {
  HWND w = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(w);
  // Messages still waiting from the creation of the window are handled first, since a late paint
  // by the control could cover the colour filled in below.
  pumpMessages();
  HDC dc = GetDC(w);
  HBRUSH brush = CreateSolidBrush(RGB(200, 10, 30));
  RECT r{0, 0, 50, 40};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(w, dc);
  Image image = captureClient(w);
  // The size is checked with a fatal assertion because the pixel read next must lie inside the
  // image.
  ASSERT_EQ(image.width, 50);
  EXPECT_EQ(image.colorAt(25, 20), RGB(200, 10, 30));
  saveArtifact(image, "support_check");
  DestroyWindow(w);
}

TEST(TestSupport, ABitmapThatCannotBeMadeGivesAnEmptyImage) {
  const int before = liveGdiObjects();
  bool painted = false;
  // 4 GB of pixels: no 32-bit process gets such a bitmap.
  const Image image = paintedImage(32768, 32768, [&](HDC) { painted = true; });
  EXPECT_EQ(image.width, 0);
  EXPECT_TRUE(image.pixels.empty());
  // Without a bitmap there is nothing to draw on, so the callback must not run at all.
  EXPECT_FALSE(painted);
  EXPECT_EQ(liveGdiObjects(), before);
}

// The comparison of a recorder with a table names the first message that
// differed, and forgets what it compared.
TEST(TestSupport, SequencesNameTheFirstMessageThatDiffered) {
  static const ExpectedMessage kReconfigureThenA[] = {
      {kHostMsgReconfigure}, {kHostMsgBroadcast, kText, 0, 0, "@A"}, {0}};
  static const ExpectedMessage kOptionalThenA[] = {
      {kSlitMsgUpdate, kOptional}, {kHostMsgBroadcast, kText, 0, 0, "@A"}, {0}};
  static const ExpectedMessage kAFromWindow[] = {
      {kHostMsgBroadcast, kText | kWParamIsWindow, 0, 0, "@A"}, {0}};
  // The table row kAFromWindow wants the window handle as wParam. The loop sends 7, so that case
  // fails on the parameter although the text matches.
  const struct {
    const char* name;
    std::vector<const char*> sent;  // broadcasts; null: a reconfigure
    const ExpectedMessage* expected;
    const char* failure;  // null: a match
  } cases[] = {
      {"match", {nullptr, "@A"}, kReconfigureThenA, nullptr},
      {"other text", {nullptr, "@B"}, kReconfigureThenA, "message 1: expected 10901 \"@A\""},
      {"one missing", {nullptr}, kReconfigureThenA, "message 1: expected 10901 \"@A\", but no"},
      {"one more", {nullptr, "@A", "@C"}, kReconfigureThenA, "message 2: expected no more"},
      {"optional left out", {"@A"}, kOptionalThenA, nullptr},
      {"nothing expected", {"@A"}, kNoMessages, "message 0: expected no more"},
      {"not the window", {"@A"}, kAFromWindow, "message 0: expected 10901 wParam"},
  };
  RecorderWindow recorder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SendMessage returns only after the recorder's window has handled the message, so the order
    // is fixed and no messages need pumping.
    for (const char* command : c.sent) {
      if (command)
        SendMessageA(recorder.handle(), kHostMsgBroadcast, 7, reinterpret_cast<LPARAM>(command));
      else
        SendMessageA(recorder.handle(), kHostMsgReconfigure, 0, 0);
    }
    const testing::AssertionResult result =
        receivedInOrder(recorder, c.expected, recorder.handle());
    // One recorder serves all the cases, so it must be empty after a mismatch as well, or the next
    // case would start with old messages.
    EXPECT_TRUE(recorder.messages().empty());
    if (!c.failure) {
      EXPECT_TRUE(result) << result.message();
      continue;
    }
    EXPECT_FALSE(result);
    // Position 0 means that the failure text begins with the expected words. What follows them is
    // left open.
    EXPECT_EQ(std::string(result.message()).find(c.failure), 0u) << result.message();
  }
}
