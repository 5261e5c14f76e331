#include "soacommon/internal/XercesPlatform.hpp"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <pthread.h>

#include <string>

#include "soacommon/DomException.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// Both constant-initialised: loading the library runs no code for them. (A
// POSIX mutex with its static initialiser is constant for glibc and for
// MinGW's winpthreads alike; MinGW's std::mutex is made at load time.)
pthread_mutex_t startLock = PTHREAD_MUTEX_INITIALIZER;
bool countTaken = false;  // guarded by startLock

class StartLockHeld {
public:
    StartLockHeld()
    {
        if (pthread_mutex_lock(&startLock) != 0) {
            throw Exceptions::DomException("Cannot take the lock around the start of Xerces-C");
        }
    }
    StartLockHeld(const StartLockHeld&) = delete;
    StartLockHeld& operator=(const StartLockHeld&) = delete;
    ~StartLockHeld() { pthread_mutex_unlock(&startLock); }
};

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
    const StartLockHeld lock;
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
