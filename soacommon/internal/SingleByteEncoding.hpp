#ifndef QUILLSTONE_SOACOMMON_INTERNAL_SINGLEBYTEENCODING_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_SINGLEBYTEENCODING_HPP

namespace Quillstone::Soa::Common::Xml {

// The character of each byte of the one-byte encoding named name (an XML
// encoding name such as "ISO-8859-2" or "windows-1252"): map[b] is the Unicode
// code point of byte b, or -1 where b encodes no character. False when the
// encoding is not one of the reader's (map is then left as it was).
//
// The encodings are those of SingleByteEncodingTables.hpp: ISO-8859-2 to
// ISO-8859-16 (there is no ISO-8859-12), windows-1250 to windows-1258,
// KOI8-R, KOI8-U and IBM866, and ISO-8859-1 and US-ASCII under their names
// that expat does not know itself ("latin1", "ASCII"). Each is known by the
// names that IANA registers for it and the aliases of Python's codec tables
// (tools/encodings/single_byte_tables.py --describe lists them). A name
// matches when it equals one of those with letters compared without case
// and every '-', '_' and '.' left out: "ISO-8859-2", "iso_8859_2",
// "ISO8859-2" and "latin2" are one encoding. The characters are those that
// glibc's converter gives for each byte alone.
//
// Constant tables, searched by name: it opens, loads, allocates and locks
// nothing, on every system alike.
bool mapSingleByteEncoding(const char* name, int (&map)[256]);

}  // namespace Quillstone::Soa::Common::Xml

#endif
