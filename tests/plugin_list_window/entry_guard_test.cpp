// The entry guard: a step that throws is reported in one box, the task list
// and the task file are put back, and the plug-in goes on working.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "host_api.h"
#include "list_window_fixture.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/allocation_count.h"
#include "support/error_box.h"
#include "support/file_bytes.h"
#include "windows/list_window.h"
#include "windows/task_window.h"

REPLACE_GLOBAL_NEW_WITH_COUNTING_NEW();

namespace {

const std::vector<MessageBoxCall>& boxes() {
  return fakeWorld().messageBoxes;
}

std::string fileText(const std::string& path) {
  endOfMessageSettings();
  return fileBytesOrMissing(path);
}

std::vector<std::string> taskTexts() {
  std::vector<std::string> texts;
  const TaskList& tasks = taskBook().tasks();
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
    environment().hostWindow = host_.handle();
    addTask(true, RunProgram, 9, "early");
    addTask(false, PopupWindow, 8, "asleep");
    TaskBook& book = taskBook();
    book.select(1);
    book.scrollTo(1);
    book.saveAsItStands();
    savedFile_ = fileText(environment().taskFilePath);
  }

  // Expects the list, the selection, the scroll offset and the file as SetUp made them.
  void expectAsBefore() {
    EXPECT_EQ(taskTexts(), (Texts{"early", "asleep"}));
    EXPECT_EQ(taskBook().selectedIndex(), 1);
    EXPECT_EQ(taskBook().scrollOffset(), 1);
    EXPECT_EQ(fileText(environment().taskFilePath), savedFile_);
  }

  void expectOneBox(const std::string& text) {
    EXPECT_TRUE(isOnlyErrorBox(boxes(), "Error", environment().hostWindow, text));
  }

  LRESULT broadcast(const char* command) {
    return send(kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command));
  }

  std::string savedFile_;
  std::string throwingCaption_ = "none";
};

// A step that changes the list and saves it before it throws.
void changeSaveAndThrow() {
  TaskBook& book = taskBook();
  book.add(Task(true, RunProgram, CivilMinute{2030, 6, 1, 7, 0}, "half-done", "", ""));
  int32_t selected = book.selectedIndex();
  book.editTasks().orderTasks(selected);
  book.select(selected);
  book.editTask(0).setText("renamed");
  book.select(2);
  book.scrollTo(0);
  book.saveAsItStands();
  throw std::runtime_error("fault after the save");
}

TEST_F(EntryGuardTest, AFailedStepPutsBackTheListAndSavesItAgainWhenItHadSaved) {
  // The task definition window, showing the task that the step selects.
  ASSERT_TRUE(createTaskWindow());
  ShowWindow(taskWindowControls().window, SW_SHOWNA);
  EXPECT_FALSE(runGuarded(GuardedStep{"try a step"}, changeSaveAndThrow));
  expectOneBox("Tickwarden could not try a step: fault after the save");
  expectAsBefore();
  EXPECT_FALSE(IsWindowVisible(taskWindowControls().window))
      << "its fields belong to another task now";
  destroyTaskWindow();

  // A step that fails before it saves leaves the file alone: a marker in
  // its place stays.
  const std::string marker = "[not rewritten]\r\n";
  writeFileBytes(environment().taskFilePath, marker);
  EXPECT_FALSE(runGuarded(GuardedStep{"try another step"}, [] {
    taskBook().editTasks().clear();
    throw std::bad_alloc();
  }));
  EXPECT_EQ(taskTexts(), (Texts{"early", "asleep"}));
  EXPECT_EQ(fileText(environment().taskFilePath), marker);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "Tickwarden could not try another step: std::bad_alloc");
}

// What a failed step left alone is not put back: the file is not saved
// again, and the editor of the selected task stays open. What it changed
// is: a scroll comes back.
TEST_F(EntryGuardTest, AFailedStepPutsBackOnlyWhatItChanged) {
  ASSERT_TRUE(createTaskWindow());
  ShowWindow(taskWindowControls().window, SW_SHOWNA);
  const std::string marker = "[not rewritten]\r\n";
  writeFileBytes(environment().taskFilePath, marker);
  const unsigned long saves = taskBook().saves();

  EXPECT_FALSE(runGuarded(GuardedStep{"draw"}, [] {
    throw 42;  // not a standard exception
  }));
  expectOneBox("Tickwarden could not draw: an unknown error");
  EXPECT_EQ(taskTexts(), (Texts{"early", "asleep"}));
  EXPECT_EQ(taskBook().selectedIndex(), 1);
  EXPECT_EQ(taskBook().scrollOffset(), 1);
  EXPECT_EQ(taskBook().saves(), saves);
  EXPECT_EQ(fileText(environment().taskFilePath), marker);
  EXPECT_TRUE(IsWindowVisible(taskWindowControls().window));

  EXPECT_FALSE(runGuarded(GuardedStep{"draw"}, [] {
    taskBook().scrollTo(0);
    throw 42;
  }));
  EXPECT_EQ(taskBook().scrollOffset(), 1) << "the scroll is put back";
  EXPECT_EQ(taskBook().selectedIndex(), 1);
  EXPECT_EQ(taskBook().saves(), saves) << "a scroll is not saved";
  EXPECT_EQ(fileText(environment().taskFilePath), marker);
  EXPECT_TRUE(IsWindowVisible(taskWindowControls().window)) << "the selection stayed";
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "Tickwarden could not draw: an unknown error");
  destroyTaskWindow();
}

// Most steps (a paint, a minute with nothing due) edit nothing, and a
// scroll or a click edits the view alone: none may pay for a copy of the list.
TEST_F(EntryGuardTest, AStepCopiesTheListOnlyWhenItEditsIt) {
  for (int i = 0; i < 50; ++i)
    addTask(true, RunProgram, 10, "a text longer than any short-string buffer");
  auto read = [] {
    if (taskBook().tasks().count() == 0)
      throw std::logic_error("no tasks");
  };
  // The first step may make room for the steps that follow.
  EXPECT_TRUE(runGuarded(GuardedStep{"paint"}, read));

  resetAllocationCount();
  countAllocations(true);
  const bool readDone = runGuarded(GuardedStep{"paint"}, read);
  const bool viewDone = runGuarded(GuardedStep{"scroll"}, [] {
    taskBook().scrollTo(3);
    taskBook().select(4);
  });
  countAllocations(false);
  const int withoutListEdit = allocationCount();

  resetAllocationCount();
  countAllocations(true);
  const bool editDone =
      runGuarded(GuardedStep{"edit"}, [] { taskBook().editTask(0).setActive(false); });
  countAllocations(false);

  EXPECT_TRUE(readDone);
  EXPECT_TRUE(viewDone);
  EXPECT_TRUE(editDone);
  EXPECT_EQ(withoutListEdit, 0);
  EXPECT_GT(allocationCount(), 0) << "the count sees the copy that an edit takes";
  EXPECT_TRUE(boxes().empty());
}

// A modal loop inside a step runs other steps: one that saved is kept when the
// step around it fails later, since the file already holds its work.
TEST_F(EntryGuardTest, AStepThatSavedInsideAFailingStepIsKept) {
  EXPECT_FALSE(runGuarded(GuardedStep{"finish a command"}, [] {
    TaskBook& book = taskBook();
    EXPECT_TRUE(runGuarded(GuardedStep{"carry out a due task"}, [&] {
      book.editTask(1).setActive(true);
      book.commit();
    }));
    book.editTasks().clear();
    throw std::runtime_error("late fault");
  }));
  expectOneBox("Tickwarden could not finish a command: late fault");
  EXPECT_EQ(taskTexts(), (Texts{"asleep", "early"}));
  EXPECT_EQ(taskBook().selectedIndex(), 0) << "the selection followed its task in the inner step";
  EXPECT_NE(fileText(environment().taskFilePath).find("Tickwarden.task[0].text: asleep"),
            std::string::npos);
}

// While the error box is open its loop runs other steps; their failures are
// handled but show no second box.
int runAFailingStepOnce(const MessageBoxCall&) {
  static bool inside = false;
  // Once only, so that a guard that showed every box fails here instead of
  // recursing without end.
  if (!inside) {
    inside = true;
    EXPECT_FALSE(runGuarded(GuardedStep{"paint"}, [] { throw std::runtime_error("again"); }));
    inside = false;
  }
  return IDOK;
}

TEST_F(EntryGuardTest, OneBoxAtATime) {
  fakeWorld().answerMessageBox = runAFailingStepOnce;
  EXPECT_FALSE(runGuarded(GuardedStep{"paint"}, [] { throw std::runtime_error("first"); }));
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
  EXPECT_EQ(taskBook().tasks().count(), 3);
  EXPECT_EQ(taskBook().selectedIndex(), 2);
  EXPECT_NE(fileText(environment().taskFilePath).find("Tickwarden.taskCount: 3"),
            std::string::npos);
  EXPECT_EQ(boxes().size(), 1u);
}

// "task." commands order and save before the area's "about" runs: a failing
// About box comes after the save.
TEST_F(EntryGuardTest, ACommandThatFailsAfterItsSaveLeavesListAndFileAsBefore) {
  createWindow();
  TaskBook& book = taskBook();
  const std::string& taskFile = environment().taskFilePath;
  // A list out of display order, as saved: the command orders it first.
  book.editTasks().clear();
  addTask(false, PopupWindow, 8, "asleep");
  addTask(true, RunProgram, 9, "early");
  book.select(1);
  book.scrollTo(1);
  book.saveAsItStands();
  const std::string saved = fileText(taskFile);
  throwingCaption_ = "About";

  EXPECT_EQ(broadcast("@Tickwarden.task.about"), 0);
  expectOneBox("Tickwarden could not finish a command: About box failed");
  EXPECT_EQ(taskTexts(), (Texts{"asleep", "early"}));
  EXPECT_EQ(book.selectedIndex(), 1);
  EXPECT_EQ(book.scrollOffset(), 1);
  EXPECT_EQ(fileText(taskFile), saved);
}

TEST_F(EntryGuardTest, AReconfigureThatThrowsIsReportedAndTheNextOneWorks) {
  createWindow();
  const PluginEnvironment& env = environment();
  WriteString(env.taskFilePath.c_str(), "Tickwarden.task[0].text:", "from the file");
  WriteString(env.settingsFilePath.c_str(), "Tickwarden.icons.run:", "missing.ico");
  endOfMessageSettings();
  throwingCaption_ = "Cannot load icon";
  EXPECT_EQ(send(kHostMsgReconfigure), 0);
  expectOneBox("Tickwarden could not apply the new settings: Cannot load icon box failed");
  EXPECT_EQ(taskTexts(), (Texts{"early", "asleep"}));

  DeleteSetting(env.settingsFilePath.c_str(), "Tickwarden.icons.run:");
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
  return guardWindowMessage(GuardedStep{"handle a message"}, throwingBody, window, message, wParam,
                            lParam);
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
