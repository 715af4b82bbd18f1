#include "Application.h"

#include <appshell/Application.h>
#include <appshell/LinksManager.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LinkResolver, TagsResolveThroughTheirKeyAndSource) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("links.ini"));
    {
        QSettings links(file, QSettings::IniFormat);
        links.setValue(QStringLiteral("Links/HELP_URL_menu"), QStringLiteral("https://example.org/help"));
        links.setValue(QStringLiteral("Links/HELP_URL_about"), QStringLiteral("https://example.org/about"));
    }
    auto& framework = Korvel::App::Application::instance();
    framework.SetLinksManager(std::make_shared<Korvel::App::LinksManager>(file));
    const std::pair<const char*, const char*> cases[] = {
        {"HELP_URL", "https://example.org/help"},
        {"HELP_URL_SRC_about", "https://example.org/about"},
        {"HELP_URL_SRC_about_SRC_x", "https://example.org/help"},
        {"HELP_URL_SRC_", ""},
        {"NO_SUCH_URL", ""},
    };
    for (const auto& [tag, link] : cases)
        EXPECT_EQ(Application::resolveLink(QString::fromLatin1(tag)), QString::fromLatin1(link)) << tag;
    framework.SetLinksManager(nullptr);
}

}  // namespace
