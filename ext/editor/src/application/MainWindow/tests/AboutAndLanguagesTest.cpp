// The about box from both About actions, and the language menus filled
// with the shipped interface languages, where a choice takes effect.
#include "MainWindowFixture.h"

#include <dialogs/AboutDialog.h>
#include <dialogs/PreferencesDialog.h>
#include <settings/Customization.h>

#include <appaids/ActionParser.h>
#include <appshell/Application.h>
#include <appshell/LookAndFeelManager.h>

#include <EventLoop.h>
#include <ModalAnswer.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <memory>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

using AboutTest = MainWindowFixture;

TEST_F(AboutTest, BothAboutActionsOpenTheAboutBox) {
    for (const char* name : {"actionAbout", "action_About"}) {
        QString title, program, libraries;
        bool shown = false;
        whenModal<AboutDialog>([&](AboutDialog& dialog) {
            shown = true;
            title = dialog.windowTitle();
            program = dialog.findChild<QLabel*>(QStringLiteral("aboutProgram"))->text();
            libraries = dialog.findChild<QLabel*>(QStringLiteral("aboutLibraries"))->text();
            dialog.reject();
        });
        child<QAction>(name)->trigger();
        ASSERT_TRUE(shown) << name;
        EXPECT_EQ(title, QStringLiteral("About ") + Customization::applicationName()) << name;
        EXPECT_TRUE(program.contains(Customization::applicationName())) << program.toStdString();
        EXPECT_TRUE(program.contains(QStringLiteral("Version "))) << program.toStdString();
        for (const char* used : {"Qt", "FFmpeg", "Boost", "SDL 2", "QuaZip", "glog"})
            EXPECT_TRUE(libraries.contains(QLatin1String(used))) << used;
        EXPECT_TRUE(libraries.contains(QStringLiteral("GNU Lesser General Public License")));
    }
}

// The window over an action parser whose look and feel ships a German
// catalogue of the window's texts besides the program's own English.
class LanguagesTest : public ParsedMainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources.isValid());
        const QString folder = resources.filePath(QStringLiteral("translations"));
        QDir().mkpath(folder);
        {
            QFile source(resources.filePath(QStringLiteral("Reelmont_de.ts")));
            ASSERT_TRUE(source.open(QIODevice::WriteOnly));
            source.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MainWindow</name>
    <message><source> &amp;Settings</source><translation> &amp;Einstellungen</translation></message>
</context>
</TS>
)");
        }
        QProcess lrelease;
        lrelease.start(QStringLiteral("lrelease"), {resources.filePath(QStringLiteral("Reelmont_de.ts")), QStringLiteral("-qm"),
                                                    folder + QStringLiteral("/Reelmont_de.qm")});
        ASSERT_TRUE(lrelease.waitForFinished(60000) && lrelease.exitCode() == 0)
            << lrelease.readAllStandardError().toStdString();
        look = std::make_shared<Korvel::App::LookAndFeelManager>(Korvel::ioPath(resources.path().toStdString()),
                                                                  "ThemeName", std::vector<std::string>{"Reelmont"},
                                                                  std::vector<std::string>{});
        look->Load(startLocale, "Default");
        auto* handler = new Korvel::App::LookAndFeelActionHandler(look);
        QObject::connect(handler, &Korvel::App::LookAndFeelActionHandler::localeChanged,
                         [this](const std::string& locale) { changes.push_back(locale); });
        parser.AddHandler(handler);
        ParsedMainWindowFixture::SetUp();
    }

    static QStringList localesOf(const QMenu* menu) {
        QStringList locales;
        for (const QAction* action : menu->actions())
            locales << action->data().toString();
        return locales;
    }

    // The language the program starts in, from its settings or the system.
    std::string startLocale = "en_US";
    QTemporaryDir resources;
    std::shared_ptr<Korvel::App::LookAndFeelManager> look;
    std::vector<std::string> changes;
};

TEST_F(LanguagesTest, TheLanguageMenusListTheShippedLanguagesAndAChoiceTranslatesTheWindow) {
    const QStringList shipped{QStringLiteral("de_DE"), QStringLiteral("en_US")};
    auto* settings = child<QMenu>("menuSettings");
    auto* language = child<QMenu>("menuLanguage");
    EXPECT_EQ(localesOf(language), shipped);
    EXPECT_EQ(localesOf(child<QMenu>("menuLanguage_mac")), shipped);
    EXPECT_EQ(language->actions().at(1)->text(), QStringLiteral("American English"));
    EXPECT_TRUE(language->actions().at(1)->isChecked()) << "the current language";
    EXPECT_EQ(settings->title(), QStringLiteral(" &Settings"));

    // The preferences offer the same languages.
    QStringList offered;
    whenModal<PreferencesDialog>([&](PreferencesDialog& dialog) {
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("languageComboBox"));
        for (int item = 0; item < box->count(); ++item)
            offered << box->itemData(item).toString();
        dialog.reject();
    });
    child<QAction>("actionPreferences")->trigger();
    EXPECT_EQ(offered, shipped);

    language->actions().at(0)->trigger();
    TestSupport::settle();
    EXPECT_EQ(changes, std::vector<std::string>{"de_DE"});
    EXPECT_EQ(look->GetCurrentLocale(), "de_DE");
    EXPECT_TRUE(language->actions().at(0)->isChecked());
    EXPECT_EQ(settings->title(), QStringLiteral(" &Einstellungen")) << "the window speaks the chosen language";
}

// A system language the program ships no catalogue of: the window speaks
// English, and Settings > Language checks English.
class UncataloguedLanguageTest : public LanguagesTest {
protected:
    void SetUp() override {
        startLocale = "it_IT";
        LanguagesTest::SetUp();
    }
};

TEST_F(UncataloguedLanguageTest, TheLanguageMenuChecksTheLanguageInUse) {
    QStringList checked;
    for (const QAction* action : child<QMenu>("menuLanguage")->actions())
        if (action->isChecked())
            checked << action->text();
    EXPECT_EQ(checked, QStringList{QStringLiteral("American English")});
    EXPECT_EQ(child<QMenu>("menuSettings")->title(), QStringLiteral(" &Settings")) << "the window speaks English";
}

}  // namespace
}  // namespace MainWindowTests
