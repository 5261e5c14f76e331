// Generic access to every generated schema type, for tests that must cover all
// of them: make a default or a filled value, write it, read it back and
// describe it field by field through its getters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlStream.hpp"

namespace qs_test::catalog {

// Supplies the field values of filled values, in a fixed order.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual std::string nextString() = 0;
    virtual bool nextBool() = 0;
    virtual std::int32_t nextInt() = 0;
    // Whether an optional field is set at all.
    virtual bool nextPresence() = 0;
};

// Cycles through a list of strings (adversarial ones in the round-trip
// tests) and through varied bools, ints and presences.
class CyclingValueSource : public ValueSource {
public:
    explicit CyclingValueSource(std::vector<std::string> strings);
    std::string nextString() override;
    bool nextBool() override;
    std::int32_t nextInt() override;
    bool nextPresence() override;

private:
    std::vector<std::string> strings_;
    std::size_t nextStringIndex_ = 0;
    std::uint32_t counter_ = 0;
};

void describeText(const std::string& text, std::string& out);
void describeBool(bool value, std::string& out);
void describeInt(std::int32_t value, std::string& out);

// A value of some generated type.
class AnyValue {
public:
    virtual ~AnyValue() = default;
    virtual void outputXML(Quillstone::Soa::Common::Xml::XmlStream& stream, const std::string& name) const = 0;
    virtual void parse(const Quillstone::Soa::Common::Xml::XMLNode& node) = 0;
    virtual std::string describe() const = 0;
    // A new default value of the same type.
    virtual std::unique_ptr<AnyValue> makeDefault() const = 0;
};

template <class T>
class TypedValue final : public AnyValue {
public:
    using DescribeFunction = void (*)(const T&, std::string&);

    TypedValue(T value, DescribeFunction describeFunction) : value_(value), describe_(describeFunction) {}

    void outputXML(Quillstone::Soa::Common::Xml::XmlStream& stream, const std::string& name) const override
    {
        value_.outputXML(stream, name);
    }
    void parse(const Quillstone::Soa::Common::Xml::XMLNode& node) override { value_.parse(node); }
    std::string describe() const override
    {
        std::string out;
        describe_(value_, out);
        return out;
    }
    std::unique_ptr<AnyValue> makeDefault() const override { return std::make_unique<TypedValue>(T(), describe_); }

private:
    T value_;
    DescribeFunction describe_;
};

struct CatalogEntry {
    std::string qualifiedName;  // the C++ name of the value class
    std::string typeName;       // also the global element name in the schema
    std::string namespaceUri;
    std::string schemaPath;     // relative to the source root
    std::function<std::unique_ptr<AnyValue>()> makeDefault;
    std::function<std::unique_ptr<AnyValue>(ValueSource&)> makeFilled;
};

// Test names show the type, not the entry's bytes.
inline void PrintTo(const CatalogEntry& entry, std::ostream* out)
{
    *out << entry.qualifiedName;
}

template <class T>
CatalogEntry makeEntry(const char* qualifiedName, const char* typeName, const char* namespaceUri,
                       const char* schemaPath, void (*describeFunction)(const T&, std::string&),
                       void (*fillFunction)(T&, ValueSource&))
{
    return CatalogEntry{
        qualifiedName,
        typeName,
        namespaceUri,
        schemaPath,
        [describeFunction] { return std::make_unique<TypedValue<T>>(T(), describeFunction); },
        [describeFunction, fillFunction](ValueSource& source) {
            T value;
            fillFunction(value, source);
            return std::make_unique<TypedValue<T>>(value, describeFunction);
        },
    };
}

// Every generated type of every schema.
std::vector<CatalogEntry> allTypes();

// The name of the element named after entry's type: with the stream's prefix
// for the type's namespace, or bare; both put it in that namespace.
std::string typeElementName(Quillstone::Soa::Common::Xml::XmlStream& stream, const CatalogEntry& entry,
                            bool prefixed = true);

// value written as one document whose element is named after its type.
std::string writeDocument(const AnyValue& value, const CatalogEntry& entry, bool prefixed = true);

}  // namespace qs_test::catalog
