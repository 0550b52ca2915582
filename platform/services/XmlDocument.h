#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/XmlElement.h"

namespace engine {

// A parsed XML document. Text that is not XML still gives a document: one
// that is not ok, has no root and says why, so a parse error is a value and
// never an exception.
class XmlDocument {
public:
    // Parses text. A failure is logged once, naming source (an address or a
    // file) when one is given.
    static XmlDocument Parse(std::string_view text, std::string_view source = "");
    // Parses text without a log line: for a worker thread, whose caller logs
    // the failure with LogProblem() where it takes the document in.
    static XmlDocument Read(std::string_view text);
    // Logs why the document is not XML, as Parse() does; nothing when it is ok.
    void LogProblem(std::string_view source = "") const;

    bool ok() const { return error_.empty(); }
    // What is wrong and where ("byte 12: Start-end tags mismatch"); "" when ok.
    const std::string& error() const { return error_; }
    // Byte offset in the text where parsing failed; -1 when ok.
    long errorOffset() const { return errorOffset_; }
    // The document element; absent when not ok.
    XmlElement root() const;

private:
    std::shared_ptr<pugi::xml_document> document_;
    std::string error_;
    long errorOffset_ = -1;
};

}  // namespace engine
