#include "soacommon/MonitorListener.hpp"

namespace Quillstone {
namespace Soa {
namespace Internal {
namespace Common {

MonitorListener::~MonitorListener() = default;

}  // namespace Common
}  // namespace Internal
}  // namespace Soa
}  // namespace Quillstone
