/*
 * Turns the text of a repeat rule into a RepeatRule and a normalised text, or into a phrase that
 * says what is wrong with it. A whole string enters through readText() and a command's words
 * through takeRule(); both end in readWords(), which cuts the end date and the count off the end,
 * then reads the first words and the clause after them. The helpers pass back a Read, whose fault
 * problemText() puts into words when a message is wanted. countedDown() edits a stored text
 * directly, so it depends on the word order that readWords() writes.
 */
#include "model/rule_grammar.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "model/civil_time.h"

namespace {

constexpr char kEveryWord[] = "every";
constexpr char kUntilWord[] = "until";
constexpr char kAtWord[] = "at";
constexpr char kFromWord[] = "from";
constexpr char kToWord[] = "to";
constexpr char kOnWord[] = "on";
constexpr char kTimesWord[] = "times";
constexpr char kTimeWord[] = "time";
constexpr char kLastWord[] = "last";
constexpr char kDayWord[] = "day";
constexpr char kWeekdaysWord[] = "weekdays";
// The message in readWords() spells this limit out, so the two have to change together.
constexpr int32_t kMaxFiringCount = 999;

// "first mon" to "fourth mon" and "last mon": the week of the month, -1 for
// the last.
struct OrdinalWord {
  const char* word;
  int8_t week;
};
constexpr OrdinalWord kOrdinalWords[] = {
    {"first", 1}, {"second", 2}, {"third", 3}, {"fourth", 4}, {kLastWord, -1},
};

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
  // A part of the rule's newer words ("at 25:00"), named in `part`, and what
  // is wrong with it, in `why`.
  Part,
};

// The outcome of reading a rule or a part of one. For a whole rule, `rule` is set on success.
// readTimes(), readWindow() and readClause() fill the caller's rule instead and report success as
// Fault::None with `rule` empty, so their callers test the fault.
struct Read {
  std::optional<RepeatRule> rule;
  Fault fault = Fault::None;
  // The unit whose count was wrong, for Fault::EveryCount.
  const EveryUnit* unit = nullptr;
  std::string part;
  // Points to constant text, so a Read can be copied and returned freely; text built at run time
  // goes into `part`.
  const char* why = "";
  // The rule's words as they are stored: one blank between them, the times
  // of "at" in order, "1 time" for a count of one.
  std::string text;
};

// Fault::EveryCount needs its unit, since problemText() reads the limit and the word through that
// pointer.
Read failed(Fault fault, const EveryUnit* unit = nullptr) {
  return {std::nullopt, fault, unit, {}, "", {}};
}

Read readOf(const RepeatRule& rule) {
  return {rule, Fault::None, nullptr, {}, "", {}};
}

Read failedPart(const std::string& part, const char* why) {
  return {std::nullopt, Fault::Part, nullptr, part, why, {}};
}

// Joins the words from index `from` up to, not including, `to`. An end past the last word is cut
// back, so a caller can name a part that breaks off: for "hourly from 08:00" the four words asked
// for give "from 08:00".
std::string joined(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to && i < words.size(); ++i)
    text += (text.empty() ? "" : " ") + words[i];
  return text;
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
  // 7 % 7 is 0, which puts Sunday last.
  for (int day = 1; day <= 7; ++day)
    days.emplace_back(weekdayWords[day % 7]);
  return listed(days);
}

std::string problemText(const Read& read) {
  switch (read.fault) {
    case Fault::None:
      return "";
    case Fault::UnknownRule:
      // ruleForms() leaves none out, so it is named here.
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
    case Fault::Part:
      return ": \"" + read.part + "\": " + read.why;
  }
  return "";
}

// The match is exact: "Mon" and "monday" both give -1.
int weekdayOfWord(const std::string& word) {
  for (int day = 0; day < 7; ++day)
    if (word == weekdayWords[day])
      return day;
  return -1;
}

// "mon,wed,fri": the bits of the days, 0 when the list is not one.
uint8_t readWeekdayList(const std::string& word) {
  // "mon,wed,fri" sets bits 1, 3 and 5, which makes 2 + 8 + 32 = 42.
  uint8_t days = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = word.find(',', start);
    const size_t end = comma == std::string::npos ? word.size() : comma;
    const int day = weekdayOfWord(word.substr(start, end - start));
    // An unknown name or a day listed twice voids the whole list. An empty name is unknown too, so
    // "mon," gives 0.
    if (day < 0 || (days & (1u << day)))
      return 0;
    days = static_cast<uint8_t>(days | (1u << day));
    if (comma == std::string::npos)
      return days;
    start = comma + 1;
  }
}

// Says yes to a wrong list as well, such as "mon,xyz", so that the message explains weekday lists
// instead of calling the rule unknown.
bool looksLikeWeekdayList(const std::string& word) {
  return word.find(',') != std::string::npos || weekdayOfWord(word) >= 0;
}

const RoundRule* roundRuleOfWord(const std::string& word) {
  for (const RoundRule& entry : kRuleRound)
    if (word == entry.word)
      return &entry;
  return nullptr;
}

const OrdinalWord* ordinalOfWord(const std::string& word) {
  for (const OrdinalWord& entry : kOrdinalWords)
    if (word == entry.word)
      return &entry;
  return nullptr;
}

// Splits the rules by the clause they may carry: these take "from ... to ...", the others except
// none take "at ...".
bool isElapsedKind(RepeatKind kind) {
  return kind == RepeatKind::Hourly || kind == RepeatKind::EveryMinutes ||
         kind == RepeatKind::EveryHours;
}

// A word after the rule's first words that begins more of it.
bool startsClause(const std::string& word) {
  return word == kAtWord || word == kFromWord;
}

bool isCountWord(const std::string& word) {
  return word == kTimesWord || word == kTimeWord;
}

const char kTimeForm[] = "a time is HH:MM from 00:00 to 23:59.";

// "HH:MM" as minutes of the day; -1 for a word that is no time on the clock.
int minutesOfWord(const std::string& word) {
  const std::optional<ClockTime> time = clockTimeOfWord(word);
  if (!time || time->hour > 23 || time->minute > 59)
    return -1;
  // 08:30 gives 8 * 60 + 30 = 510. Results run from 0 to 1439, so they fit the rule's int16_t
  // fields and leave -1 free to mean failure.
  return time->hour * 60 + time->minute;
}

// "at HH:MM,HH:MM,...": the times into the rule, in order, and the list in
// its stored form into `word`.
Read readTimes(RepeatRule& rule, std::string& word, const std::string& part) {
  if (word.empty())
    return failedPart(part,
                      "write at HH:MM or a list such as at 08:00,13:00,20:00, "
                      "separated by commas without blanks.");
  // Gathered here first, since the text may list the times in any order while the rule holds them
  // ascending.
  std::vector<int> minutes;
  size_t start = 0;
  while (true) {
    const size_t comma = word.find(',', start);
    const size_t end = comma == std::string::npos ? word.size() : comma;
    const int minute = minutesOfWord(word.substr(start, end - start));
    if (minute < 0)
      return failedPart(part, kTimeForm);
    if (std::find(minutes.begin(), minutes.end(), minute) != minutes.end())
      return failedPart(part, "each time is listed once.");
    // Tested before the time is added, so the 24th passes and the 25th fails; this keeps the
    // writes to rule.times below within the array. The message spells out kMaxRuleTimes.
    if (minutes.size() == static_cast<size_t>(kMaxRuleTimes))
      return failedPart(part, "at lists at most 24 times.");
    minutes.push_back(minute);
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  std::sort(minutes.begin(), minutes.end());
  // The list is written anew from the sorted minutes, so "20:00,08:00" and "08:00,20:00" end up as
  // the same stored text.
  word.clear();
  for (size_t i = 0; i < minutes.size(); ++i) {
    rule.times[i] = static_cast<int16_t>(minutes[i]);
    word += (i == 0 ? "" : ",") + clockTextOfMinutes(minutes[i]);
  }
  rule.timeCount = static_cast<uint8_t>(minutes.size());
  return {};
}

// "from HH:MM to HH:MM", then maybe "on weekdays" or "on LIST", from
// words[at] on; `used` is where the words after it begin.
Read readWindow(RepeatRule& rule, const std::vector<std::string>& words, size_t at, size_t& used) {
  const std::string part = joined(words, at, at + 4);
  if (at + 3 >= words.size() || words[at + 2] != kToWord)
    return failedPart(part, "write from HH:MM to HH:MM.");
  const int from = minutesOfWord(words[at + 1]);
  const int to = minutesOfWord(words[at + 3]);
  if (from < 0 || to < 0)
    return failedPart(part, kTimeForm);
  // Refuses a window with equal ends and one across midnight: 22:00 to 06:00 is 1320 to 360.
  if (to <= from)
    return failedPart(part, "the window ends after it starts, on the same day.");
  // The rule is already changed when the days below turn out wrong. That does no harm, as
  // readWords() then returns the clause's Read, which holds no rule.
  rule.windowFrom = static_cast<int16_t>(from);
  rule.windowTo = static_cast<int16_t>(to);
  used = at + 4;
  if (used < words.size() && words[used] == kOnWord) {
    const std::string onPart = joined(words, used, used + 2);
    if (used + 1 >= words.size())
      return failedPart(onPart, "write on weekdays or on a list of weekdays such as mon,wed,fri.");
    const std::string& days = words[used + 1];
    rule.windowDays = days == kWeekdaysWord ? kMondayToFriday : readWeekdayList(days);
    // A windowDays of 0 means every day, so without this test a wrong list would pass as no
    // restriction.
    if (!rule.windowDays)
      return failedPart(onPart, "write on weekdays or on a list of weekdays such as mon,wed,fri.");
    used += 2;
  }
  return {};
}

// The words after the rule's first ones: "at ..." after a rule of days,
// "from ... to ..." after an elapsed one.
Read readClause(RepeatRule& rule, std::vector<std::string>& words, size_t at) {
  const std::string& key = words[at];
  size_t used = at;
  if (key == kAtWord) {
    const std::string part = joined(words, at, at + 2);
    if (isElapsedKind(rule.kind) || rule.kind == RepeatKind::None)
      return failedPart(part,
                        "at follows a rule of days: daily, weekdays, weekly, monthly, "
                        "yearly, every N days, weeks, months or years, a list of "
                        "weekdays, last day, or first to fourth or last and a weekday.");
    // Empty when "at" is the last word. readTimes() then fails, so the write to words[at + 1]
    // below is reached just when that word exists.
    std::string list = at + 1 < words.size() ? words[at + 1] : std::string();
    Read read = readTimes(rule, list, part);
    if (read.fault != Fault::None)
      return read;
    // readWords() joins these words into the stored text, so the sorted list has to replace the
    // given one.
    words[at + 1] = list;
    used = at + 2;
  } else {
    if (!isElapsedKind(rule.kind))
      return failedPart(joined(words, at, at + 4),
                        "from ... to follows hourly or every N minutes or hours.");
    Read read = readWindow(rule, words, at, used);
    if (read.fault != Fault::None)
      return read;
  }
  // Catches words after a complete clause, as in "daily at 08:00 soon".
  if (used < words.size())
    return failedPart(joined(words, used, words.size()), "this is no part of a rule.");
  return {};
}

// "last day", "first mon" ... "last sun".
Read readMonthDay(const std::vector<std::string>& words, const OrdinalWord& ordinal) {
  const std::string part = joined(words, 0, 2);
  const char* why =
      "write last day, or first, second, third, fourth or last and a weekday "
      "(mon to sun).";
  if (words.size() < 2)
    return failedPart(part, why);
  // "day" goes with "last" alone; "first day" falls through to the weekday lookup and fails there.
  if (ordinal.week < 0 && words[1] == kDayWord)
    return readOf(makeRule(RepeatKind::LastDay));
  const int day = weekdayOfWord(words[1]);
  if (day < 0)
    return failedPart(part, why);
  RepeatRule rule = makeRule(RepeatKind::MonthWeekday);
  rule.weekOfMonth = ordinal.week;
  rule.monthWeekday = static_cast<int8_t>(day);
  return readOf(rule);
}

const EveryUnit* everyUnitOfWord(const std::string& word) {
  for (const EveryUnit& unit : kEveryUnits)
    if (word == unit.one)
      return &unit;
  return nullptr;
}

// "every UNIT" or "every N UNITs".
Read readEvery(const std::vector<std::string>& words) {
  if (words.size() == 2) {
    for (const EveryUnit& unit : kEveryUnits)
      if (words[1] == unit.one)
        return readOf(makeRule(unit.kind));
    return failed(Fault::EveryUnit);
  }
  if (words.size() != 3)
    return failed(Fault::EveryUnit);
  const std::string& number = words[1];
  // "every 1 day" reads as "every 1 days" does.
  for (const EveryUnit& unit : kEveryUnits)
    if (words[2] == unit.one && number == "1")
      return readOf(makeRule(unit.kind));
  const EveryUnit* unit = nullptr;
  for (const EveryUnit& candidate : kEveryUnits)
    if (words[2] == candidate.many)
      unit = &candidate;
  if (!unit)
    return failed(Fault::EveryUnit);
  // The test for a leading zero refuses "0" as well as "007". The digits are checked before
  // digitsValue() reads them.
  if (number.empty() || !isDigits(number, 0, number.size()) || number[0] == '0')
    return failed(Fault::EveryCount, unit);
  const int64_t count = digitsValue(number, 0, number.size());
  // "every 100 years" fails, as that unit stops at 99, while "every 100 months" passes.
  if (count > unit->maxCount)
    return failed(Fault::EveryCount, unit);
  return readOf(makeRule(unit->kind, static_cast<int32_t>(count)));
}

// The words of one rule. An end date is read first, from the last two
// words, so that a wrong date is named whatever comes before it; then a
// count before it, then the rule's first words and what follows them.
Read readWords(std::vector<std::string> words) {
  if (words.empty())
    return failed(Fault::UnknownRule);
  std::optional<int64_t> untilDay;
  std::string untilText;
  // "until" has to be the last word but one. In "daily until" it is the last, so it stays in the
  // words and fails below as an unknown rule.
  if (words.size() >= 2 && words[words.size() - 2] == kUntilWord) {
    const std::optional<DateFields> date = dateOfWord(words.back());
    if (!date || !isValidDate(date->year, date->month, date->day))
      return failed(Fault::UntilDate);
    untilDay = daysFromCivil(date->year, date->month, date->day);
    // Kept aside as text, to be put back behind the count at the end.
    untilText = std::string(" ") + kUntilWord + " " + words.back();
    words.resize(words.size() - 2);
    if (words.empty())
      return failed(Fault::UntilAlone);
  }
  int32_t remaining = 0;
  if (words.size() >= 2 && isCountWord(words.back())) {
    const std::string& number = words[words.size() - 2];
    // Copied before the resize below, which removes the word that `number` refers to.
    const std::string part = number + " " + words.back();
    const bool digits = !number.empty() && isDigits(number, 0, number.size()) && number[0] != '0';
    const int64_t count = digits ? digitsValue(number, 0, number.size()) : 0;
    // "1 times" is accepted and later stored as "1 time"; "2 time" is refused.
    if (!digits || count > kMaxFiringCount || (words.back() == kTimeWord && count != 1))
      return failedPart(part, "write N times with N a whole number from 1 to 999 (1 time).");
    remaining = static_cast<int32_t>(count);
    words.resize(words.size() - 2);
    if (words.empty())
      return failedPart(part, "a count follows a rule.");
    // An end date in its proper place is gone by now, so an "until" found here stands before the
    // count, as in "daily until 2030-01-31 3 times".
    const auto until = std::find(words.begin(), words.end(), kUntilWord);
    if (until != words.end()) {
      const size_t at = static_cast<size_t>(until - words.begin());
      return failedPart(joined(words, at, at + 2), "N times comes before until.");
    }
  }
  // How many words the rule's first part takes.
  size_t head = 1;
  // "every day at 08:00" has a head of 2 words, "every 2 days at 08:00" one of 3. The cap at
  // words.size() keeps the range handed to readEvery() valid when words are lacking.
  if (words[0] == kEveryWord)
    head = words.size() >= 2 && everyUnitOfWord(words[1]) ? 2 : std::min<size_t>(3, words.size());
  else if (ordinalOfWord(words[0]))
    head = 2;
  const bool clauseFollows = head < words.size() && startsClause(words[head]);
  // Without this, "daily soon" would pass as "daily".
  if (head < words.size() && !clauseFollows)
    return failed(words[0] == kEveryWord ? Fault::EveryUnit : Fault::UnknownRule);
  Read read;
  if (words[0] == kEveryWord) {
    read = readEvery(std::vector<std::string>(words.begin(), words.begin() + head));
    if (!read.rule)
      return read;
  } else if (const OrdinalWord* ordinal = ordinalOfWord(words[0])) {
    read = readMonthDay(words, *ordinal);
    if (!read.rule)
      return read;
  } else if (const RoundRule* entry = roundRuleOfWord(words[0])) {
    read.rule = entry->rule;
  } else if (looksLikeWeekdayList(words[0])) {
    const uint8_t days = readWeekdayList(words[0]);
    if (!days)
      return failed(Fault::WeekdayList);
    read.rule = makeRule(RepeatKind::WeekdayList, 1, days);
  } else {
    return failed(Fault::UnknownRule);
  }
  // Each branch above has either returned or set read.rule, so it can be dereferenced from here
  // on.
  if (clauseFollows) {
    Read clause = readClause(*read.rule, words, head);
    if (clause.fault != Fault::None)
      return clause;
  }
  // When none comes with both an end date and a count, the end date is the one reported.
  if (read.rule->kind == RepeatKind::None && (untilDay || remaining)) {
    if (untilDay)
      return failed(Fault::NoneUntil);
    return failedPart(std::to_string(remaining) + " times", "none takes no count.");
  }
  read.rule->untilDay = untilDay;
  read.rule->remaining = remaining;
  // The words now hold just the head and the clause; count and end date are added back in the
  // order that countedDown() expects. "every 2 days at 20:00,08:00 3 times until 2030-01-31"
  // becomes "every 2 days at 08:00,20:00 3 times until 2030-01-31".
  read.text = joined(words, 0, words.size());
  if (remaining)
    read.text += " " + std::to_string(remaining) + " " + (remaining == 1 ? kTimeWord : kTimesWord);
  read.text += untilText;
  return read;
}

Read readText(const std::string& text) {
  // Blanks at either end are refused, not trimmed. takeRule() calls readWords() directly and so
  // skips this test.
  if (text.empty() || isBlank(text.front()) || isBlank(text.back()))
    return failed(Fault::UnknownRule);
  return readWords(wordsOf(text));
}

// Looks at the first character alone, so takeRule() reads "every 2x days" to its end and the
// message is about the number, not the unit.
bool startsCount(const std::string& word) {
  return isDigits(word, 0, 1);
}

// A word that begins nothing but a rule.
bool startsRule(const std::string& word) {
  return word == kEveryWord || looksLikeWeekdayList(word) || roundRuleOfWord(word) != nullptr ||
         ordinalOfWord(word) != nullptr;
}

}  // namespace

// One reading supplies the rule, the text and the message. A text that fails comes back with its
// blanks evened out.
RuleReading readRuleText(const std::string& text) {
  const Read read = readText(text);
  return {read.rule, read.rule ? read.text : singleSpaced(text), problemText(read)};
}

std::optional<RepeatRule> parseRepeatRule(const std::string& text) {
  return readText(text).rule;
}

std::string ruleProblem(const std::string& text) {
  return problemText(readText(text));
}

bool ruleBeginsAt(const WordStream& words) {
  // Looks ahead on a copy, so the caller's stream stays where it was.
  WordStream ahead = words;
  const std::string first = ahead.next();
  if (first.empty())
    return false;
  const std::string second = ahead.peek();
  // The second word gives away a misspelt rule: "dayly at 08:00" counts as one, so it can be
  // reported as a wrong rule.
  return startsRule(first) || second == kUntilWord || second == kAtWord || second == kFromWord;
}

// Takes words by their place in the grammar, right or wrong, and leaves the judgement to
// readWords(), so that a message can name the wrong part. Words that do not fit stay in the stream
// for the caller.
RuleReading takeRule(WordStream& words, bool (*endsRule)(const std::string& word)) {
  std::vector<std::string> taken{words.next()};
  // Takes the next word unless the stream is at its end or endsRule() claims the word. The first
  // word of the rule was taken without asking.
  const auto take = [&taken, &words, endsRule]() {
    const std::string word = words.peek();
    if (word.empty() || endsRule(word))
      return false;
    taken.push_back(words.next());
    return true;
  };
  const auto takeIfNext = [&take, &words](const char* word) {
    return words.peek() == word && take();
  };
  // "every" brings one more word, and a third when the second starts with a digit: "every day",
  // "every 2 days".
  if (taken[0] == kEveryWord && take() && startsCount(taken.back()))
    take();
  if (ordinalOfWord(taken[0]))
    take();
  if (takeIfNext(kAtWord)) {
    take();
  } else if (takeIfNext(kFromWord)) {
    // The chain stops at the first word that does not fit; readWindow() then reports what is
    // lacking.
    if (take() && takeIfNext(kToWord) && take() && takeIfNext(kOnWord))
      take();
  }
  // A number belongs to the rule just when "times" or "time" follows, which takes a look two words
  // ahead. "daily 3 times" is taken whole, while "daily 3 eggs" leaves "3 eggs" in the stream.
  WordStream ahead = words;
  ahead.next();
  if (startsCount(words.peek()) && isCountWord(ahead.peek()) && take())
    take();
  if (takeIfNext(kUntilWord))
    take();
  // Built before `taken` is moved away, as it is the text returned for a rule that fails.
  const std::string text = joined(taken, 0, taken.size());
  const Read read = readWords(std::move(taken));
  return {read.rule, read.rule ? read.text : text, problemText(read)};
}

std::string countedDown(const std::string& text) {
  std::vector<std::string> words = wordsOf(text);
  // The index of the count's number: last but one, or two words further forward before an end
  // date. "daily 3 times until 2030-01-31" has 5 words, and 5 - 4 = 1 is the "3".
  size_t count = words.size() >= 4 && words[words.size() - 2] == kUntilWord ? words.size() - 4
                                                                            : words.size() - 2;
  // With fewer than two words the subtraction above wraps round, so the size is tested before the
  // index is used.
  if (words.size() < 2 || count + 1 >= words.size() || !isCountWord(words[count + 1]) ||
      !isDigits(words[count], 0, words[count].size()))
    return text;
  const int64_t left = digitsValue(words[count], 0, words[count].size()) - 1;
  // "1 time" comes back unchanged, since the grammar has no count of 0. The result alone does not
  // tell the last firing from a text without a count.
  if (left < 1)
    return text;
  words[count] = std::to_string(left);
  // Going from 2 to 1 also changes the word: "2 times" becomes "1 time".
  words[count + 1] = left == 1 ? kTimeWord : kTimesWord;
  return joined(words, 0, words.size());
}

std::string ruleForms() {
  std::string forms;
  for (const RoundRule& entry : kRuleRound)
    if (entry.rule != RepeatRule::None)
      forms += std::string(entry.word) + ", ";
  // The first and last rows of the table give the range in the sentence, so reordering the units
  // changes the message.
  const EveryUnit& first = kEveryUnits[0];
  const EveryUnit& last = kEveryUnits[std::size(kEveryUnits) - 1];
  return forms + kEveryWord + " N " + unitList() + " (" + kEveryWord + " " + first.one + " to " +
         kEveryWord + " " + last.one + " for N = 1), a list of weekdays such as mon,wed,fri, " +
         "each of them optionally followed by " + kUntilWord + " YYYY-MM-DD";
}

// Reads the stored text anew on each call; the result is not kept.
RepeatRule taskRule(const Task& task) {
  // Most tasks have no rule, and the minute check asks every task.
  if (task.repeat()[0] == '\0')
    return RepeatRule::None;
  // A text that cannot be read gives the same answer as no text, and the task's own text is left
  // alone.
  return parseRepeatRule(task.repeat()).value_or(RepeatRule::None);
}
