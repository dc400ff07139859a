#include "storage/task_history.h"

#include <exception>
#include <utility>

#include "clock.h"
#include "model/history_line.h"
#include "module_state.h"
#include "platform.h"
#include "plugin_environment.h"
#include "storage/history_file.h"

namespace {

constexpr char kHistoryFileName[] = "Tickwarden.log";
constexpr char kLineEnd[] = "\r\n";
constexpr char kBoxCaption[] = "Tickwarden";
// Past this many waiting lines the oldest are dropped: the file would keep
// none of them.
constexpr size_t kMostLinesWaiting = 2 * kHistoryLinesKept;

struct HistoryState {
  // Lines recorded and not yet written, each with its line end.
  std::string waiting;
  size_t waitingLines = 0;
  int openBatches = 0;
  // What the file holds: counted at the first write of this start, then
  // followed by every write.
  bool counted = false;
  size_t fileLines = 0;
  // False for a file whose last line a hand edit left without a line end.
  bool fileEndsLine = true;
  // The file is rewritten once it would hold more lines than this; after a
  // rewrite that failed, only a margin later.
  size_t trimAfter = kHistoryLinesKept + kHistoryTrimMargin;
  bool failureTold = false;
  // A failure inside a batch, for its end to tell.
  std::string failureInBatch;
};

ModuleState<HistoryState> history;

struct OutcomeWords {
  TaskOutcome outcome;
  const char* words;
  // Between the words and a detail.
  const char* joint;
};

constexpr OutcomeWords kOutcomeWords[] = {
    {TaskOutcome::Shown, "shown", ": "},
    {TaskOutcome::Started, "started", ": "},
    {TaskOutcome::DidNotStart, "did not start", ": "},
    {TaskOutcome::CarriedOut, "carried out", ": "},
    {TaskOutcome::Refused, "refused", ": "},
    {TaskOutcome::Cancelled, "cancelled", ": "},
    {TaskOutcome::ReportedMissed, "reported as missed", ": "},
    {TaskOutcome::MovedOn, "moved on to", " "},
    {TaskOutcome::Snoozed, "snoozed to", " "},
};

std::string outcomeText(TaskOutcome outcome, const std::string& detail) {
  for (const OutcomeWords& row : kOutcomeWords)
    if (row.outcome == outcome)
      return detail.empty() ? row.words : row.words + std::string(row.joint) + detail;
  return detail;
}

std::string typeWord(const Task& task) {
  if (isKnownTaskType(task.type()))
    return taskTypeRow(task.type()).word;
  return "type " + std::to_string(task.type());
}

void keepWaitingShort(HistoryState& h) {
  if (h.waitingLines <= kMostLinesWaiting)
    return;
  h.waiting = lastLines(h.waiting, kHistoryLinesKept);
  h.waitingLines = kHistoryLinesKept;
}

// Rewrites the file with its last lines, the new ones among them. When that
// fails, the new lines are appended all the same, and the rewrite is tried
// again a margin later.
std::string trimWith(HistoryState& h, const std::string& path, std::string text,
                     const std::string& lines, size_t count) {
  std::string failure = text.empty() ? readHistoryFile(path, text) : "";
  if (failure.empty()) {
    const std::string kept = lastLines(text + lines, kHistoryLinesKept);
    failure = replaceHistoryFile(path, kept);
    if (failure.empty()) {
      h.fileLines = countLines(kept);
      h.trimAfter = kHistoryLinesKept + kHistoryTrimMargin;
      return "";
    }
  }
  h.trimAfter = h.fileLines + count + kHistoryTrimMargin;
  if (appendToHistoryFile(path, lines).empty())
    h.fileLines += count;
  return failure;
}

// Writes the waiting lines; returns why that failed, or "". Lines that
// cannot be written are dropped: the history is no place to keep them.
std::string writeWaiting() {
  HistoryState& h = *history;
  std::string lines = std::exchange(h.waiting, std::string());
  const size_t count = std::exchange(h.waitingLines, 0);
  const std::string path = historyFilePath();
  if (count == 0 || path.empty())
    return "";
  std::string text;
  if (!h.counted) {
    const std::string failure = readHistoryFile(path, text);
    if (!failure.empty())
      return failure;
    h.counted = true;
    h.fileLines = countLines(text);
    h.fileEndsLine = text.empty() || text.back() == '\n';
  }
  if (!h.fileEndsLine)
    lines.insert(0, kLineEnd);
  if (h.fileLines + count > h.trimAfter) {
    const std::string failure = trimWith(h, path, std::move(text), lines, count);
    h.fileEndsLine = true;
    return failure;
  }
  const std::string failure = appendToHistoryFile(path, lines);
  if (failure.empty()) {
    h.fileLines += count;
    h.fileEndsLine = true;
  }
  return failure;
}

// The text of the box for a failure, when none was told in this start.
std::string failureBox(const std::string& reason) {
  HistoryState& h = *history;
  if (reason.empty() || h.failureTold)
    return "";
  h.failureTold = true;
  return "The history could not be written to " + historyFilePath() + ": " + reason +
         ".\n\nThe tasks go on as always; a further failure is not told until Tickwarden "
         "starts again.";
}

// Shows the box at once, or inside a batch leaves it for the batch's end.
void tellOnce(const std::string& reason) {
  HistoryState& h = *history;
  if (h.openBatches > 0) {
    if (h.failureInBatch.empty())
      h.failureInBatch = reason;
    return;
  }
  const std::string box = failureBox(reason);
  if (!box.empty())
    platform().messageBox(environment().hostWindow, box.c_str(), kBoxCaption,
                          MB_TOPMOST | MB_ICONERROR);
}

// Closes a batch; true when it was the outermost one.
bool closeBatch() {
  HistoryState& h = *history;
  if (h.openBatches > 0)
    --h.openBatches;
  return h.openBatches == 0;
}

}  // namespace

std::string historyFilePath() {
  const std::string& folder = environment().pluginDirectory;
  return folder.empty() ? "" : folder + kHistoryFileName;
}

// Nothing of the history may stop the task that it records: whatever fails
// here, the clock too, counts as a failure to write.
void recordTaskOutcome(const Task& task, TaskOutcome outcome, const std::string& detail) {
  try {
    if (environment().pluginDirectory.empty())
      return;
    HistoryState& h = *history;
    h.waiting += historyLine(localNow().minute, typeWord(task), outcomeText(outcome, detail),
                             historySubject(task)) +
                 kLineEnd;
    ++h.waitingLines;
    keepWaitingShort(h);
    if (h.openBatches == 0)
      tellOnce(writeWaiting());
  } catch (const std::exception& failure) {
    try {
      tellOnce(failure.what());
    } catch (...) {
      // Nor can the box be shown: the task goes on all the same.
    }
  } catch (...) {
    // The task goes on all the same.
  }
}

HistoryBatch::HistoryBatch() {
  ++history->openBatches;
}

HistoryBatch::~HistoryBatch() {
  if (ended_)
    return;
  try {
    if (closeBatch()) {
      history->failureInBatch.clear();
      writeWaiting();
    }
  } catch (...) {
    // A destructor must not throw; the waiting lines are dropped.
  }
}

std::string HistoryBatch::end() {
  if (std::exchange(ended_, true))
    return "";
  if (!closeBatch())
    return "";
  const std::string failure = writeWaiting();
  const std::string earlier = std::exchange(history->failureInBatch, std::string());
  return failureBox(failure.empty() ? earlier : failure);
}
