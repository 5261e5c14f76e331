#include "soacommon/internal/XercesPlatform.hpp"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <mutex>
#include <string>

#include "soacommon/DomException.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// Both constant-initialised: loading the library runs no code for them.
std::mutex startLock;
bool countTaken = false;  // guarded by startLock

// Good enough for Xerces' own messages, which are ASCII.
std::string narrow(const XMLCh* text)
{
    std::string result;
    for (; text != nullptr && *text != 0; ++text) {
        result += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    return result;
}

}  // namespace

// Xerces has no running flag of its own to ask; its memory manager is set by
// the first Initialize and cleared by the last Terminate, and nothing else.
void XercesPlatform::ensureRunning()
{
    const std::lock_guard<std::mutex> lock(startLock);
    if (countTaken && xercesc::XMLPlatformUtils::fgMemoryManager != nullptr) {
        return;
    }
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& error) {
        throw Exceptions::DomException("Cannot start Xerces-C to convert text: " + narrow(error.getMessage()));
    }
    countTaken = true;
}

}  // namespace Quillstone::Soa::Common::Xml
