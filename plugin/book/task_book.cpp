#include "book/task_book.h"

#include <algorithm>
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
  frames().clear();
}

void setBookHooks(const BookHooks& replacement) {
  installed->hooks = replacement;
}

// Frames without a copy are always the innermost ones: the first edit copies
// for every frame that has none.
void TaskBook::beforeListEdit() {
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

void TaskBook::retireAt(int index, const Retirement& retirement) {
  if (retirement.end == Retirement::End::Removed)
    remove(index);
  else
    applyRetirement(editTask(index), retirement);
}

void TaskBook::load() {
  beforeListEdit();
  tasks_.clear();
  const std::string& path = environment().taskFilePath;
  if (!path.empty())
    readTaskFile(path, tasks_);
}

void TaskBook::save() {
  const std::string& path = environment().taskFilePath;
  if (path.empty())
    return;
  ++saves_;
  writeTaskFile(path, tasks_);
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

namespace {

void beginStep() {
  frames().push_back(StepFrame{nullptr, std::nullopt, taskBook().saves()});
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

void stepFailed() noexcept;

}  // namespace

// Puts back what the failed step found. The copy is moved back, so that the
// restore needs no memory; the enclosing steps that shared it found the
// state that is back now, and copy it again at their next edit.
class BookRestore {
 public:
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
