#include <qtaids/FilenameValidator.h>

#include <gtest/gtest.h>

#include <QtCore/QObject>

#include <string>

namespace {

struct Row {
    const char* id;
    QString name;
    QValidator::State expected;
};

class FilenameValidatorTest : public testing::TestWithParam<Row> {};

TEST_P(FilenameValidatorTest, JudgesNamesThatMustStayInTheFolder) {
    QObject owner;
    QValidator* validator = Korvel::Util::GetFilenameValidator(&owner);
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->parent(), &owner);
    QString name = GetParam().name;
    int pos = 0;
    EXPECT_EQ(validator->validate(name, pos), GetParam().expected) << name.toStdString();
    EXPECT_EQ(name, GetParam().name) << "the input is left as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilenameValidatorTest,
    testing::Values(Row{"plain", QStringLiteral("clip"), QValidator::Acceptable},
                    Row{"dotted", QStringLiteral("my clip.final"), QValidator::Acceptable},
                    Row{"blanks", QStringLiteral("   "), QValidator::Acceptable},
                    Row{"leadingDots", QStringLiteral("...a"), QValidator::Acceptable},
                    Row{"umlauts", QString::fromUtf16(u"Grüße"), QValidator::Acceptable},
                    Row{"empty", QString(), QValidator::Intermediate},
                    Row{"dot", QStringLiteral("."), QValidator::Intermediate},
                    Row{"dotDot", QStringLiteral(".."), QValidator::Intermediate},
                    Row{"parent", QStringLiteral("../clip"), QValidator::Invalid},
                    Row{"subFolder", QStringLiteral("sub/clip"), QValidator::Invalid},
                    Row{"absolute", QStringLiteral("/etc/passwd"), QValidator::Invalid},
                    Row{"backslash", QStringLiteral("..\\clip"), QValidator::Invalid},
                    Row{"nul", QString::fromLatin1("cl\0ip", 5), QValidator::Invalid},
                    Row{"lineBreak", QStringLiteral("line\nbreak"), QValidator::Invalid}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.id); });

}  // namespace
