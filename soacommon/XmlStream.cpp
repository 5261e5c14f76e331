/*
 * Implements XmlStream by forwarding each operation to its XmlStreamWriter. The direct forms pass
 * the writer's action to direct, which writes into the stream itself, while the write... forms
 * pass the same action to returned and hand the markup back as a string. Because both forms call
 * the same writer methods, they share checks and errors, and one document may mix them, since the
 * open elements and prefixes live in writer_ alone.
 */
#include "soacommon/XmlStream.hpp"

#include <ios>

#include "soacommon/LexicalCast.hpp"
#include "soacommon/internal/XmlStreamWriter.hpp"

namespace Quillstone::Soa::Common::Xml {

XmlStream::XmlStream()
    : std::ostringstream(std::ios_base::out | std::ios_base::ate), writer_(std::make_unique<XmlStreamWriter>(*this))
{
}

XmlStream::~XmlStream() = default;

// The outermost element comes next exactly when no document is open.
bool XmlStream::isRootElement() const { return !writer_->isInsideDocument(); }

bool XmlStream::isInsideDocument() const { return writer_->isInsideDocument(); }

void XmlStream::openElement(std::string_view uri, const std::string& name)
{
    writer_->direct([&] { writer_->openElement(uri, name); });
}

// A value that needs escaping is escaped before the checks, as toXmlString
// is called before writeAttribute, so that the same error wins.
void XmlStream::attribute(std::string_view name, const std::string& text)
{
    writer_->direct([&] { writer_->attribute(name, writer_->escaped(text)); });
}

void XmlStream::attribute(const XmlName& name, const std::string& text)
{
    writer_->direct([&] { writer_->attribute(name, writer_->escaped(text)); });
}

// The text of a bool or int is lexical_cast's, as in writeAttribute's use.
void XmlStream::boolAttribute(std::string_view name, bool value)
{
    writer_->direct([&] { writer_->attribute(name, lexical_cast<std::string>(value)); });
}

void XmlStream::boolAttribute(const XmlName& name, bool value)
{
    writer_->direct([&] { writer_->attribute(name, lexical_cast<std::string>(value)); });
}

void XmlStream::intAttribute(std::string_view name, std::int32_t value)
{
    writer_->direct([&] { writer_->attribute(name, lexical_cast<std::string>(value)); });
}

void XmlStream::intAttribute(const XmlName& name, std::int32_t value)
{
    writer_->direct([&] { writer_->attribute(name, lexical_cast<std::string>(value)); });
}

void XmlStream::closeStartTag(std::string_view uri, bool empty)
{
    writer_->direct([&] { writer_->endStartTag(uri, empty); });
}

// The element was opened by its name, and is closed by it.
void XmlStream::closeElement(std::string_view /*uri*/, const std::string& name)
{
    writer_->direct([&] { writer_->closeElement(name); });
}

// Takes a view; getNamespacePrefix passes its string through here, so the two cannot differ.
std::string XmlStream::namespacePrefix(std::string_view uri) { return writer_->prefixOf(uri); }

std::string XmlStream::writeOpenElement(const std::string& uri, const std::string& name)
{
    return writer_->returned([&] { writer_->openElement(uri, name); });
}

std::string XmlStream::writeAttribute(const std::string& name, const std::string& value) const
{
    // A const method can still change the writer, because writer_ points to it rather than
    // containing it.
    return writer_->returned([&] { writer_->markupAttribute(name, value); });
}

std::string XmlStream::writeOpenElementClose(const std::string& uri, bool empty)
{
    return writer_->returned([&] { writer_->endStartTag(uri, empty); });
}

std::string XmlStream::getNamespacePrefix(const std::string& uri) { return namespacePrefix(uri); }

std::string XmlStream::writeCloseElement(const std::string& /*uri*/, const std::string& name)
{
    return writer_->returned([&] { writer_->closeElement(name); });
}

void XmlStream::discardOpenDocument()
{
    // When the writer cannot take back text it has passed on, the stream reports it through badbit
    // rather than by throwing.
    if (!writer_->discardOpenDocument()) {
        setstate(std::ios_base::badbit);
    }
}

}  // namespace Quillstone::Soa::Common::Xml
