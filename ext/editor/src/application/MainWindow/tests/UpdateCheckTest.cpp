// Help > Check for Updates as a user asks it, against an update service on
// this machine: the window always answers, that the program is up to date,
// that a new version exists, or that the check could not be made and why.
#include "MainWindowFixture.h"

#include <EventLoop.h>
#include <TestHttpServer.h>

#include <QtNetwork/QTcpServer>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <chrono>
#include <vector>

namespace MainWindowTests {
namespace {

using namespace std::chrono_literals;

struct UpdateRow {
    const char* name;
    // The document the service answers; the address goes nowhere when null
    // and is not set when empty.
    const char* document;
    const char* answer;
};

class UpdateCheckTest : public MainWindowFixture, public testing::WithParamInterface<UpdateRow> {
protected:
    // An address on this machine where nothing listens.
    static QString nowhere() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/version.json").arg(port);
    }

    // The entry of the Help menu, by the text it shows.
    QAction* helpEntry(const QString& shown) const {
        for (QAction* action : child<QMenu>("menuHelp")->actions())
            if (action->isVisible() && action->text().remove(QLatin1Char('&')).trimmed().startsWith(shown))
                return action;
        return nullptr;
    }

    TestHttpServer server;
};

TEST_P(UpdateCheckTest, CheckForUpdatesAnswers) {
    const UpdateRow& row = GetParam();
    if (!row.document)
        sandbox.customize(QStringLiteral("UpdateCheckAddress"), nowhere());
    else if (*row.document) {
        server.answer(QStringLiteral("/version.json"), TestHttpServer::Answer{200, row.document});
        sandbox.customize(QStringLiteral("UpdateCheckAddress"), server.url(QStringLiteral("/version.json")).toString());
    }
    QAction* check = helpEntry(QStringLiteral("Check for Updates"));
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->isEnabled());
    check->trigger();
    // The window's boxes are noted as they come up, and closed.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !boxes.titled(QStringLiteral("Updates")).empty(); }, 20s))
        << "no answer";
    const std::vector<Message> answers = boxes.titled(QStringLiteral("Updates"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front().text, QString::fromUtf8(row.answer));
    EXPECT_EQ(server.requests().size(), row.document && *row.document ? 1 : 0);
}

const UpdateRow rows[] = {
    {"upToDate", R"({"version": "0"})", "You have the latest version."},
    {"newer", R"({"version": "999.1"})", "A new version 999.1 is available."},
    {"unreachable", nullptr, "Could not check for updates: Connection refused."},
    {"withoutAddress", "", "Could not check for updates: no update address is set."},
};

INSTANTIATE_TEST_SUITE_P(Answers, UpdateCheckTest, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<UpdateRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
