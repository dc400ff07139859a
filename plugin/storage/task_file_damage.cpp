#include "storage/task_file_damage.h"

#include "model/task_list.h"

namespace {

// A hand edit may have pasted anything there: the box quotes a short piece.
std::string quoted(const std::string& text) {
  constexpr size_t kQuotedLength = 40;
  return "\"" + (text.size() > kQuotedLength ? text.substr(0, kQuotedLength) + "..." : text) + "\"";
}

std::string tasks(int32_t number) {
  return std::to_string(number) + (number == 1 ? " task" : " tasks");
}

// What is wrong with the count, as the box's first sentence says it.
std::string countFault(const TaskFileDamage& damage) {
  const StoredCount& count = damage.count;
  switch (count.kind) {
    case StoredCount::Kind::Missing:
      return "has no task count";
    case StoredCount::Kind::NotANumber:
      return "has the task count " + quoted(count.text) + ", which is not a whole number";
    case StoredCount::Kind::Number:
      break;
  }
  const std::string claims = "claims " + tasks(count.number);
  if (count.number > kMaxTaskCount)
    return claims + ", more than the " + std::to_string(kMaxTaskCount) + " it may hold";
  if (count.number < 0)
    return claims + ", fewer than none";
  if (damage.heldBeyondCount)
    return claims + " but holds more";
  if (damage.heldWithinCount == 0)
    return claims + " but holds none";
  return claims + " but holds " + std::to_string(damage.heldWithinCount);
}

std::string badValueText(const BadValue& value) {
  return "Tickwarden.task[" + std::to_string(value.index) + "]." + value.field->name + ": " +
         quoted(value.text) + " is not " + value.field->expected + "; loaded as " +
         value.field->defaultText + ". ";
}

std::string loadedText(const TaskFileDamage& damage) {
  if (damage.holdsMore)
    return "Loaded its first " + std::to_string(damage.loaded) + " tasks";
  if (damage.loaded == 0)
    return "It holds no task to load";
  if (damage.loaded == 1)
    return "Loaded the 1 task it holds";
  return "Loaded the " + std::to_string(damage.loaded) + " tasks it holds";
}

}  // namespace

bool isImpossibleCount(const StoredCount& count) {
  return count.kind == StoredCount::Kind::NotANumber ||
         (count.kind == StoredCount::Kind::Number &&
          (count.number < 0 || count.number > kMaxTaskCount));
}

void TaskFileDamage::noteBadValues(const std::vector<BadValue>& values) {
  for (const BadValue& value : values) {
    if (badValues.size() < kListedBadValues)
      badValues.push_back(value);
    ++badValueCount;
  }
}

bool TaskFileDamage::countIsWrong() const {
  return isImpossibleCount(count) || heldBeyondCount ||
         (count.kind == StoredCount::Kind::Number && heldWithinCount < count.number);
}

std::string damagedFileText(const std::string& file, const TaskFileDamage& damage) {
  std::string text =
      "The task file " + file + " " +
      (damage.countIsWrong() ? countFault(damage) : "holds values that cannot be read") +
      "; it is damaged. ";
  for (const BadValue& value : damage.badValues)
    text += badValueText(value);
  const int32_t unlisted = damage.badValueCount - static_cast<int32_t>(damage.badValues.size());
  if (unlisted > 0) {
    text += std::to_string(unlisted) + (unlisted == 1 ? " more value" : " more values") +
            " cannot be read either; each is loaded as its default. ";
  }
  return text + loadedText(damage) + "; the file is left as it is until the next change.";
}
