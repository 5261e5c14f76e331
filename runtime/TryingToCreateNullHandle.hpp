#ifndef QUILLSTONE_RUNTIME_TRYINGTOCREATENULLHANDLE_HPP
#define QUILLSTONE_RUNTIME_TRYINGTOCREATENULLHANDLE_HPP

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

// Thrown, by value, when a handle would be built around no body: a handle is
// never empty, so there is nothing sensible to construct instead.
class QSCORESCHEMAS_EXPORT TryingToCreateNullHandle {};

}  // namespace Quillstone::Soa::Common::Xml

#endif
