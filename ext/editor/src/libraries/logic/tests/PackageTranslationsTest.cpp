#include <logic/Package/LocalizationsHandler.h>

#include <appshell/ILookAndFeelManager.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A look and feel whose locale the test turns.
class Look : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override { return theme; }
    std::string GetCurrentLocale() const override { return locale; }
    void setLocale(const std::string& value) {
        locale = value;
        NotifyLocaleChanged(value);
    }
    void setTheme(const std::string& value) {
        theme = value;
        NotifyThemeChanged(value);
    }
    std::string locale = "de_DE";
    std::string theme = "Dark";
};

QString hello() {
    return QCoreApplication::translate("Package", "Hello");
}

class PackageTranslationsTest : public ::testing::Test {
protected:
    // Compiles a translation of "Hello" with lrelease into folder/name.qm.
    QString translation(const QString& folder, const QString& name, const QString& text) {
        QDir().mkpath(dir.filePath(folder));
        const QString source = dir.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".ts"));
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\"><context><name>Package"
                   "</name><message><source>Hello</source><translation>" +
                   text.toUtf8() + "</translation></message></context></TS>");
        file.close();
        const QString target = dir.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".qm"));
        EXPECT_EQ(QProcess::execute(QStringLiteral("lrelease"), {QStringLiteral("-silent"), source,
                                                                 QStringLiteral("-qm"), target}),
                  0);
        QFile::remove(source);
        return dir.filePath(folder);
    }

    QTemporaryDir dir;
    std::shared_ptr<Look> look = std::make_shared<Look>();
};

}  // namespace

TEST_F(PackageTranslationsTest, TextsFollowTheLocaleWithEnglishAsFallBack) {
    const QString first = translation("a", "de_DE", "Hallo");
    translation("a", "en_US", "Hello there");
    translation("a", "fr_FR", "Bonjour");
    const QString second = translation("b", "en_US", "Hi from b");
    const QString broken = dir.filePath(QStringLiteral("c"));
    QDir().mkpath(broken);
    QFile junk(QDir(broken).filePath(QStringLiteral("de_DE.qm")));
    junk.open(QIODevice::WriteOnly);
    junk.write("not a translation");
    junk.close();
    {
        Package::LocalizationsHandler handler(look);
        handler.addLocation(first.toStdString());
        handler.update();
        EXPECT_EQ(hello(), QStringLiteral("Hallo"));

        // "b" has no German file: its English one, installed later, wins.
        handler.addLocation(second.toStdString());
        handler.addLocation(second.toStdString());
        handler.addLocation(broken.toStdString());
        handler.update();
        EXPECT_EQ(hello(), QStringLiteral("Hi from b"));

        look->setTheme("Light");
        EXPECT_EQ(hello(), QStringLiteral("Hi from b")) << "a theme reinstalls nothing";
        look->setLocale("fr_FR");
        EXPECT_EQ(hello(), QStringLiteral("Hi from b"));
        look->setLocale("ja_JP");
        EXPECT_EQ(hello(), QStringLiteral("Hi from b"));
    }
    EXPECT_EQ(hello(), QStringLiteral("Hello")) << "the handler's translators leave with it";

    Package::LocalizationsHandler handler(look);
    handler.addLocation(first.toStdString());
    look->setLocale("fr_FR");
    EXPECT_EQ(hello(), QStringLiteral("Bonjour"));
    look->setLocale("ru_RU");
    EXPECT_EQ(hello(), QStringLiteral("Hello there"));
}
