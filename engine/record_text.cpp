/*
 * Writes a progress record as checksummed text and reads it back. sealedRecordText puts
 * recordBody's lines between a fixed first line and a checksum line; parseSealedRecordText takes
 * these off, compares the checksum, and only then decodes the lines with parseLine. The map's key
 * order makes equal records give equal text, and so equal checksums.
 */
#include "engine/record_text.hpp"

#include <charconv>
#include <cstdio>

namespace er {

namespace {

constexpr std::string_view kFirstLine = "cosy-cat-cabin progress record 1\n";
constexpr std::string_view kChecksumWord = "checksum ";

bool plainKeyByte(unsigned char c) {
  // A space ends the key and '%' starts an escape, so neither can stand for itself.
  return c > 0x20 && c < 0x7f && c != '%';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One body line back into a key and a value; false if it is not a line recordBody writes.
bool parseLine(std::string_view line, std::string& key, std::int32_t& value) {
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos || space == 0) return false;
  key.clear();
  for (std::size_t i = 0; i < space; ++i) {
    char c = line[i];
    if (c == '%') {
      // Both digits must lie before the space: "a%2 5" is refused.
      if (i + 2 >= space) return false;
      int hi = hexValue(line[i + 1]), lo = hexValue(line[i + 2]);
      if (hi < 0 || lo < 0) return false;
      key += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (plainKeyByte(static_cast<unsigned char>(c))) {
      key += c;
    } else {
      return false;
    }
  }
  std::string_view number = line.substr(space + 1);
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must fill the rest of the line and fit 32 bits, so "7x" and "2147483648" both fail.
  return ec == std::errc() && end == number.data() + number.size() && !number.empty();
}

}  // namespace

std::string recordBody(const StoreSnapshot& record) {
  std::string out;
  out.reserve(record.size() * 18);
  for (const auto& [key, value] : record) {
    // Read as unsigned, a byte such as 0xc3 prints as %c3 without sign extension. The key "a b"
    // with value 7 becomes the line "a%20b 7".
    for (unsigned char c : key) {
      if (plainKeyByte(c)) {
        out += static_cast<char>(c);
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02x", c);
        out += hex;
      }
    }
    out += ' ';
    out += std::to_string(value);
    out += '\n';
  }
  return out;
}

std::uint32_t recordChecksum(const StoreSnapshot& record) {
  return crc32(recordBody(record));
}

std::string sealedRecordText(const StoreSnapshot& record) {
  std::string body = recordBody(record);
  char sum[16];
  std::snprintf(sum, sizeof sum, "%08x\n", static_cast<unsigned>(crc32(body)));
  return std::string(kFirstLine) + body + std::string(kChecksumWord) + sum;
}

bool parseSealedRecordText(std::string_view text, StoreSnapshot& out) {
  if (text.substr(0, kFirstLine.size()) != kFirstLine) return false;
  text.remove_prefix(kFirstLine.size());
  if (text.empty() || text.back() != '\n') return false;
  // The search starts before the final newline, to find where the checksum line begins; with no
  // earlier newline the body is empty.
  std::size_t last = text.rfind('\n', text.size() - 2);
  std::size_t bodyEnd = last == std::string_view::npos ? 0 : last + 1;
  std::string_view body = text.substr(0, bodyEnd);
  std::string_view sumLine = text.substr(bodyEnd, text.size() - bodyEnd - 1);
  if (sumLine.substr(0, kChecksumWord.size()) != kChecksumWord) return false;
  std::string_view hex = sumLine.substr(kChecksumWord.size());
  std::uint32_t sum = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), sum, 16);
  if (ec != std::errc() || end != hex.data() + hex.size() || hex.size() != 8) return false;
  if (crc32(body) != sum) return false;
  StoreSnapshot record;
  std::string key;
  while (!body.empty()) {
    std::size_t nl = body.find('\n');
    std::int32_t value = 0;
    if (!parseLine(body.substr(0, nl), key, value)) return false;
    // A repeated key is refused, even when spelled two ways, as "a" and "%61".
    if (!record.emplace(key, value).second) return false;
    body.remove_prefix(nl + 1);
  }
  out = std::move(record);
  return true;
}

}  // namespace er
