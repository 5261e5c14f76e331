#ifndef QUILLSTONE_SOACOMMON_INTERNAL_SINGLEBYTEENCODING_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_SINGLEBYTEENCODING_HPP

namespace Quillstone::Soa::Common::Xml {

// The character of each byte of the single-byte encoding named name (an
// XML encoding name such as "ISO-8859-2" or "windows-1252"), as the
// system's converter knows it: map[b] is the Unicode code point of byte b,
// or -1 where b encodes no character. False when the system has no such
// converter, or the encoding is not one byte per character (a multi-byte
// or stateful one); map is then left in any state. Built without a
// converter (on Windows), it knows none.
bool mapSingleByteEncoding(const char* name, int (&map)[256]);

}  // namespace Quillstone::Soa::Common::Xml

#endif
