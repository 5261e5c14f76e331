/*
 * Starts every body, new or copied, at a count of zero; removeRef deletes the body once its count
 * returns to zero.
 */
#include "runtime/BaseObject.hpp"

namespace Quillstone::Soa::Common::Xml {

BaseObject::BaseObject() : refCount_(0) {}

BaseObject::BaseObject(const BaseObject& other) : namespaceUri_(other.namespaceUri_), refCount_(0) {}

BaseObject::~BaseObject() = default;

void BaseObject::removeRef()
{
    if (--refCount_ == 0) {
        delete this;
    }
}

}  // namespace Quillstone::Soa::Common::Xml
