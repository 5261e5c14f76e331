#include "soacommon/Monitor.hpp"

#include "soacommon/MonitorListener.hpp"

namespace Quillstone::Soa::Internal::Common {

namespace {

// Constant-initialised, so loading the library runs no code for it.
MonitorListener* installedListener = nullptr;

// A mark text held as characters becomes a string only when it is passed on.
template <class Text>
void tell(void (MonitorListener::*hear)(const std::string&), const Text& text)
{
    if (installedListener != nullptr) {
        (installedListener->*hear)(text);
    }
}

}  // namespace

Monitor& Monitor::operator=(const Monitor& other) = default;

void Monitor::markStart(const std::string& text) { tell(&MonitorListener::onMarkStart, text); }

void Monitor::markEnd(const std::string& text) { tell(&MonitorListener::onMarkEnd, text); }

void Monitor::markStart(const char* text) { tell(&MonitorListener::onMarkStart, text); }

void Monitor::markEnd(const char* text) { tell(&MonitorListener::onMarkEnd, text); }

MonitorListener* Monitor::setListener(MonitorListener* listener)
{
    MonitorListener* const previous = installedListener;
    installedListener = listener;
    return previous;
}

}  // namespace Quillstone::Soa::Internal::Common
