/*
 * Defines the listener interface's virtual destructor, its only out-of-line member.
 */
#include "soacommon/MonitorListener.hpp"

namespace Quillstone::Soa::Internal::Common {

MonitorListener::~MonitorListener() = default;

}  // namespace Quillstone::Soa::Internal::Common
