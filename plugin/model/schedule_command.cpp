#include "model/schedule_command.h"

#include <cctype>

namespace {

// "popup, run, logoff, restart, suspend, shutdown"
std::string typeWordList() {
  std::string list;
  for (const TaskTypeRow& type : kTaskTypes)
    list += (list.empty() ? "" : ", ") + std::string(type.word);
  return list;
}

const std::string kTypeWords = typeWordList();

constexpr int64_t kMaxMinutesAhead = 366 * 24 * 60;
const char* const kWhenForms = "Write +N, +Nh or +Nd (N from 1), HH:MM, or YYYY-MM-DD HH:MM.";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool isDigits(const std::string& text, size_t from, size_t count) {
  if (from + count > text.size())
    return false;
  for (size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}

// The value of a run of digits, saturated so that no length overflows.
int64_t digitsValue(const std::string& text, size_t from, size_t count) {
  int64_t value = 0;
  for (size_t i = from; i < from + count; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kMaxMinutesAhead * 10)
      value = kMaxMinutesAhead * 10;
  }
  return value;
}

std::string quoted(const std::string& word) {
  return "\"" + word + "\"";
}

// Words of the line, one after another, and the position after the last one.
class Words {
 public:
  explicit Words(const std::string& line) : line_(line) {}

  std::string next() {
    while (pos_ < line_.size() && isBlank(line_[pos_]))
      ++pos_;
    const size_t start = pos_;
    while (pos_ < line_.size() && !isBlank(line_[pos_]))
      ++pos_;
    return line_.substr(start, pos_ - start);
  }

  // The next word, which stays to be read.
  std::string peek() const {
    Words ahead = *this;
    return ahead.next();
  }

  // What follows the last word and the one blank after it.
  std::string rest() const { return pos_ < line_.size() ? line_.substr(pos_ + 1) : std::string(); }

 private:
  const std::string& line_;
  size_t pos_ = 0;
};

// Collects the first error; later steps look at `failed()` and stop.
class Reader {
 public:
  bool failed() const { return error_.has_value(); }
  const ScheduleError& error() const { return *error_; }

  void fail(SchedulePart part, const std::string& message) {
    if (!error_)
      error_ = ScheduleError{part, message};
  }
  void unreadable(SchedulePart part, const std::string& word, const std::string& why) {
    fail(part, std::string("The ") + schedulePartName(part) + " " + quoted(word) +
                   " cannot be read" + why);
  }
  void missing(SchedulePart part, const std::string& hint) {
    fail(part, std::string("The ") + schedulePartName(part) + " is missing. " + hint);
  }

 private:
  std::optional<ScheduleError> error_;
};

struct ClockTime {
  int32_t hour;
  int32_t minute;
};

// "H:MM" or "HH:MM".
std::optional<ClockTime> readClockTime(Reader& reader, const std::string& word,
                                       const std::string& hint) {
  const size_t hourDigits = word.size() < 4 ? 0 : word.size() - 3;
  if (hourDigits == 0 || hourDigits > 2 || !isDigits(word, 0, hourDigits) ||
      word[hourDigits] != ':' || !isDigits(word, hourDigits + 1, 2)) {
    reader.unreadable(SchedulePart::Time, word, ". " + hint);
    return std::nullopt;
  }
  const ClockTime time{static_cast<int32_t>(digitsValue(word, 0, hourDigits)),
                       static_cast<int32_t>(digitsValue(word, hourDigits + 1, 2))};
  if (time.hour > 23 || time.minute > 59) {
    reader.unreadable(SchedulePart::Time, word,
                      ": the hour must be 0 to 23 and the minute 00 to 59.");
    return std::nullopt;
  }
  return time;
}

// "+N", "+Nh" or "+Nd".
std::optional<CivilMinute> readOffset(Reader& reader, const std::string& word,
                                      const LocalNow& now) {
  const char unit = word.back();
  const size_t digits = word.size() - 1 - (unit == 'h' || unit == 'd');
  if (digits == 0 || !isDigits(word, 1, digits)) {
    reader.unreadable(SchedulePart::Time, word, std::string(". ") + kWhenForms);
    return std::nullopt;
  }
  const int64_t n = digitsValue(word, 1, digits);
  const int64_t perUnit = unit == 'd' ? 24 * 60 : unit == 'h' ? 60 : 1;
  if (n == 0) {
    reader.unreadable(SchedulePart::Time, word, ": N must be at least 1.");
    return std::nullopt;
  }
  if (n * perUnit > kMaxMinutesAhead) {
    reader.fail(SchedulePart::Time, "The time " + quoted(word) +
                                        " lies more than a year ahead: at most +527040, "
                                        "+8784h or +366d.");
    return std::nullopt;
  }
  if (unit == 'd')
    return addDays(now.minute, n);
  return addElapsedMinutes(now, n * perUnit);
}

// "HH:MM": the next time the clock shows it.
std::optional<CivilMinute> readTimeOfDay(Reader& reader, const std::string& word,
                                         const LocalNow& now) {
  const std::optional<ClockTime> time = readClockTime(reader, word, kWhenForms);
  if (!time)
    return std::nullopt;
  CivilMinute when = now.minute;
  when.hour = time->hour;
  when.minute = time->minute;
  return when > now.minute ? when : addDays(when, 1);
}

bool looksLikeDate(const std::string& word) {
  return word.size() == 10 && isDigits(word, 0, 4) && word[4] == '-' && isDigits(word, 5, 2) &&
         word[7] == '-' && isDigits(word, 8, 2);
}

// "YYYY-MM-DD HH:MM", the time being the next word.
std::optional<CivilMinute> readDateAndTime(Reader& reader, const std::string& date, Words& words,
                                           const LocalNow& now) {
  const CivilMinute day{static_cast<int32_t>(digitsValue(date, 0, 4)),
                        static_cast<int32_t>(digitsValue(date, 5, 2)),
                        static_cast<int32_t>(digitsValue(date, 8, 2)), 0, 0};
  if (!isValidDate(day.year, day.month, day.day)) {
    reader.fail(SchedulePart::Date, "The date " + quoted(date) + " does not exist.");
    return std::nullopt;
  }
  const std::string hint = "Write YYYY-MM-DD HH:MM.";
  const std::string timeWord = words.next();
  if (timeWord.empty()) {
    reader.fail(SchedulePart::Time,
                "The time after the date " + quoted(date) + " is missing. " + hint);
    return std::nullopt;
  }
  const std::optional<ClockTime> time = readClockTime(reader, timeWord, hint);
  if (!time)
    return std::nullopt;
  const CivilMinute when{day.year, day.month, day.day, time->hour, time->minute};
  if (when <= now.minute) {
    reader.fail(SchedulePart::Time,
                "The time " + quoted(date + " " + timeWord) + " has already passed.");
    return std::nullopt;
  }
  return when;
}

std::optional<CivilMinute> readWhen(Reader& reader, Words& words, const LocalNow& now) {
  const std::string word = words.next();
  std::optional<CivilMinute> when;
  if (word.empty())
    reader.missing(SchedulePart::Time, kWhenForms);
  else if (word[0] == '+')
    when = readOffset(reader, word, now);
  else if (looksLikeDate(word))
    when = readDateAndTime(reader, word, words, now);
  else if (word.find(':') != std::string::npos)
    when = readTimeOfDay(reader, word, now);
  else
    reader.unreadable(SchedulePart::Time, word, std::string(". ") + kWhenForms);
  if (when && !isValidMinute(*when)) {
    reader.fail(SchedulePart::Time, "The time " + quoted(word) + " lies after the year 9999.");
    return std::nullopt;
  }
  return when;
}

std::optional<TaskType> typeOfWord(const std::string& word) {
  if (const TaskTypeRow* row = taskTypeOfWord(word.c_str()))
    return row->type;
  return std::nullopt;
}

// The words of a rule that starts with the word: "every" and its count and
// unit, then "until" and its date. A rule never holds a type word, so that
// "every popup" is read as the rule "every" that lacks its unit.
std::string readRuleWords(const std::string& first, Words& words) {
  std::string rule = first;
  const auto take = [&rule, &words]() {
    const std::string word = words.peek();
    if (word.empty() || typeOfWord(word))
      return false;
    rule += " " + words.next();
    return true;
  };
  if (first == "every" && take()) {
    const std::string count = rule.substr(rule.rfind(' ') + 1);
    if (!count.empty() && std::isdigit(static_cast<unsigned char>(count[0])))
      take();
  }
  if (words.peek() == "until" && take())
    take();
  return rule;
}

// "[RULE] TYPE": the rule, if any, goes into `rule` and its words, one blank
// between them, into `written`.
std::optional<TaskType> readRuleAndType(Reader& reader, Words& words, RepeatRule& rule,
                                        std::string& written) {
  const std::string typeHint = std::string("The types are ") + kTypeWords + ".";
  std::string word = words.next();
  if (word.empty()) {
    reader.missing(SchedulePart::Type, typeHint);
    return std::nullopt;
  }
  if (const std::optional<TaskType> type = typeOfWord(word))
    return type;
  if (!startsRule(word) && words.peek() != "until") {
    reader.unreadable(
        SchedulePart::RuleOrType, word,
        std::string(". The rules are ") + kRuleForms + "; the types are " + kTypeWords + ".");
    return std::nullopt;
  }
  written = readRuleWords(word, words);
  const std::optional<RepeatRule> named = parseRepeatRule(written);
  if (!named) {
    reader.unreadable(SchedulePart::Rule, written, ruleProblem(written));
    return std::nullopt;
  }
  rule = *named;
  word = words.next();
  if (word.empty()) {
    reader.missing(SchedulePart::Type, typeHint);
    return std::nullopt;
  }
  const std::optional<TaskType> type = typeOfWord(word);
  if (!type)
    reader.unreadable(SchedulePart::Type, word, ". " + typeHint);
  return type;
}

// The program, possibly quoted, and the parameters after one blank.
void readProgram(Reader& reader, std::string rest, ScheduledTask& task) {
  size_t start = 0;
  while (start < rest.size() && isBlank(rest[start]))
    ++start;
  rest.erase(0, start);
  size_t end;
  if (!rest.empty() && rest[0] == '"') {
    end = rest.find('"', 1);
    if (end == std::string::npos) {
      reader.unreadable(SchedulePart::Program, rest, ": its closing double quote is missing.");
      return;
    }
    task.program = rest.substr(1, end - 1);
    ++end;
    if (end < rest.size() && !isBlank(rest[end])) {
      reader.unreadable(SchedulePart::Program, rest.substr(0, rest.find_first_of(" \t", end)),
                        ": a blank must follow its closing double quote.");
      return;
    }
  } else {
    end = rest.find_first_of(" \t");
    if (end == std::string::npos)
      end = rest.size();
    task.program = rest.substr(0, end);
  }
  if (task.program.empty()) {
    reader.missing(SchedulePart::Program,
                   "Write it after run, in double quotes when it holds a blank.");
    return;
  }
  task.params = end < rest.size() ? rest.substr(end + 1) : std::string();
}

}  // namespace

const char* schedulePartName(SchedulePart part) {
  switch (part) {
    case SchedulePart::Time:
      return "time";
    case SchedulePart::Date:
      return "date";
    case SchedulePart::RuleOrType:
      return "rule or type";
    case SchedulePart::Type:
      return "type";
    case SchedulePart::Program:
      return "program";
    case SchedulePart::Rule:
      return "rule";
  }
  return "command";
}

ScheduleParse parseScheduleCommand(const std::string& line, const LocalNow& now) {
  Reader reader;
  Words words(line);
  ScheduledTask task{};
  task.rule = RepeatRule::None;
  task.type = PopupWindow;

  const std::optional<CivilMinute> when = readWhen(reader, words, now);
  if (when)
    task.when = *when;

  const std::optional<TaskType> type =
      reader.failed() ? std::nullopt : readRuleAndType(reader, words, task.rule, task.ruleText);
  if (type) {
    task.type = *type;
    if (task.type == RunProgram)
      readProgram(reader, words.rest(), task);
    else
      task.text = words.rest();
  }

  if (reader.failed())
    return {std::nullopt, reader.error()};
  if (task.rule.weekdays != 0) {
    const int weekday =
        weekdayFromDays(daysFromCivil(task.when.year, task.when.month, task.when.day));
    if (!(task.rule.weekdays & (1u << weekday))) {
      const std::optional<CivilMinute> listed = nextOccurrence(task.rule, task.when, task.when);
      if (listed)
        task.when = *listed;
    }
  }
  return {task, {}};
}

RuleParse parseRuleWord(const char* word) {
  RuleParse parse{};
  Reader reader;
  const std::string hint = std::string("The rules are none, ") + kRuleForms + ".";
  if (!word || !*word) {
    reader.missing(SchedulePart::Rule, hint);
  } else {
    parse.rule = parseRepeatRule(word);
    parse.text = singleSpaced(word);
    if (!parse.rule)
      reader.unreadable(SchedulePart::Rule, word, ruleProblem(word));
  }
  if (reader.failed())
    parse.error = reader.error();
  return parse;
}
