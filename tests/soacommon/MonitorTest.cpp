/*
 * Tests Monitor's single listener slot, set through the static setListener, and the MarkRecorder
 * that collects marks. markStart and markEnd go to the installed listener, or nowhere when it is
 * null. MarkRecorder keeps each mark's text, kind and timestamp. Its summarise folds marks into
 * one ExecutionTime per text, pairing nested calls and dropping marks that have no partner.
 * InstalledListener puts the earlier listener back at scope exit, so no test leaves its recorder
 * installed. Mark and ExecutionTime are also checked for copies that carry every field and for
 * totals that stop instead of wrapping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "soacommon/ExecutionTime.hpp"
#include "soacommon/Mark.hpp"
#include "soacommon/MarkRecorder.hpp"
#include "soacommon/Monitor.hpp"

using namespace Quillstone::Soa::Internal::Common;

namespace {

// Installs a listener for one test and puts back whatever was there.
class InstalledListener {
public:
    // setListener returns the listener it replaces, which is kept for the destructor; nested
    // instances restore correctly because scopes destroy them in reverse order.
    explicit InstalledListener(MonitorListener* listener) : previous_(Monitor::setListener(listener)) {}
    ~InstalledListener() { Monitor::setListener(previous_); }

private:
    MonitorListener* previous_;
};

TEST(MonitorTest, MarksWithoutListenerAreHarmless)
{
    InstalledListener none(nullptr);
    Monitor::markStart("nobody listens");
    Monitor::markEnd("nobody listens");
    Monitor monitor;
    Monitor other;
    // Monitor's assignment returns *this, which the address comparison checks.
    EXPECT_EQ(&(monitor = other), &monitor);
}

TEST(MonitorTest, RecorderSeesMarksInOrder)
{
    MarkRecorder recorder;
    InstalledListener installed(&recorder);
    Monitor::markStart("outer");
    Monitor::markStart("inner");
    Monitor::markEnd("inner");
    Monitor::markEnd("outer");

    const std::vector<Mark>& marks = recorder.marks();
    ASSERT_EQ(marks.size(), 4u);
    const char* texts[] = {"outer", "inner", "inner", "outer"};
    const Mark::Kind kinds[] = {Mark::Start, Mark::Start, Mark::End, Mark::End};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(marks[i].text(), texts[i]);
        EXPECT_EQ(marks[i].kind(), kinds[i]);
        if (i > 0) {
            // Timestamps never go down from one mark to the next; equal ones are allowed, since
            // two calls can fall within one clock reading.
            EXPECT_GE(marks[i].timestampNanoseconds(), marks[i - 1].timestampNanoseconds());
        }
    }
}

TEST(MonitorTest, SetListenerReturnsThePreviousOne)
{
    MarkRecorder first;
    MarkRecorder second;
    // restore is declared after the recorders, so it is destroyed first and puts back the earlier
    // listener while first and second still exist.
    InstalledListener restore(nullptr);
    EXPECT_EQ(Monitor::setListener(&first), nullptr);
    EXPECT_EQ(Monitor::setListener(&second), &first);
    Monitor::markStart("seen by second");
    EXPECT_EQ(Monitor::setListener(nullptr), &second);
    Monitor::markEnd("seen by nobody");

    EXPECT_TRUE(first.marks().empty());
    ASSERT_EQ(second.marks().size(), 1u);
    EXPECT_EQ(second.marks()[0].text(), "seen by second");
}

TEST(MarkRecorderTest, SummarisesPerTextPairingNestedCalls)
{
    MarkRecorder recorder;
    recorder.onMarkStart("parse");
    recorder.onMarkStart("parse");  // a nested call of the same operation
    recorder.onMarkEnd("parse");
    recorder.onMarkEnd("parse");
    recorder.onMarkStart("write");
    recorder.onMarkEnd("write");
    // An end with no open start and a start that never ends are both left out of the summary,
    // which is why two entries come back.
    recorder.onMarkEnd("never started");
    recorder.onMarkStart("never ended");

    const std::vector<ExecutionTime> summary = recorder.summarise("test");
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0].operation(), "parse");
    EXPECT_EQ(summary[0].category(), "test");
    EXPECT_EQ(summary[0].callCount(), 2);
    ASSERT_EQ(summary[0].callMicroseconds().size(), 2u);
    // The inner call ended first and lies within the outer one.
    EXPECT_LE(summary[0].callMicroseconds()[0], summary[0].callMicroseconds()[1]);
    EXPECT_EQ(summary[0].longestMicroseconds(), summary[0].callMicroseconds()[1]);
    EXPECT_EQ(summary[1].operation(), "write");
    EXPECT_EQ(summary[1].callCount(), 1);

    recorder.clear();
    EXPECT_TRUE(recorder.marks().empty());
    // After clear there are no marks, so summarise gives an empty list; its category argument can
    // be left out here.
    EXPECT_TRUE(recorder.summarise().empty());
}

TEST(MarkTest, CopiesCarryAllFields)
{
    // A timestamp above 2^32 checks that the field keeps all 64 bits.
    const Mark original("text", 123456789012345LL, Mark::End);
    const Mark copy(original);
    Mark assigned;
    assigned = original;
    for (const Mark* mark : std::initializer_list<const Mark*>{&copy, &assigned}) {
        EXPECT_EQ(mark->text(), "text");
        EXPECT_EQ(mark->timestampNanoseconds(), 123456789012345LL);
        EXPECT_EQ(mark->kind(), Mark::End);
    }
}

TEST(ExecutionTimeTest, AccumulatesWithoutWrappingAndCopiesEverything)
{
    ExecutionTime time("op", "kind");
    time.addCall(5);
    // 5 plus INT_MAX would overflow an int32, so the total stops at INT_MAX instead of wrapping to
    // a negative number.
    time.addCall(INT_MAX);
    time.addCall(-3);  // a clock going backwards counts as nothing
    EXPECT_EQ(time.callCount(), 3);
    EXPECT_EQ(time.totalMicroseconds(), INT_MAX);
    EXPECT_EQ(time.longestMicroseconds(), INT_MAX);
    // The negative call is kept in the per-call list as 0, so the count is still 3 and the longest
    // stays INT_MAX.
    EXPECT_EQ(time.callMicroseconds(), (std::vector<std::int32_t>{5, INT_MAX, 0}));

    const ExecutionTime copy(time);
    ExecutionTime assigned;
    assigned = time;
    for (const ExecutionTime* t : std::initializer_list<const ExecutionTime*>{&copy, &assigned}) {
        EXPECT_EQ(t->operation(), "op");
        EXPECT_EQ(t->category(), "kind");
        EXPECT_EQ(t->callCount(), 3);
        EXPECT_EQ(t->totalMicroseconds(), INT_MAX);
        EXPECT_EQ(t->longestMicroseconds(), INT_MAX);
        EXPECT_EQ(t->callMicroseconds(), time.callMicroseconds());
    }
}

}  // namespace
