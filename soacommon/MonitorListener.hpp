#ifndef QUILLSTONE_SOACOMMON_MONITORLISTENER_HPP
#define QUILLSTONE_SOACOMMON_MONITORLISTENER_HPP

#include <string>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Internal::Common {

// Receives the marks made through Monitor while it is installed with
// Monitor::setListener. Called on the thread that makes the mark.
class QSCORESCHEMAS_EXPORT MonitorListener {
public:
    virtual ~MonitorListener();

    virtual void onMarkStart(const std::string& text) = 0;
    virtual void onMarkEnd(const std::string& text) = 0;

protected:
    MonitorListener() = default;
    MonitorListener(const MonitorListener&) = default;
    MonitorListener& operator=(const MonitorListener&) = default;
};

}  // namespace Quillstone::Soa::Internal::Common

#endif
