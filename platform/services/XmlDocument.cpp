#include "platform/services/XmlDocument.h"

#include "platform/core/InputLimits.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// The first element nested deeper than the limit, found without recursion
// (the walks over an element's content recurse); an empty node when none is.
pugi::xml_node TooDeep(const pugi::xml_document& document) {
    int depth = 0;
    pugi::xml_node node = document.first_child();
    if (node) depth = 1;
    while (node) {
        if (node.type() == pugi::node_element && depth > InputLimits::kXmlDepth) return node;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return {};
}

}  // namespace

XmlDocument XmlDocument::Parse(std::string_view text, std::string_view source) {
    XmlDocument doc = Read(text);
    doc.LogProblem(source);
    return doc;
}

XmlDocument XmlDocument::Read(std::string_view text) {
    XmlDocument doc;
    doc.document_ = std::make_shared<pugi::xml_document>();
    // Entities stay as written so that an element's text can be given back as
    // it was in the document; XmlElement decodes where a caller wants values.
    const unsigned options = pugi::parse_default & ~pugi::parse_escapes;
    const pugi::xml_parse_result result =
        doc.document_->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    std::string problem;
    if (!result) {
        doc.errorOffset_ = static_cast<long>(result.offset);
        problem = result.description();
    } else if (const pugi::xml_node deep = TooDeep(*doc.document_)) {
        doc.errorOffset_ = static_cast<long>(deep.offset_debug());
        problem = "elements nested deeper than " + std::to_string(InputLimits::kXmlDepth) + " levels";
        doc.document_->reset();
    }
    if (!problem.empty()) doc.error_ = "byte " + std::to_string(doc.errorOffset_) + ": " + problem;
    return doc;
}

void XmlDocument::LogProblem(std::string_view source) const {
    if (ok()) return;
    Log::Line("[XmlDocument] " + (source.empty() ? std::string("text") : std::string(source)) + " is not XML: " + error_);
}

XmlElement XmlDocument::root() const {
    if (!ok()) return {};
    return XmlElement(document_, document_->document_element());
}

}  // namespace engine
