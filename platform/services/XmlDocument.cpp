#include "platform/services/XmlDocument.h"

#include "platform/core/Log.h"

namespace engine {

XmlDocument XmlDocument::Parse(std::string_view text, std::string_view source) {
    XmlDocument doc;
    doc.document_ = std::make_shared<pugi::xml_document>();
    // Entities stay as written so that an element's text can be given back as
    // it was in the document; XmlElement decodes where a caller wants values.
    const unsigned options = pugi::parse_default & ~pugi::parse_escapes;
    const pugi::xml_parse_result result =
        doc.document_->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        doc.errorOffset_ = static_cast<long>(result.offset);
        doc.error_ = "byte " + std::to_string(result.offset) + ": " + result.description();
        Log::Line("[XmlDocument] " + (source.empty() ? std::string("text") : std::string(source)) +
                  " is not XML: " + doc.error_);
    }
    return doc;
}

XmlElement XmlDocument::root() const {
    if (!ok()) return {};
    return XmlElement(document_, document_->document_element());
}

}  // namespace engine
