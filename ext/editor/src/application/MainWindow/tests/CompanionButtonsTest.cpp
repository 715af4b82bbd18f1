#include "MainWindowFixture.h"

#include "SuiteSandbox.h"

#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <appshell/Application.h>
#include <handlers/IntegrationActionHandler.h>
#include <logic/IPC/Controller.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

// The capture buttons start the companion capture application, and what it
// hands back reaches the project.
namespace MainWindowTests {
namespace {

// The buttons get their clicks from the application's integration handler.
class CompanionButtonsTest : public ParsedMainWindowFixture {
protected:
    void SetUp() override {
        parser.AddHandler(new IntegrationActionHandler());
        ParsedMainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        dropWindow();
        IPC::Controller::instance();
        makeWindow();
    }
    void TearDown() override {
        ParsedMainWindowFixture::TearDown();
        IPC::Controller::destroy();
    }

    QString captureConnectId() const {
        return Korvel::App::AppManager::GetCurrentConnectId(
            Korvel::App::Application::instance().GetCustomizationManager(), Korvel::App::AppManager::VideoCapture);
    }

    SuiteSandbox suite;
};

TEST_F(CompanionButtonsTest, TheRecordButtonStartsTheCompanionAndItsRecordingIsAdded) {
    const QString folder = suite.install(Korvel::App::AppManager::VideoCapture, QStringLiteral("capture"));
    suite.registerInstallation(captureConnectId(), folder);
    suite.setCompanion(captureConnectId(), 1,
                       {QString::fromUtf8(Korvel::App::DefaultProtocol().AddFiles({clip(2)}))});
    window->start();
    auto* button = child<QAbstractButton>("recordVideoButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return button->isEnabled(); }));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(suite.waitForStart(), (QStringList{"-T=Tessivo", "--source", "Reelmont", "cwd " + folder}));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > 0; }));
    // Running and answering: the button waits until the companion is gone.
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return !button->isEnabled(); }));
}

}  // namespace
}  // namespace MainWindowTests
