/*
 * Records each start and end mark with its steady-clock time, and on request turns them into call
 * timings per text. summarise replays the marks in order and pairs each end with the latest open
 * start of the same text.
 */
#include "soacommon/MarkRecorder.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <utility>

namespace Quillstone::Soa::Internal::Common {

namespace {

std::int32_t elapsedMicroseconds(std::int64_t startNanoseconds, std::int64_t endNanoseconds)
{
    // Integer division truncates, so 1999 ns gives 1 µs. Spans above INT32_MAX microseconds (about
    // 35 minutes) clamp to the maximum, and negative spans give 0.
    const std::int64_t micros = (endNanoseconds - startNanoseconds) / 1000;
    if (micros > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return micros < 0 ? 0 : static_cast<std::int32_t>(micros);
}

}  // namespace

MarkRecorder::MarkRecorder() = default;

MarkRecorder::~MarkRecorder() = default;

void MarkRecorder::onMarkStart(const std::string& text) { marks_.push_back(Mark::now(text, Mark::Start)); }

void MarkRecorder::onMarkEnd(const std::string& text) { marks_.push_back(Mark::now(text, Mark::End)); }

void MarkRecorder::clear() { marks_.clear(); }

std::vector<ExecutionTime> MarkRecorder::summarise(const std::string& category) const
{
    struct Operation {
        std::size_t summaryIndex;
        std::vector<std::int64_t> openStarts;
    };
    std::map<std::string, Operation> operations;
    std::vector<ExecutionTime> summary;
    for (const Mark& mark : marks_) {
        auto found = operations.find(mark.text());
        if (mark.kind() == Mark::Start) {
            if (found == operations.end()) {
                // The entry's index is kept so that later end marks can find it, and entries stay
                // in the order their texts were first started.
                found = operations.emplace(mark.text(), Operation{summary.size(), {}}).first;
                summary.emplace_back(mark.text(), category);
            }
            found->second.openStarts.push_back(mark.timestampNanoseconds());
        } else if (found != operations.end() && !found->second.openStarts.empty()) {
            // Taking the latest start pairs nested calls innermost first. Starts at 0 µs and 10 µs
            // followed by ends at 30 µs and 50 µs record 20 µs, then 50 µs.
            const std::int64_t start = found->second.openStarts.back();
            found->second.openStarts.pop_back();
            summary[found->second.summaryIndex].addCall(elapsedMicroseconds(start, mark.timestampNanoseconds()));
        }
    }
    std::vector<ExecutionTime> completed;
    completed.reserve(summary.size());
    // A text whose starts were never ended has no call and is dropped here.
    for (ExecutionTime& entry : summary) {
        if (entry.callCount() > 0) {
            completed.push_back(std::move(entry));
        }
    }
    return completed;
}

}  // namespace Quillstone::Soa::Internal::Common
