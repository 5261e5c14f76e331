// A string buffer that takes a set number of bytes more and then fails, as a
// buffer before a full disk does, or a string buffer whose memory runs out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ios>
#include <limits>
#include <new>
#include <ostream>
#include <sstream>
#include <string>

namespace qs_test {

class FailingBuffer : public std::stringbuf {
public:
    enum class Failure {
        TakesLess,  // takes what fits and says so, as a write to a full disk
        Throws,     // takes what fits and throws std::bad_alloc
    };

    explicit FailingBuffer(Failure failure) : failure_(failure) {}

    // From now on, takes room bytes more.
    void allow(std::size_t room)
    {
        limit_ = held() + room;
        clamp();
    }

    static const char* nameOf(Failure failure) { return failure == Failure::TakesLess ? "takes less" : "throws"; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        const auto taken = static_cast<std::streamsize>(std::min(limit_ - held(), static_cast<std::size_t>(size)));
        std::stringbuf::xsputn(text, taken);
        clamp();
        if (taken < size && failure_ == Failure::Throws) {
            throw std::bad_alloc();
        }
        return taken;
    }

    // A character put where the put area has no room; the area never reaches
    // past the limit, so every byte past it comes here.
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()) && held() >= limit_) {
            if (failure_ == Failure::Throws) {
                throw std::bad_alloc();
            }
            return traits_type::eof();
        }
        const int_type result = std::stringbuf::overflow(c);
        clamp();
        return result;
    }

private:
    std::size_t held() const { return static_cast<std::size_t>(pptr() - pbase()); }

    // The put area ends at the limit at the latest.
    void clamp()
    {
        if (pbase() != nullptr && static_cast<std::size_t>(epptr() - pbase()) > limit_) {
            const auto used = static_cast<int>(held());
            setp(pbase(), pbase() + limit_);
            pbump(used);
        }
    }

    Failure failure_;
    std::size_t limit_ = std::numeric_limits<std::size_t>::max() / 2;
};

}  // namespace qs_test
