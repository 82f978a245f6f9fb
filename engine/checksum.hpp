#pragma once

#include <cstdint>
#include <string_view>

namespace er {

// CRC-32 (the polynomial of zip and PNG, and of Python's zlib.crc32): catches every flipped
// bit and every burst of up to 32 flipped bits in what it covers. `crc` continues a sum over
// bytes that came before.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace er
