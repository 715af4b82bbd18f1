#include <qtaids/Utf8.h>

#include <gtest/gtest.h>

namespace {

TEST(Utf8ToQString, DecodesMultiByteText) {
    EXPECT_EQ(QString("TitleStandard"), Korvel::Util::Utf8ToQString("TitleStandard"));
    const QString decoded = Korvel::Util::Utf8ToQString("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac \xf0\x9f\x8e\xac");
    EXPECT_EQ(QString::fromUtf16(u"Grüße € \U0001F3AC"), decoded);
    EXPECT_EQ(10, decoded.size());
}

TEST(Utf8ToQString, KeepsEmbeddedNulAndEmpty) {
    EXPECT_TRUE(Korvel::Util::Utf8ToQString(std::string()).isEmpty());
    EXPECT_EQ(3, Korvel::Util::Utf8ToQString(std::string("a\0b", 3)).size());
}

}  // namespace
