// What expat's own namespace processing makes of a text, read under the
// reader's other rules (no document type declaration, a limit on depth):
// the verdict and the names that the reader, which checks the namespace
// rules itself over plain names, must give too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qs_fuzz {

struct NamespaceVerdict {
    // False where the oracle cannot judge: a one-byte encoding that only the
    // reader's own tables decode.
    bool judged = true;
    bool taken = false;
    // Each element in document order, as qs_test::describedElement
    // describes it.
    std::vector<std::string> names;
};

NamespaceVerdict readWithExpatNamespaces(std::string_view text, std::size_t maximumDepth);

}  // namespace qs_fuzz
