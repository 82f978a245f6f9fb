/*
 * Converts floats and doubles to text and back with snprintf, strtof and strtod, and adds the
 * results to std as to_chars and from_chars when libc++ is older than 14. Writing builds the whole
 * text in shortestText before toChars copies it out; reading copies the caller's range into a
 * terminated string, because the C functions need one. Both directions count on '.' as the decimal
 * point, as in the C locale.
 */
#include "frontends/web/charconv_compat.hpp"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class T>
T readBack(const char* text);
template <>
float readBack<float>(const char* text) {
  return std::strtof(text, nullptr);
}
template <>
double readBack<double>(const char* text) {
  return std::strtod(text, nullptr);
}

template <class T>
std::string shortestText(T value) {
  // NaN never equals itself, so the read-back loop below could not match it.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // 9 and 17 significant digits are enough to tell any two floats or doubles apart, so the loop
  // ends on a text that reads back.
  constexpr int kMostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  char buf[64];
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (readBack<T>(buf) == value) break;
  }
  std::string text = buf;
  bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  std::size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int count = static_cast<int>(digits.size());

  std::string fixed;
  if (exponent < 0) {
    // Digits "15" with exponent -3 give "0." + "00" + "15", that is 0.0015.
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    // A whole number: to_chars writes its exact digits, not zeros after the shortest ones.
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
    // 1e300 has 301 digits and is cut to fit buf, but the cut text is never picked: the scientific
    // form has at most 23 characters.
    fixed = buf;
  } else {
    auto point = static_cast<std::size_t>(exponent + 1);
    fixed = digits.substr(0, point) + "." + digits.substr(point);
  }
  char power[8];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  std::string scientific = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + power;
  // 100000 becomes "1e+05" (5 characters against 6), while 10000 ties at 5 and stays fixed.
  std::string shortest = scientific.size() < fixed.size() ? scientific : fixed;
  return negative ? "-" + shortest : shortest;
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
  std::string text = shortestText(value);
  // The size is checked first, so a short buffer is left unwritten; no terminator is added either.
  if (static_cast<std::size_t>(last - first) < text.size())
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  std::string text(first, last);
  // strtof and strtod would skip leading spaces and take a '+', so both are refused here, also
  // after a minus.
  std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= start || text[start] == '+' ||
      std::isspace(static_cast<unsigned char>(text[start])))
    return {first, std::errc::invalid_argument};
  // The general format has no hexadecimal form: "0x1p3" reads as 0, up to the x.
  if (text.size() > start + 1 && text[start] == '0' &&
      (text[start + 1] == 'x' || text[start + 1] == 'X'))
    text.resize(start + 1);
  // The C functions set errno on a range error but do not clear it on success.
  errno = 0;
  char* end = nullptr;
  T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                        : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Returning before the assignment leaves the caller's value unchanged.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, float value) {
  return toChars(first, last, value);
}
to_chars_result to_chars(char* first, char* last, double value) {
  return toChars(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value) {
  return fromChars(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, double& value) {
  return fromChars(first, last, value);
}

}  // namespace std

#endif
