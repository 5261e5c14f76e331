#ifndef QUILLSTONE_SOACOMMON_DOMEXCEPTION_HPP
#define QUILLSTONE_SOACOMMON_DOMEXCEPTION_HPP

#include <string>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Exceptions {

// The one error of reading and writing documents. It has no base class and is
// thrown by value; catch it as DomException.
class QSCORESCHEMAS_EXPORT DomException {
public:
    explicit DomException(const std::string& message);
    DomException(const DomException& other);
    DomException& operator=(const DomException& other);
    ~DomException();

    virtual void setMessage(const std::string& message);
    virtual const std::string& getMessage() const;

private:
    std::string message_;
};

}  // namespace Quillstone::Soa::Common::Exceptions

#endif
