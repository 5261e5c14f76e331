#ifndef QUILLSTONE_SOACOMMON_INTERNAL_HELDMARKUP_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_HELDMARKUP_HPP

#include <cstddef>
#include <ostream>
#include <string>

#include "soacommon/internal/MarkupBuffer.hpp"

namespace Quillstone::Soa::Common::Xml {

// The markup a stream writes for itself, on its way in. A start tag is held
// back until it ends and goes in as one piece, which costs one call into the
// stream's buffer instead of several. That is done only when the stream is in
// its usual state (good, no field width, nothing tied, no unit buffering) as
// the tag begins: in any other state each piece goes in at once and as
// inserting it would, so that the width pads the first piece alone and a
// failed stream takes nothing.
class HeldMarkup {
public:
    explicit HeldMarkup(std::ostream& stream) : stream_(stream), holding_(false) {}
    HeldMarkup(const HeldMarkup&) = delete;
    HeldMarkup& operator=(const HeldMarkup&) = delete;

    // Where the pieces are appended.
    MarkupBuffer& pieces() { return pieces_; }

    // A start tag begins: its pieces are held if the stream is in its usual state.
    void holdIfUsual() { holding_ = inUsualState(); }
    // The start tag ended: nothing more is held.
    void stopHolding() { holding_ = false; }

    // Puts the pieces appended so far into the stream, unless they are held.
    void settle()
    {
        if (!holding_) {
            release();
        }
    }
    // Puts the pieces appended so far into the stream, held or not.
    void release()
    {
        if (!pieces_.empty()) {
            insert(pieces_.data(), pieces_.size());
            pieces_.clear();
        }
    }
    // The pieces appended so far, taken out for the caller to insert.
    std::string take()
    {
        std::string text(pieces_.data(), pieces_.size());
        pieces_.clear();
        return text;
    }
    void drop() { pieces_.clear(); }

private:
    bool inUsualState() const;
    void insert(const char* text, std::size_t size);

    std::ostream& stream_;
    MarkupBuffer pieces_;
    bool holding_;  // the stream was in its usual state when the start tag began
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
