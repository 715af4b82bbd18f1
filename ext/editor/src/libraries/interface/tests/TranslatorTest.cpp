#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Translates "installed.*" keys of the model's context to "<key> (de)".
class FakeTranslations : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (std::strcmp(context, "editorModel") != 0 || std::strncmp(sourceText, "installed.", 10) != 0)
            return {};
        return QString::fromUtf8(sourceText) + QStringLiteral(" (de)");
    }
    bool isEmpty() const override { return false; }
};

class FakeLookAndFeel : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override {
        ++asked;
        return current;
    }

    std::string current = "dark";
    mutable int asked = 0;
};

// The registered texts stay for the process: every test uses keys of its own.
class TranslatorTest : public testing::Test {
protected:
    void SetUp() override {
        QCoreApplication::installTranslator(&translations);
        Korvel::App::Application::instance().SetLookAndFeel(lookAndFeel);
    }
    void TearDown() override {
        Korvel::App::Application::instance().SetLookAndFeel(nullptr);
        QCoreApplication::removeTranslator(&translations);
    }

    static QString translate(const std::string& key) { return Translator::translate(key); }

    FakeTranslations translations;
    std::shared_ptr<FakeLookAndFeel> lookAndFeel = std::make_shared<FakeLookAndFeel>();
};

TEST_F(TranslatorTest, KeysWithoutTextsGoToTheInstalledTranslations) {
    EXPECT_EQ(translate("plain.Caption"), QStringLiteral("plain.Caption"));
    EXPECT_EQ(translate("plain.\xc3\x9c"), QString::fromUtf8("plain.\xc3\x9c"));
    EXPECT_EQ(translate(""), QString());
    EXPECT_EQ(translate("installed.Caption"), QStringLiteral("installed.Caption (de)"));
    EXPECT_EQ(lookAndFeel->asked, 0);
}

TEST_F(TranslatorTest, OverrideThenLookAndFeelThenInstalled) {
    Translator::registerTranslation("installed.both", QStringLiteral("override"));
    Translator::registerTranslation("installed.both", QStringLiteral("dark text"), "dark");
    EXPECT_EQ(translate("installed.both"), QStringLiteral("override"));
    EXPECT_EQ(lookAndFeel->asked, 0) << "an override needs no look and feel";

    Translator::registerTranslation("installed.looks", QStringLiteral("dark text"), "dark");
    Translator::registerTranslation("installed.looks", QStringLiteral("light text"), "light");
    EXPECT_EQ(translate("installed.looks"), QStringLiteral("dark text"));
    EXPECT_EQ(lookAndFeel->asked, 1);
    lookAndFeel->current = "light";
    EXPECT_EQ(translate("installed.looks"), QStringLiteral("light text"));
    lookAndFeel->current = "classic";
    EXPECT_EQ(translate("installed.looks"), QStringLiteral("installed.looks (de)"));
    EXPECT_EQ(lookAndFeel->asked, 3);

    Translator::registerTranslation("other.looks", QStringLiteral("light text"), "light");
    EXPECT_EQ(translate("other.looks"), QStringLiteral("other.looks"));
}

TEST_F(TranslatorTest, LookAndFeelNamesAreMatchedExactly) {
    Translator::registerTranslation("exact.looks", QStringLiteral("dark text"), "Dark");
    EXPECT_EQ(translate("exact.looks"), QStringLiteral("exact.looks"));
}

TEST_F(TranslatorTest, RegisteringAgainReplacesTheText) {
    Translator::registerTranslation("again.override", QStringLiteral("first"));
    Translator::registerTranslation("again.override", QStringLiteral("second"));
    EXPECT_EQ(translate("again.override"), QStringLiteral("second"));

    Translator::registerTranslation("again.looks", QStringLiteral("first"), "dark");
    Translator::registerTranslation("again.looks", QStringLiteral("second"), "dark");
    EXPECT_EQ(translate("again.looks"), QStringLiteral("second"));
}

TEST_F(TranslatorTest, WithoutALookAndFeelManagerLookAndFeelTextsDoNotApply) {
    Translator::registerTranslation("installed.nomanager", QStringLiteral("dark text"), "dark");
    Korvel::App::Application::instance().SetLookAndFeel(nullptr);
    EXPECT_EQ(translate("installed.nomanager"), QStringLiteral("installed.nomanager (de)"));
}

TEST_F(TranslatorTest, TextIsACopyOfTheRegisteredOne) {
    Types::String text(QStringLiteral("kept"));
    Translator::registerTranslation("copy.override", text);
    text = QStringLiteral("changed");
    EXPECT_EQ(translate("copy.override"), QStringLiteral("kept"));
}

}  // namespace
