// Strings that an XML writer and reader commonly get wrong.
#pragma once

#include <string>
#include <vector>

namespace qs_test {

inline std::vector<std::string> adversarialStrings()
{
    return {
        "plain",
        "",
        "& < > \" '",
        "tab\there",
        "new\nline",
        "carriage\rreturn",
        "crlf\r\nend",
        "  leading and trailing spaces  ",
        "]]>",
        "<![CDATA[not a section]]>",
        "&amp; already escaped",
        "caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80",
        std::string(3000, 'x'),
    };
}

}  // namespace qs_test
