#include <logic/Package/LocalizationsHandler.h>

#include "PackageTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString hello() {
    return PackageTest::translated("Hello");
}

class PackageTranslationsTest : public ::testing::Test {
protected:
    // A translation of "Hello" written as folder/name.qm; the folder.
    QString translation(const QString& folder, const QString& name, const QString& text) {
        QDir().mkpath(dir.filePath(folder));
        QFile file(dir.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".qm")));
        file.open(QIODevice::WriteOnly);
        file.write(PackageTest::compiledTranslation(QDir(dir.path()), QStringLiteral("Hello"), text));
        return dir.filePath(folder);
    }

    QTemporaryDir dir;
    std::shared_ptr<PackageTest::Look> look = std::make_shared<PackageTest::Look>();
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
