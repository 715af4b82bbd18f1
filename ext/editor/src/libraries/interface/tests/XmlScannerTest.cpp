// Looking up an attribute of a scanned start tag as written: the direct
// look at the first attribute finds what a walk over all of them finds.
#include <interface/Serialize/XmlScanner.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using Serialize::XmlScanner;

// The value as written of the attribute `name`, found by walking the tag's
// attributes one by one.
std::optional<std::string_view> walked(std::string_view document, std::uint32_t at, std::string_view name) {
    std::optional<std::string_view> found;
    XmlScanner::forEachAttribute(document.data() + at, document.data() + document.size(),
                                 [&](std::string_view attribute, std::string_view value) {
                                     if (attribute != name)
                                         return true;
                                     found = value;
                                     return false;
                                 });
    return found;
}

// Accepts every document.
class Elements : public XmlScanner::Handler {
public:
    void startElement(std::string_view, std::uint32_t, const XmlScanner::Attribute*, int) override {}
    void endElement() override {}
};

TEST(XmlScannerTest, AnAttributeAsWrittenIsFoundWhereverItStands) {
    struct Row {
        const char* document;
        const char* name;
        std::optional<std::string_view> expected;
    };
    const Row rows[] = {
        {R"(<a type="t" value="1"/>)", "type", "t"},
        {R"(<a type="t" value="1"/>)", "value", "1"},
        {R"(<a value="1"/>)", "value", "1"},
        {R"(<a value=''/>)", "value", ""},
        {R"(<a value='say "x"'/>)", "value", "say \"x\""},
        {R"(<a value = "1"/>)", "value", "1"},
        {"<a\n\tvalue=\"1\"/>", "value", "1"},
        {R"(<a values="2" value="1"/>)", "value", "1"},
        {R"(<a val="2" value="1"/>)", "value", "1"},
        {R"(<a value="1" val="2"/>)", "val", "2"},
        {R"(<a x:value="2" xmlns:x="u" value="1"/>)", "value", "1"},
        {R"(<a value="a&amp;b"/>)", "value", "a&amp;b"},
        {R"(<a value="1"/>)", "other", std::nullopt},
        {R"(<a/>)", "value", std::nullopt},
        {R"(<a>value="1"</a>)", "value", std::nullopt},
        {R"(<a/><!--value="1"-->)", "value", std::nullopt},
        {R"(<v v="1"/>)", "v", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.document) + " " + row.name);
        const std::string_view document(row.document);
        Elements elements;
        ASSERT_NO_THROW(XmlScanner::scan(document, 3, elements));
        // The byte after the root's name.
        const auto at = std::uint32_t(document.find_first_of(" \t\n/>", 1));
        const std::optional<std::string_view> found = XmlScanner::writtenAttributeFrom(document, at, row.name);
        EXPECT_EQ(found, walked(document, at, row.name));
        EXPECT_EQ(found, row.expected);
    }
}

}  // namespace
