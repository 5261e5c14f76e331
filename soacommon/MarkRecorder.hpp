#ifndef QUILLSTONE_SOACOMMON_MARKRECORDER_HPP
#define QUILLSTONE_SOACOMMON_MARKRECORDER_HPP

#include <string>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/ExecutionTime.hpp"
#include "soacommon/Mark.hpp"
#include "soacommon/MonitorListener.hpp"

namespace Quillstone::Soa::Internal::Common {

// A listener that keeps every mark it receives, in order, and can tell how
// long each operation took. Not guarded: give each thread its own, or install
// it only where one thread makes marks.
class QSCORESCHEMAS_EXPORT MarkRecorder : public MonitorListener {
public:
    MarkRecorder();
    ~MarkRecorder() override;

    void onMarkStart(const std::string& text) override;
    void onMarkEnd(const std::string& text) override;

    const std::vector<Mark>& marks() const { return marks_; }
    void clear();

    // One entry per mark text, in the order the texts were first started.
    // Each end mark closes the latest open start of the same text, so nested
    // calls of one operation are timed separately. A start that was never
    // ended and an end that was never started count for nothing; a text with
    // no completed call has no entry.
    std::vector<ExecutionTime> summarise(const std::string& category = std::string()) const;

private:
    std::vector<Mark> marks_;
};

}  // namespace Quillstone::Soa::Internal::Common

#endif
