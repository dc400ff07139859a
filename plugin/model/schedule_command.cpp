/*
 * Turns one line into a scheduled task, or into an error that names the part at fault.
 * parseScheduleCommand() hands a single WordStream from step to step: readWhen() takes the time,
 * readRuleAndType() the optional rule and the type, and what is left becomes the text, or the
 * program and its parameters. The steps share a Reader for errors and return an empty optional on
 * failure. Last, firstOccurrence() may move the task's minute to fit the rule. parseRuleWord()
 * reads a rule alone, and parseTaskRule() adds the check against a task's minute and the current
 * day.
 */
#include "model/schedule_command.h"

#include "model/occurrence.h"
#include "model/rule_grammar.h"
#include "model/rule_words.h"

namespace {

// "popup, run, logoff, restart, suspend, shutdown"
std::string typeWordList() {
  std::string list;
  for (const TaskTypeRow& type : kTaskTypes)
    list += (list.empty() ? "" : ", ") + std::string(type.word);
  return list;
}

const std::string kTypeWords = typeWordList();

// 527040 minutes, the same span as 8784 hours or 366 days. The message in readOffset() spells out
// all three numbers, so they must change together with this one.
constexpr int64_t kMaxMinutesAhead = 366 * 24 * 60;
const char* const kWhenForms = "Write +N, +Nh or +Nd (N from 1), HH:MM, or YYYY-MM-DD HH:MM.";

std::string quoted(const std::string& word) {
  return "\"" + word + "\"";
}

// Collects the first error; later steps look at `failed()` and stop.
class Reader {
 public:
  bool failed() const { return error_.has_value(); }
  const ScheduleError& error() const { return *error_; }

  void fail(SchedulePart part, const std::string& message) {
    // A later failure is often a consequence of the first, so it does not replace it.
    if (!error_)
      error_ = ScheduleError{part, message};
  }
  // `why` completes the sentence and brings its own punctuation, starting with ". " or ": ".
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

std::string noDayUntilMessage(const std::string& ruleText) {
  return "The rule " + quoted(ruleText) +
         " cannot be used: it falls on no day on or before its until date.";
}

// "H:MM" or "HH:MM".
std::optional<ClockTime> readClockTime(Reader& reader, const std::string& word,
                                       const std::string& hint) {
  const std::optional<ClockTime> time = clockTimeOfWord(word);
  if (!time) {
    reader.unreadable(SchedulePart::Time, word, ". " + hint);
    return std::nullopt;
  }
  // clockTimeOfWord() checks the shape alone, so "24:00" gets this far and is refused here.
  if (time->hour > 23 || time->minute > 59) {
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
  // Counts what lies between the plus and the unit letter: "+2h" gives 3 - 1 - 1 = 1, while "+"
  // and "+h" both give 0 and are refused. The word is not empty, as readWhen() has already seen
  // its plus.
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
  // digitsValue() stops at kDigitsCeiling, so even an endless run of digits times 1440 fits
  // int64_t and is refused here.
  if (n * perUnit > kMaxMinutesAhead) {
    reader.fail(SchedulePart::Time, "The time " + quoted(word) +
                                        " lies more than a year ahead: at most +527040, "
                                        "+8784h or +366d.");
    return std::nullopt;
  }
  // Days move the date and keep the clock time; minutes and hours count real time, which differs
  // when the clock is changed in between.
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
  // The comparison is strict: at 14:30, "14:30" means tomorrow and "14:31" means today.
  return when > now.minute ? when : addDays(when, 1);
}

// "YYYY-MM-DD HH:MM", the time being the next word.
std::optional<CivilMinute> readDateAndTime(Reader& reader, const std::string& date,
                                           const DateFields& day, WordStream& words,
                                           const LocalNow& now) {
  // Checked before the next word is taken, so a wrong date is reported even when its time is
  // missing too.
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
  // The current minute counts as passed, as it does in readTimeOfDay().
  if (when <= now.minute) {
    reader.fail(SchedulePart::Time,
                "The time " + quoted(date + " " + timeWord) + " has already passed.");
    return std::nullopt;
  }
  return when;
}

// The first word picks the form: a leading plus, the exact shape of a date, then any colon. Only
// the date form takes a second word from the stream. A word such as "2031-01-01T10:00" is no date
// word but has a colon, so readTimeOfDay() gets it and refuses its shape.
std::optional<CivilMinute> readWhen(Reader& reader, WordStream& words, const LocalNow& now) {
  const std::string word = words.next();
  std::optional<CivilMinute> when;
  if (word.empty())
    reader.missing(SchedulePart::Time, kWhenForms);
  else if (word[0] == '+')
    when = readOffset(reader, word, now);
  else if (const std::optional<DateFields> date = dateOfWord(word))
    when = readDateAndTime(reader, word, *date, words, now);
  else if (word.find(':') != std::string::npos)
    when = readTimeOfDay(reader, word, now);
  else
    reader.unreadable(SchedulePart::Time, word, std::string(". ") + kWhenForms);
  // A written date has four year digits, but an offset or the step to tomorrow can leave the
  // range: "+1d" on 9999-12-31.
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

// A rule never holds a type word: the type ends it.
bool isTypeWord(const std::string& word) {
  return typeOfWord(word).has_value();
}

// "[RULE] TYPE": the rule, if any, goes into `rule` and its words, one blank
// between them, into `written`.
std::optional<TaskType> readRuleAndType(Reader& reader, WordStream& words, RepeatRule& rule,
                                        std::string& written) {
  const std::string typeHint = std::string("The types are ") + kTypeWords + ".";
  // Only peeked at, because takeRule() needs to find the rule's first word still in the stream.
  const std::string first = words.peek();
  if (first.empty()) {
    reader.missing(SchedulePart::Type, typeHint);
    return std::nullopt;
  }
  if (const std::optional<TaskType> type = typeOfWord(first)) {
    // Takes the type that was peeked at, so that words.rest() begins after it.
    words.next();
    return type;
  }
  // The word fits neither a rule nor a type, so the message lists both.
  if (!ruleBeginsAt(words)) {
    reader.unreadable(
        SchedulePart::RuleOrType, first,
        std::string(". The rules are ") + ruleForms() + "; the types are " + kTypeWords + ".");
    return std::nullopt;
  }
  // For "daily popup Hi" this takes "daily" and stops at "popup", which the next() below reads as
  // the type.
  const RuleReading read = takeRule(words, isTypeWord);
  if (!read.rule) {
    reader.unreadable(SchedulePart::Rule, read.text, read.problem);
    return std::nullopt;
  }
  rule = *read.rule;
  written = read.text;
  const std::string word = words.next();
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
    // For "a b" -x, quotes included, the closing quote is at index 4, so three characters from
    // index 1 give a b. `end` then moves to the blank at 5, and the parameters start at 6.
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
  // Catches both an empty rest and a pair of quotes with nothing between them.
  if (task.program.empty()) {
    reader.missing(SchedulePart::Program,
                   "Write it after run, in double quotes when it holds a blank.");
    return;
  }
  // Only the separating blank is dropped; any further blanks stay part of the parameters.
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
  WordStream words(line);
  ScheduledTask task{};
  task.rule = RepeatRule::None;
  task.type = PopupWindow;

  const std::optional<CivilMinute> when = readWhen(reader, words, now);
  if (when)
    task.when = *when;

  // After a failed time the stream may stand in the middle of the date and time, so nothing more
  // is read from it.
  const std::optional<TaskType> type =
      reader.failed() ? std::nullopt : readRuleAndType(reader, words, task.rule, task.ruleText);
  if (type) {
    task.type = *type;
    if (task.type == RunProgram)
      readProgram(reader, words.rest(), task);
    else
      task.text = words.rest();
  }

  if (!reader.failed()) {
    // Needs both the minute and the rule, hence after all reading. The result replaces task.when,
    // so the caller gets the first minute that the rule allows.
    const std::optional<CivilMinute> first = firstOccurrence(task.rule, task.when);
    if (first)
      task.when = *first;
    else
      reader.fail(SchedulePart::Rule, noDayUntilMessage(task.ruleText));
  }
  if (reader.failed())
    return {std::nullopt, reader.error()};
  return {task, {}};
}

// Null and "" count as a missing rule, not an unreadable one. The text is filled in even when the
// rule is refused, and the message quotes the word as it was given.
RuleParse parseRuleWord(const char* word) {
  RuleParse parse{};
  Reader reader;
  if (!word || !*word) {
    reader.missing(SchedulePart::Rule, "The rules are none, " + ruleForms() + ".");
  } else {
    const RuleReading read = readRuleText(word);
    parse.rule = read.rule;
    parse.text = read.text;
    if (!parse.rule)
      reader.unreadable(SchedulePart::Rule, word, read.problem);
  }
  if (reader.failed())
    parse.error = reader.error();
  return parse;
}

RuleParse parseTaskRule(const char* word, const CivilMinute& task, const CivilMinute& now) {
  RuleParse parse = parseRuleWord(word);
  if (!parse.rule)
    return parse;
  const std::optional<CivilMinute> first = firstOccurrence(*parse.rule, task);
  // Compares day numbers, so a rule whose until date is today is still accepted.
  const bool untilPassed =
      parse.rule->untilDay && *parse.rule->untilDay < daysFromCivil(now.year, now.month, now.day);
  // An occurrence alone is not enough, as it is sought from the task's minute, not from now. A
  // daily task of 1 March until 10 March has one, yet on 15 March the rule is over.
  if (!first || untilPassed) {
    // Callers tell refusal by the empty rule, so it must be cleared although the words were
    // readable.
    parse.rule.reset();
    parse.error = {SchedulePart::Rule, noDayUntilMessage(parse.text)};
    return parse;
  }
  parse.start = *first;
  return parse;
}
