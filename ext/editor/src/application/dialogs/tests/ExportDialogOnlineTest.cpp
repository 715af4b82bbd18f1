// The online tab of the export dialog: the sign-in question before an
// export, the real export and the upload of its file to a video-hosting
// service played on 127.0.0.1, and the report of the upload.
#include "ExportDialogFixture.h"
#include "FakeYoutube.h"
#include "ModalAnswer.h"

#include <dialogs/SharingWidget.h>
#include <view/Export/ExportResultDialog.h>

#include <SocialIntegration/SocialIntegration.h>
#include <sharelink/YoutubeProtocol.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

using namespace ExportDialogTests;

// What a result dialog said.
struct Report {
    QString title;
    QString additionalInfo;
    QString errorDescription;
};

class ExportDialogOnlineTest : public ExportDialogFixture {
protected:
    ExportDialogOnlineTest() {
        // A protocol that an earlier test made keeps that test's addresses.
        delete SocialIntegration::yotubeProtocol();
        const auto endpoints = service.endpoints();
        const std::pair<const char*, QString> keys[] = {
            {"YoutubeClientId", service.authInfo().clientId},
            {"YoutubeClientSecret", service.authInfo().clientSecret},
            {"YoutubeRedirectPort", QStringLiteral("0")},
            {"YoutubeAuthorizationAddress", endpoints.authorization.toString()},
            {"YoutubeTokenAddress", endpoints.token.toString()},
            {"YoutubeAccountAddress", endpoints.account.toString()},
            {"YoutubeUploadAddress", endpoints.upload.toString()},
            {"YoutubeVideoAddress", endpoints.video}};
        for (const auto& [key, value] : keys)
            resources.sandbox.customize(QString::fromLatin1(key), value);
    }
    ~ExportDialogOnlineTest() override { delete SocialIntegration::yotubeProtocol(); }

    SharingWidget* sharing() { return dialog().findChild<SharingWidget*>(); }
    template <class W>
    W* onTab(const char* name) {
        auto* widget = sharing()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Opens the online tab and fills in the video's fields.
    void fillInOnline() {
        click(child<QToolButton>("uploadOnlineButton"));
        ASSERT_TRUE(sharing()->isVisible());
        type(onTab<QLineEdit>("title"), QStringLiteral("trip"));
        type(onTab<QComboBox>("path")->lineEdit(), folder);
        type(onTab<QLineEdit>("tags"), QStringLiteral("sea, boat"));
    }
    // Clicks Export on the tab, answering the question with `answer` and
    // recording the result dialogs.
    void exportAnswering(const std::function<void(QMessageBox&)>& answer) {
        whenModal<QMessageBox>([this, answer](QMessageBox& box) {
            questions << box.text();
            answer(box);
        });
        watchReports();
        click(onTab<QPushButton>("exportButton"));
    }
    void watchReports() {
        whenModal<ExportResultDialog>([this](ExportResultDialog& result) {
            reports.push_back({result.windowTitle(), result.findChild<QLabel*>(QStringLiteral("additionalInfo"))->text(),
                               result.findChild<QLabel*>(QStringLiteral("errorDescription"))->text()});
            result.accept();
            watchReports();
        });
    }
    QByteArray exported() const {
        QFile file(output(QStringLiteral("trip.mp4")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeYoutube service;
    Browser browser;
    QStringList questions;
    std::vector<Report> reports;
};

TEST_F(ExportDialogOnlineTest, AuthorizingSignsInExportsAndUploadsTheFileWithTheTabsFields) {
    fillInOnline();
    EXPECT_EQ(child<QLineEdit>("titleLineEdit")->text(), "trip") << "the tab's title is the file's name";
    exportAnswering([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });

    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.front(),
              "Would you like to upload your video to YouTube?\nIf not your video will be saved to disk only.");
    EXPECT_EQ(browser.opened.size(), 1);
    EXPECT_FALSE(dialog().isVisible());
    const QByteArray file = exported();
    ASSERT_GT(file.size(), 1000);
    EXPECT_TRUE(service.stored == file) << service.stored.size() << " of " << file.size() << " bytes arrived";
    const QJsonObject snippet = service.metadata.value(QStringLiteral("snippet")).toObject();
    EXPECT_EQ(snippet.value(QStringLiteral("title")).toString(), "trip");
    EXPECT_EQ(snippet.value(QStringLiteral("tags")).toArray(), QJsonArray({"sea", "boat"}));
    EXPECT_EQ(snippet.value(QStringLiteral("categoryId")).toString(), "22");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Success");
    EXPECT_EQ(reports[0].additionalInfo,
              QStringLiteral("Your video was successcully <a href=\"%1?v=vid%2F42\">uploaded</a>.")
                  .arg(service.server.url(QStringLiteral("/watch")).toString()));
    for (const QString& message : questions + QStringList{reports[0].additionalInfo, reports[0].errorDescription})
        EXPECT_FALSE(message.contains(QLatin1String("token")) || message.contains(QLatin1String("auth-code")))
            << message.toStdString();
}

TEST_F(ExportDialogOnlineTest, ContinuingWithoutAuthorizationExportsWithoutUpload) {
    fillInOnline();
    exportAnswering([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton); });
    EXPECT_EQ(questions.size(), 1);
    EXPECT_GT(exported().size(), 1000);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/upload")), 0);
    EXPECT_TRUE(browser.opened.isEmpty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Success");
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(ExportDialogOnlineTest, ClosingTheQuestionExportsNothing) {
    fillInOnline();
    exportAnswering([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(QFile::exists(output(QStringLiteral("trip.mp4"))));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(dialog().isVisible());
}

// On a fixed port that another program holds the sign-in says so; once the
// port is free, and after a sign-in left in the browser, it is tried again.
TEST_F(ExportDialogOnlineTest, ASignInThatCanNotListenIsToldAndCanBeTriedAgain) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    resources.sandbox.customize(QStringLiteral("YoutubeRedirectPort"), QString::number(other.serverPort()));
    click(child<QToolButton>("uploadOnlineButton"));
    auto* login = onTab<QLabel>("login");
    auto* error = onTab<QLabel>("error");
    const std::chrono::seconds bound(20);

    emit login->linkActivated(QStringLiteral("#"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !error->text().isEmpty(); }, bound));
    EXPECT_TRUE(error->text().contains(QString::number(other.serverPort()))) << error->text().toStdString();
    EXPECT_TRUE(browser.opened.isEmpty());

    other.close();
    browser.follows = false;
    emit login->linkActivated(QStringLiteral("#"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return browser.opened.size() == 1; }, bound));
    EXPECT_TRUE(error->text().isEmpty());
    browser.follows = true;
    emit login->linkActivated(QStringLiteral("#"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return login->isHidden(); }, bound));
    EXPECT_EQ(browser.opened.size(), 2);
    EXPECT_TRUE(SocialIntegration::yotubeProtocol()->loggedIn());
}

// The question stays after a failed sign-in, says why, and its Ok tries
// again.
TEST_F(ExportDialogOnlineTest, AuthorizingAgainAfterAFailedSignInUploads) {
    auto other = std::make_unique<QTcpServer>();
    ASSERT_TRUE(other->listen(QHostAddress::LocalHost, 0));
    const quint16 port = other->serverPort();
    resources.sandbox.customize(QStringLiteral("YoutubeRedirectPort"), QString::number(port));
    fillInOnline();
    QString reason;
    exportAnswering([&](QMessageBox& box) {
        QPointer<QMessageBox> asked(&box);
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        auto* retry = new QTimer(&box);
        QObject::connect(retry, &QTimer::timeout, [&, asked, retry] {
            if (!asked || asked->informativeText().isEmpty())
                return;
            retry->stop();
            reason = asked->informativeText();
            other.reset();
            QTest::mouseClick(asked->button(QMessageBox::Ok), Qt::LeftButton);
        });
        retry->start(10);
        // Without a reason the question would stay for good.
        QTimer::singleShot(20000, &box, [asked] {
            if (asked)
                asked->button(QMessageBox::Close)->click();
        });
    });
    EXPECT_TRUE(reason.contains(QString::number(port))) << reason.toStdString();
    EXPECT_EQ(browser.opened.size(), 1) << "the second try opens the browser";
    EXPECT_EQ(service.stored, exported());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Success");
}

TEST_F(ExportDialogOnlineTest, AFailedUploadIsReportedAsAFailureThatSaysWhereTheFileIs) {
    int signedIn = 0;
    QObject context;
    SocialIntegration::yotubeProtocol()->signIn({}, &context, [&](qint64, Korvel::Social::RequestResult result) {
        signedIn = result == Korvel::Social::Success ? 1 : -1;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return signedIn != 0; }, std::chrono::seconds(20)));
    ASSERT_EQ(signedIn, 1);
    service.failChunksWith = 503;
    fillInOnline();
    exportAnswering([](QMessageBox& box) { box.reject(); });

    EXPECT_TRUE(questions.isEmpty()) << "a signed-in user is not asked";
    EXPECT_EQ(service.requestsTo(QStringLiteral("/session")), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Failure");
    EXPECT_TRUE(reports[0].errorDescription.contains(QDir::toNativeSeparators(output(QStringLiteral("trip.mp4")))))
        << reports[0].errorDescription.toStdString();
    EXPECT_GT(exported().size(), 1000) << "the exported file is kept";
}

}  // namespace
