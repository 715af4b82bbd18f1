#include <appaids/ActionParser.h>

#include <QtCore/QUrl>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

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
    EXPECT_EQ(resolved, QStringList{QStringLiteral("HELP_URL_SRC_about")});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
}

}  // namespace
