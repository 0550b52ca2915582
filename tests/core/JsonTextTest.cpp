/*
 * Checks that JsonText::Parse accepts comments, large numbers and nesting up to its limit, and
 * turns bad input into a false return with an error naming the file and the place. The last test
 * follows such an error through Settings::Load, which must log it and leave the defaults in force.
 */
#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace {

using engine::JsonText;

// depth arrays inside one another.
std::string Arrays(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(JsonTextTest, GoodDocumentsAreReadWithTheirComments) {
    nlohmann::json out;
    std::string error;
    ASSERT_TRUE(JsonText::Parse("// a note\n{\"a\": [1, 1.5e308, {\"b\": null}]} /* the end */", "good.json", out, error))
        << error;
    // 1.5e308 still fits, as the largest double is about 1.8e308; the 1e309 used in the bad
    // documents does not.
    EXPECT_EQ(out["a"][1].get<double>(), 1.5e308);
    ASSERT_TRUE(JsonText::Parse(Arrays(256), "deep.json", out, error)) << error;
}

TEST(JsonTextTest, BadDocumentsAreAnErrorNamingTheFileAndWhereNeverAnException) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a syntax error", "{\n\"a\": 1,,\n}", "bad.json: line 2: syntax error"},
        {"a number past a double", R"({"objects": [{"speed": 1e309}]})",
         "bad.json: /objects/0/speed: number overflow parsing '1e309'"},
        {"a negative one inside an array", R"({"position": [0, 1, -1e309]})",
         "bad.json: /position/2: number overflow parsing '-1e309'"},
        {"one at the top", "1e309", "bad.json: /: number overflow parsing '1e309'"},
        {"after a nested element", R"({"a": [[1], {"b": 2}, 1e400]})", "bad.json: /a/2: number overflow parsing '1e400'"},
        {"arrays one level past the limit", Arrays(257),
         "bad.json: " + [] {
             // Of 257 nested arrays, the innermost is reached by taking element 0 of the 256
             // around it, hence 256 times "/0".
             std::string path;
             for (int i = 0; i < 256; ++i) path += "/0";
             return path;
         }() + ": nested deeper than 256 levels of objects and arrays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts out filled so that the null check below proves Parse cleared it.
        nlohmann::json out = {{"kept", true}};
        std::string error;
        EXPECT_FALSE(JsonText::Parse(c.text, "bad.json", out, error));
        // Only the start is compared, so an error may carry further detail after the expected
        // text.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_TRUE(out.is_null()) << "nothing half-read is left";
    }
}

TEST(JsonTextTest, ValuesNestedAHundredThousandDeepStopAtTheLimit) {
    // 200 KB of objects: read recursively, or copied, it would overflow the stack.
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "{\"a\":";
    text += "1" + std::string(100000, '}');
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(JsonText::Parse(text, "deep.json", out, error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error.substr(0, 200);
}

TEST(JsonTextTest, ASettingsFileWithANumberOutOfRangeKeepsEveryDefault) {
    // With the log emptied first, the message found below must come from this load.
    engine::Log::Clear();
    const std::string path = std::string(CRASHTEST_TEST_DATA) + "/settings_out_of_range.json";
    EXPECT_FALSE(engine::Settings::Load(path));
    EXPECT_EQ(engine::AppPaths::companyName(), "Crash Test Lab");
    // The file does hold this key, with 1e309, so getting the fallback 2.0 shows that nothing of
    // the file was taken over.
    EXPECT_EQ(engine::Settings::GetNumber("/ads/loadSeconds", 2.0), 2.0);
    EXPECT_TRUE(engine::Log::Contains("settings file " + path + " is not valid JSON (" + path +
                                      ": /ads/loadSeconds: number overflow parsing '1e309'); using defaults"));
}

}  // namespace
