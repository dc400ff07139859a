// The entry guard: a step that throws is reported in one box, the task list
// and the task file are put back, and the plug-in goes on working.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "windows/entry_guard.h"
#include "list_window_fixture.h"
#include "plugin_state.h"
#include "settings/settings_store.h"
#include "storage/task_file.h"
#include "windows/list_window.h"

namespace {

const std::vector<MessageBoxCall>& boxes() {
  return fakeWorld().messageBoxes;
}

std::string fileText(const std::string& path) {
  endOfMessageSettings();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> taskTexts() {
  std::vector<std::string> texts;
  const TaskList& tasks = pluginState().tasks;
  for (int i = 0; i < tasks.count(); ++i)
    texts.push_back(tasks.at(i).text());
  return texts;
}

using Texts = std::vector<std::string>;

class EntryGuardTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    // Boxes of the throwing caption fail to show; the others are shown.
    fakeWorld().answerMessageBox = [this](const MessageBoxCall& box) {
      if (box.caption == throwingCaption_)
        throw std::runtime_error(box.caption + " box failed");
      return IDOK;
    };
    PluginState& s = pluginState();
    s.hostWindow = host_.handle();
    addTask(true, RunProgram, 9, "early");
    addTask(false, PopupWindow, 8, "asleep");
    s.selectedIndex = 1;
    s.scrollOffset = 1;
    saveTasks();
    savedFile_ = fileText(s.taskFilePath);
  }

  // Expects the list, the selection, the scroll offset and the file as SetUp made them.
  void expectAsBefore() {
    const PluginState& s = pluginState();
    EXPECT_EQ(taskTexts(), (Texts{"early", "asleep"}));
    EXPECT_EQ(s.selectedIndex, 1);
    EXPECT_EQ(s.scrollOffset, 1);
    EXPECT_EQ(fileText(s.taskFilePath), savedFile_);
  }

  void expectOneBox(const std::string& text) {
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, text);
    EXPECT_EQ(boxes()[0].caption, "Error");
    EXPECT_EQ(boxes()[0].flags, static_cast<UINT>(MB_TOPMOST | MB_ICONERROR));
    EXPECT_EQ(boxes()[0].owner, pluginState().hostWindow);
  }

  LRESULT broadcast(const char* command) {
    return send(kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command));
  }

  std::string savedFile_;
  std::string throwingCaption_ = "none";
};

// A step that changes the list and saves it before it throws.
void changeSaveAndThrow() {
  PluginState& s = pluginState();
  s.tasks.append(Task(true, RunProgram, 7, 0, 1, 6, 2030, "half-done", "", ""));
  s.tasks.orderTasks(s.selectedIndex);
  s.tasks.at(0).setText("renamed");
  s.selectedIndex = 2;
  s.scrollOffset = 0;
  saveTasks();
  throw std::runtime_error("fault after the save");
}

TEST_F(EntryGuardTest, AFailedStepPutsBackTheListAndSavesItAgainWhenItHadSaved) {
  // The task definition window, showing the task that the step selects.
  PluginState& s = pluginState();
  s.taskWindow = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40,
                                 30, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(runGuarded(GuardedStep{"try a step", true}, changeSaveAndThrow));
  expectOneBox("Tickwarden could not try a step: fault after the save");
  expectAsBefore();
  EXPECT_FALSE(IsWindowVisible(s.taskWindow)) << "its fields belong to another task now";
  DestroyWindow(s.taskWindow);
  s.taskWindow = nullptr;

  // A step that fails before it saves leaves the file alone: a marker in
  // its place stays.
  const std::string marker = "[not rewritten]\r\n";
  std::ofstream(pluginState().taskFilePath, std::ios::binary | std::ios::trunc) << marker;
  EXPECT_FALSE(runGuarded(GuardedStep{"try another step", true}, [] {
    pluginState().tasks.clear();
    throw std::bad_alloc();
  }));
  EXPECT_EQ(taskTexts(), (Texts{"early", "asleep"}));
  EXPECT_EQ(fileText(pluginState().taskFilePath), marker);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "Tickwarden could not try another step: std::bad_alloc");
}

TEST_F(EntryGuardTest, AStepThatTakesNoCopyChangesNothingBack) {
  EXPECT_FALSE(runGuarded(GuardedStep{"draw", false}, [] {
    pluginState().scrollOffset = 0;
    throw 42;  // not a standard exception
  }));
  expectOneBox("Tickwarden could not draw: an unknown error");
  EXPECT_EQ(pluginState().scrollOffset, 0);
}

// A modal loop inside a step runs other steps: one that saved is kept when the
// step around it fails later, since the file already holds its work.
TEST_F(EntryGuardTest, AStepThatSavedInsideAFailingStepIsKept) {
  EXPECT_FALSE(runGuarded(GuardedStep{"finish a command", true}, [] {
    PluginState& s = pluginState();
    EXPECT_TRUE(runGuarded(GuardedStep{"carry out a due task", true}, [&] {
      s.tasks.at(1).setActive(true);
      s.tasks.orderTasks(s.selectedIndex);
      saveTasks();
    }));
    s.tasks.clear();
    throw std::runtime_error("late fault");
  }));
  expectOneBox("Tickwarden could not finish a command: late fault");
  const PluginState& s = pluginState();
  EXPECT_EQ(taskTexts(), (Texts{"asleep", "early"}));
  EXPECT_EQ(s.selectedIndex, 0) << "the selection followed its task in the inner step";
  EXPECT_NE(fileText(s.taskFilePath).find("Tickwarden.task[0].text: asleep"), std::string::npos);
}

// While the error box is open its loop runs other steps; their failures are
// handled but show no second box.
int runAFailingStepOnce(const MessageBoxCall&) {
  static bool inside = false;
  // Once only, so that a guard that showed every box fails here instead of
  // recursing without end.
  if (!inside) {
    inside = true;
    EXPECT_FALSE(
        runGuarded(GuardedStep{"paint", false}, [] { throw std::runtime_error("again"); }));
    inside = false;
  }
  return IDOK;
}

TEST_F(EntryGuardTest, OneBoxAtATime) {
  fakeWorld().answerMessageBox = runAFailingStepOnce;
  EXPECT_FALSE(runGuarded(GuardedStep{"paint", false}, [] { throw std::runtime_error("first"); }));
  expectOneBox("Tickwarden could not paint: first");
}

TEST_F(EntryGuardTest, ACommandThatThrowsIsReportedAndTheNextOneWorks) {
  createWindow();
  // The question of "delall" fails to show.
  throwingCaption_ = "Question";
  EXPECT_EQ(broadcast("@Tickwarden.task.delall"), 0);
  expectOneBox("Tickwarden could not finish a command: Question box failed");
  expectAsBefore();
  EXPECT_TRUE(IsWindow(window()));

  throwingCaption_ = "none";
  broadcast("@Tickwarden.task.new");
  const PluginState& s = pluginState();
  EXPECT_EQ(s.tasks.count(), 3);
  EXPECT_EQ(s.selectedIndex, 2);
  EXPECT_NE(fileText(s.taskFilePath).find("Tickwarden.taskCount: 3"), std::string::npos);
  EXPECT_EQ(boxes().size(), 1u);
}

// "task." commands order and save before the area's "about" runs: a failing
// About box comes after the save.
TEST_F(EntryGuardTest, ACommandThatFailsAfterItsSaveLeavesListAndFileAsBefore) {
  createWindow();
  PluginState& s = pluginState();
  // A list out of display order, as saved: the command orders it first.
  s.tasks.clear();
  addTask(false, PopupWindow, 8, "asleep");
  addTask(true, RunProgram, 9, "early");
  s.selectedIndex = 1;
  s.scrollOffset = 1;
  saveTasks();
  const std::string saved = fileText(s.taskFilePath);
  throwingCaption_ = "About";

  EXPECT_EQ(broadcast("@Tickwarden.task.about"), 0);
  expectOneBox("Tickwarden could not finish a command: About box failed");
  EXPECT_EQ(taskTexts(), (Texts{"asleep", "early"}));
  EXPECT_EQ(s.selectedIndex, 1);
  EXPECT_EQ(s.scrollOffset, 1);
  EXPECT_EQ(fileText(s.taskFilePath), saved);
}

TEST_F(EntryGuardTest, AReconfigureThatThrowsIsReportedAndTheNextOneWorks) {
  createWindow();
  PluginState& s = pluginState();
  WriteString(s.taskFilePath.c_str(), "Tickwarden.task[0].text:", "from the file");
  WriteString(s.settingsFilePath.c_str(), "Tickwarden.icons.run:", "missing.ico");
  endOfMessageSettings();
  throwingCaption_ = "Cannot load icon";
  EXPECT_EQ(send(kHostMsgReconfigure), 0);
  expectOneBox("Tickwarden could not apply the new settings: Cannot load icon box failed");
  EXPECT_EQ(taskTexts(), (Texts{"early", "asleep"}));

  DeleteSetting(s.settingsFilePath.c_str(), "Tickwarden.icons.run:");
  endOfMessageSettings();
  send(kHostMsgReconfigure);
  EXPECT_EQ(taskTexts(), (Texts{"from the file", "asleep"}));
  EXPECT_EQ(boxes().size(), 1u);
}

// A window procedure whose body throws for every message but the ones a
// window needs to exist.
LRESULT CALLBACK throwingBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_PAINT:
    case WM_SYSCOMMAND:
    case WM_CTLCOLOREDIT:
      throw std::runtime_error("body failed");
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool failCreation = false;

LRESULT CALLBACK guardedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE && !failCreation)
    return 0;
  return guardWindowMessage(GuardedStep{"handle a message", false}, throwingBody, window, message,
                            wParam, lParam);
}

TEST_F(EntryGuardTest, AWindowProcedureAnswersSafelyAfterAFailure) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = guardedProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "EntryGuardTestWindow";
  ASSERT_TRUE(RegisterClassA(&windowClass));
  auto make = [] {
    return CreateWindowExA(WS_EX_TOOLWINDOW, "EntryGuardTestWindow", "", WS_POPUP | WS_VISIBLE, 10,
                           10, 50, 40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  };

  // WM_CREATE: the window is not made.
  failCreation = true;
  EXPECT_EQ(make(), nullptr);
  failCreation = false;
  HWND window = make();
  ASSERT_TRUE(window);

  // A failed paint validates, so the platform does not ask again at once.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));

  // A failed close command does not close, and answers 0.
  EXPECT_EQ(SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  EXPECT_TRUE(IsWindow(window));

  // A colour message gets the system's brush.
  HDC dc = GetDC(window);
  EXPECT_NE(SendMessageA(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), 0), 0);
  ReleaseDC(window, dc);

  EXPECT_EQ(boxes().size(), 4u);
  for (const MessageBoxCall& box : boxes())
    EXPECT_EQ(box.text, "Tickwarden could not handle a message: body failed");
  DestroyWindow(window);
  UnregisterClassA("EntryGuardTestWindow", GetModuleHandleA(nullptr));
}

}  // namespace
