#include "platform/services/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

// A list of the maker's other apps as the more-games panel downloads it.
const char* kAppList = R"(<?xml version="1.0" encoding="utf-8"?>
<document>
  <row>
    <string>https://store.example/details?id=com.maker.one&amp;hl=en</string>
    <string>https://img.example/one.png</string>
  </row>
  <row>
    <string lang="en">https://store.example/details?id=com.maker.two</string>
    <string>https://img.example/two&#38;big.png</string>
    <string>ignored third value</string>
  </row>
  <row><string></string><string/></row>
</document>)";

// What a caller keeps of a string element: its serialized text without the
// bare tags, as the more-games panel does.
std::string WithoutStringTags(std::string text) {
    for (const std::string tag : {"<string>", "</string>"}) {
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, tag.size());
    }
    return text;
}

TEST(XmlDocumentTest, ElementsAreFoundByNameInDocumentOrder) {
    const XmlDocument doc = XmlDocument::Parse(kAppList);
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.errorOffset(), -1);
    const XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "document");
    const std::vector<XmlElement> rows = root.children("row");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].children("string").size(), 3u);
    EXPECT_EQ(rows[1].children().size(), 3u);
    EXPECT_EQ(rows[1].child("string").attribute("lang"), "en");
    EXPECT_EQ(rows[1].child("string").attribute("missing", "none"), "none");
    EXPECT_EQ(root.child("row").child("string").text(), "https://store.example/details?id=com.maker.one&hl=en");
}

TEST(XmlDocumentTest, ChildrenUpToALimitAreTheFirstInDocumentOrder) {
    const XmlDocument doc = XmlDocument::Parse(kAppList);
    const XmlElement second = doc.root().children("row")[1];
    for (const size_t limit : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{10}}) {
        SCOPED_TRACE(limit);
        const std::vector<XmlElement> strings = second.children("string", limit);
        ASSERT_EQ(strings.size(), std::min(limit, size_t{3}));
        const char* const texts[] = {"https://store.example/details?id=com.maker.two", "https://img.example/two&big.png",
                                     "ignored third value"};
        for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(strings[i].text(), texts[i]);
    }
}

TEST(XmlDocumentTest, OuterXmlKeepsEntitiesAndOpeningTagsAsWritten) {
    const XmlDocument doc = XmlDocument::Parse(kAppList);
    const std::vector<XmlElement> rows = doc.root().children("row");
    struct Case {
        const char* what;
        XmlElement element;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"named entity stays an entity", rows[0].children("string")[0],
         "https://store.example/details?id=com.maker.one&amp;hl=en"},
        {"numeric entity stays as written", rows[1].children("string")[1], "https://img.example/two&#38;big.png"},
        {"attributes keep the opening tag", rows[1].children("string")[0],
         "<string lang=\"en\">https://store.example/details?id=com.maker.two"},
        {"empty element with both tags", rows[2].children("string")[0], ""},
        {"self-closed element", rows[2].children("string")[1], ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithoutStringTags(c.element.outerXml()), c.kept);
    }
    EXPECT_EQ(rows[2].outerXml(), "<row><string></string><string></string></row>");
}

TEST(XmlDocumentTest, TextDecodesEntitiesCdataAndNestedElements) {
    const XmlDocument doc =
        XmlDocument::Parse("<a t=\"x &lt; y\">1 &amp; 2 <b>&#x33;</b><![CDATA[ &amp; raw]]></a>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().text(), "1 & 2 3 &amp; raw");
    EXPECT_EQ(doc.root().attribute("t"), "x < y");
}

TEST(XmlDocumentTest, RemoteConfigurationIsReadByTheProductElement) {
    const XmlDocument doc = XmlDocument::Parse(
        "<document><OtherGame><imgUrl>no</imgUrl></OtherGame>"
        "<CarCrashTest><FeatureImgLink>f.png</FeatureImgLink><imgUrl>i.png</imgUrl></CarCrashTest></document>");
    const XmlElement game = doc.root().child("CarCrashTest");
    ASSERT_TRUE(game);
    EXPECT_EQ(game.child("imgUrl").text(), "i.png");
    EXPECT_EQ(game.child("FeatureImgLink").text(), "f.png");
    // A missing child is absent and reads as empty, so the caller can tell.
    EXPECT_FALSE(game.child("appLink"));
    EXPECT_EQ(game.child("appLink").text(), "");
    EXPECT_EQ(game.child("appLink").outerXml(), "");
    EXPECT_FALSE(game.child("appLink").child("deeper"));
}

TEST(XmlDocumentTest, ElementsOutliveTheirDocumentObject) {
    XmlElement kept;
    {
        const XmlDocument doc = XmlDocument::Parse("<document><row><string>kept</string></row></document>");
        kept = doc.root().child("row");
    }
    EXPECT_EQ(kept.child("string").text(), "kept");
}

// depth elements <e> inside one another around "x".
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    text += "x";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

TEST(XmlDocumentTest, ElementsNestedUpToTheLimitAreRead) {
    const XmlDocument doc = XmlDocument::Parse(Nested(64));
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().text(), "x");
}

TEST(XmlDocumentTest, TextThatIsNotXmlIsAParseErrorWithItsPlace) {
    struct Case {
        const char* what;
        std::string text;
        long offset;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"empty text of a failed download", "", 0, "No document element found"},
        {"plain text", "503 Service Unavailable", 23, "No document element found"},
        // A mismatch is placed at the name of the closing tag.
        {"mismatched closing tag", "<document><row></document>", 17, "Start-end tags mismatch"},
        {"unclosed element", "<document><row>", 14, "Start-end tags mismatch"},
        {"html error page", "<html><body><p>oops</body></html>", 21, "Start-end tags mismatch"},
        // 700 KB, under the download limit: walking it would overflow the stack. Placed at the 65th element's name.
        {"elements nested past the limit", Nested(100000), 64 * 3 + 1, "elements nested deeper than 64 levels"},
        {"one level past the limit", Nested(65), 64 * 3 + 1, "elements nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        const XmlDocument doc = XmlDocument::Parse(c.text, "https://apps.example/list.xml");
        EXPECT_FALSE(doc.ok());
        EXPECT_FALSE(doc.root());
        EXPECT_EQ(doc.root().children("row").size(), 0u);
        EXPECT_EQ(doc.errorOffset(), c.offset);
        EXPECT_EQ(doc.error(), "byte " + std::to_string(c.offset) + ": " + c.description);
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured()[0], "[XmlDocument] https://apps.example/list.xml is not XML: " + doc.error());

        // Read on a worker: the same fault, logged only where the document is taken in.
        Log::Clear();
        const XmlDocument read = XmlDocument::Read(c.text);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error(), doc.error());
        EXPECT_TRUE(Log::Captured().empty());
        read.LogProblem("https://apps.example/list.xml");
        EXPECT_EQ(Log::Captured(), std::vector<std::string>{"[XmlDocument] https://apps.example/list.xml is not XML: " + doc.error()});
    }
    // A document that is XML logs nothing.
    Log::Clear();
    XmlDocument::Read("<document><row/></document>").LogProblem("https://apps.example/list.xml");
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace engine
