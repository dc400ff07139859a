#include "model/rule_grammar.h"

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "model/civil_time.h"

namespace {

constexpr char kEveryWord[] = "every";
constexpr char kUntilWord[] = "until";

// Indexed by weekdayFromDays(): 0 = Sunday.
const char* const weekdayWords[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// What is wrong with words that name no rule; the text is made only for a
// message, since the minute check reads the rules of many tasks.
enum class Fault : uint8_t {
  None,
  UnknownRule,
  EveryUnit,
  EveryCount,
  WeekdayList,
  UntilDate,
  UntilAlone,
  NoneUntil,
};

struct Read {
  std::optional<RepeatRule> rule;
  Fault fault = Fault::None;
  // The unit whose count was wrong, for Fault::EveryCount.
  const EveryUnit* unit = nullptr;
};

Read failed(Fault fault, const EveryUnit* unit = nullptr) {
  return {std::nullopt, fault, unit};
}

// "a, b, c or d"
std::string listed(const std::vector<std::string>& words) {
  std::string list;
  for (size_t i = 0; i < words.size(); ++i)
    list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return list;
}

// "minutes, hours, days, weeks, months or years"
std::string unitList() {
  std::vector<std::string> many;
  for (const EveryUnit& unit : kEveryUnits)
    many.emplace_back(unit.many);
  return listed(many);
}

// "mon, tue, wed, thu, fri, sat or sun": Monday first.
std::string weekdayList() {
  std::vector<std::string> days;
  for (int day = 1; day <= 7; ++day)
    days.emplace_back(weekdayWords[day % 7]);
  return listed(days);
}

std::string problemText(const Read& read) {
  switch (read.fault) {
    case Fault::None:
      return "";
    case Fault::UnknownRule:
      return ". The rules are none, " + ruleForms() + ".";
    case Fault::EveryUnit:
      return ": write every N " + unitList() + ".";
    case Fault::EveryCount:
      return ": N must be a whole number from 1 to " + std::to_string(read.unit->maxCount) +
             " for " + read.unit->many + ".";
    case Fault::WeekdayList:
      return ": a list of weekdays names " + weekdayList() +
             ", each once, separated by commas without blanks.";
    case Fault::UntilDate:
      return std::string(": the date after ") + kUntilWord +
             " must be written YYYY-MM-DD and exist.";
    case Fault::UntilAlone:
      return std::string(": ") + kUntilWord + " must follow a rule.";
    case Fault::NoneUntil:
      return ": none takes no end date.";
  }
  return "";
}

int weekdayOfWord(const std::string& word) {
  for (int day = 0; day < 7; ++day)
    if (word == weekdayWords[day])
      return day;
  return -1;
}

// "mon,wed,fri": the bits of the days, 0 when the list is not one.
uint8_t readWeekdayList(const std::string& word) {
  uint8_t days = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = word.find(',', start);
    const size_t end = comma == std::string::npos ? word.size() : comma;
    const int day = weekdayOfWord(word.substr(start, end - start));
    if (day < 0 || (days & (1u << day)))
      return 0;
    days = static_cast<uint8_t>(days | (1u << day));
    if (comma == std::string::npos)
      return days;
    start = comma + 1;
  }
}

bool looksLikeWeekdayList(const std::string& word) {
  return word.find(',') != std::string::npos || weekdayOfWord(word) >= 0;
}

const RoundRule* roundRuleOfWord(const std::string& word) {
  for (const RoundRule& entry : kRuleRound)
    if (word == entry.word)
      return &entry;
  return nullptr;
}

// "every UNIT" or "every N UNITs".
Read readEvery(const std::vector<std::string>& words) {
  if (words.size() == 2) {
    for (const EveryUnit& unit : kEveryUnits)
      if (words[1] == unit.one)
        return {makeRule(unit.kind)};
    return failed(Fault::EveryUnit);
  }
  if (words.size() != 3)
    return failed(Fault::EveryUnit);
  const std::string& number = words[1];
  // "every 1 day" reads as "every 1 days" does.
  for (const EveryUnit& unit : kEveryUnits)
    if (words[2] == unit.one && number == "1")
      return {makeRule(unit.kind)};
  const EveryUnit* unit = nullptr;
  for (const EveryUnit& candidate : kEveryUnits)
    if (words[2] == candidate.many)
      unit = &candidate;
  if (!unit)
    return failed(Fault::EveryUnit);
  if (number.empty() || !isDigits(number, 0, number.size()) || number[0] == '0')
    return failed(Fault::EveryCount, unit);
  const int64_t count = digitsValue(number, 0, number.size());
  if (count > unit->maxCount)
    return failed(Fault::EveryCount, unit);
  return {makeRule(unit->kind, static_cast<int32_t>(count))};
}

// The words of one rule. An end date is read first, from the last two
// words, so that a wrong date is named whatever comes before it.
Read readWords(std::vector<std::string> words) {
  if (words.empty())
    return failed(Fault::UnknownRule);
  std::optional<int64_t> untilDay;
  if (words.size() >= 2 && words[words.size() - 2] == kUntilWord) {
    const std::optional<DateFields> date = dateOfWord(words.back());
    if (!date || !isValidDate(date->year, date->month, date->day))
      return failed(Fault::UntilDate);
    untilDay = daysFromCivil(date->year, date->month, date->day);
    words.resize(words.size() - 2);
    if (words.empty())
      return failed(Fault::UntilAlone);
  }
  Read read;
  if (words[0] == kEveryWord) {
    read = readEvery(words);
    if (!read.rule)
      return read;
  } else if (words.size() == 1) {
    if (const RoundRule* entry = roundRuleOfWord(words[0])) {
      read.rule = entry->rule;
    } else if (looksLikeWeekdayList(words[0])) {
      const uint8_t days = readWeekdayList(words[0]);
      if (!days)
        return failed(Fault::WeekdayList);
      read.rule = makeRule(RepeatKind::WeekdayList, 1, days);
    } else {
      return failed(Fault::UnknownRule);
    }
  } else {
    return failed(Fault::UnknownRule);
  }
  if (untilDay) {
    if (read.rule->kind == RepeatKind::None)
      return failed(Fault::NoneUntil);
    read.rule->untilDay = untilDay;
  }
  return read;
}

Read readText(const std::string& text) {
  if (text.empty() || isBlank(text.front()) || isBlank(text.back()))
    return failed(Fault::UnknownRule);
  return readWords(wordsOf(text));
}

bool startsCount(const std::string& word) {
  return isDigits(word, 0, 1);
}

// A word that begins nothing but a rule.
bool startsRule(const std::string& word) {
  return word == kEveryWord || looksLikeWeekdayList(word) || roundRuleOfWord(word) != nullptr;
}

}  // namespace

RuleReading readRuleText(const std::string& text) {
  const Read read = readText(text);
  return {read.rule, singleSpaced(text), problemText(read)};
}

std::optional<RepeatRule> parseRepeatRule(const std::string& text) {
  return readText(text).rule;
}

std::string ruleProblem(const std::string& text) {
  return problemText(readText(text));
}

bool ruleBeginsAt(const WordStream& words) {
  WordStream ahead = words;
  const std::string first = ahead.next();
  return !first.empty() && (startsRule(first) || ahead.peek() == kUntilWord);
}

RuleReading takeRule(WordStream& words, bool (*endsRule)(const std::string& word)) {
  std::vector<std::string> taken{words.next()};
  const auto take = [&taken, &words, endsRule]() {
    const std::string word = words.peek();
    if (word.empty() || endsRule(word))
      return false;
    taken.push_back(words.next());
    return true;
  };
  if (taken[0] == kEveryWord && take() && startsCount(taken.back()))
    take();
  if (words.peek() == kUntilWord && take())
    take();
  std::string text;
  for (const std::string& word : taken)
    text += (text.empty() ? "" : " ") + word;
  const Read read = readWords(std::move(taken));
  return {read.rule, text, problemText(read)};
}

std::string ruleForms() {
  std::string forms;
  for (const RoundRule& entry : kRuleRound)
    if (entry.rule != RepeatRule::None)
      forms += std::string(entry.word) + ", ";
  const EveryUnit& first = kEveryUnits[0];
  const EveryUnit& last = kEveryUnits[std::size(kEveryUnits) - 1];
  return forms + kEveryWord + " N " + unitList() + " (" + kEveryWord + " " + first.one + " to " +
         kEveryWord + " " + last.one + " for N = 1), a list of weekdays such as mon,wed,fri, " +
         "each of them optionally followed by " + kUntilWord + " YYYY-MM-DD";
}

RepeatRule taskRule(const Task& task) {
  // Most tasks have no rule, and the minute check asks every task.
  if (task.repeat()[0] == '\0')
    return RepeatRule::None;
  return parseRepeatRule(task.repeat()).value_or(RepeatRule::None);
}
