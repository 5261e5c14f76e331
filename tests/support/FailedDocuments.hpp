// A check that a stream writing into a buffer that fails part-way never keeps
// part of a document, and reports the failure.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ios>
#include <new>
#include <ostream>
#include <string>

#include "soacommon/XmlStream.hpp"
#include "support/FailingBuffer.hpp"

namespace qs_test {

// The exception that a write let out, by kind, or "none".
inline std::string exceptionOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::ios_base::failure&) {
        return "ios_base::failure";
    } catch (const std::bad_alloc&) {
        return "bad_alloc";
    }
    return "none";
}

// Writes one document, then the same again into a buffer that fails after
// each number of its bytes in turn: with the default exception mask and with
// badbit thrown, the buffer taking less or throwing. The stream must keep the
// first document exactly and nothing of the second, report the failure (the
// exception passed on, the stream bad), and take the next document whole
// once cleared.
inline void expectFailedDocumentsTakenBack(const std::function<void(Quillstone::Soa::Common::Xml::XmlStream&)>& write)
{
    Quillstone::Soa::Common::Xml::XmlStream plain;
    write(plain);
    const std::string one = plain.str();
    write(plain);
    const std::string two = plain.str();
    const std::size_t documentSize = two.size() - one.size();

    for (const std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
        for (const FailingBuffer::Failure failure : {FailingBuffer::Failure::TakesLess, FailingBuffer::Failure::Throws}) {
            for (std::size_t room = 0; room < documentSize; ++room) {
                SCOPED_TRACE(std::string(mask == std::ios_base::goodbit ? "default mask, " : "badbit thrown, ") +
                             FailingBuffer::nameOf(failure) + ", room " + std::to_string(room));
                Quillstone::Soa::Common::Xml::XmlStream stream;
                FailingBuffer buffer(failure);
                static_cast<std::ostream&>(stream).rdbuf(&buffer);  // XmlStream's own rdbuf() hides it
                stream.exceptions(mask);
                write(stream);
                buffer.allow(room);

                const std::string thrown = exceptionOf([&] { write(stream); });
                EXPECT_EQ(buffer.str(), one);
                EXPECT_TRUE(stream.bad());
                EXPECT_TRUE(stream.isRootElement());
                if (mask == std::ios_base::goodbit) {
                    EXPECT_EQ(thrown, "none");
                } else {
                    EXPECT_EQ(thrown, failure == FailingBuffer::Failure::Throws ? "bad_alloc" : "ios_base::failure");
                }

                stream.clear();
                buffer.allow(documentSize);
                EXPECT_EQ(exceptionOf([&] { write(stream); }), "none");
                EXPECT_TRUE(stream.good());
                EXPECT_EQ(buffer.str(), two);
            }
        }
    }
}

}  // namespace qs_test
