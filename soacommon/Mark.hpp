#ifndef QUILLSTONE_SOACOMMON_MARK_HPP
#define QUILLSTONE_SOACOMMON_MARK_HPP

#include <cstdint>
#include <string>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Internal::Common {

// One mark made through Monitor: its text, when it was made and whether it
// starts or ends the operation.
class QSCORESCHEMAS_EXPORT Mark {
public:
    enum Kind : std::int32_t { Start = 0, End = 1 };

    Mark();
    // timestampNanoseconds counts from std::chrono::steady_clock's epoch.
    Mark(const std::string& text, std::int64_t timestampNanoseconds, Kind kind);
    Mark(const Mark& other);
    Mark& operator=(const Mark& other);
    ~Mark();

    // A mark of kind made now.
    static Mark now(const std::string& text, Kind kind);

    const std::string& text() const { return text_; }
    std::int64_t timestampNanoseconds() const { return timestampNanoseconds_; }
    Kind kind() const { return static_cast<Kind>(kind_); }

private:
    std::string text_;
    std::int64_t timestampNanoseconds_;
    std::int32_t kind_;
};

}  // namespace Quillstone::Soa::Internal::Common

#endif
