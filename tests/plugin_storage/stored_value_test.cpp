// The task file's numbers and booleans are read from their text by the host
// stand-in's rules, on every host alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "storage/stored_value.h"

// The accepted rows include both ends of the 32-bit range, a plus sign, and leading zeros that
// stay decimal: "0042" is 42, not octal 34.
TEST(StoredValue, NumbersAreASignAndDigitsWithin32Bits) {
  const struct {
    const char* text;
    int32_t value;
  } numbers[] = {{"0", 0},
                 {"7", 7},
                 {"+5", 5},
                 {"-12", -12},
                 {"0042", 42},
                 {"2147483647", INT32_MAX},
                 {"-2147483648", INT32_MIN}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.text);
    // No row expects 99, so a parse that returns true without writing a value fails the second
    // check.
    int32_t value = 99;
    EXPECT_TRUE(parseStoredNumber(n.text, value));
    EXPECT_EQ(value, n.value);
  }
  // "1O" ends in the letter O. 2147483648 and -2147483649 lie one step outside the range, and the
  // twenty nines overflow 64 bits too, so the length must not wrap into an accepted number.
  const char* const notNumbers[] = {"",
                                    "-",
                                    "+",
                                    "16x",
                                    "1O",
                                    " 5",
                                    "5 ",
                                    "0x10",
                                    "1.5",
                                    "--1",
                                    "2147483648",
                                    "-2147483649",
                                    "99999999999999999999"};
  for (const char* text : notNumbers) {
    SCOPED_TRACE(text);
    int32_t value = 99;
    EXPECT_FALSE(parseStoredNumber(text, value));
    EXPECT_EQ(value, 99) << "a refused text leaves the value alone";
  }
}

TEST(StoredValue, BooleansAreTheEightWordsInAnyCase) {
  const struct {
    const char* text;
    bool value;
  } flags[] = {{"true", true},   {"TRUE", true}, {"Yes", true},  {"oN", true}, {"1", true},
               {"false", false}, {"No", false},  {"OFF", false}, {"0", false}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.text);
    // Starts at the opposite of the expected value, so a success that writes nothing is caught.
    bool value = !f.value;
    EXPECT_TRUE(parseStoredFlag(f.text, value));
    EXPECT_EQ(value, f.value);
  }
  const char* const notFlags[] = {"", "ture", "2", "t", "y", "true ", "yes!", "01", "truex"};
  for (const char* text : notFlags) {
    SCOPED_TRACE(text);
    bool value = true;
    // A refusal must not write false, since the caller's value serves as the default.
    EXPECT_FALSE(parseStoredFlag(text, value));
    EXPECT_TRUE(value);
  }
}
