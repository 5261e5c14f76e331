/*
 * Builds the entry kept once for each distinct name text. added splits the text at its colon,
 * marks it qualified or not, notes the prefix it uses or declares, and gets the tree's node.
 * startsLocalName checks that the part after the colon can start a name.
 */
#include "soacommon/internal/QualifiedNames.hpp"

#include "soacommon/XmlNameRules.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

constexpr FirstSlotCount<32> firstSlotCount{};

}  // namespace

QualifiedNames::QualifiedNames(SAXToNodeParser& builder, DeclaredPrefixes& prefixes)
    : builder_(builder), prefixes_(prefixes), names_(firstSlotCount), recent_(), latin1NameStartsTaken_(false)
{
}

// The parser has read text as an XML name: a colon may stand anywhere in
// it, as often as it likes. Namespaces allow one, between two names.
const QualifiedNames::Entry& QualifiedNames::added(std::string_view text)
{
    Entry entry;
    entry.isQualified = true;
    entry.node = nullptr;
    entry.prefix = DeclaredPrefixes::none;
    entry.declares = DeclaredPrefixes::none;
    std::string_view local = text;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        // A bare "xmlns" declares the default namespace as an attribute, yet it still gets a tree
        // node with no prefix.
        if (text == "xmlns") {
            entry.declares = QualifiedName::defaultNamespace;
        }
        entry.node = &builder_.name(std::string_view(), text);
    } else if (colon == 0 || text.find(':', colon + 1) != std::string_view::npos || !startsLocalName(text, colon + 1)) {
        entry.isQualified = false;
    } else {
        const std::string_view prefix = text.substr(0, colon);
        local = text.substr(colon + 1);
        entry.prefix = prefixes_.numberOf(prefix);
        // An "xmlns:p" attribute declares p and gets no tree node, so its text is kept in
        // untreedTexts_.
        if (prefix == "xmlns") {
            entry.declares = prefixes_.numberOf(local);
        } else {
            entry.node = &builder_.name(prefix, local);
        }
    }
    entry.localHash = prefixes_.hashOf(local);
    entry.text = entry.node != nullptr ? entry.node->name : untreedTexts_.emplace_back(text);
    return entries_.emplace_back(entry);
}

bool QualifiedNames::startsLocalName(std::string_view text, std::size_t at) const
{
    if (at == text.size()) {
        return false;
    }
    const XmlNameRules::DecodedCharacter character = XmlNameRules::decodeUtf8(text, at);
    if (character.length == 0) {
        return false;
    }
    if (XmlNameRules::nameCharacter(character.value) == XmlNameRules::Starts) {
        return true;
    }
    const char32_t c = character.value;
    return latin1NameStartsTaken_ && (c == 0xAA || c == 0xB5 || c == 0xBA);
}

}  // namespace Quillstone::Soa::Common::Xml
