#ifndef QUILLSTONE_SOACOMMON_INTERNAL_QUOTEDTEXT_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_QUOTEDTEXT_HPP

#include <string>
#include <string_view>

namespace Quillstone::Soa::Common::Xml {

// text between double quotes, as the library's messages name names and values.
// Not "quoted": with <iomanip> in a unit, a call with a std::string would find
// std::quoted by argument-dependent lookup.
inline std::string inQuotes(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    return result.append(1, '"').append(text).append(1, '"');
}

}  // namespace Quillstone::Soa::Common::Xml

#endif
