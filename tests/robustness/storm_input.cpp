/*
 * Builds the storm's commands, settings and clock moves by weighted draws from tables of good and
 * odd values. A command starts from a keyword drawn by weight, gets the kind of argument its table
 * row names, and may then be cut or changed by a byte. Every draw advances the same engine, so
 * adding, removing or reordering one changes all that follows for a given seed. The tables also
 * carry rules that the code relies on, such as the length of a keyword and the shape of a settings
 * key.
 */
#include "robustness/storm_input.h"

#include <cstdlib>
#include <iterator>

#include "model/task.h"

namespace {

constexpr char kPrefix[] = "@Tickwarden.";

// Every keyword of the dispatcher, and whether it takes an argument.
struct Keyword {
  const char* text;
  // Selects the branch in wellFormed() that appends the argument; None mostly appends nothing.
  enum { None, Number, Text, Separated, Rule, Schedule, Row } argument;
  int weight;  // new tasks and texts come often, so the list fills and changes
};

// The weights add up to 63, so task.text with its 10 is drawn in about one of six well-formed
// commands. Every text needs at least five characters, because text() cuts off the first five.
const Keyword kKeywords[] = {
    {"task.edit", Keyword::None, 1},
    {"task.active", Keyword::None, 2},
    {"task.type.", Keyword::Number, 3},
    {"task.text", Keyword::Text, 10},
    {"task.time&date.hour", Keyword::Separated, 2},
    {"task.time&date.minute", Keyword::Separated, 2},
    {"task.time&date.day", Keyword::Separated, 2},
    {"task.time&date.month", Keyword::Separated, 2},
    {"task.time&date.year", Keyword::Separated, 2},
    {"task.new", Keyword::None, 8},
    {"task.delete", Keyword::None, 2},
    {"task.delall", Keyword::None, 1},
    {"task.repeat", Keyword::Rule, 3},
    {"task.add", Keyword::Schedule, 8},
    {"task.", Keyword::None, 1},
    {"settings.read", Keyword::None, 1},
    {"settings.write", Keyword::None, 1},
    {"settings.edit", Keyword::None, 1},
    {"about", Keyword::None, 1},
    {"popup.snooze", Keyword::None, 3},
    {"task.select", Keyword::Row, 3},
    {"task.undo", Keyword::None, 3},
    {"history", Keyword::None, 1},
};

int totalWeight() {
  int total = 0;
  for (const Keyword& keyword : kKeywords)
    total += keyword.weight;
  return total;
}

// Limits of 16 and 32 bits and the values just past them, spellings that number parsers treat
// differently, and values at or beyond the edge of a date or time field.
const char* const kOddNumbers[] = {
    "0",
    "-1",
    "1",
    "5",
    "6",
    "-32768",
    "65535",
    "65536",
    "2147483647",
    "-2147483648",
    "2147483648",
    "-2147483649",
    "99999999999999999999999",
    "+7",
    " 7",
    "\t-3",
    "007",
    "0x1F",
    "1e9",
    "12abc",
    "-",
    "+",
    "",
    "2038",
    "1969",
    "1601",
    "30828",
    "24",
    "60",
    "31",
    "13",
    "2030",
};

// setting() relies on the shape of these: the eleven characters of "Tickwarden." in front, and the
// colon at the end, which its comparisons include.
const char* const kSettingKeys[] = {
    "Tickwarden.x:",
    "Tickwarden.y:",
    "Tickwarden.width:",
    "Tickwarden.height:",
    "Tickwarden.alphaEnabled:",
    "Tickwarden.alphaValue:",
    "Tickwarden.sctEnabled:",
    "Tickwarden.sctColor:",
    "Tickwarden.alwaysOnTop:",
    "Tickwarden.pluginToggle:",
    "Tickwarden.margin.left:",
    "Tickwarden.margin.top:",
    "Tickwarden.margin.right:",
    "Tickwarden.margin.bottom:",
    "Tickwarden.listBackgroundColor:",
    "Tickwarden.format:",
    "Tickwarden.autoDelete:",
    "Tickwarden.taskWindow.x:",
    "Tickwarden.taskWindow.y:",
    "Tickwarden.popupWindow.x:",
    "Tickwarden.popupWindow.y:",
    "Tickwarden.missedTasks:",
    "Tickwarden.snoozeMinutes:",
};

const char* const kRuleWords[] = {"daily",
                                  "weekdays",
                                  "weekly",
                                  "monthly",
                                  "yearly",
                                  "none",
                                  "Daily",
                                  "hourly",
                                  "dail",
                                  "daily weekly",
                                  "last day",
                                  "last fri",
                                  "first mon 2 times",
                                  "daily at 08:00,13:00,20:00",
                                  "mon,thu at 18:30",
                                  "every 45 minutes from 09:00 to 17:00 on weekdays",
                                  "hourly from 10:00 to 12:00",
                                  "every 2 minutes 3 times",
                                  "daily at 25:00",
                                  "every minute 1 time until 2030-01-01"};

// The word of every task type, then two that name none.
struct TypeWords {
  // Every slot must be filled: scheduleLine() makes a std::string of the drawn word, which a null
  // pointer does not allow.
  const char* words[kTaskTypeCount + 2];
};

constexpr TypeWords typeWords() {
  TypeWords typeWords{};
  for (int i = 0; i < kTaskTypeCount; ++i)
    typeWords.words[i] = kTaskTypes[i].word;
  typeWords.words[kTaskTypeCount] = "reboot";
  typeWords.words[kTaskTypeCount + 1] = "Popup";
  return typeWords;
}

constexpr TypeWords kTypeWords = typeWords();

const char* const kPrograms[] = {"C:\\tools\\backup.exe", "\"C:\\Program Files\\b.exe\"",
                                 "\"C:\\unclosed.exe", "\"\"", "notepad.exe"};

const char* const kFormatPieces[] = {"$t", "$h", "$m", "$d", "$M", "$y", "$",  "$$",
                                     "%s", "%n", "%d", " ",  "-",  ":",  "$T", "$x"};

// Pads 7 to "07" and leaves 25 as it is. Meant for numbers from 0 up; -5 would become "0-5".
std::string twoDigits(int number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

// The length counts draws, not bytes: one draw in six adds a line break of two bytes, so 40 draws
// can give up to 80. No draw yields a NUL, so the result stays whole when it is passed on as a C
// string. A length of 0 gives an empty string.
std::string StormInput::bytes(int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    switch (between(0, 5)) {
      case 0:
        out += "\r\n";
        break;
      case 1:
        out += static_cast<char>(between(0x80, 0xFF));
        break;
      case 2:
        out += static_cast<char>(between(1, 0x1F));
        break;
      default:
        out += static_cast<char>(between(0x20, 0x7E));
    }
  }
  return out;
}

// Of all numbers, 60 percent come from the odd table, 20 percent from the whole 32-bit range and
// 20 percent from -100 to 3000, where the usual field values lie.
std::string StormInput::number() {
  if (chance(60))
    return pick(kOddNumbers);
  if (chance(50))
    return std::to_string(std::uniform_int_distribution<int32_t>()(engine_));
  return std::to_string(between(-100, 3000));
}

std::string StormInput::text() {
  const int kind = between(1, 40);
  // Cutting five characters turns "task.new" into "new". Keywords outside the task group lose
  // their start instead, "history" becoming "ry", and "about" leaves an empty text.
  if (kind <= 4)  // a text that begins with another keyword runs it too
    return std::string(pick(kKeywords).text).substr(5);
  // If the line break got into the task file unchanged, the rest would stand there as a count line
  // of its own.
  if (kind <= 8)
    return "one\r\nTickwarden.taskCount: 999";
  if (kind <= 9)  // very long; rare, since every later save writes it again
    return std::string(static_cast<size_t>(between(20000, 70000)), 'W') + bytes(20);
  if (kind <= 11)
    return "  \"quoted\"  ";
  if (kind <= 12)
    return "";
  return bytes(between(1, 40));
}

// A blank as senders write it, or any byte, which the commands take as well.
std::string StormInput::separator(int blankPercent) {
  return chance(blankPercent) ? std::string(" ") : bytes(1);
}

std::string StormInput::ruleWord() {
  if (chance(10))
    return bytes(between(0, 6));
  return pick(kRuleWords);
}

// Mostly minutes to come soon, so that the clock reaches them; now and then
// far ahead, a fixed date or a time that cannot be read.
std::string StormInput::when() {
  // Six of the twelve draws, the default branch among them, lie one to six minutes ahead.
  switch (between(1, 12)) {
    case 1:
    case 2:
    case 3:
    case 4:
      return "+" + std::to_string(between(1, 6));
    case 5:
      return "+" + std::to_string(between(1, 30)) + "h";
    case 6:
      return "+" + std::to_string(between(1, 400)) + "d";
    case 7:
      // Hours 24 and 25 and minutes 60 and 61 lie outside the clock on purpose, as do month 13,
      // day 0 and hour 24 in the next case.
      return twoDigits(between(0, 25)) + ":" + twoDigits(between(0, 61));
    case 8:
      return std::to_string(between(2029, 2032)) + "-" + twoDigits(between(1, 13)) + "-" +
             twoDigits(between(0, 31)) + " " + twoDigits(between(0, 24)) + ":" +
             twoDigits(between(0, 59));
    case 9:
      return number();
    case 10:
      return "+0";
    default:
      return "+" + std::to_string(between(1, 3)) + "\t";
  }
}

// The parts come in a fixed order: time, rule if any, type, text. One line in ten ends after the
// type, so its text is missing.
std::string StormInput::scheduleLine() {
  std::string line = when();
  if (chance(40))
    line += " " + ruleWord();
  // Held as a std::string so that the comparison with "run" below looks at the characters and not
  // at the pointers.
  const std::string type = pick(kTypeWords.words);
  line += " " + type;
  if (chance(10))
    return line;
  if (type == "run")
    return line + " " + pick(kPrograms) + (chance(50) ? " -q " + text() : "");
  return line + " " + text();
}

std::string StormInput::wellFormed() {
  // Walks the table, taking off each weight until the rest fits into the current one. A draw of 5
  // leaves 4 after task.edit and 2 after task.active, and so picks task.type. with its weight of
  // 3. The draw never exceeds the sum of the weights, so the walk stops within the table.
  int drawn = between(1, totalWeight());
  const Keyword* chosen = kKeywords;
  while (drawn > chosen->weight)
    drawn -= (chosen++)->weight;
  const Keyword& keyword = *chosen;
  std::string command = std::string(kPrefix) + keyword.text;
  switch (keyword.argument) {
    case Keyword::Number:
      // No separator here: the keyword ends with a dot and the number follows it directly.
      command += number();
      break;
    case Keyword::Separated:
      command += separator(80) + number();
      break;
    case Keyword::Text:
      command += separator(80) + text();
      break;
    case Keyword::Rule:
      command += separator(80) + ruleWord();
      break;
    case Keyword::Schedule:
      command += separator(90) + scheduleLine();
      break;
    case Keyword::Row:
      command += separator(80) + (chance(50) ? "#" + number() : text());
      break;
    case Keyword::None:
      if (chance(10))
        command += bytes(between(1, 10));
      break;
  }
  return command;
}

std::string StormInput::command() {
  // The bounds are cumulative: 55 percent well-formed, 20 cut, 10 changed by a byte, 5 host
  // commands, 3 near misses and 7 garbage.
  const int kind = between(1, 100);
  if (kind <= 55)
    return wellFormed();
  if (kind <= 75) {  // cut anywhere
    const std::string full = wellFormed();
    // Both ends are possible, so the cut may leave nothing or the whole command.
    return full.substr(0, static_cast<size_t>(between(0, static_cast<int>(full.size()))));
  }
  if (kind <= 85) {  // one byte changed, inserted or dropped
    std::string changed = wellFormed();
    // The prefix is always there, so the command is never empty and the position is always valid.
    const size_t at = static_cast<size_t>(between(0, static_cast<int>(changed.size()) - 1));
    switch (between(0, 2)) {
      case 0:
        // Takes the first byte only, so that a drawn line break puts in just its carriage return
        // and the length stays the same.
        changed[at] = bytes(1)[0];
        break;
      case 1:
        changed.insert(at, bytes(1));
        break;
      default:
        changed.erase(at, 1);
    }
    return changed;
  }
  if (kind <= 90) {
    const char* host[] = {"@BBShowPlugins", "@BBHidePlugins", "@BBShowPlugins ",
                          "@BBHidePlugins\r\n", "@bbhideplugins"};
    return pick(host);
  }
  if (kind <= 93) {
    const char* near[] = {"@Tickwarden",           "@tickwarden.task.new", "@Tickwarden.TASK.new",
                          "@Tickwarden..task.new", "Tickwarden.task.new",  ""};
    return pick(near);
  }
  return bytes(between(1, 60));
}

void StormInput::setting(std::string& key, std::string& value) {
  // The two settings of the schedule change what every clock move does.
  const char* schedule[] = {"Tickwarden.missedTasks:", "Tickwarden.snoozeMinutes:"};
  // The general table holds these two among its 23 keys as well, so together they come up in about
  // 27 percent of the draws.
  key = chance(20) ? pick(schedule) : pick(kSettingKeys);
  // Skips the eleven characters of "Tickwarden." and leaves, for example, "width:", colon
  // included.
  const std::string name = key.substr(11);
  if (name == "format:") {
    // Cleared because the pieces are appended; with 0 pieces the format stays empty.
    value.clear();
    for (int pieces = between(0, 8); pieces > 0; --pieces)
      value += chance(80) ? pick(kFormatPieces) : bytes(between(1, 4));
    return;
  }
  // Matches sctColor and listBackgroundColor by a part of the name. A new key containing "Color"
  // would get these values too, without a branch of its own.
  if (name.find("Color") != std::string::npos) {
    const char* colors[] = {"#FF0000", "#00ff00", "#123", "red", "#GGGGGG", "", "#0000FF"};
    value = pick(colors);
    return;
  }
  if (name == "missedTasks:") {
    const char* modes[] = {"skip", "notify", "fire", "FIRE", "Notify", "later", ""};
    value = pick(modes);
    return;
  }
  if (name == "snoozeMinutes:") {
    const char* minutes[] = {"0", "1", "5", "10", "1440", "1441", "-5", "abc", ""};
    value = pick(minutes);
    return;
  }
  if (name.find("Enabled") != std::string::npos || name == "alwaysOnTop:" ||
      name == "pluginToggle:" || name == "autoDelete:") {
    const char* flags[] = {"true", "false", "yes", "0", "maybe", ""};
    value = pick(flags);
    return;
  }
  if (name == "width:" || name == "height:") {
    const int sizes[] = {-20, 0, 1, 30, 120, 200, 400};
    value = std::to_string(pick(sizes));
    return;
  }
  // Margins far below zero make the list area, and each paint, huge.
  if (name.find("margin") != std::string::npos) {
    value = std::to_string(between(-60, 300));
    return;
  }
  // Positions and the alpha value, on and far off the screen.
  value = chance(70) ? std::to_string(between(-200, 1200)) : std::to_string(between(-40000, 40000));
}

ClockMove StormInput::clockMove() {
  constexpr int kHour = 60;
  constexpr int kDay = 24 * kHour;
  const int kind = between(1, 10);
  if (kind <= 6)
    return {0, between(1, 4)};
  // A jump of 60 to 1802 minutes, then a single minute of running.
  if (kind <= 8)
    return {between(1, 30) * kHour + between(0, 2), 1};
  // Whole days, give or take the minutes run, pass the time of day that tasks
  // which fired just now have, so that they come due again on their day.
  return {between(1, 9) * kDay - between(0, 5), between(1, 6)};
}

uint32_t stormSeed() {
  const char* text = std::getenv("TICKWARDEN_STORM_SEED");
  // Base 0 lets the seed be written in decimal, as 0x1F or with a leading 0 in octal. Text that is
  // no number gives seed 0, while an unset or empty variable gives the default.
  if (text && *text)
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
  return 20261220u;
}

int countFromEnvironment(const char* name, int defaultCount) {
  const char* text = std::getenv(name);
  // atoi gives 0 for text that does not start with a number, so "abc", "0" and "-5" all lead to
  // the default, just as an unset variable does.
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : defaultCount;
}
