#include "soacommon/internal/KeyedHash.hpp"

#include <chrono>

namespace Quillstone::Soa::Common::Xml {

HashKey freshHashKey(const void* user) noexcept
{
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto place = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(user));
    const auto stack = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&now));
    const auto code = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&freshHashKey));
    // Spread the few bits that differ over the whole key.
    const HashKey mixer{place ^ (code << 17), stack ^ (code >> 11)};
    return HashKey{KeyedHash(mixer).add(std::string_view(reinterpret_cast<const char*>(&now), sizeof now)).finish(),
                   KeyedHash(mixer).add(std::string_view(reinterpret_cast<const char*>(&place), sizeof place))
                           .add(std::string_view(reinterpret_cast<const char*>(&now), sizeof now))
                           .finish()};
}

}  // namespace Quillstone::Soa::Common::Xml
