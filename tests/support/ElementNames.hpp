// The names a read tree holds, in a form that tests and fuzz targets compare
// with what another reader of the same text names.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "soacommon/XMLNode.hpp"

namespace qs_test {

// Each element in document order: its name as written, its local name in
// parentheses, then its attributes' names in byte order, each after a space
// ("p:item(item) id p:kind").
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
        std::sort(attributeNames.begin(), attributeNames.end());
        std::string described = std::string(node->name) + "(" + std::string(node->localName) + ")";
        for (const std::string& attributeName : attributeNames) {
            described += " " + attributeName;
        }
        names.push_back(std::move(described));
        for (std::size_t i = node->children.size(); i != 0; --i) {
            pending.push_back(node->children[i - 1]);
        }
    }
    return names;
}

}  // namespace qs_test
