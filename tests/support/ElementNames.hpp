// The names a read tree holds, in a form that tests and fuzz targets compare
// with what another reader of the same text names.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "soacommon/XMLNode.hpp"

namespace qs_test {

// One element: its name as written, its local name in parentheses, then its
// attributes' names in byte order, each after a space ("p:item(item) id
// p:kind").
inline std::string describedElement(std::string_view name, std::string_view localName,
                                    std::vector<std::string> attributeNames)
{
    std::sort(attributeNames.begin(), attributeNames.end());
    std::string described = std::string(name) + "(" + std::string(localName) + ")";
    for (const std::string& attributeName : attributeNames) {
        described += " " + attributeName;
    }
    return described;
}

// Each element in document order, as describedElement describes it.
inline std::vector<std::string> elementNames(const Quillstone::Soa::Common::Xml::XMLNode& root)
{
    using Quillstone::Soa::Common::Xml::XMLNode;
    std::vector<std::string> names;
    std::vector<const XMLNode*> pending{&root};  // no recursion: documents may nest deep
    while (!pending.empty()) {
        const XMLNode* node = pending.back();
        pending.pop_back();
        std::vector<std::string> attributeNames;
        for (const auto& attribute : node->attrs()) {
            attributeNames.emplace_back(attribute.name());
        }
        names.push_back(describedElement(node->name, node->localName, std::move(attributeNames)));
        for (std::size_t i = node->children.size(); i != 0; --i) {
            pending.push_back(node->children[i - 1]);
        }
    }
    return names;
}

}  // namespace qs_test
