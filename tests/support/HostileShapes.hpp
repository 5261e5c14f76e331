// Documents shaped so that a reader whose work per item grows with what it
// has read so far slows down with the square of their size: the benchmarks
// time them at growing sizes, the tests check what reading each gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qs_test::hostile {

// before, part(i) for each i below count, and after.
inline std::string joined(const std::string& before, std::int64_t count,
                          const std::function<std::string(std::int64_t)>& part, const std::string& after)
{
    std::string text = before;
    for (std::int64_t i = 0; i < count; ++i) {
        text += part(i);
    }
    return text + after;
}

// One element of count attributes.
inline std::string manyAttributes(std::int64_t count)
{
    return joined(
        "<r", count, [](std::int64_t i) { return " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\""; },
        "/>");
}

// Elements of attributesEach attributes, no attribute name used twice in the
// document: a reader that remembers the names of each element's attributes
// remembers them all.
inline std::string distinctAttributesAcrossElements(std::int64_t elements, std::int64_t attributesEach)
{
    const auto element = [attributesEach](std::int64_t e) {
        return joined(
            "<e", attributesEach,
            [e, attributesEach](std::int64_t i) { return " a" + std::to_string(e * attributesEach + i) + "=\"1\""; },
            "/>");
    };
    return joined("<r>", elements, element, "</r>");
}

// Elements each with a name of its own and an attribute of its own: every
// name is new to every table of names.
inline std::string distinctNames(std::int64_t count)
{
    const auto element = [](std::int64_t i) {
        const std::string n = std::to_string(i);
        return "<e" + n + " a" + n + "=\"1\"/>";
    };
    return joined("<r>", count, element, "</r>");
}

// One element that binds count prefixes, each to a namespace of its own,
// with text as its content (empty: an empty element).
inline std::string prefixDeclarations(std::int64_t count, const std::string& text)
{
    const auto declaration = [](std::int64_t i) {
        const std::string n = std::to_string(i);
        return " xmlns:p" + n + "=\"urn:n" + n + "\"";
    };
    return joined("<r", count, declaration, text.empty() ? "/>" : ">" + text + "</r>");
}

// Siblings that each bind a prefix of their own and use it on their name and
// an attribute.
inline std::string prefixedSiblings(std::int64_t count)
{
    const auto element = [](std::int64_t i) {
        const std::string prefix = "p" + std::to_string(i);
        return "<" + prefix + ":e xmlns:" + prefix + "=\"urn:s\" " + prefix + ":a=\"1\"/>";
    };
    return joined("<r>", count, element, "</r>");
}

// A namespace name of nameBytes bytes (at least 4), made of one repeated
// letter after "urn:".
inline std::string longNamespaceName(std::int64_t nameBytes)
{
    return "urn:" + std::string(static_cast<std::size_t>(nameBytes - 4), 'n');
}

// A root that binds one long namespace name both as the default namespace
// and to prefix p, and nameBytes / 20 children in it that each use p on an
// attribute: a reader that copies or hashes the namespace name at each use of
// it does work of the square of the document's size.
inline std::string longNamespaceInUse(std::int64_t nameBytes)
{
    const std::string name = longNamespaceName(nameBytes);
    return joined("<r xmlns=\"" + name + "\" xmlns:p=\"" + name + "\">", nameBytes / 20,
                  [](std::int64_t) { return std::string("<c p:a=\"1\"/>"); }, "</r>");
}

// Siblings that each bind prefix p to a long namespace name of their own
// (nameBytes bytes and a number: the names differ only at their end) and
// use it on their name and an attribute: a reader whose work per declaration
// grows with the names declared before, or that tells names apart by their
// beginning, slows down with the square of the siblings.
inline std::string longNamespacePerSibling(std::int64_t count, std::int64_t nameBytes)
{
    const std::string stem = longNamespaceName(nameBytes) + "/";
    const auto element = [&stem](std::int64_t i) {
        return "<p:e xmlns:p=\"" + stem + std::to_string(i) + "\" p:a=\"1\"/>";
    };
    return joined("<r>", count, element, "</r>");
}

}  // namespace qs_test::hostile
