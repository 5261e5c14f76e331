#ifndef QUILLSTONE_SOACOMMON_INTERNAL_XERCESPLATFORM_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_XERCESPLATFORM_HPP

namespace Quillstone::Soa::Common::Xml {

// Xerces-C keeps its state in process-wide globals, made by
// XMLPlatformUtils::Initialize and torn down by the Terminate that brings its
// count of Initialize calls back to zero. That count is a plain integer: two
// threads that initialise or terminate at once corrupt it, and a Terminate
// while another thread converts text pulls the state from under it.
//
// So the library starts Xerces the first time it needs it, takes one count
// then and never gives it back: a program's own Initialize and Terminate
// pairs, before or after, never bring the count to zero. Only a program that
// terminates more often than it initialised tears Xerces down; it is started
// again the next time it is needed.
//
// The first start costs what Xerces' Initialize costs (about a millisecond);
// every later call only takes a lock and looks.
class XercesPlatform {
public:
    // Xerces is running when this returns. Throws DomException when it
    // cannot start.
    static void ensureRunning();
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
