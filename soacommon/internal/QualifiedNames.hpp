#ifndef QUILLSTONE_SOACOMMON_INTERNAL_QUALIFIEDNAMES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_QUALIFIEDNAMES_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "soacommon/SAXToNodeParser.hpp"
#include "soacommon/XmlNodeName.hpp"
#include "soacommon/internal/DeclaredPrefixes.hpp"
#include "soacommon/internal/HashedSlots.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

// An element or attribute name as a document writes it ("p:item"), with
// what the namespace rules need to know of it.
struct QualifiedName {
    // Marks a name that declares the default namespace as an attribute.
    static constexpr std::size_t defaultNamespace = DeclaredPrefixes::none - 1;

    bool isQualified;          // at most one colon, and a name without one on each side
    const XmlNodeName* node;   // as the tree keeps it; null for a prefix declaration's own name
    std::size_t prefix;        // the number of its prefix, or DeclaredPrefixes::none
    std::size_t declares;      // as an attribute, "xmlns:p" declares p, "xmlns" the
                               // default namespace; DeclaredPrefixes::none for others
    std::uint64_t localHash;   // of its local name, with the prefixes' key
};

// The names of one document being read, each looked at once however often
// it is used: a document uses a few dozen names over and over. Found by the
// text the parser gives, with a keyed hash, so that no choice of names makes
// them fall on one place; the names met last are found first among a few
// kept by a cheap hash of their ends, which a peer may make collide at no
// more cost than the keyed look-up.
class QualifiedNames {
public:
    QualifiedNames(SAXToNodeParser& builder, DeclaredPrefixes& prefixes);
    QualifiedNames(const QualifiedNames&) = delete;
    QualifiedNames& operator=(const QualifiedNames&) = delete;

    // What comes after a colon must start a name. The parser classes three
    // characters of Latin-1 (U+00AA, U+00B5, U+00BA) as starting one when it
    // decodes ISO-8859-1 or UTF-16, and in no name otherwise; the same
    // document reads the same with and without namespace processing only if
    // the rules here follow. Set before the first name.
    void setLatin1NameStartsTaken(bool taken) { latin1NameStartsTaken_ = taken; }

    const QualifiedName& of(std::string_view text)
    {
        Recent* const set = &recent_[ways * recentSetOf(text)];
        if (set[0].text.size() == text.size() && sameShortText(set[0].text, text)) {
            return *set[0].name;
        }
        if (set[1].text.size() == text.size() && sameShortText(set[1].text, text)) {
            // The names used most stay in front.
            std::swap(set[0], set[1]);
            return *set[0].name;
        }
        const Entry& found = names_.findOrAdd(
            prefixes_.hashOf(text), [text](const Entry& entry) { return sameShortText(entry.text, text); },
            [this, text]() -> const Entry& { return added(text); });
        set[1] = set[0];
        set[0] = Recent{found.text, &found};
        return found;
    }

private:
    struct Entry : QualifiedName {
        std::string_view text;  // the node's name, or one of untreedTexts_
    };
    struct Recent {
        std::string_view text;
        const QualifiedName* name;
    };

    // Two ways a set, so that two names used in turn that fall on one set
    // do not push each other out.
    static constexpr std::size_t sets = 32;
    static constexpr std::size_t ways = 2;

    // From the first and the last bytes and the length: a name differs from
    // the others of its document in one or the other mostly.
    static std::size_t recentSetOf(std::string_view text) noexcept
    {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        const std::size_t n = text.size();
        if (n >= 8) {
            std::memcpy(&head, text.data(), 8);
            std::memcpy(&tail, text.data() + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t a;
            std::uint32_t b;
            std::memcpy(&a, text.data(), 4);
            std::memcpy(&b, text.data() + n - 4, 4);
            head = a;
            tail = b;
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                head = (head << 8) | static_cast<unsigned char>(text[i]);
            }
        }
        const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
        return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15ull) >> 59);
    }

    const Entry& added(std::string_view text);
    bool startsLocalName(std::string_view text, std::size_t at) const;

    SAXToNodeParser& builder_;
    DeclaredPrefixes& prefixes_;
    std::deque<Entry> entries_;
    std::deque<std::string> untreedTexts_;  // the names the tree does not keep: declarations, and no names
    HashedSlots<Entry> names_;
    Recent recent_[sets * ways];
    bool latin1NameStartsTaken_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
