#ifndef QUILLSTONE_SOACOMMON_MONITOR_HPP
#define QUILLSTONE_SOACOMMON_MONITOR_HPP

#include <string>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Internal::Common {

class MonitorListener;

// Marks the start and end of operations worth timing. The marks go to the
// one installed listener; with none installed (the default) a mark costs a
// single pointer test.
//
// The listener is a plain process-wide pointer: install or remove it while
// no thread is making marks. Marks made concurrently reach the listener
// concurrently, so a listener shared by threads must guard itself.
class QSCORESCHEMAS_EXPORT Monitor {
public:
    Monitor() = default;
    Monitor(const Monitor&) = default;
    // A Monitor holds nothing, so assigning one does nothing.
    Monitor& operator=(const Monitor& other);

    static void markStart(const std::string& text);
    static void markEnd(const std::string& text);
    // The same, for a mark text held as characters (what the generated
    // classes hold): it is made into a string only when a listener is
    // installed, so that a mark that nobody hears costs nothing and cannot
    // fail.
    static void markStart(const char* text);
    static void markEnd(const char* text);

    // Installs listener (null for none) and returns the one it replaces. The
    // caller keeps ownership and must remove it before destroying it.
    static MonitorListener* setListener(MonitorListener* listener);
};

}  // namespace Quillstone::Soa::Internal::Common

#endif
