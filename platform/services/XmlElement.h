#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

// One element of an XmlDocument, or an absent one (false) when a lookup found
// nothing; every read of an absent element gives "" or nothing. An element
// keeps its document alive.
class XmlElement {
public:
    XmlElement() = default;
    // For XmlDocument: node of document (an empty node for an absent element).
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node);

    explicit operator bool() const { return !node_.empty(); }

    std::string name() const;
    // The first child element with that name.
    XmlElement child(std::string_view name) const;
    // The child elements with that name, in document order: every one, or
    // the first `limit` (a long list is not walked past what is read of it).
    std::vector<XmlElement> children(std::string_view name, size_t limit = SIZE_MAX) const;
    // Every child element, in document order.
    std::vector<XmlElement> children() const;
    // The attribute's value with entities decoded, or fallback when there is none.
    std::string attribute(std::string_view name, const std::string& fallback = "") const;
    // All text inside, child elements' text included, with entities decoded
    // ("a &amp; b" reads "a & b").
    std::string text() const;
    // The element as written in the document: its tags, attributes and
    // content, with every entity kept as it was written ("&amp;" stays
    // "&amp;"). An element with no content has an opening and a closing tag.
    std::string outerXml() const;

private:
    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node node_;
};

}  // namespace engine
