#include "platform/services/XmlElement.h"

#include <sstream>

namespace engine {
namespace {

// Decodes the entities of text kept as written, with the parser itself: the
// text becomes the content of a one-element document parsed with escapes on.
// Text it cannot take is given back unchanged.
std::string Decode(std::string_view raw) {
    if (raw.find('&') == std::string_view::npos) return std::string(raw);
    const std::string wrapped = "<t>" + std::string(raw) + "</t>";
    pugi::xml_document decoded;
    if (!decoded.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return std::string(raw);
    }
    return decoded.document_element().child_value();
}

void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata) out += Decode(child.value());
        else if (child.type() == pugi::node_cdata) out += child.value();
        else if (child.type() == pugi::node_element) AppendText(child, out);
    }
}

}  // namespace

XmlElement::XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
    : document_(std::move(document)), node_(node) {}

std::string XmlElement::name() const { return node_.name(); }

XmlElement XmlElement::child(std::string_view name) const {
    return XmlElement(document_, node_.child(std::string(name).c_str()));
}

std::vector<XmlElement> XmlElement::children(std::string_view name, size_t limit) const {
    // The range keeps the name's pointer while it runs, so the name must outlive it.
    const std::string wanted(name);
    std::vector<XmlElement> found;
    for (const pugi::xml_node& c : node_.children(wanted.c_str())) {
        if (found.size() == limit) break;
        found.emplace_back(document_, c);
    }
    return found;
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> found;
    for (const pugi::xml_node& c : node_.children()) {
        if (c.type() == pugi::node_element) found.emplace_back(document_, c);
    }
    return found;
}

std::string XmlElement::attribute(std::string_view name, const std::string& fallback) const {
    const pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
    return a ? Decode(a.value()) : fallback;
}

std::string XmlElement::text() const {
    std::string out;
    AppendText(node_, out);
    return out;
}

std::string XmlElement::outerXml() const {
    if (node_.empty()) return "";
    std::ostringstream out;
    // No escapes: the text already holds its entities as written.
    node_.print(out, "", pugi::format_raw | pugi::format_no_escapes | pugi::format_no_empty_element_tags);
    return out.str();
}

}  // namespace engine
