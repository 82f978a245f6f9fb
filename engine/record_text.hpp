#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/checksum.hpp"
#include "engine/progress_store.hpp"

namespace er {

// The record as canonical text, one "KEY VALUE" line per key in key order. Bytes of a key
// outside printable ASCII (and '%') are written as %XX, so that any key fits one line.
std::string recordBody(const StoreSnapshot& record);
// The checksum of a record: the CRC-32 of its canonical text.
std::uint32_t recordChecksum(const StoreSnapshot& record);

// The record as a self-checking text file: a first line naming it, the body, and a last line
// with the body's checksum.
std::string sealedRecordText(const StoreSnapshot& record);
// Reads such a text; false (and `out` untouched) if it is not one or its checksum is wrong.
bool parseSealedRecordText(std::string_view text, StoreSnapshot& out);

}  // namespace er
