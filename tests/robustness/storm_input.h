// Random input for the storm: broadcast command strings, well-formed and
// broken, and values for the settings file, all drawn from one seeded engine.
#pragma once

#include <cstdint>
#include <random>
#include <string>

class StormInput {
 public:
  explicit StormInput(uint32_t seed) : engine_(seed) {}

  // A number in [low, high].
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool chance(int percent) { return between(1, 100) <= percent; }

  // A broadcast command: one of the plug-in's, with or without its argument,
  // cut short or changed, a host command, or garbage.
  std::string command();
  // A settings key of the plug-in and a value for it, sane or odd.
  void setting(std::string& key, std::string& value);

 private:
  std::string wellFormed();
  std::string number();
  std::string text();
  std::string bytes(int length);

  std::mt19937 engine_;
};

// The seed from TICKWARDEN_STORM_SEED, or the fixed default of the suite.
uint32_t stormSeed();
// A positive count from the named environment variable, or the default.
int countFromEnvironment(const char* name, int defaultCount);
