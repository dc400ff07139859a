#include "book/task_book.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "module_state.h"
#include "plugin_environment.h"
#include "storage/task_file.h"
#include "ui/window_class.h"

namespace {

void noHook() {}

// What start-up installed; none until then, and after a reset.
struct InstalledHooks {
  BookHooks hooks{noHook, noHook};
};
ModuleState<InstalledHooks> installed;

struct View {
  int selected;
  int scroll;
};

// What one running step found, copied on its first edit. A modal loop (a
// message box, a move of a window) runs steps inside a step, so the frames
// form a stack, innermost last; the first edit inside an inner step copies
// for the outer ones too, which share one copy of the list.
struct StepFrame {
  std::shared_ptr<TaskList> tasks;
  std::optional<View> view;
  unsigned long saves;
  // The undo as the step found it, or as an inner step that saved left it.
  UndoMemory memory;
};

ModuleState<TaskBook> bookState;
ModuleState<std::vector<StepFrame>> runningFrames;

std::vector<StepFrame>& frames() {
  return *runningFrames;
}

bool isOrdered(const TaskList& tasks) {
  for (int i = 1; i < tasks.count(); ++i)
    if (displaysBefore(tasks.at(i), tasks.at(i - 1)))
      return false;
  return true;
}

// Where each planned task (a PlannedRetirement, a PlannedMove) stands now: at
// the index it had when planned while the list kept its order, else where
// one pass over the list finds its id.
template <typename Planned>
std::vector<int32_t> currentIndices(const TaskList& tasks, const std::vector<Planned>& planned) {
  std::vector<int32_t> indices;
  indices.reserve(planned.size());
  for (const Planned& task : planned) {
    if (task.index < 0 || task.index >= tasks.count() || tasks.at(task.index).id() != task.id)
      break;
    indices.push_back(task.index);
  }
  if (indices.size() == planned.size())
    return indices;
  std::unordered_map<int32_t, size_t> wanted;
  for (size_t i = 0; i < planned.size(); ++i)
    wanted.emplace(planned[i].id, i);
  indices.assign(planned.size(), -1);
  for (int32_t i = 0; i < tasks.count(); ++i) {
    const auto found = wanted.find(tasks.at(i).id());
    if (found != wanted.end())
      indices[found->second] = i;
  }
  if (std::find(indices.begin(), indices.end(), -1) != indices.end())
    throw std::logic_error("the list does not hold a task of the minute's plan");
  return indices;
}

// True when the two lists hold the same tasks, ids and fields alike, in any
// order: a change that only ordered the list leaves nothing to undo.
bool sameTasks(const TaskList& a, const TaskList& b) {
  if (a.count() != b.count())
    return false;
  // Ids are unique in a list: a task that differs from the one with its id
  // at the same place differs from every task of the other list.
  int32_t same = 0;
  while (same < a.count() && a.at(same) == b.at(same))
    ++same;
  if (same == a.count())
    return true;
  if (a.at(same).id() == b.at(same).id())
    return false;
  std::unordered_map<int32_t, const Task*> byId;
  for (int32_t i = 0; i < b.count(); ++i)
    byId.emplace(b.at(i).id(), &b.at(i));
  for (int32_t i = 0; i < a.count(); ++i) {
    const auto found = byId.find(a.at(i).id());
    if (found == byId.end() || *found->second != a.at(i))
      return false;
  }
  return true;
}

// Does to the tasks of an older list what the minute check's plan did to
// them, by id: a task that the check removed goes, one it made inactive is
// made inactive, one it moved on moves to the same minute; each keeps its
// other fields. Tasks the list does not hold are passed over.
void carryPlan(TaskList& tasks, const MinutePlan& plan) {
  std::unordered_map<int32_t, int32_t> indexOf;
  for (int32_t i = 0; i < tasks.count(); ++i)
    indexOf.emplace(tasks.at(i).id(), i);
  std::vector<int32_t> removed;
  const auto retire = [&](const PlannedRetirement& planned) {
    const auto found = indexOf.find(planned.id);
    if (found == indexOf.end())
      return;
    Task& task = tasks.at(found->second);
    switch (planned.retirement.end) {
      case Retirement::End::Removed:
        removed.push_back(found->second);
        indexOf.erase(found);
        return;
      case Retirement::End::Deactivated:
        task.setActive(false);
        return;
      case Retirement::End::MovesOn:
        task.moveTo(planned.retirement.next);
        return;
    }
  };
  for (const PlannedRetirement& planned : plan.missed)
    retire(planned);
  for (const PlannedMove& planned : plan.moves)
    if (const auto found = indexOf.find(planned.id); found != indexOf.end())
      tasks.at(found->second).moveTo(planned.to);
  for (const PlannedRetirement& planned : plan.due)
    retire(planned);
  std::sort(removed.begin(), removed.end(), std::greater<int32_t>());
  for (const int32_t index : removed)
    tasks.erase(index);
  int32_t noSelection = -1;
  tasks.orderTasks(noSelection);
}

// While it lives, the book applies a minute check's plan.
class ApplyingPlan {
 public:
  explicit ApplyingPlan(bool& flag) : flag_(flag) { flag_ = true; }
  ~ApplyingPlan() { flag_ = false; }
  ApplyingPlan(const ApplyingPlan&) = delete;
  ApplyingPlan& operator=(const ApplyingPlan&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TaskBook& taskBook() {
  return *bookState;
}

void resetTaskBook() {
  TaskBook& book = taskBook();
  book.tasks_ = TaskList{};
  book.selected_ = -1;
  book.scroll_ = 0;
  book.saves_ = 0;
  ++book.revision_;
  book.memory_ = UndoMemory{};
  book.applyingPlan_ = false;
  frames().clear();
}

void setBookHooks(const BookHooks& replacement) {
  installed->hooks = replacement;
}

// The first edit after a save keeps the list as saved, for the undo; a
// minute check's edits do not.
void TaskBook::beforeListEdit() {
  if (!memory_.lastSaved.tasks && !applyingPlan_) {
    const Task* selected = selectedTask();
    memory_.lastSaved =
        UndoPoint{std::make_shared<const TaskList>(tasks_), selected ? selected->id() : -1};
  }
  copyForSteps();
}

// Frames without a copy are always the innermost ones: the first edit copies
// for every frame that has none.
void TaskBook::copyForSteps() {
  ++revision_;
  beforeViewEdit();
  std::vector<StepFrame>& running = frames();
  if (running.empty() || running.back().tasks)
    return;
  const auto copy = std::make_shared<TaskList>(tasks_);
  for (auto frame = running.rbegin(); frame != running.rend() && !frame->tasks; ++frame)
    frame->tasks = copy;
}

void TaskBook::beforeViewEdit() {
  std::vector<StepFrame>& running = frames();
  for (auto frame = running.rbegin(); frame != running.rend() && !frame->view; ++frame)
    frame->view = View{selected_, scroll_};
}

bool TaskBook::hasRoom(const char* notDone) const {
  if (!tasks_.isFull())
    return true;
  const std::string text = "The task list holds " + std::to_string(kMaxTaskCount) +
                           " tasks, the most it may hold; " + notDone + ".";
  showErrorBox(text.c_str());
  return false;
}

int TaskBook::add(Task task) {
  if (tasks_.isFull())
    return -1;
  beforeListEdit();
  return tasks_.append(std::move(task));
}

Task& TaskBook::editTask(int index) {
  beforeListEdit();
  return tasks_.at(index);
}

Task* TaskBook::editSelectedTask() {
  return hasSelection() ? &editTask(selected_) : nullptr;
}

TaskList& TaskBook::editTasks() {
  beforeListEdit();
  return tasks_;
}

void TaskBook::remove(int index) {
  beforeListEdit();
  if (selected_ == index)
    selected_ = -1;
  else if (selected_ > index)
    --selected_;
  tasks_.erase(index);
}

void TaskBook::clear() {
  beforeListEdit();
  tasks_.clear();
  selected_ = -1;
  scroll_ = 0;
}

void TaskBook::select(int index) {
  if (index == selected_)
    return;
  beforeViewEdit();
  selected_ = index;
}

void TaskBook::scrollTo(int offset) {
  if (offset == scroll_)
    return;
  beforeViewEdit();
  scroll_ = offset;
}

void TaskBook::apply(const MinutePlan& plan) {
  const bool editsUnsaved = memory_.lastSaved.tasks != nullptr;
  {
    const ApplyingPlan applying(applyingPlan_);
    applyPlanChanges(plan);
  }
  carryPlanIntoUndo(plan, editsUnsaved);
}

void TaskBook::applyPlanChanges(const MinutePlan& plan) {
  if (!plan.missed.empty()) {
    const std::vector<int32_t> at = currentIndices(tasks_, plan.missed);
    std::vector<std::pair<int32_t, Retirement>> retirements;
    retirements.reserve(at.size());
    for (size_t i = 0; i < at.size(); ++i)
      retirements.emplace_back(at[i], plan.missed[i].retirement);
    // The last in the list first, so that a removal moves none still to retire.
    std::sort(retirements.begin(), retirements.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [index, retirement] : retirements)
      retireAt(index, retirement);
    commit();
  }
  if (!plan.moves.empty()) {
    const std::vector<int32_t> at = currentIndices(tasks_, plan.moves);
    for (size_t i = 0; i < at.size(); ++i)
      editTask(at[i]).moveTo(plan.moves[i].to);
    commit();
  }
  if (!plan.due.empty()) {
    for (const PlannedRetirement& task : plan.due) {
      const int32_t index = tasks_.indexOfId(task.id);
      if (index < 0)
        throw std::logic_error("the list does not hold a task of the minute's plan");
      retireAt(index, task.retirement);
      order();
    }
    commit();
  }
}

// The undo, and the list as last saved while the user's edits are not saved
// yet, do what the plan did; an undo that would change nothing any more is
// gone.
void TaskBook::carryPlanIntoUndo(const MinutePlan& plan, bool editsUnsaved) {
  if (plan.changesNothing())
    return;
  for (UndoPoint* point : {&memory_.undo, editsUnsaved ? &memory_.lastSaved : nullptr}) {
    if (!point || !point->tasks)
      continue;
    auto carried = std::make_shared<TaskList>(*point->tasks);
    carryPlan(*carried, plan);
    point->tasks = std::move(carried);
  }
  if (memory_.undo.tasks && sameTasks(*memory_.undo.tasks, tasks_))
    memory_.undo = UndoPoint{};
}

void TaskBook::retireAt(int index, const Retirement& retirement) {
  if (retirement.end == Retirement::End::Removed)
    remove(index);
  else
    applyRetirement(editTask(index), retirement);
}

void TaskBook::load() {
  copyForSteps();
  memory_ = UndoMemory{};
  tasks_.clear();
  const std::string& path = environment().taskFilePath;
  if (!path.empty())
    readTaskFile(path, tasks_);
}

void TaskBook::save() {
  const std::string& path = environment().taskFilePath;
  if (!path.empty()) {
    ++saves_;
    writeTaskFile(path, tasks_);
  }
  noteSaved();
}

// The saved list is the user's change when it holds other tasks than the
// list as saved before: that list is then the undo.
void TaskBook::noteSaved() {
  if (applyingPlan_ || !memory_.lastSaved.tasks)
    return;
  if (!sameTasks(*memory_.lastSaved.tasks, tasks_))
    memory_.undo = std::move(memory_.lastSaved);
  memory_.lastSaved = UndoPoint{};
}

void TaskBook::undo() {
  if (!memory_.undo.tasks)
    return;
  const UndoPoint back = std::move(memory_.undo);
  memory_.undo = UndoPoint{};
  const Task* selected = selectedTask();
  const int32_t selectedId = selected ? selected->id() : -1;
  beforeListEdit();
  // Each task with its own id, while the list's ids keep counting: an id
  // never comes back on another task.
  tasks_.clear();
  for (int32_t i = 0; i < back.tasks->count(); ++i) {
    const Task& task = back.tasks->at(i);
    const int32_t index = tasks_.append(task);
    if (index >= 0)
      tasks_.at(index).setId(task.id());
  }
  int index = selectedId >= 0 ? tasks_.indexOfId(selectedId) : -1;
  if (index < 0 && back.selectedId >= 0)
    index = tasks_.indexOfId(back.selectedId);
  select(index);
  scrollTo(std::max(0, std::min(scroll_, tasks_.count() - 1)));
}

void TaskBook::order() {
  // Most orderings find the list in order: checking costs less than a copy.
  if (!isOrdered(tasks_)) {
    beforeListEdit();
    tasks_.orderTasks(selected_);
  }
}

void TaskBook::commit() {
  order();
  save();
  redraw();
}

void TaskBook::saveAsItStands() {
  save();
  redraw();
}

void TaskBook::redraw() const {
  installed->hooks.redraw();
}

// Puts back what the failed step found. The copy is moved back, so that the
// restore needs no memory; the enclosing steps that shared it found the
// state that is back now, and copy it again at their next edit. The undo
// goes back with the list.
class BookRestore {
 public:
  static const UndoMemory& memory() noexcept { return taskBook().memory_; }

  static void putBack(StepFrame& frame, std::vector<StepFrame>& enclosing) noexcept {
    TaskBook& book = taskBook();
    if (frame.view) {
      if (book.selected_ != frame.view->selected)
        installed->hooks.selectionPutBack();
      book.selected_ = frame.view->selected;
      book.scroll_ = frame.view->scroll;
    }
    if (frame.tasks) {
      for (StepFrame& outer : enclosing)
        if (outer.tasks == frame.tasks)
          outer.tasks.reset();
      book.tasks_ = std::move(*frame.tasks);
      ++book.revision_;
    }
    book.memory_ = std::move(frame.memory);
    try {
      if (book.saves_ != frame.saves)
        book.save();
    } catch (...) {
      // The save computes everything before it writes: the file stays whole.
    }
    try {
      book.redraw();
    } catch (...) {
      // The next paint shows the list.
    }
  }
};

namespace {

void beginStep() {
  frames().push_back(StepFrame{nullptr, std::nullopt, taskBook().saves(), BookRestore::memory()});
}

// When the step saved, the file now holds what it left, so the steps around
// it put back this state on a later failure, never an older one that would
// take back the file's newer content.
void stepSucceeded() noexcept {
  std::vector<StepFrame>& running = frames();
  if (running.empty())
    return;
  const StepFrame done = std::move(running.back());
  running.pop_back();
  TaskBook& book = taskBook();
  if (book.saves() == done.saves)
    return;
  for (StepFrame& enclosing : running)
    enclosing.memory = BookRestore::memory();
  try {
    std::shared_ptr<TaskList> copy;
    for (StepFrame& enclosing : running) {
      if (enclosing.tasks) {
        if (!copy)
          copy = std::make_shared<TaskList>(book.tasks());
        enclosing.tasks = copy;
      }
      if (enclosing.view)
        enclosing.view = View{book.selectedIndex(), book.scrollOffset()};
    }
  } catch (...) {
    // Out of memory: those steps keep their older copy.
  }
}

void stepFailed() noexcept {
  std::vector<StepFrame>& running = frames();
  if (running.empty())
    return;
  StepFrame failed = std::move(running.back());
  running.pop_back();
  BookRestore::putBack(failed, running);
}

}  // namespace

StepJournal taskBookJournal() {
  return StepJournal{beginStep, stepSucceeded, stepFailed};
}
