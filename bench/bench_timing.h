// Timing for the benchmark programs: a monotonic clock and the median of runs.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

inline double nowMilliseconds() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Median time in milliseconds of several runs; prepare runs untimed before each.
inline double medianMilliseconds(int runs, const std::function<void()>& prepare,
                                 const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const double start = nowMilliseconds();
    run();
    times.push_back(nowMilliseconds() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}
