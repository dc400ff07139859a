#include "windows/task_window.h"

#include <commdlg.h>

#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "guard/message_table.h"
#include "host_api.h"
#include "model/display_text.h"
#include "model/repeat_rule.h"
#include "model/single_line.h"
#include "module_state.h"
#include "platform.h"
#include "plugin_environment.h"
#include "ui/control_text.h"
#include "ui/drawing_resources.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "ui/window_state.h"
#include "windows/reachable_position.h"
#include "windows/window_places.h"

namespace {

constexpr const char* kClassName = "TickwardenTaskWindowClass";
constexpr const char* kTitle = "Tickwarden :: Task Definition";
constexpr int kWidth = 240;
constexpr int kHeight = 230;
// Buffer sizes of the fields as they are read back: a number keeps its first
// nine characters, a text its first 1023.
constexpr int kNumberBufferSize = 10;
// The open-file dialog writes at most this many characters, its end included.
constexpr int kPathBufferSize = 1024;
constexpr int kTypeNameBufferSize = 20;

// The window, from WM_NCCREATE to WM_NCDESTROY; all else it keeps on itself.
ModuleState<HWND> taskWindowHandle;

// What a window that is not there shows: no controls, no image.
const TaskWindowControls kNoTaskWindow{};

int readNumber(HWND edit) {
  char buffer[kNumberBufferSize] = {};
  GetWindowTextA(edit, buffer, kNumberBufferSize);
  return std::atoi(buffer);
}

void writeNumber(HWND edit, int value) {
  SetWindowTextA(edit, std::to_string(value).c_str());
}

// One field of a task and the control that shows it: how the task's value is
// shown there, how Update reads it back, and whether two tasks differ in it.
struct Field {
  HWND TaskWindowControls::*control;
  void (*show)(HWND control, const Task& task);
  void (*store)(HWND control, Task& task);
  bool (*same)(const Task& a, const Task& b);
};

void showType(HWND list, const Task& task) {
  // A type outside the six has no entry: the list then shows no selection.
  const WPARAM entry =
      isKnownTaskType(task.type()) ? static_cast<WPARAM>(task.type()) : static_cast<WPARAM>(-1);
  SendMessageA(list, LB_SETCURSEL, entry, 0);
}

void storeType(HWND list, Task& task) {
  // No selected entry keeps the task's type, also one outside the six.
  const LRESULT type = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (type != LB_ERR)
    task.setType(static_cast<int16_t>(type));
}

bool sameType(const Task& a, const Task& b) {
  return a.type() == b.type();
}

// The field shows the task's word as it stands, a word this version does not
// know too, so that Update keeps it unless the user steps to a rule.
void showRepeat(HWND button, const Task& task) {
  const char* word = task.repeat()[0] ? task.repeat() : repeatRuleName(RepeatRule::None);
  SetWindowTextA(button, word);
}

void storeRepeat(HWND button, Task& task) {
  const std::string repeat = controlText(button);
  task.setRepeat(repeat == repeatRuleName(RepeatRule::None) ? "" : repeat.c_str());
}

bool sameRepeat(const Task& a, const Task& b) {
  return std::strcmp(a.repeat(), b.repeat()) == 0;
}

template <int32_t (Task::*value)() const, void (Task::*setValue)(int32_t)>
constexpr Field numberField(HWND TaskWindowControls::*edit) {
  return {edit, [](HWND control, const Task& task) { writeNumber(control, (task.*value)()); },
          [](HWND control, Task& task) { (task.*setValue)(readNumber(control)); },
          [](const Task& a, const Task& b) { return (a.*value)() == (b.*value)(); }};
}

// A text field shows the task's value, cut with an ellipsis past the limit
// (a field handed a huge text stalls the host). Update keeps the task's own
// value while the field still shows it, so the display cut never shortens a
// value the user did not type; what the user typed is read back whole.
template <const char* (Task::*value)() const, void (Task::*setValue)(const char*),
          size_t limit = SIZE_MAX>
constexpr Field textField(HWND TaskWindowControls::*edit) {
  return {
      edit,
      [](HWND control, const Task& task) {
        SetWindowTextA(control, displayText((task.*value)(), limit).c_str());
      },
      [](HWND control, Task& task) {
        const std::string shown = controlText(control);
        if (shown != displayText((task.*value)(), limit))
          (task.*setValue)(shown.c_str());
      },
      [](const Task& a, const Task& b) { return std::strcmp((a.*value)(), (b.*value)()) == 0; }};
}

// In the order in which a fill writes them and Update reads them.
const Field kFields[] = {
    {&TaskWindowControls::typeList, showType, storeType, sameType},
    numberField<&Task::hour, &Task::setHour>(&TaskWindowControls::hourEdit),
    numberField<&Task::minute, &Task::setMinute>(&TaskWindowControls::minuteEdit),
    numberField<&Task::day, &Task::setDay>(&TaskWindowControls::dayEdit),
    numberField<&Task::month, &Task::setMonth>(&TaskWindowControls::monthEdit),
    numberField<&Task::year, &Task::setYear>(&TaskWindowControls::yearEdit),
    textField<&Task::program, &Task::setProgram>(&TaskWindowControls::programEdit),
    textField<&Task::params, &Task::setParams>(&TaskWindowControls::paramsEdit),
    textField<&Task::text, &Task::setText, kTaskTextFieldLimit>(&TaskWindowControls::textEdit),
    {&TaskWindowControls::repeatButton, showRepeat, storeRepeat, sameRepeat},
};
constexpr size_t kFieldCount = std::size(kFields);

// The task the fields were filled from, so that they follow its changes
// until Update writes them.
struct Filling {
  // The task as the fields last showed it; its id names it. None before the
  // first fill and after the task went.
  std::optional<Task> shown;
  // The fields the user changed since the fill: they keep what the user gave.
  std::bitset<kFieldCount> changedByUser;
  // While the window writes its own fields, their change notices are not the user's.
  bool writingFields = false;
};

// Everything the window holds, made at WM_NCCREATE and freed at WM_NCDESTROY.
struct TaskWindowState {
  TaskWindowControls controls;
  Filling filling;
};

TaskWindowState* stateOf(HWND window) {
  return windowStateOf<TaskWindowState>(window);
}

TaskWindowState* taskWindow() {
  return stateOf(*taskWindowHandle);
}

class WritingFields {
 public:
  explicit WritingFields(Filling& filling) : filling_(filling) { filling_.writingFields = true; }
  ~WritingFields() { filling_.writingFields = false; }
  WritingFields(const WritingFields&) = delete;
  WritingFields& operator=(const WritingFields&) = delete;

 private:
  Filling& filling_;
};

void noteChangeByUser(TaskWindowState& state, HWND TaskWindowControls::*control) {
  if (state.filling.writingFields)
    return;
  for (size_t i = 0; i < kFieldCount; ++i)
    if (kFields[i].control == control)
      state.filling.changedByUser.set(i);
}

// The task the fields were filled from, or null when it is gone (or there was none).
const Task* filledTask(const Filling& filling) {
  if (!filling.shown)
    return nullptr;
  const TaskBook& book = taskBook();
  const int32_t id = filling.shown->id();
  // Mostly it is the selected task: no search through the list.
  if (const Task* selected = book.selectedTask(); selected && selected->id() == id)
    return selected;
  const int index = book.tasks().indexOfId(id);
  return index < 0 ? nullptr : &book.tasks().at(index);
}

// A click steps through the rule round and round again. A rule that is not
// on the round (every 2 weeks, mon,wed,fri, an unknown word) steps to the
// round's first rule after none.
void stepRepeatRule(TaskWindowState& state) {
  HWND button = state.controls.repeatButton;
  const std::string shown = controlText(button);
  size_t next = 1;
  for (size_t i = 0; i < std::size(kRuleRound); ++i)
    if (shown == kRuleRound[i].word)
      next = (i + 1) % std::size(kRuleRound);
  SetWindowTextA(button, kRuleRound[next].word);
  noteChangeByUser(state, &TaskWindowControls::repeatButton);
}

// Lets the user pick the program with the open-file dialog.
void browseForProgram(TaskWindowState& state) {
  char path[kPathBufferSize] = {};
  OPENFILENAMEA request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = state.controls.window;
  request.lpstrFilter = "All Files (*.*)\0*.*\0";
  request.lpstrFile = path;
  request.nMaxFile = kPathBufferSize;
  request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!platform().getOpenFileName(&request))
    return;
  path[sizeof path - 1] = '\0';
  // The field shows the name as the task will hold it; its change notice
  // makes the field the user's.
  SetWindowTextA(state.controls.programEdit, singleLine(path).c_str());
}

constexpr const char* kBoxCaption = "Tickwarden";
// What a number field shows when the window edits no task.
constexpr const char* kNoNumber = "-";
constexpr const char* kNoTaskToUpdate =
    "The task that this window edited is gone: what you typed is in no task. Select a task and "
    "edit it, or make a new one, to keep it.";

// Writes the fields into the selected task, commits the book and hides.
// Without a selected task the fields go nowhere: the list is saved as it
// stands, and the window says so and stays, with what the user typed.
void updateSelectedTask(TaskWindowState& state) {
  if (!taskBook().hasSelection()) {
    taskBook().commit();
    platform().messageBox(state.controls.window, kNoTaskToUpdate, kBoxCaption,
                          MB_OK | MB_ICONWARNING);
    return;
  }
  commitTaskWindow();
  taskBook().commit();
  // Saved: the task holds what the user gave, so every field follows it now.
  // A commit that failed keeps the user's fields for another try.
  state.filling.changedByUser.reset();
  hideTaskWindow();
}

// The fields of no task: no type picked, a dash in each number, the texts
// blank, no rule. A dash, not a blank: under Wine, number fields emptied
// here made the live GDI objects grow in the robustness storm; a dash does not.
void emptyFields(TaskWindowState& state) {
  const TaskWindowControls& c = state.controls;
  SendMessageA(c.typeList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  for (HWND number : {c.hourEdit, c.minuteEdit, c.dayEdit, c.monthEdit, c.yearEdit})
    SetWindowTextA(number, kNoNumber);
  for (HWND text : {c.programEdit, c.paramsEdit, c.textEdit})
    SetWindowTextA(text, "");
  SetWindowTextA(c.repeatButton, repeatRuleName(RepeatRule::None));
  state.filling.shown.reset();
  state.filling.changedByUser.reset();
}

void discardEdits(TaskWindowState&) {
  hideTaskWindow();
}

// Draws one entry of the type list in the normal or, when selected, the selected style.
void drawTypeEntry(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1))
    return;
  DrawingResources& s = drawingResources();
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

// A place in the window whose height depends on the title height: y is that
// many title heights plus an offset.
struct Place {
  int x;
  int titleHeights;
  int offset;

  int y(int titleHeight) const { return titleHeights * titleHeight + offset; }
};

enum class ControlKind { TypeList, NumberEdit, TextEdit, Button };

// The controls' IDs, handed over as their menu handles when they are made;
// WM_COMMAND and WM_DRAWITEM name the control by it.
enum ControlId : UINT {
  kTypeListId = 100,
  kHourId,
  kMinuteId,
  kDayId,
  kMonthId,
  kYearId,
  kProgramId,
  kParamsId,
  kTextId,
  kBrowseId,
  kUpdateId,
  kDiscardId,
  kRepeatId,
};

// One control with its label, so that the two cannot drift apart, and what
// a click on it and a draw of it do.
struct LayoutRow {
  ControlId id;
  HWND TaskWindowControls::*control;
  ControlKind kind;
  const char* caption;  // a button's
  const char* label;    // none: null
  Place labelPlace;
  Place controlPlace;
  int width;
  int height;  // 0: one title height
  // A button's click; none for a field.
  void (*click)(TaskWindowState& state);
  // What the error box names when the click fails; null: the step of the
  // window's WM_COMMAND.
  const char* clickStep;
  // An owner-drawn control's drawing; none for an edit field.
  void (*draw)(const DRAWITEMSTRUCT& item);
};

// In the order in which the controls are made. The repeat rule sits in the
// free band between the date fields and the program's label, beside its own
// label, so that no other control moves.
// clang-format off
const LayoutRow kLayout[] = {
    {kTypeListId, &TaskWindowControls::typeList, ControlKind::TypeList, "", "Task Type",
     {5, 0, 20}, {5, 1, 20}, 100, 160, nullptr, nullptr, drawTypeEntry},
    {kHourId, &TaskWindowControls::hourEdit, ControlKind::NumberEdit, nullptr, "Hour",
     {120, 0, 20}, {120, 1, 20}, 30, 0, nullptr, nullptr, nullptr},
    {kMinuteId, &TaskWindowControls::minuteEdit, ControlKind::NumberEdit, nullptr, "Minute",
     {160, 0, 20}, {160, 1, 20}, 30, 0, nullptr, nullptr, nullptr},
    {kDayId, &TaskWindowControls::dayEdit, ControlKind::NumberEdit, nullptr, "Day",
     {120, 2, 20}, {120, 3, 20}, 30, 0, nullptr, nullptr, nullptr},
    {kMonthId, &TaskWindowControls::monthEdit, ControlKind::NumberEdit, nullptr, "Month",
     {160, 2, 20}, {160, 3, 20}, 30, 0, nullptr, nullptr, nullptr},
    {kYearId, &TaskWindowControls::yearEdit, ControlKind::NumberEdit, nullptr, "Year",
     {200, 2, 20}, {200, 3, 20}, 30, 0, nullptr, nullptr, nullptr},
    {kProgramId, &TaskWindowControls::programEdit, ControlKind::TextEdit, nullptr, "Program",
     {120, 5, 20}, {120, 6, 20}, 90, 0, nullptr, nullptr, nullptr},
    {kParamsId, &TaskWindowControls::paramsEdit, ControlKind::TextEdit, nullptr, "Params",
     {120, 7, 20}, {120, 8, 20}, 110, 0, nullptr, nullptr, nullptr},
    {kTextId, &TaskWindowControls::textEdit, ControlKind::TextEdit, nullptr, "Text",
     {120, 10, 20}, {120, 11, 20}, 110, 0, nullptr, nullptr, nullptr},
    {kBrowseId, &TaskWindowControls::browseButton, ControlKind::Button, "...", nullptr,
     {}, {210, 6, 20}, 20, 0, browseForProgram, "choose the program", drawStyledButton},
    {kUpdateId, &TaskWindowControls::updateButton, ControlKind::Button, "Update", nullptr,
     {}, {5, 0, 210}, 50, 0, updateSelectedTask, "save the edited task", drawStyledButton},
    {kDiscardId, &TaskWindowControls::discardButton, ControlKind::Button, "Discard", nullptr,
     {}, {60, 0, 210}, 50, 0, discardEdits, nullptr, drawStyledButton},
    {kRepeatId, &TaskWindowControls::repeatButton, ControlKind::Button, "none", "Repeat",
     {120, 4, 20}, {165, 4, 20}, 65, 0, stepRepeatRule, nullptr, drawStyledButton},
};
// clang-format on

HMENU controlMenu(ControlId id) {
  return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
}

// The control's row; null for an ID that names none.
const LayoutRow* layoutRowOf(UINT id) {
  for (const LayoutRow& row : kLayout)
    if (row.id == id)
      return &row;
  return nullptr;
}

bool isEditField(const LayoutRow& row) {
  return row.kind == ControlKind::NumberEdit || row.kind == ControlKind::TextEdit;
}

HWND createControl(HWND window, const LayoutRow& row) {
  const int th = drawingResources().titleHeight;
  const char* className = "EDIT";
  const char* text = "nic";
  DWORD style = ES_AUTOHSCROLL;
  switch (row.kind) {
    case ControlKind::TypeList:
      className = "LISTBOX";
      text = row.caption;
      // LBS_NOTIFY: a pick of the user's is told as LBN_SELCHANGE.
      style = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
      break;
    case ControlKind::NumberEdit:
      style |= ES_NUMBER;
      break;
    case ControlKind::TextEdit:
      break;
    case ControlKind::Button:
      className = "BUTTON";
      text = row.caption;
      style = BS_OWNERDRAW;
      break;
  }
  HWND control =
      CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, row.controlPlace.x,
                      row.controlPlace.y(th), row.width, row.height ? row.height : th, window,
                      controlMenu(row.id), environment().moduleInstance, nullptr);
  if (isEditField(row))
    givePluginFont(control, kRedrawAfterSetFont);
  return control;
}

void createControls(TaskWindowControls& controls) {
  for (const LayoutRow& row : kLayout) {
    controls.*row.control = createControl(controls.window, row);
    // The type list gets its entries before the buttons are made.
    if (row.kind == ControlKind::TypeList) {
      for (const TaskTypeRow& type : kTaskTypes)
        SendMessageA(controls.typeList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.name));
      SendMessageA(controls.typeList, LB_SETCURSEL, 0, 0);
    }
  }
}

void drawLabels(HDC dc) {
  const int th = drawingResources().titleHeight;
  for (const LayoutRow& row : kLayout) {
    if (row.label)
      TextOutA(dc, row.labelPlace.x, row.labelPlace.y(th), row.label,
               static_cast<int>(std::string(row.label).size()));
  }
}

// Draws the background, the title band and the labels into the new image.
void drawBackground(HDC dc, HDC) {
  DrawingResources& s = drawingResources();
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

// WM_NCCREATE: the window's state goes onto it before any other message.
LRESULT onNcCreate(HWND window, WPARAM wParam, LPARAM lParam) {
  attachWindowState<TaskWindowState>(window, *taskWindowHandle).controls.window = window;
  return DefWindowProcA(window, WM_NCCREATE, wParam, lParam);
}

// WM_NCDESTROY: the state, and the cached image with it, go with the window.
LRESULT onNcDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
  detachWindowState<TaskWindowState>(window, *taskWindowHandle);
  return DefWindowProcA(window, WM_NCDESTROY, wParam, lParam);
}

// WM_CREATE: the host keeps the window on the desktop.
LRESULT onCreate(HWND window, WPARAM, LPARAM) {
  MakeSticky(window);
  return 0;
}

LRESULT onPaint(HWND window, WPARAM, LPARAM) {
  if (TaskWindowState* state = stateOf(window))
    paintFromImage(window, state->controls.image, kWidth, kHeight, drawBackground);
  return 0;
}

// WM_MEASUREITEM: the type list's rows are one title height high.
LRESULT onMeasureItem(HWND, WPARAM, LPARAM lParam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (measure->CtlType != ODT_LISTBOX)
    return 0;
  measure->itemWidth = 50;
  measure->itemHeight = static_cast<UINT>(drawingResources().titleHeight);
  return TRUE;
}

// WM_DRAWITEM: the owner-drawn buttons and type entries, by the control's ID.
LRESULT onDrawItem(HWND, WPARAM, LPARAM lParam) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const LayoutRow* row = layoutRowOf(item.CtlID);
  if (row && row->draw)
    row->draw(item);
  return 0;
}

// WM_WINDOWPOSCHANGED: remember where the window is, for settings.write.
LRESULT onWindowPosChanged(HWND, WPARAM, LPARAM lParam) {
  const auto& position = *reinterpret_cast<const WINDOWPOS*>(lParam);
  noteTaskWindowMoved(position.x, position.y);
  return 0;
}

LRESULT onChar(HWND, WPARAM wParam, LPARAM) {
  if (wParam == VK_ESCAPE)
    hideTaskWindow();
  return 0;
}

// WM_COMMAND, by the control's ID: the clicks of the four buttons, and the
// fields the user changes.
LRESULT onCommand(HWND window, WPARAM wParam, LPARAM) {
  TaskWindowState* state = stateOf(window);
  const LayoutRow* row = layoutRowOf(LOWORD(wParam));
  if (!state || !row)
    return 0;
  const WORD notice = HIWORD(wParam);
  if ((notice == EN_CHANGE && isEditField(*row)) ||
      (notice == LBN_SELCHANGE && row->kind == ControlKind::TypeList)) {
    noteChangeByUser(*state, row->control);
    return 0;
  }
  if (notice != BN_CLICKED || !row->click)
    return 0;
  if (row->clickStep)
    runGuarded(GuardedStep{row->clickStep}, [&] { row->click(*state); });
  else
    row->click(*state);
  return 0;
}

LRESULT onControlColors(HWND, WPARAM wParam, LPARAM) {
  return styledControlColors(reinterpret_cast<HDC>(wParam));
}

LRESULT onLeftButtonDown(HWND window, WPARAM, LPARAM lParam) {
  dragByTitleBand(window, lParam);
  return 0;
}

constexpr const char* kOtherStep = "handle a message of the task definition window";

const MessageRow kMessageRows[] = {
    {WM_NCCREATE, kOtherStep, onNcCreate},
    {WM_CREATE, "create the task definition window", onCreate},
    {WM_PAINT, "draw the task definition window", onPaint},
    {WM_MEASUREITEM, kOtherStep, onMeasureItem},
    {WM_DRAWITEM, kOtherStep, onDrawItem},
    {WM_WINDOWPOSCHANGED, kOtherStep, onWindowPosChanged},
    {WM_CHAR, kOtherStep, onChar},
    {WM_COMMAND, "handle a button of the task definition window", onCommand},
    {WM_CTLCOLOREDIT, kOtherStep, onControlColors},
    {WM_CTLCOLORLISTBOX, kOtherStep, onControlColors},
    {WM_LBUTTONDOWN, kOtherStep, onLeftButtonDown},
    {WM_NCDESTROY, kOtherStep, onNcDestroy},
};
const MessageTable kMessageTable = messageTable(kMessageRows, kOtherStep);

LRESULT CALLBACK taskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return runMessageTable(kMessageTable, window, message, wParam, lParam);
}

}  // namespace

const TaskWindowControls& taskWindowControls() {
  const TaskWindowState* state = taskWindow();
  return state ? state->controls : kNoTaskWindow;
}

bool createTaskWindow() {
  if (!registerPluginWindowClass(kClassName, taskWindowProc, 0,
                                 "Error registering task window class"))
    return false;
  // Until the first reconfigure places it, the window stands where it was made.
  const POINT stored = taskWindowPlace();
  const POINT place = reachablePosition(stored.x, stored.y, kWidth, kHeight);
  const HWND window =
      CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, place.x, place.y, kWidth, kHeight,
                      nullptr, nullptr, environment().moduleInstance, nullptr);
  TaskWindowState* state = stateOf(window);
  if (!state) {
    showErrorBox("Error creating task window");
    return false;
  }
  createControls(state->controls);
  return true;
}

void destroyTaskWindow() {
  if (const HWND window = *taskWindowHandle)
    DestroyWindow(window);
  UnregisterClassA(kClassName, environment().moduleInstance);
}

void showTaskWindow() {
  TaskWindowState* state = taskWindow();
  if (!state)
    return;
  // Its task went while the window was hidden: shown again, it follows no
  // task. With a task selected it holds what it held, for Update to write
  // there; with none, it shows no task's fields.
  if (!filledTask(state->filling))
    state->filling.shown.reset();
  if (!taskBook().hasSelection() && !IsWindowVisible(state->controls.window))
    emptyFields(*state);
  ShowWindow(state->controls.window, SW_SHOW);
}

void hideTaskWindow() {
  if (const HWND window = *taskWindowHandle)
    ShowWindow(window, SW_HIDE);
}

void placeTaskWindow(HWND insertAfter) {
  const POINT stored = taskWindowPlace();
  placeAndHide(*taskWindowHandle, insertAfter, stored.x, stored.y, 0);
}

void refreshTaskWindow() {
  TaskWindowState* state = taskWindow();
  if (!state)
    return;
  dropImage(state->controls.image, state->controls.window);
  for (const LayoutRow& row : kLayout)
    if (isEditField(row))
      givePluginFont(state->controls.*row.control, kNoRedrawAfterSetFont);
}

void fillTaskWindow() {
  TaskWindowState* state = taskWindow();
  const Task* selected = taskBook().selectedTask();
  if (!state || !selected)
    return;
  for (const Field& field : kFields)
    field.show(state->controls.*field.control, *selected);
  // After the writes, whose change notices would count as the user's.
  state->filling.shown = *selected;
  state->filling.changedByUser.reset();
}

void commitTaskWindow() {
  TaskWindowState* state = taskWindow();
  if (!state)
    return;
  Task* selected = taskBook().editSelectedTask();
  if (!selected)
    return;
  for (const Field& field : kFields)
    field.store(state->controls.*field.control, *selected);
  // The fields now hold what this task holds.
  state->filling.shown = *selected;
}

void followFilledTask() {
  TaskWindowState* state = taskWindow();
  if (!state || !state->filling.shown)
    return;
  Filling& filling = state->filling;
  const Task* task = filledTask(filling);
  if (!task) {
    // The fields belong to no task now.
    filling.shown.reset();
    hideTaskWindow();
    return;
  }
  {
    WritingFields writing(filling);
    for (size_t i = 0; i < kFieldCount; ++i) {
      const Field& field = kFields[i];
      if (!filling.changedByUser.test(i) && !field.same(*task, *filling.shown))
        field.show(state->controls.*field.control, *task);
    }
  }
  filling.shown = *task;
}
