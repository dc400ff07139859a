/*
 * Turns the platform's local system time into a minute with its second and millisecond kept apart;
 * localNow() drops those two.
 */
#include "clock.h"

#include "platform.h"

ClockReading readingOf(const SYSTEMTIME& time) {
  ClockReading reading;
  reading.now.minute = {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute};
  reading.second = time.wSecond;
  reading.millisecond = time.wMilliseconds;
  return reading;
}

ClockReading readClock() {
  SYSTEMTIME now{};
  platform().getLocalTime(&now);
  return readingOf(now);
}

LocalNow localNow() {
  return readClock().now;
}
