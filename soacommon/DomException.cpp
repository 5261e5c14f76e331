/*
 * Out-of-line members of DomException: copying is memberwise, and setMessage replaces the whole
 * message, which valueAs uses with getMessage to prefix context before rethrowing.
 */
#include "soacommon/DomException.hpp"

namespace Quillstone::Soa::Common::Exceptions {

DomException::DomException(const std::string& message) : message_(message) {}

DomException::DomException(const DomException& other) = default;

DomException& DomException::operator=(const DomException& other) = default;

DomException::~DomException() = default;

void DomException::setMessage(const std::string& message) { message_ = message; }

const std::string& DomException::getMessage() const { return message_; }

}  // namespace Quillstone::Soa::Common::Exceptions
