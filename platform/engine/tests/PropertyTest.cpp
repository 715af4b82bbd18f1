#include <engine/core/Property.h>

#include <basekit/Exception.h>

#include <gtest/gtest.h>

namespace {

using Korvel::Core::Property;
using Korvel::Core::Ratio;

TEST(PropertyTest, ReadsValuesThatConvert) {
    const struct {
        const char* text;
        long long number;
    } numbers[] = {{"0", 0}, {"42", 42}, {"+7", 7}, {"-90", -90}, {"9223372036854775807", INT64_MAX}};
    for (const auto& c : numbers)
        EXPECT_EQ(Property().SetString(c.text).GetInt64(), c.number) << c.text;
    EXPECT_TRUE(Property().SetString("true").GetBool());
    EXPECT_TRUE(Property().SetString("1").GetBool());
    EXPECT_FALSE(Property().SetString("false").GetBool());
    EXPECT_FALSE(Property().SetString("0").GetBool());
    EXPECT_EQ(Property().SetString("30000/1001").GetRatio(), (Ratio{30000, 1001}));
    EXPECT_EQ(Property().SetString("25").GetRatio(), (Ratio{25, 1}));
    EXPECT_EQ(Property().SetRatio({-1, 2}).GetRatio(), (Ratio{-1, 2}));
    EXPECT_EQ(Property().SetInt64(-5).GetString(), "-5");
    EXPECT_EQ(Property().SetBool(true).GetString(), "true");
}

TEST(PropertyTest, ValuesThatDoNotConvertThrow) {
    for (const char* text : {"", "abc", "90deg", " 90", "1.5", "--1", "+", "99999999999999999999"})
        EXPECT_THROW(Property("rotate").SetString(text).GetInt64(), Korvel::Exception) << text;
    for (const char* text : {"", "yes", "2", "TRUE"})
        EXPECT_THROW(Property().SetString(text).GetBool(), Korvel::Exception) << text;
    for (const char* text : {"", "/", "1/", "/2", "a/b", "1/2/3"})
        EXPECT_THROW(Property().SetString(text).GetRatio(), Korvel::Exception) << text;
}

TEST(PropertyTest, ChildrenByName) {
    Property tree("FormatFile");
    EXPECT_TRUE(tree.IsEmpty());
    tree["Container"].SetString("avi");
    tree["Metadata"]["rotate"].SetString("90");
    EXPECT_FALSE(tree.IsEmpty());
    EXPECT_TRUE(tree.ChildExists("Container"));
    EXPECT_FALSE(tree.ChildExists("container"));
    const Property& view = tree;
    EXPECT_EQ(view["Metadata"]["rotate"].GetInt64(), 90);
    EXPECT_THROW(view["Missing"], Korvel::Exception);
    ASSERT_EQ(view.GetChildren().size(), 2u);
    EXPECT_EQ(view.GetChildren()[0].GetName(), "Container");
    // A child with children but no text is not empty.
    EXPECT_FALSE(view["Metadata"].IsEmpty());
}

}  // namespace
