#include "appshell/ApplicationBase.h"

#include "appshell/Application.h"
#include "appshell/ILinksManager.h"
#include "appshell/ISettingsManager.h"
#include "appshell/OpenglSwitch.h"

#include <QtCore/QProcess>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>

#include <glog/logging.h>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace Korvel::App {

namespace {

const char* const launchedKey = "applicationLaunched";
// Milliseconds from the start to the automatic update check.
constexpr int autoUpdateDelay = 5000;

// The write end of the pipe that turns a termination signal into an event.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

struct ApplicationBase::Impl {
    bool quitting = false;
    bool started = false;
    int launchType = 0;
    std::shared_ptr<ISplash> splash;
    std::shared_ptr<Korvel::ExternalStimulus::IGateway> gateway;
    std::unique_ptr<QSocketNotifier> terminationNotifier;
};

ApplicationBase::ApplicationBase(int& argc, char** argv) : QApplication(argc, argv), impl_(std::make_unique<Impl>()) {
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        PLOG(ERROR) << "Cannot watch the termination signals";
        return;
    }
    impl_->terminationNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(impl_->terminationNotifier.get(), &QSocketNotifier::activated, this, [this] { onTerminationSignal(); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

ApplicationBase::~ApplicationBase() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

ApplicationBase* ApplicationBase::self() {
    return qobject_cast<ApplicationBase*>(QCoreApplication::instance());
}

bool ApplicationBase::CheckRunnedInstaller() {
    return false;
}

bool ApplicationBase::IsQuitting() const {
    return impl_->quitting;
}

bool ApplicationBase::TryToQuit() {
    if (impl_->quitting)
        return true;
    impl_->quitting = true;
    if (!TryToQuitImpl()) {
        impl_->quitting = false;
        return false;
    }
    QCoreApplication::quit();
    return true;
}

void ApplicationBase::TryToRestart(Korvel::Enums::WorkingMode, QString) {
    TryToQuit();
}

void ApplicationBase::RestartApplication(Korvel::Enums::WorkingMode, const QPixmap&, const QString&) {
    qint64 pid = 0;
    if (QProcess::startDetached(applicationFilePath(), arguments().mid(1), QString(), &pid))
        LOG(INFO) << "Restarting the program as process " << pid;
    else
        LOG(ERROR) << "Cannot restart the program " << applicationFilePath().toStdString();
}

void ApplicationBase::ApplyOpenglSwitch(int status) {
    OpenglSwitchHelper helper(Application::instance().GetMainWindow());
    if (helper.applyRequiredSwitch(Korvel::Enums::WorkingModeSilent, status, [this] { return TryToQuit(); }))
        TryToRestart(Korvel::Enums::WorkingModeSilent, QString());
}

bool ApplicationBase::IsStarted() const {
    return impl_->started;
}

void ApplicationBase::Start() {
    if (impl_->started)
        return;
    impl_->started = true;
    impl_->launchType = CheckFirstLaunch() ? 1 : 2;
    if (const auto settings = Application::instance().GetSettingsManager())
        settings->SetBool(launchedKey, true);
    QTimer::singleShot(autoUpdateDelay, this, &ApplicationBase::AutoUpdateCheckRequested);
    OnStart();
}

int ApplicationBase::GetLaunchType() const {
    return impl_->launchType;
}

void ApplicationBase::SetSplash(std::shared_ptr<ISplash> splash) {
    impl_->splash = std::move(splash);
}

std::shared_ptr<ISplash> ApplicationBase::GetSplash() const {
    return impl_->splash;
}

void ApplicationBase::SetExternalStimulusGateway(const std::shared_ptr<Korvel::ExternalStimulus::IGateway>& gateway) {
    impl_->gateway = gateway;
}

std::shared_ptr<Korvel::ExternalStimulus::IGateway> ApplicationBase::GetExternalStimulusGateway() const {
    return impl_->gateway;
}

QString ApplicationBase::GetUrl(const Korvel::URLKeys& key) const {
    const auto links = Application::instance().GetLinksManager();
    return links ? QString::fromStdString(links->GetLink(key)) : QString();
}

bool ApplicationBase::CheckFirstLaunch() const {
    const auto settings = Application::instance().GetSettingsManager();
    return !settings || !settings->GetBool(launchedKey, false);
}

void ApplicationBase::OnStart() {}

bool ApplicationBase::TryToQuitImpl() {
    return true;
}

void ApplicationBase::onTerminationSignal() {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
    LOG(INFO) << "A termination signal begins quitting";
    Application::instance().SetTerminating(true);
    TryToQuit();
}

void UseDesktopOpenGL() {
    if (RestartedForSoftwareOpengl()) {
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        // Qt on X11 leaves the choice to the driver.
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    } else {
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    }
}

}  // namespace Korvel::App
