#include "irc/ServerTime.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

// strftime into a buffer; "" when the result does not fit.
FXString formatTm(const FXchar* format, const struct tm& tm) {
  char buffer[512];
  size_t n = strftime(buffer, sizeof(buffer), format, &tm);
  return FXString(buffer, (FXint)n);
}

bool toLocal(FXlong value, struct tm* tm) {
  if (value < 0) return false;
  if ((FXlong)(time_t)value != value) return false;
  time_t t = (time_t)value;
  return localtime_r(&t, tm) != NULL;
}

}  // namespace

FXString formatServerTime(const FXchar* format, FXlong value) {
  struct tm tm;
  if (!toLocal(value, &tm)) return FXStringVal(value);
  return formatTm(format, tm);
}

FXString formatServerTime(const FXchar* format, const FXString& value) {
  const FXchar* s = value.text();
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v') ++s;
  errno = 0;
  char* end = NULL;
  long long number = strtoll(s, &end, 10);
  if (end == s) number = 0;
  struct tm tm;
  if (errno == ERANGE || !toLocal((FXlong)number, &tm)) {
    // Show the digits as they came, also when they overflow a 64-bit number.
    return FXString(s, (FXint)(end - s));
  }
  return formatTm(format, tm);
}
