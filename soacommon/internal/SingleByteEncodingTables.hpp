#ifndef QUILLSTONE_SOACOMMON_INTERNAL_SINGLEBYTEENCODINGTABLES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_SINGLEBYTEENCODINGTABLES_HPP

#include <cstddef>
#include <cstdint>

// The one-byte encodings that the reader decodes beyond expat's own: constant
// tables, written at build time by tools/encodings/single_byte_tables.py
// (from Python's codec tables and IANA's names) into the build folder's
// soacommon/SingleByteEncodingTables.cpp. Read only through
// mapSingleByteEncoding.
namespace Quillstone::Soa::Common::Xml::SingleByteTables {

// The longest name key the table holds.
constexpr std::size_t longestKey = 23;

// A name an encoding is known by, as names are matched: its letters in lower
// case and its digits, without its '-', '_' and '.' ("ISO_8859-2" is
// "iso88592").
struct EncodingName {
    char key[longestKey + 1];
    std::uint8_t encoding;  // its index in upperHalves
};

// Each encoding's bytes 0x80-0xFF, in order: the Unicode code point of each,
// or -1 where the byte encodes no character. Every encoding keeps ASCII:
// bytes 0x00-0x7F are the characters of ASCII, and no other byte is.
extern const std::int32_t upperHalves[][128];

// Every name of every encoding, sorted by key (as strcmp orders them), each
// key once.
extern const EncodingName encodingNames[];
extern const std::size_t encodingNameCount;

}  // namespace Quillstone::Soa::Common::Xml::SingleByteTables

#endif
