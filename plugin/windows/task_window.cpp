#include "windows/task_window.h"

#include <commdlg.h>

#include <cstdlib>
#include <string>

#include "host_api.h"
#include "model/recurrence.h"
#include "model/single_line.h"
#include "platform.h"
#include "plugin_state.h"
#include "storage/task_file.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "windows/entry_guard.h"
#include "windows/list_window.h"
#include "windows/reachable_position.h"

namespace {

constexpr const char* kClassName = "TickwardenTaskWindowClass";
constexpr const char* kTitle = "Tickwarden :: Task Definition";
constexpr int kWidth = 240;
constexpr int kHeight = 230;
// Buffer sizes of the fields as they are read back: a number keeps its first
// nine characters, a text its first 1023.
constexpr int kNumberBufferSize = 10;
constexpr int kTextBufferSize = 1024;
constexpr int kTypeNameBufferSize = 20;

HWND createChild(const char* className, const char* text, DWORD style, int x, int y, int width,
                 int height) {
  PluginState& s = pluginState();
  return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                         s.taskWindow, nullptr, s.moduleInstance, nullptr);
}

HWND createEdit(DWORD style, int x, int y, int width) {
  PluginState& s = pluginState();
  HWND edit = createChild("EDIT", "nic", style | ES_AUTOHSCROLL, x, y, width, s.titleHeight);
  givePluginFont(edit, kRedrawAfterSetFont);
  return edit;
}

void createControls() {
  PluginState& s = pluginState();
  const int th = s.titleHeight;
  s.typeList =
      createChild("LISTBOX", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 5, th + 20, 100, 160);
  s.hourEdit = createEdit(ES_NUMBER, 120, th + 20, 30);
  s.minuteEdit = createEdit(ES_NUMBER, 160, th + 20, 30);
  s.dayEdit = createEdit(ES_NUMBER, 120, 3 * th + 20, 30);
  s.monthEdit = createEdit(ES_NUMBER, 160, 3 * th + 20, 30);
  s.yearEdit = createEdit(ES_NUMBER, 200, 3 * th + 20, 30);
  s.programEdit = createEdit(0, 120, 6 * th + 20, 90);
  s.paramsEdit = createEdit(0, 120, 8 * th + 20, 110);
  s.textEdit = createEdit(0, 120, 11 * th + 20, 110);

  for (const char* name : taskTypeNames)
    SendMessageA(s.typeList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendMessageA(s.typeList, LB_SETCURSEL, 0, 0);

  s.browseButton = createChild("BUTTON", "...", BS_OWNERDRAW, 210, 6 * th + 20, 20, th);
  s.updateButton = createChild("BUTTON", "Update", BS_OWNERDRAW, 5, 210, 50, th);
  s.discardButton = createChild("BUTTON", "Discard", BS_OWNERDRAW, 60, 210, 50, th);
  // The repeat rule sits in the free band between the date fields and the
  // program's label, beside its own label, so that no other control moves.
  s.repeatButton = createChild("BUTTON", repeatRuleName(RepeatRule::None), BS_OWNERDRAW, 165,
                               4 * th + 20, 65, th);
}

// The whole text of a control, however long.
std::string controlText(HWND control) {
  const int length = GetWindowTextLengthA(control);
  if (length <= 0)
    return "";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, &text[0], length + 1)));
  return text;
}

// The field shows the task's word as it stands, a word this version does not
// know too, so that Update keeps it unless the user steps to a rule.
void writeRepeat(const Task& task) {
  const char* word = task.repeat()[0] ? task.repeat() : repeatRuleName(RepeatRule::None);
  SetWindowTextA(pluginState().repeatButton, word);
}

// none, daily, weekdays, weekly, monthly, yearly and round again; an unknown
// word counts as none.
void stepRepeatRule() {
  HWND button = pluginState().repeatButton;
  const RepeatRule rule = parseRepeatRule(controlText(button)).value_or(RepeatRule::None);
  int next = 0;
  for (int i = 0; i < kRepeatRuleCount; ++i)
    if (kRepeatRules[i] == rule)
      next = (i + 1) % kRepeatRuleCount;
  SetWindowTextA(button, repeatRuleName(kRepeatRules[next]));
}

int readNumber(HWND edit) {
  char buffer[kNumberBufferSize] = {};
  GetWindowTextA(edit, buffer, kNumberBufferSize);
  return std::atoi(buffer);
}

std::string readText(HWND edit) {
  char buffer[kTextBufferSize] = {};
  GetWindowTextA(edit, buffer, kTextBufferSize);
  return buffer;
}

void writeNumber(HWND edit, int value) {
  SetWindowTextA(edit, std::to_string(value).c_str());
}

void drawLabels(HDC dc) {
  const int th = pluginState().titleHeight;
  struct Label {
    const char* text;
    int x;
    int y;
  };
  const Label labels[] = {
      {"Task Type", 5, 20},          {"Hour", 120, 20},
      {"Minute", 160, 20},           {"Day", 120, 2 * th + 20},
      {"Month", 160, 2 * th + 20},   {"Year", 200, 2 * th + 20},
      {"Program", 120, 5 * th + 20}, {"Params", 120, 7 * th + 20},
      {"Text", 120, 10 * th + 20},   {"Repeat", 120, 4 * th + 20},
  };
  for (const Label& label : labels)
    TextOutA(dc, label.x, label.y, label.text, static_cast<int>(std::string(label.text).size()));
}

// Draws the background, the title band and the labels into the new image.
void drawBackground(HDC dc, HDC) {
  PluginState& s = pluginState();
  RECT whole = {0, 0, kWidth, kHeight};
  MakeStyleGradient(dc, &whole, s.normalStyle.item(), true);
  RECT band = {2, 2, kWidth - 2, s.titleHeight};
  MakeStyleGradient(dc, &band, s.selectedStyle.item(), false);

  ScopedSelect font(dc, s.pluginFont.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s.selectedStyle.textColor());
  DrawTextA(dc, kTitle, -1, &band, DT_CENTER);
  SetTextColor(dc, s.normalStyle.textColor());
  drawLabels(dc);
}

// Draws one entry of the type list in the normal or, when selected, the selected style.
void drawTypeEntry(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1))
    return;
  PluginState& s = pluginState();
  StyleCopy& style = (item.itemState & ODS_SELECTED) ? s.selectedStyle : s.normalStyle;
  RECT rect = item.rcItem;
  MakeStyleGradient(item.hDC, &rect, style.item(), true);

  ScopedSelect font(item.hDC, s.pluginFont.get());
  SetTextColor(item.hDC, style.textColor());
  SetBkMode(item.hDC, TRANSPARENT);
  const LRESULT length = SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
  if (length < 0 || length >= kTypeNameBufferSize)
    return;
  char text[kTypeNameBufferSize] = {};
  SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
  TextOutA(item.hDC, 5, item.rcItem.top, text, static_cast<int>(length));
}

// Lets the user pick the program with the open-file dialog.
void browseForProgram() {
  PluginState& s = pluginState();
  char path[kTextBufferSize] = {};
  OPENFILENAMEA request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = s.taskWindow;
  request.lpstrFilter = "All Files (*.*)\0*.*\0";
  request.lpstrFile = path;
  request.nMaxFile = kTextBufferSize;
  request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!platform().getOpenFileName(&request))
    return;
  path[sizeof path - 1] = '\0';
  // The field shows the name as the task will hold it.
  SetWindowTextA(s.programEdit, singleLine(path).c_str());
}

// Writes the fields into the selected task, then orders, redraws, hides and saves.
void updateSelectedTask() {
  PluginState& s = pluginState();
  if (hasSelectedTask())
    commitTaskWindow();
  s.tasks.orderTasks(s.selectedIndex);
  refreshList();
  hideTaskWindow();
  saveTasks();
}

// WM_CREATE: no image yet; the host keeps the window on the desktop.
LRESULT onCreate(HWND window) {
  pluginState().taskWindowImage.reset();
  MakeSticky(window);
  return 0;
}

// WM_MEASUREITEM: the type list's rows are one title height high.
LRESULT onMeasureItem(MEASUREITEMSTRUCT* measure) {
  if (measure->CtlType != ODT_LISTBOX)
    return 0;
  measure->itemWidth = 50;
  measure->itemHeight = static_cast<UINT>(pluginState().titleHeight);
  return TRUE;
}

// WM_DRAWITEM: the owner-drawn buttons and type entries.
LRESULT onDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_BUTTON)
    drawStyledButton(item);
  else if (item.CtlType == ODT_LISTBOX)
    drawTypeEntry(item);
  return 0;
}

// WM_WINDOWPOSCHANGED: remember where the window is, for settings.write.
LRESULT onWindowPosChanged(const WINDOWPOS& position) {
  Settings& settings = pluginState().settings;
  settings.taskWindowX = position.x;
  settings.taskWindowY = position.y;
  return 0;
}

// WM_COMMAND: the clicks of the four buttons.
LRESULT onCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED)
    return 0;
  PluginState& s = pluginState();
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control == s.browseButton)
    browseForProgram();
  else if (control == s.updateButton)
    updateSelectedTask();
  else if (control == s.discardButton)
    hideTaskWindow();
  else if (control == s.repeatButton)
    stepRepeatRule();
  return 0;
}

LRESULT CALLBACK handleTaskWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return onCreate(window);
    case WM_PAINT:
      paintFromImage(window, pluginState().taskWindowImage, kWidth, kHeight, drawBackground);
      return 0;
    case WM_MEASUREITEM:
      return onMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
      return onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_WINDOWPOSCHANGED:
      return onWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CHAR:
      if (wParam == VK_ESCAPE)
        hideTaskWindow();
      return 0;
    case WM_COMMAND:
      return onCommand(wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return styledControlColors(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
      dragByTitleBand(window, lParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// What the error box names when a message fails; only Update changes tasks.
GuardedStep taskWindowStep(UINT message, WPARAM wParam, LPARAM lParam) {
  const PluginState& s = pluginState();
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == s.updateButton)
        return {"save the edited task", true};
      if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == s.browseButton)
        return {"choose the program", false};
      return {"handle a button of the task definition window", false};
    case WM_CREATE:
      return {"create the task definition window", false};
    case WM_PAINT:
      return {"draw the task definition window", false};
    default:
      return {"handle a message of the task definition window", false};
  }
}

LRESULT CALLBACK taskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardWindowMessage(taskWindowStep(message, wParam, lParam), handleTaskWindowMessage,
                            window, message, wParam, lParam);
}

}  // namespace

bool createTaskWindow() {
  PluginState& s = pluginState();
  if (!registerPluginWindowClass(kClassName, taskWindowProc, 0,
                                 "Error registering task window class"))
    return false;
  // Until the first reconfigure places it, the window stands where it was made.
  const POINT place =
      reachablePosition(s.settings.taskWindowX, s.settings.taskWindowY, kWidth, kHeight);
  s.taskWindow = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, place.x, place.y,
                                 kWidth, kHeight, nullptr, nullptr, s.moduleInstance, nullptr);
  if (!s.taskWindow) {
    showErrorBox("Error creating task window");
    return false;
  }
  createControls();
  return true;
}

void destroyTaskWindow() {
  PluginState& s = pluginState();
  if (s.taskWindow)
    DestroyWindow(s.taskWindow);
  s.taskWindow = nullptr;
  s.typeList = s.hourEdit = s.minuteEdit = s.dayEdit = s.monthEdit = s.yearEdit = nullptr;
  s.programEdit = s.paramsEdit = s.textEdit = nullptr;
  s.browseButton = s.updateButton = s.discardButton = s.repeatButton = nullptr;
  s.taskWindowImage.reset();
  UnregisterClassA(kClassName, s.moduleInstance);
}

void showTaskWindow() {
  ShowWindow(pluginState().taskWindow, SW_SHOW);
}

void hideTaskWindow() {
  const PluginState& s = pluginState();
  if (s.taskWindow)
    ShowWindow(s.taskWindow, SW_HIDE);
}

void placeTaskWindow(HWND insertAfter) {
  const PluginState& s = pluginState();
  placeAndHide(s.taskWindow, insertAfter, s.settings.taskWindowX, s.settings.taskWindowY, 0);
}

void refreshTaskWindow() {
  PluginState& s = pluginState();
  dropImage(s.taskWindowImage, s.taskWindow);
  for (HWND edit : {s.hourEdit, s.minuteEdit, s.dayEdit, s.monthEdit, s.yearEdit, s.programEdit,
                    s.paramsEdit, s.textEdit})
    givePluginFont(edit, kNoRedrawAfterSetFont);
}

void fillTaskWindow() {
  if (!hasSelectedTask())
    return;
  PluginState& s = pluginState();
  const Task& task = s.tasks.at(s.selectedIndex);
  // A type outside the six has no entry: the list then shows no selection.
  const WPARAM entry =
      isKnownTaskType(task.type()) ? static_cast<WPARAM>(task.type()) : static_cast<WPARAM>(-1);
  SendMessageA(s.typeList, LB_SETCURSEL, entry, 0);
  writeNumber(s.hourEdit, task.hour());
  writeNumber(s.minuteEdit, task.minute());
  writeNumber(s.dayEdit, task.day());
  writeNumber(s.monthEdit, task.month());
  writeNumber(s.yearEdit, task.year());
  SetWindowTextA(s.programEdit, task.program());
  SetWindowTextA(s.paramsEdit, task.params());
  SetWindowTextA(s.textEdit, task.text());
  writeRepeat(task);
}

void commitTaskWindow() {
  if (!hasSelectedTask())
    return;
  PluginState& s = pluginState();
  Task& task = s.tasks.at(s.selectedIndex);
  // No selected entry keeps the task's type, also one outside the six.
  const LRESULT type = SendMessageA(s.typeList, LB_GETCURSEL, 0, 0);
  if (type != LB_ERR)
    task.setType(static_cast<int16_t>(type));
  task.setHour(readNumber(s.hourEdit));
  task.setMinute(readNumber(s.minuteEdit));
  task.setDay(readNumber(s.dayEdit));
  task.setMonth(readNumber(s.monthEdit));
  task.setYear(readNumber(s.yearEdit));
  task.setProgram(readText(s.programEdit).c_str());
  task.setParams(readText(s.paramsEdit).c_str());
  task.setText(readText(s.textEdit).c_str());
  const std::string repeat = controlText(s.repeatButton);
  task.setRepeat(repeat == repeatRuleName(RepeatRule::None) ? "" : repeat.c_str());
}
