#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/BaseObject.hpp"
#include "runtime/Handle.hpp"
#include "runtime/TryingToCreateNullHandle.hpp"

namespace {

using Quillstone::Soa::Common::Xml::BaseObject;
using Quillstone::Soa::Common::Xml::Handle;
using Quillstone::Soa::Common::Xml::TryingToCreateNullHandle;

// A body that reports its destruction, and can hold a handle to another body
// (as a body holds its complex members).
class Body;

class Value : public Handle<Body> {
public:
    explicit Value(Body* body) : Handle<Body>(body) {}
    Body& body() const { return getHandleObject(); }
    // Gives the pointer without dereferencing it, so the tests can compare body identity.
    Body* raw() const { return object_; }
};

class Body : public BaseObject {
public:
    // Sets the namespace so that the clone test can see it carried over by the copy.
    explicit Body(int* destroyed) : destroyed_(destroyed) { namespaceUri_ = "urn:test"; }
    Body(const Body& other) = default;
    // Counts on an int the test owns, which must outlive the body. A clone copies the pointer, so
    // its destruction counts on the same int.
    ~Body() override { ++*destroyed_; }
    Body* reallyClone() override { return new Body(*this); }
    std::string_view uri() const { return namespaceUri_; }

    int* destroyed_;
};

class BodyWithMember : public Body {
public:
    // held takes the only reference to memberBody, so that body stays alive as long as this one
    // unless another handle shares it.
    BodyWithMember(int* destroyed, Body* memberBody) : Body(destroyed), held(memberBody) {}
    Value held;
};

TEST(Handle, CountsFollowCopiesAndDestruction)
{
    int destroyed = 0;
    auto* body = new Body(&destroyed);
    // A new body has count 0: only handles add references.
    EXPECT_EQ(body->askRefCount(), 0);
    {
        Value value(body);
        EXPECT_EQ(body->askRefCount(), 1);
        {
            Value first = value;
            Value second(first);
            // value, first and second each hold one reference: 3.
            EXPECT_EQ(body->askRefCount(), 3);
        }
        EXPECT_EQ(body->askRefCount(), 1);
        EXPECT_EQ(destroyed, 0);
    }
    // The last handle left its scope and deleted the body.
    EXPECT_EQ(destroyed, 1);
}

TEST(Handle, AssignmentWithinOneBodyChangesNothing)
{
    int destroyed = 0;
    Value value(new Body(&destroyed));
    Value copy = value;
    const Value& itself = value;  // named apart, so that compilers do not flag the self-assignment
    // Self-assignment must leave the count at 2, one for value and one for copy.
    value = itself;
    EXPECT_EQ(value.body().askRefCount(), 2);
    copy = value;
    value = copy;
    EXPECT_EQ(value.body().askRefCount(), 2);
    EXPECT_EQ(destroyed, 0);
}

TEST(Handle, AssignmentReleasesTheOldBodyAndSharesTheNew)
{
    int destroyedA = 0;
    int destroyedB = 0;
    Value a(new Body(&destroyedA));
    Value b(new Body(&destroyedB));
    // b drops its own body (count 1 to 0, destroyed) and shares a's (count 1 to 2).
    b = a;
    EXPECT_EQ(destroyedB, 1);
    EXPECT_EQ(destroyedA, 0);
    EXPECT_EQ(a.raw(), b.raw());
    EXPECT_EQ(a.body().askRefCount(), 2);
}

TEST(Handle, AssignmentFromAHandleInsideTheOldBody)
{
    // The source handle lives inside the body that the assignment releases:
    // the new reference must be taken before the old body goes.
    int destroyedOuter = 0;
    int destroyedInner = 0;
    Value outer(new BodyWithMember(&destroyedOuter, new Body(&destroyedInner)));
    Body* inner = static_cast<BodyWithMember&>(outer.body()).held.raw();
    EXPECT_EQ(inner->askRefCount(), 1);

    // The source handle is a member of the body that outer releases. The inner count goes to 2
    // when outer takes its reference, and back to 1 when the old body and its member are
    // destroyed.
    outer = static_cast<BodyWithMember&>(outer.body()).held;

    EXPECT_EQ(destroyedOuter, 1);
    EXPECT_EQ(destroyedInner, 0);
    EXPECT_EQ(outer.raw(), inner);
    EXPECT_EQ(inner->askRefCount(), 1);
}

TEST(Handle, NullBodyThrowsAndTakesNoReference)
{
    // Building from nullptr throws TryingToCreateNullHandle, and there is no body to count.
    EXPECT_THROW(Value value(nullptr), TryingToCreateNullHandle);
}

TEST(BaseObject, CopyStartsUnreferencedWithTheSameNamespace)
{
    int destroyed = 0;
    Value value(new Body(&destroyed));
    Value copy = value;
    // The clone starts at count 0, and the two handles stay on the original body.
    BaseObject* clone = value.body().reallyClone();
    EXPECT_EQ(clone->askRefCount(), 0);
    EXPECT_EQ(static_cast<Body*>(clone)->uri(), "urn:test");
    {
        Value cloneValue(static_cast<Body*>(clone));
        EXPECT_EQ(clone->askRefCount(), 1);
        EXPECT_EQ(value.body().askRefCount(), 2);
    }
    // Only the clone is gone, because value and copy still hold the original at this check.
    EXPECT_EQ(destroyed, 1);  // the clone, released by its only handle
}

TEST(TryingToCreateNullHandle, IsCopyableAndAssignable)
{
    // Passes if copy construction and copy assignment compile and run without throwing.
    TryingToCreateNullHandle first;
    TryingToCreateNullHandle second(first);
    second = first;
    SUCCEED();
}

}  // namespace
