#ifndef QUILLSTONE_RUNTIME_HANDLE_HPP
#define QUILLSTONE_RUNTIME_HANDLE_HPP

#include "runtime/BaseObject.hpp"
#include "runtime/Export.hpp"
#include "runtime/TryingToCreateNullHandle.hpp"

namespace Quillstone::Soa::Common::Xml {

// Shared reference to one body of class T. A handle is never empty: it gets
// its body when constructed and keeps one until it is destroyed. There is no
// move: moving would have to leave the source empty.
template <class T>
class Handle {
public:
    Handle(const Handle& other);
    virtual ~Handle();
    Handle& operator=(const Handle& other);

protected:
    explicit Handle(T* object);
    T& getHandleObject() const;

    T* object_;
};

template <class T>
QSCORESCHEMAS_HANDLE_MEMBER Handle<T>::Handle(const Handle& other) : object_(other.object_)
{
    object_->addRef();
}

template <class T>
QSCORESCHEMAS_HANDLE_MEMBER Handle<T>::~Handle()
{
    object_->removeRef();
}

template <class T>
QSCORESCHEMAS_HANDLE_MEMBER Handle<T>& Handle<T>::operator=(const Handle& other)
{
    if (object_ != other.object_) {
        // Take the new reference first: `other` may live inside the old
        // body, which releasing it could destroy.
        T* const previous = object_;
        object_ = other.object_;
        object_->addRef();
        previous->removeRef();
    }
    return *this;
}

template <class T>
QSCORESCHEMAS_HANDLE_MEMBER Handle<T>::Handle(T* object) : object_(object)
{
    if (object_ == nullptr) {
        throw TryingToCreateNullHandle();
    }
    object_->addRef();
}

template <class T>
QSCORESCHEMAS_HANDLE_MEMBER T& Handle<T>::getHandleObject() const
{
    return *object_;
}

}  // namespace Quillstone::Soa::Common::Xml

#endif
