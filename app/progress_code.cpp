/*
 * Turns a progress record into a typeable code and back. The writer packs a version, a form and
 * the keys into bits, appends a checksum and spells the bytes as base 32 digits; the reader undoes
 * these steps in reverse and reports a problem at the first one that fails. Both sides walk
 * progressKeys() in the same order and no key name is stored, so a change to that list or its
 * order changes what an existing code means.
 */
#include "app/progress_code.hpp"

#include <cstdint>
#include <vector>

#include "engine/checksum.hpp"
#include "game/shell/progress_keys.hpp"

namespace er {

namespace {

constexpr int kVersion = 1;
constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::string_view kPrefix = "CAT";

// The record's forms: every key 0 or 1 (one bit each), or anything (two bits each: absent,
// 0, 1, other; then the other values).
enum Form : std::uint8_t { kBits = 0, kFull = 1 };
enum Mark : unsigned { kAbsent = 0, kZero = 1, kOne = 2, kOther = 3 };

// Fills each byte from its highest bit down. A new byte starts as zero, so the unused tail of the
// last one stays zero.
class BitWriter {
 public:
  void put(unsigned value, int bits) {
    for (int b = bits - 1; b >= 0; --b) {
      if (used_ % 8 == 0) bytes_.push_back(0);
      if ((value >> b) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> (used_ % 8));
      ++used_;
    }
  }
  // A 32-bit value as a zigzag varint, in whole bytes of seven bits.
  void varint(std::int32_t v) {
    // Folds the sign into the lowest bit, which keeps small negatives short: -1 becomes 1, and 100
    // becomes 200, written as 0xC8 then 0x01.
    std::uint32_t z = (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
    do {
      const unsigned low = z & 0x7fu;
      z >>= 7;
      put(low | (z ? 0x80u : 0u), 8);
    } while (z);
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t used_ = 0;
};

class BitReader {
 public:
  BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool get(int bits, unsigned& out) {
    out = 0;
    for (int b = 0; b < bits; ++b) {
      if (at_ >= size_ * 8) return false;
      out = (out << 1) | ((data_[at_ / 8] >> (7 - at_ % 8)) & 1u);
      ++at_;
    }
    return true;
  }
  bool varint(std::int32_t& out) {
    std::uint32_t z = 0;
    // Five groups of seven bits cover 32, so a fifth byte that announces another is refused.
    for (int shift = 0; shift < 35; shift += 7) {
      unsigned byte = 0;
      if (!get(8, byte)) return false;
      z |= (byte & 0x7fu) << shift;
      if (!(byte & 0x80u)) {
        // The right-hand side is all ones when z is odd and zero when it is even, so 1 gives -1
        // and 200 gives 100.
        out = static_cast<std::int32_t>((z >> 1) ^ (~(z & 1u) + 1u));
        return true;
      }
    }
    return false;
  }
  // Whether only the zero bits that fill the last byte are left.
  bool atEnd() const { return size_ * 8 - at_ < 8; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

int digitValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int i = 0; i < 32; ++i)
    if (kDigits[i] == c) return i;
  // U ends up here, being neither a digit nor an alias.
  return -1;
}

std::string base32(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (std::uint8_t b : bytes) {
    // Digits already written drift out at the top; only the lowest `bits` bits still count.
    buffer = (buffer << 8) | b;
    bits += 8;
    while (bits >= 5) {
      out += kDigits[(buffer >> (bits - 5)) & 31u];
      bits -= 5;
    }
  }
  // Pads the last digit with zero bits on the right: 19 bytes are 152 bits, so they end in a 31st
  // digit holding two bits and three of padding.
  if (bits > 0) out += kDigits[(buffer << (5 - bits)) & 31u];
  return out;
}

}  // namespace

std::string progressCode(const StoreSnapshot& record) {
  // An absent key reads as 0 to the game, so it is written as 0 in the short form.
  bool bitsOnly = true;
  // A single key with another value puts the whole record into the full form. Entries that
  // progressKeys() does not list are not written.
  for (const ProgressKey& k : progressKeys()) {
    auto it = record.find(k.name);
    bitsOnly = bitsOnly && (it == record.end() || it->second == 0 || it->second == 1);
  }
  BitWriter w;
  // Version 1 and the short form make the byte 0x10, whose top five bits are the digit 2.
  w.put(kVersion, 4);
  w.put(bitsOnly ? kBits : kFull, 4);
  std::vector<std::int32_t> others;
  for (const ProgressKey& k : progressKeys()) {
    auto it = record.find(k.name);
    if (bitsOnly) {
      w.put(it != record.end() && it->second == 1 ? 1u : 0u, 1);
      continue;
    }
    const unsigned mark = it == record.end() ? kAbsent
                          : it->second == 0  ? kZero
                          : it->second == 1  ? kOne
                                             : kOther;
    w.put(mark, 2);
    if (mark == kOther) others.push_back(it->second);
  }
  // The values follow all the marks, in key order, and start at whatever bit the marks ended on.
  for (std::int32_t v : others) w.varint(v);
  std::vector<std::uint8_t>& bytes = w.bytes();
  // Computed before the four checksum bytes are appended, highest first, since the reader sums
  // only what precedes them.
  const std::uint32_t crc =
      crc32(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
  const std::string digits = base32(bytes);
  std::string code(kPrefix);
  for (std::size_t i = 0; i < digits.size(); i += 4) code += "-" + digits.substr(i, 4);
  return code;
}

CodeRead readProgressCode(std::string_view code) {
  CodeRead r;
  std::string digits;
  for (char c : code)
    if (c != '-' && c != ' ' && c != '\t' && c != '\n' && c != '\r') digits += c;
  // The prefix may be missing. C, A and T are digits too, but a version 1 payload starts with 2,
  // so stripping them cannot eat into it.
  if (digits.size() >= kPrefix.size()) {
    std::string head = digits.substr(0, kPrefix.size());
    for (char& c : head)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (head == kPrefix) digits.erase(0, kPrefix.size());
  }
  std::vector<std::uint8_t> bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : digits) {
    const int v = digitValue(c);
    if (v < 0) return {CodeProblem::NotACode, {}};
    buffer = (buffer << 5) | static_cast<unsigned>(v);
    bits += 5;
    if (bits >= 8) {
      bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits - 8)));
      bits -= 8;
    }
  }
  // A code of one key's worth of bits or less is none; one cut short fails its checksum.
  if (bytes.size() < 6) return {digits.empty() ? CodeProblem::NotACode : CodeProblem::Damaged, {}};
  const std::size_t payload = bytes.size() - 4;
  std::uint32_t sum = 0;
  for (std::size_t i = payload; i < bytes.size(); ++i) sum = (sum << 8) | bytes[i];
  // The checksum is tested before the version, so a mistyped version digit reads as damage and not
  // as a newer game. The bits left over after the last whole byte must be the writer's zero
  // padding.
  if (crc32(std::string_view(reinterpret_cast<const char*>(bytes.data()), payload)) != sum ||
      (buffer & ((1u << bits) - 1u)) != 0)
    return {CodeProblem::Damaged, {}};
  BitReader in(bytes.data(), payload);
  unsigned version = 0, form = 0;
  // At least two payload bytes are left here, so these two reads cannot run short.
  in.get(4, version);
  in.get(4, form);
  if (version != kVersion) return {CodeProblem::NewerGame, {}};
  if (form != kBits && form != kFull) return {CodeProblem::NewerGame, {}};
  std::vector<const std::string*> others;
  for (const ProgressKey& k : progressKeys()) {
    unsigned mark = 0;
    if (!in.get(form == kBits ? 1 : 2, mark)) return {CodeProblem::Damaged, {}};
    // The short form cannot tell absent from 0, so its absent keys come back as entries of 0; the
    // full form leaves them out of the record.
    if (form == kBits) mark = mark ? kOne : kZero;
    if (mark == kZero || mark == kOne) r.record[k.name] = mark == kOne ? 1 : 0;
    if (mark == kOther) others.push_back(&k.name);
  }
  for (const std::string* key : others) {
    std::int32_t v = 0;
    if (!in.varint(v)) return {CodeProblem::Damaged, {}};
    r.record[*key] = v;
  }
  // A whole unread byte means the payload holds more than these keys account for.
  if (!in.atEnd()) return {CodeProblem::Damaged, {}};
  return r;
}

const char* codeProblemWords(CodeProblem problem) {
  switch (problem) {
    case CodeProblem::None:
      return "";
    case CodeProblem::NotACode:
      return "This is not a progress code of this game.";
    case CodeProblem::Damaged:
      return "This code is damaged: a letter is wrong, missing or extra. Check it against the "
             "one you copied.";
    case CodeProblem::NewerGame:
      return "This code comes from a newer version of the game.";
  }
  return "";
}

}  // namespace er
