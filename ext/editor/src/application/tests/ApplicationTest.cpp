#include "Application.h"
#include "CommandProvider.h"

#include <appaids/ActionParser.h>
#include <appaids/HotkeyActionHandler.h>
#include <appshell/Application.h>
#include <appshell/CodecPolicyController.h>
#include <appshell/ICustomizationManager.h>
#include <appshell/ISettingsManager.h>
#include <appshell/OpenglSwitch.h>
#include <dialogs/AccelerationBackend.h>
#include <handlers/IntegrationActionHandler.h>
#include <engine/AcceleratedCoders.h>
#include <engine/core/CoreManager.h>
#include <engineusage/CoreTracker.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IPolicyEx.h>
#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Types/String.h>
#include <logic/Media/Controller.h>
#include <logic/Task/Controller.h>
#include <media/ExecutorFactory.h>
#include <settings/Settings.h>
#include <translator/LocalizationManager.h>

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QCloseEvent>
#include <QtGui/QFileOpenEvent>
#include <QtWidgets/QWidget>

#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The command line of one test's application; its strings outlive it.
class CommandLine {
public:
    explicit CommandLine(const QStringList& arguments) {
        for (const QString& argument : QStringList{QStringLiteral("reelmont")} + arguments)
            texts.push_back(argument.toUtf8());
        for (QByteArray& text : texts)
            pointers.push_back(text.data());
        count = int(pointers.size());
    }
    std::vector<QByteArray> texts;
    std::vector<char*> pointers;
    int count = 0;
};

// Asks the media controller for a file, as the timeline does, and closes
// it once it is open: the controller counts open files as work too.
class FileOpener : public Media::View<Media::File> {
public:
    FileOpener() : PubSub::Agent("FileOpener") {}
    void fileOpened(const Media::File* file) override {
        opened = true;
        QTimer::singleShot(0, [this, file] { doRemove(file); });
    }
    bool opened = false;
    const Media::File* open(const std::string& path) {
        path_ = QString::fromStdString(path);
        auto* file = new Media::File;
        file->path = &path_;
        file->isOpening = true;
        doAdd(file, false);
        return file;
    }

private:
    Types::String path_;
};

// A window that refuses to close; counts the requests.
struct Stubborn : QWidget {
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        event->ignore();
    }
    int closeRequests = 0;
};

class ApplicationTest : public testing::Test {
protected:
    // Settings go to a home of the test's own.
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        previousHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    }
    void TearDown() override {
        application.reset();
        qputenv("HOME", previousHome);
    }

    Application& start(const QStringList& arguments = {}) {
        line = std::make_unique<CommandLine>(arguments);
        application = std::make_unique<Application>(line->count, line->pointers.data());
        return *application;
    }

    // A sender that reports busy when renamed and idle when its timer fires.
    std::unique_ptr<QTimer> busySender(int idleAfter) {
        auto sender = std::make_unique<QTimer>();
        sender->setSingleShot(true);
        sender->setInterval(idleAfter);
        QObject::connect(sender.get(), SIGNAL(objectNameChanged(QString)), application.get(), SLOT(senderIsBusy()));
        QObject::connect(sender.get(), SIGNAL(timeout()), application.get(), SLOT(senderIsIdle()));
        sender->setObjectName(QStringLiteral("busy"));
        return sender;
    }

    QString file(const QString& name) {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        return path;
    }

    QTemporaryDir dir;
    QByteArray previousHome;
    std::unique_ptr<CommandLine> line;
    std::unique_ptr<Application> application;
};

TEST_F(ApplicationTest, QuittingWaitsUntilEveryBusySenderIsIdle) {
    Application& app = start();
    auto sender = busySender(100);
    ASSERT_EQ(app.busySenderCount(), 1);
    bool idleBeforeTheEnd = false;
    QObject::connect(sender.get(), &QTimer::timeout, [&] { idleBeforeTheEnd = true; });
    // Quitting ends the event loop at once; the sender reports idle later.
    sender->start();
    QTimer::singleShot(0, &app, [&] { app.TryToQuit(); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(idleBeforeTheEnd);
    EXPECT_EQ(app.busySenderCount(), 0);
}

TEST_F(ApplicationTest, ABusySenderDestroyedWhileQuittingDoesNotKeepTheProcess) {
    Application& app = start();
    QTimer* sender = busySender(0).release();
    ASSERT_EQ(app.busySenderCount(), 1);
    QTimer::singleShot(0, &app, [&] { app.TryToQuit(); });
    // Destroyed during the wait, before it ever reports idle.
    QTimer::singleShot(50, [sender] { delete sender; });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(app.busySenderCount(), 0);
}

TEST_F(ApplicationTest, QuittingWhileTheMediaControllerParsesWaitsUntilItIsIdle) {
    Application& app = start();
    Task::Controller tasks;
    Core::ExecutorFactory executors;
    Media::Controller media(&executors, &executors, &executors);
    QObject::connect(&media, SIGNAL(isBusy()), &app, SLOT(senderIsBusy()));
    QObject::connect(&media, SIGNAL(isIdle()), &app, SLOT(senderIsIdle()));
    FileOpener opener;
    opener.open(Korvel::Test::Fixture("h264_aac.mp4"));
    // Quitting begins as soon as the parse has begun.
    bool wasBusy = false;
    QObject::connect(&media, &Media::Controller::isBusy, &app, [&] {
        wasBusy = true;
        EXPECT_EQ(app.busySenderCount(), 1);
        app.TryToQuit();
    });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(wasBusy);
    EXPECT_TRUE(opener.opened) << "the event loop ended before the parse";
    EXPECT_EQ(app.busySenderCount(), 0);
}

TEST_F(ApplicationTest, AWindowThatRefusesToCloseStopsQuittingAndTheRestart) {
    Application& app = start();
    Stubborn window;
    window.show();
    app.TryToRestart(Korvel::Enums::WorkingModeSilent, QString());
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(window.isVisible());

    window.hide();
    QWidget plain;
    plain.show();
    EXPECT_TRUE(app.TryToQuit());
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_FALSE(plain.isVisible());
}

TEST_F(ApplicationTest, ASoftwareOpenglChoiceThatCannotQuitChangesNothing) {
    Application& app = start();
    Stubborn window;
    window.show();
    Settings::setSoftwareOpengl(true);
    EXPECT_EQ(window.closeRequests, 0) << "the switch waits for the event loop";
    QCoreApplication::processEvents();
    // The switch did ask the program to end.
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_TRUE(Settings::softwareOpengl());
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(qgetenv(Korvel::App::openglTypeVariable).isEmpty());
    Settings::setSoftwareOpengl(false);
}

TEST_F(ApplicationTest, OnlyTheFirstStartForTheUserIsLaunchTypeOne) {
    Application& first = start();
    EXPECT_FALSE(first.IsStarted());
    EXPECT_EQ(first.GetLaunchType(), 0);
    first.Start();
    EXPECT_TRUE(first.IsStarted());
    EXPECT_EQ(first.GetLaunchType(), 1);
    first.Start();
    EXPECT_EQ(first.GetLaunchType(), 1) << "the start step runs once";
    application.reset();
    Application& next = start();
    next.Start();
    EXPECT_EQ(next.GetLaunchType(), 2);
}

// A catalogue of one text in one context.
class OneTextCatalogue : public QTranslator {
public:
    QString translate(const char* context, const char* text, const char*, int) const override {
        return QByteArray(context) == "core" && QByteArray(text) == "Stereo" ? QStringLiteral("St\u00e9r\u00e9o")
                                                                             : QString();
    }
};

TEST_F(ApplicationTest, TheCoreMessagesAreTranslatedThroughTheApplicationsCatalogues) {
    start();
    const auto& localization = Korvel::Core::LocalizationManager::Instance();
    const std::string domain = Korvel::Core::CoreManager::MESSAGE_DOMAIN;
    ASSERT_TRUE(localization.IsDomainRegistered(domain));
    EXPECT_EQ(localization.Translate(domain, "Stereo", "core"), "Stereo") << "no catalogue holds it yet";
    OneTextCatalogue catalogue;
    QCoreApplication::installTranslator(&catalogue);
    EXPECT_EQ(localization.Translate(domain, "Stereo", "core"), "St\xc3\xa9r\xc3\xa9o");
    EXPECT_EQ(localization.Translate(domain, "Stereo", "other"), "Stereo") << "the context is the catalogue's";
    EXPECT_EQ(localization.Translate(domain, "Mono", "core"), "Mono");
    QCoreApplication::removeTranslator(&catalogue);
}

TEST_F(ApplicationTest, TheCoreRunsWithItsPluginsAndATrackerOverTheApplicationsUntilTheApplicationGoes) {
    start();
    const auto& core = Korvel::Core::CoreManager::Instance();
    EXPECT_TRUE(core.IsInitialized());
    EXPECT_NE(core.GetPluginManager(), nullptr);
    const auto tracker = core.GetTracker();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->GetApplicationTracker(), Korvel::Tracking::ApplicationTrackerFactory::GetApplicationTracker());
    application.reset();
    EXPECT_FALSE(core.IsInitialized());
    EXPECT_EQ(core.GetPluginManager(), nullptr);
    EXPECT_EQ(core.GetTracker(), nullptr);
}

TEST_F(ApplicationTest, FileOpenEventsSetThePendingProjectOrPackages) {
    Application& app = start();
    const QString project = file(QStringLiteral("film.rmpj"));
    const QString package = file(QStringLiteral("extras.kpack"));
    const QString media = file(QStringLiteral("clip.mp4"));
    Application::CommandProvider& provider = app.commandProvider();

    QFileOpenEvent mediaEvent(media);
    QCoreApplication::sendEvent(&app, &mediaEvent);
    QFileOpenEvent missingPackageEvent(dir.filePath(QStringLiteral("missing.kpack")));
    QCoreApplication::sendEvent(&app, &missingPackageEvent);
    EXPECT_TRUE(provider.pendingProject().isEmpty());
    EXPECT_TRUE(provider.pendingPackages().empty());

    // A project that is gone is opened all the same, for the user to hear it.
    const QString missing = dir.filePath(QStringLiteral("missing.rmpj"));
    QFileOpenEvent missingEvent(missing);
    QCoreApplication::sendEvent(&app, &missingEvent);
    EXPECT_EQ(provider.pendingProject(), missing);
    // What a later start may hand over goes by the same rule.
    EXPECT_TRUE(Application::isProjectOrPackage(missing));
    EXPECT_FALSE(Application::isProjectOrPackage(media));
    EXPECT_FALSE(Application::isProjectOrPackage(dir.filePath(QStringLiteral("missing.kpack"))));

    QFileOpenEvent projectEvent(project);
    QCoreApplication::sendEvent(&app, &projectEvent);
    EXPECT_EQ(provider.pendingProject(), project);
    QFileOpenEvent packageEvent(package);
    QCoreApplication::sendEvent(&app, &packageEvent);
    ASSERT_EQ(provider.pendingPackages().size(), 1u);
    EXPECT_EQ(provider.pendingPackages().front(), package);
}

TEST_F(ApplicationTest, TheSelfTestModeComesFromItsOwnOptionsAlone) {
    EXPECT_TRUE(start({QStringLiteral("--test-mode"), QStringLiteral("--test-type"), QStringLiteral("open-files")})
                    .isTestMode());
    application.reset();
    EXPECT_FALSE(start().isTestMode());
    application.reset();
    // An option of the application's own parser is not a self-test option.
    EXPECT_FALSE(start({QStringLiteral("--test-mode"), QStringLiteral("--test-customization-config"),
                        dir.filePath(QStringLiteral("none.ini"))})
                     .isTestMode());
}

TEST_F(ApplicationTest, TheTestCustomizationOverridesTheVersionFromTheOwnCommandLine) {
    const QString path = dir.filePath(QStringLiteral("test-custom.ini"));
    {
        QSettings custom(path, QSettings::IniFormat);
        custom.setValue(QStringLiteral("GetProductVersion"), QStringLiteral("3.0.1"));
        custom.setValue(QStringLiteral("Product/ProductName"), QStringLiteral("Trial"));
    }
    start();
    const std::string ownVersion = Korvel::App::Application::instance().GetCustomizationManager()->GetProductVersion();
    ASSERT_NE(ownVersion, "3.0.1");
    application.reset();
    start({QStringLiteral("--test-customization-config"), path});
    const auto customization = Korvel::App::Application::instance().GetCustomizationManager();
    EXPECT_EQ(customization->GetProductVersion(), "3.0.1");
    // Only the version comes from the test file.
    EXPECT_EQ(customization->GetProductNonLocalizedName(), "Reelmont");
    application.reset();
    start();
    EXPECT_EQ(Korvel::App::Application::instance().GetCustomizationManager()->GetProductVersion(), ownVersion);
}

// The program's acceleration page works on the engine's answers, the
// application's settings store and the customization's links.
TEST_F(ApplicationTest, TheAccelerationPageGetsTheProgramsBackend) {
    const QString path = dir.filePath(QStringLiteral("test-custom.ini"));
    {
        QSettings custom(path, QSettings::IniFormat);
        custom.setValue(QStringLiteral("Links/NVIDIA_ENCODING_MORE_URL_settings"),
                        QStringLiteral("https://example.org/nvenc"));
    }
    start({QStringLiteral("--test-customization-config"), path});
    const auto backend = AccelerationBackend::installed();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->url("NVIDIA_ENCODING_MORE_URL_settings"), "https://example.org/nvenc");
    EXPECT_EQ(backend->url("NO_SUCH_URL"), "");

    using Korvel::App::CodecPolicyController;
    using Codec = Korvel::Conf::IFormatCodecVideo;
    const auto type = Korvel::Conf::ACCELERATOR_NVENC;
    const std::string nvenc = Korvel::Conf::GetAcceleratedEncoder(type, Codec::CODEC_ID_H264);
    auto encoders = Korvel::Proc::PolicyDefault::CreateEncoderPolicy();
    auto decoders = Korvel::Proc::PolicyDefault::CreateDecoderPolicy();
    EXPECT_EQ(backend->isAcceleratorEnabled(type, *encoders, *decoders), 2);
    encoders->SetDisabled(Codec::CODEC_ID_H264, nvenc, true);
    EXPECT_EQ(backend->isAcceleratorEnabled(type, *encoders, *decoders), 1);
    backend->savePolicies(*decoders, *encoders);

    // A later start reads the choice back from the settings store.
    auto restored = Korvel::Proc::PolicyDefault::CreateEncoderPolicy();
    CodecPolicyController::LoadFromSettings(restored, CodecPolicyController::PREFIX_ENCODER,
                                            Korvel::App::Application::instance().GetSettingsManager());
    EXPECT_TRUE(restored->IsDisabled(Codec::CODEC_ID_H264, nvenc));
    // Every accelerated pair is recorded, the allowed ones too.
    const auto settings = Korvel::App::Application::instance().GetSettingsManager();
    EXPECT_EQ(settings->GetString(CodecPolicyController::PREFIX_ENCODER, ""),
              "h264/h264_nvenc=1;h264/h264_qsv=0;hevc/hevc_nvenc=0;hevc/hevc_qsv=0");
    EXPECT_EQ(settings->GetString(CodecPolicyController::PREFIX_DECODER, ""),
              "h264/h264_cuvid=0;h264/h264_qsv=0;hevc/hevc_qsv=0");

    application.reset();
    EXPECT_EQ(AccelerationBackend::installed(), nullptr);
}

}  // namespace

TEST_F(ApplicationTest, TheActionParserHoldsTheHotkeyHandlerWithBothTablesBetweenLookAndLinksAndTheCompanionsLast) {
    Application& app = start();
    Korvel::App::ActionParser* parser = app.actionParser();
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(Korvel::App::Application::instance().GetActionParser(), parser);
    // Where each kind of handler stands in the parser's order.
    const auto at = [parser](auto isKind) {
        const auto& handlers = parser->GetHandlers();
        for (size_t i = 0; i < handlers.size(); ++i)
            if (isKind(handlers[i]))
                return int(i);
        return -1;
    };
    const int platform = at([](QObject* h) { return qobject_cast<Korvel::App::PlatformActionHandler*>(h) != nullptr; });
    const int look = at([](QObject* h) { return qobject_cast<Korvel::App::LookAndFeelActionHandler*>(h) != nullptr; });
    const int hotkey = at([](QObject* h) { return qobject_cast<Korvel::App::HotkeyActionHandler*>(h) != nullptr; });
    const int links = at([](QObject* h) { return qobject_cast<Korvel::App::LinksActionHandler*>(h) != nullptr; });
    const int integration = at([](QObject* h) { return qobject_cast<IntegrationActionHandler*>(h) != nullptr; });
    EXPECT_EQ(platform, 0);
    EXPECT_LT(platform, look);
    EXPECT_LT(look, hotkey);
    EXPECT_LT(hotkey, links);
    EXPECT_EQ(integration, int(parser->GetHandlers().size()) - 1) << "the companions' handler comes last";
    ASSERT_GE(hotkey, 0);
    const auto* hotkeys = qobject_cast<Korvel::App::HotkeyActionHandler*>(parser->GetHandlers()[size_t(hotkey)]);
    EXPECT_EQ(hotkeys->GetHotkeys().size(), 29);
    EXPECT_EQ(hotkeys->GetHotkeys().value(QStringLiteral("split")), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+B"))});
    EXPECT_EQ(hotkeys->GetHotkeys().value(QStringLiteral("open")), QKeySequence::keyBindings(QKeySequence::Open));
    application.reset();
    EXPECT_EQ(Korvel::App::Application::instance().GetActionParser(), nullptr);
}
