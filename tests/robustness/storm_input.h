// Random input for the storm: broadcast command strings, well-formed and
// broken, values for the settings file and moves of the clock, all drawn from
// one seeded engine.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

// The clock set forward by some minutes (none for most moves), then left to
// run for some minutes, so that the minute checks come.
struct ClockMove {
  int jumpMinutes = 0;
  int runMinutes = 0;
};

class StormInput {
 public:
  explicit StormInput(uint32_t seed) : engine_(seed) {}

  // A number in [low, high].
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[between(0, static_cast<int>(N) - 1)];
  }

  // A broadcast command: one of the plug-in's, with or without its argument,
  // cut short or changed, a host command, or garbage.
  std::string command();
  // A settings key of the plug-in and a value for it, sane or odd.
  void setting(std::string& key, std::string& value);
  // Mostly a few minutes of running time; now and then the clock set forward
  // by hours or by days first.
  ClockMove clockMove();

 private:
  std::string wellFormed();
  std::string number();
  std::string text();
  std::string separator(int blankPercent);
  std::string ruleWord();
  std::string when();
  std::string scheduleLine();
  std::string bytes(int length);

  std::mt19937 engine_;
};

// The seed from TICKWARDEN_STORM_SEED, or the fixed default of the suite.
uint32_t stormSeed();
// A positive count from the named environment variable, or the default.
int countFromEnvironment(const char* name, int defaultCount);
