#include <appaids/ActionParser.h>
#include <appshell/LookAndFeelManager.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Korvel::App::ActionParser;
using Korvel::App::LinksActionHandler;
using Korvel::App::PlatformActionHandler;

TEST(ActionParser, LinksOpenOnlyWebAndMailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/help", true},
        {"http://example.org", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"http:///no-host", false},
        {"mailto:", false},
        {"", false},
        {"reelmont-update://run", false},
    };
    auto* links = new LinksActionHandler();
    QString link;
    QList<QUrl> opened;
    links->SetLinkResolver([&](const QString&) { return link; });
    links->SetOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    ActionParser parser;
    parser.AddHandler(links);
    for (const auto& [address, opens] : cases) {
        link = QString::fromUtf8(address);
        opened.clear();
        EXPECT_EQ(links->OpenLink(QStringLiteral("HELP_URL")), opens) << address;
        EXPECT_EQ(opened.size(), opens ? 1 : 0) << address;
    }
}

TEST(ActionParser, AnEntryWithoutItsLinkIsDisabled) {
    QWidget window;
    QMenu* menu = new QMenu(&window);
    QAction* help = menu->addAction(QStringLiteral("Help"));
    help->setProperty("linkTag", QStringLiteral("HELP_URL"));
    QAction* faq = menu->addAction(QStringLiteral("FAQ"));
    faq->setProperty("linkTag", QStringLiteral("FAQ_URL"));
    QAction* local = menu->addAction(QStringLiteral("Guide"));
    local->setProperty("linkTag", QStringLiteral("GUIDE_URL"));
    QAction* plain = menu->addAction(QStringLiteral("Quit"));

    auto* links = new LinksActionHandler();
    links->SetLinkResolver([](const QString& tag) {
        if (tag == QLatin1String("HELP_URL"))
            return QStringLiteral("https://example.org/help");
        return tag == QLatin1String("GUIDE_URL") ? QStringLiteral("file:///usr/share/doc") : QString();
    });
    int opened = 0;
    links->SetOpener([&](const QUrl&) { return ++opened > 0; });
    ActionParser parser;
    parser.AddHandler(links);
    parser.Parse(&window);

    EXPECT_TRUE(help->isEnabled());
    EXPECT_FALSE(faq->isEnabled()) << "no link";
    EXPECT_FALSE(local->isEnabled()) << "no web or mail link";
    EXPECT_TRUE(plain->isEnabled()) << "no link tag";
    help->trigger();
    faq->trigger();
    EXPECT_EQ(opened, 1);
}

TEST(ActionParser, HandlersReachTheActionsOfEveryWidgetOfTheWindow) {
    QWidget window;
    QMenu* menu = new QMenu(&window);
    QAction* help = menu->addAction(QStringLiteral("Help"));
    help->setProperty("linkTag", QStringLiteral("HELP_URL_SRC_about"));
    QAction* macOnly = menu->addAction(QStringLiteral("Services"));
    macOnly->setProperty("macSpecificTag", true);
    QAction* plain = new QAction(QStringLiteral("Quit"), &window);
    window.addAction(plain);

    auto* links = new LinksActionHandler();
    QStringList resolved;
    links->SetLinkResolver([&](const QString& tag) {
        resolved << tag;
        return QStringLiteral("https://example.org/");
    });
    QList<QUrl> opened;
    links->SetOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    ActionParser parser;
    parser.AddHandler(new PlatformActionHandler());
    parser.AddHandler(links);
    parser.Parse(&window);

    EXPECT_FALSE(macOnly->isVisible());
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(plain->isVisible());
    help->trigger();
    plain->trigger();
    // Asked once to enable the entry, once at the click.
    EXPECT_EQ(resolved, (QStringList{QStringLiteral("HELP_URL_SRC_about"), QStringLiteral("HELP_URL_SRC_about")}));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
}

TEST(ActionParser, LanguageMenusListTheShippedLanguagesAndAChoiceTakesEffect) {
    QTemporaryDir resources;
    QDir().mkpath(resources.filePath(QStringLiteral("translations")));
    // Catalogues of the program's domains, one of another domain, and one
    // of a domain whose name begins with the program's.
    for (const char* file : {"Reelmont_de.qm", "Reelmont_fr_FR.qm", "qt_fr.qm", "Other_it.qm", "ReelmontExtra_es.qm"}) {
        QFile catalogue(resources.filePath(QStringLiteral("translations/") + QLatin1String(file)));
        ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    }
    auto look = std::make_shared<Korvel::App::LookAndFeelManager>(
        Korvel::ioPath(resources.path().toStdString()), "ThemeName", std::vector<std::string>{"qt", "Reelmont"},
        std::vector<std::string>{});
    look->Load("fr_FR", "Default");
    EXPECT_EQ(look->GetAvailableLocales(), (std::vector<std::string>{"de_DE", "en_US", "fr_FR"}));

    QWidget window;
    auto* languages = new QMenu(&window);
    languages->setProperty("lafMenu", QStringLiteral("locale"));
    auto* other = new QMenu(&window);
    other->addAction(QStringLiteral("Quit"));
    auto* handler = new Korvel::App::LookAndFeelActionHandler(look);
    std::vector<std::string> changes;
    QObject::connect(handler, &Korvel::App::LookAndFeelActionHandler::localeChanged,
                     [&](const std::string& locale) { changes.push_back(locale); });
    ActionParser parser;
    parser.AddHandler(handler);
    parser.Parse(&window);
    // Parsed again, as after a new look, the menu holds each language once.
    parser.Parse(&window);

    QStringList names, locales, checked;
    for (QAction* action : languages->actions()) {
        names << action->text();
        locales << action->data().toString();
        if (action->isChecked())
            checked << action->data().toString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("American English"),
                                  QStringLiteral("Fran\u00e7ais")}));
    EXPECT_EQ(locales, (QStringList{QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("fr_FR")}));
    EXPECT_EQ(checked, QStringList{QStringLiteral("fr_FR")});
    EXPECT_EQ(other->actions().size(), 1) << "an untagged menu stays as it is";

    languages->actions().at(0)->trigger();
    EXPECT_EQ(look->GetCurrentLocale(), "de_DE");
    EXPECT_EQ(changes, std::vector<std::string>{"de_DE"});
    EXPECT_TRUE(languages->actions().at(0)->isChecked());
    EXPECT_FALSE(languages->actions().at(2)->isChecked());
}

// The program speaks English in a language it ships no catalogue of, and
// its menus say so.
TEST(ActionParser, ALanguageWithoutACatalogueChecksEnglish) {
    QTemporaryDir resources;
    QDir().mkpath(resources.filePath(QStringLiteral("translations")));
    QFile catalogue(resources.filePath(QStringLiteral("translations/Reelmont_de.qm")));
    ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    auto look = std::make_shared<Korvel::App::LookAndFeelManager>(
        Korvel::ioPath(resources.path().toStdString()), "ThemeName", std::vector<std::string>{"Reelmont"},
        std::vector<std::string>{});
    QWidget window;
    auto* languages = new QMenu(&window);
    languages->setProperty("lafMenu", QStringLiteral("locale"));
    ActionParser parser;
    parser.AddHandler(new Korvel::App::LookAndFeelActionHandler(look));
    for (const char* locale : {"it_IT", "C", "de_AT", "en_GB"}) {
        look->Load(locale, "Default");
        parser.Parse(&window);
        QStringList checked;
        for (QAction* action : languages->actions())
            if (action->isChecked())
                checked << action->data().toString();
        const QString expected = QLatin1String(locale) == QLatin1String("de_AT") ? QStringLiteral("de_DE")
                                                                                 : QStringLiteral("en_US");
        EXPECT_EQ(checked, QStringList{expected}) << locale;
    }
}

}  // namespace
