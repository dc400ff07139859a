// The task book: the task list, the selected task and the list's scroll
// offset, and the one way to change them. Every edit goes through the book;
// commit() then orders the list keeping the selection, saves it once and
// asks the windows to redraw.
//
// During a guarded step the book keeps what the step found: the first edit
// of a step copies the list (or the selection and scroll offset) before it
// changes them, and a step that fails gets them back, with the task file
// saved again when the step had saved. A step that changes nothing copies
// nothing.
//
// The book also keeps one level of undo: the list as it was before the last
// save of a change other than a minute check's (a command, a menu item,
// Update, a double-click, a snooze). The first edit after a save copies the
// list as saved; the next save of a list that holds other tasks makes that
// copy the undo. A minute check's changes are carried into the copies
// instead, so that an undo never brings back a task that fired meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guard/entry_guard.h"
#include "model/minute_plan.h"
#include "model/task_list.h"

// What the windows do for the book; start-up installs them.
struct BookHooks {
  // The list changed: draw it anew.
  void (*redraw)();
  // A failed step put back another selection than the one it left: the task
  // definition window may show the task it selected, and an Update there
  // must not write into the task selected now.
  void (*selectionPutBack)();
};

// A list to go back to, and the task selected when it was left.
struct UndoPoint {
  std::shared_ptr<const TaskList> tasks;
  int32_t selectedId = -1;
};

// What the undo holds: the list an undo puts back, and the list as last
// saved while edits since then are not saved yet.
struct UndoMemory {
  UndoPoint undo;
  UndoPoint lastSaved;
};

class TaskBook {
 public:
  const TaskList& tasks() const { return tasks_; }
  // -1 for none; an index left over from a longer list names no task.
  int selectedIndex() const { return selected_; }
  bool hasSelection() const { return selected_ >= 0 && selected_ < tasks_.count(); }
  const Task* selectedTask() const { return hasSelection() ? &tasks_.at(selected_) : nullptr; }
  int scrollOffset() const { return scroll_; }
  // How often the task file has been saved.
  unsigned long saves() const { return saves_; }
  // Counts the edits of the list (a reordering too; a step that fails and
  // puts the list back also counts): while it stays, every task is as it was.
  unsigned long revision() const { return revision_; }

  // True when the list can take one more task. Otherwise one error box says
  // that the list is full and what was therefore not done ("no new task was
  // made").
  bool hasRoom(const char* notDone) const;
  // Appends the task with a new id and returns its index; the selection
  // stays. A full list takes nothing and gives -1.
  int add(Task task);
  Task& editTask(int index);
  // Null when no task is selected.
  Task* editSelectedTask();
  // The whole list, for edits of many tasks; the selected index must be kept
  // by the caller.
  TaskList& editTasks();
  // Removes the task; the selection follows its task, or ends when it was
  // this one.
  void remove(int index);
  // Removes every task; no selection, scrolled to the top.
  void clear();
  void select(int index);
  void scrollTo(int offset);

  // Makes the changes of a minute check's plan, made from this very list:
  // the missed tasks are retired, the list ordered and saved; the passed
  // repeating tasks moved on, ordered and saved; then the tasks due are
  // retired one by one, the list ordered after each, and saved once. A plan
  // whose task the list does not hold throws (its guarded step then puts
  // the list back).
  void apply(const MinutePlan& plan);

  // Replaces the list with the task file's tasks, in file order; the
  // selected index and the scroll offset stay as they are. The file may have
  // been edited by hand: there is nothing to undo afterwards.
  void load();

  // True when an undo would put back a list.
  bool canUndo() const { return memory_.undo.tasks != nullptr; }
  // Puts back the list as it was before the last saved change, each task
  // with its id; the caller commits. The selection stays on its task while
  // the list holds it, else it goes to the task selected before that change,
  // else to none; the scroll offset stays within the list. The commit then
  // saves the list that the undo replaced as the next undo, so that a second
  // undo takes the first back. Without anything to undo, nothing changes.
  void undo();

  // Orders the list (active first, earliest first; the selection follows its
  // task), saves it and asks for a redraw.
  void commit();
  // Saves the list in the order it stands and asks for a redraw.
  void saveAsItStands();
  // Asks for a redraw only.
  void redraw() const;

 private:
  friend void resetTaskBook();
  friend class BookRestore;
  void save();
  void order();
  void retireAt(int index, const Retirement& retirement);
  void applyPlanChanges(const MinutePlan& plan);
  void beforeListEdit();
  void copyForSteps();
  void beforeViewEdit();
  void noteSaved();
  void carryPlanIntoUndo(const MinutePlan& plan, bool editsUnsaved);

  TaskList tasks_;
  int selected_ = -1;
  int scroll_ = 0;
  unsigned long saves_ = 0;
  unsigned long revision_ = 0;
  UndoMemory memory_;
  // While a minute check's plan is applied, its edits and saves are not the
  // user's.
  bool applyingPlan_ = false;
};

TaskBook& taskBook();
// An empty book, no step recorded; the hooks stay.
void resetTaskBook();
void setBookHooks(const BookHooks& hooks);
// The journal through which the guard tells the book of its steps.
StepJournal taskBookJournal();
