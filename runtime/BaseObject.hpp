#ifndef QUILLSTONE_RUNTIME_BASEOBJECT_HPP
#define QUILLSTONE_RUNTIME_BASEOBJECT_HPP

#include <cstdint>
#include <string_view>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

template <class T>
class Handle;

// Base of every body. A body is shared by the handles that refer to it and
// destroys itself when the last of them lets go; nothing else deletes it.
// Counts are plain integers: a body and its handles belong to one thread at a
// time.
class QSCORESCHEMAS_EXPORT BaseObject {
protected:
    // Declared before reallyClone: the destructor takes the first slot of
    // every body's virtual table and reallyClone the second, the layout that
    // callers built against the exported classes rely on.
    virtual ~BaseObject();

public:
    // The copy belongs to no handle yet, whatever the source's count.
    BaseObject(const BaseObject& other);
    BaseObject& operator=(const BaseObject&) = delete;

    std::int32_t askRefCount() const { return refCount_; }

    // A new body of the same class, member by member; its count is zero until
    // a handle takes it.
    virtual BaseObject* reallyClone() = 0;

protected:
    BaseObject();

    // The XML namespace of the body's schema type: the same for every body
    // of a type, so each body refers to the type's constant text rather than
    // keeping a copy. Whatever is assigned here must outlive the body.
    std::string_view namespaceUri_;

private:
    template <class T>
    friend class Handle;

    void addRef() { ++refCount_; }
    void removeRef();

    std::int32_t refCount_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
