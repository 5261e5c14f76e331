#include "soacommon/Monitor.hpp"

#include "soacommon/MonitorListener.hpp"

namespace Quillstone::Soa::Internal::Common {

namespace {

// Constant-initialised, so loading the library runs no code for it.
MonitorListener* installedListener = nullptr;

}  // namespace

Monitor& Monitor::operator=(const Monitor& other) = default;

void Monitor::markStart(const std::string& text)
{
    if (installedListener != nullptr) {
        installedListener->onMarkStart(text);
    }
}

void Monitor::markEnd(const std::string& text)
{
    if (installedListener != nullptr) {
        installedListener->onMarkEnd(text);
    }
}

MonitorListener* Monitor::setListener(MonitorListener* listener)
{
    MonitorListener* const previous = installedListener;
    installedListener = listener;
    return previous;
}

}  // namespace Quillstone::Soa::Internal::Common
