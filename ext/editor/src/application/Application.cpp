#include "Application.h"

#include "CommandProvider.h"
#include "EngineAccelerationBackend.h"
#include "handlers/IntegrationActionHandler.h"
#include "handlers/RecentProjectsActionHandler.h"
#include "util/ActionGateway.h"
#include "util/CodecPolicy.h"
#include "util/ReelmontHotkeys.h"

#include <appaids/ActionParser.h>
#include <appaids/HotkeyActionHandler.h>
#include <appshell/AlertBox.h>
#include <appshell/Application.h>
#include <appshell/CustomizationManager.h>
#include <appshell/ISplash.h>
#include <appshell/LinksManager.h>
#include <appshell/LookAndFeelManager.h>
#include <appshell/OpenglSwitch.h>
#include <appshell/SettingsManager.h>
#include <appshell/StyleSheets.h>
#include <engine/core/CoreManager.h>
#include <engine/core/PluginManager.h>
#include <engineusage/CoreTracker.h>
#include <glhub/OglManager.h>
#include <logic/Autotest/Parser.h>
#include <QASupport/CustomizationManager.h>
#include <settings/Filesystem.h>
#include <settings/Settings.h>
#include <translator/LocalizationManager.h>
#include <util/Dialog/Dialog.h>

#include <QtCore/QCommandLineOption>
#include <QtCore/QCommandLineParser>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QFileOpenEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <glog/logging.h>

namespace {

using Korvel::App::ILookAndFeelManager;

// The settings store of an identifier, a file in the user's settings folder.
std::shared_ptr<Korvel::App::SettingsManager> storeOf(const std::string& id) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_shared<Korvel::App::SettingsManager>(folder + QLatin1Char('/') + QString::fromStdString(id) +
                                                          QStringLiteral(".ini"));
}

std::vector<std::string> translationDomains() {
    return {"qt",          "AppShell",          "AppAids",          "KQtUi",          "KQtUtil",
            "UpdateWatch", "Reelmont",          "ProductResources", "AppStart",       "GlModeSwitch",
            "ShareLink",   "TitleLocalization", "CalloutLocalization", "StickerLocalization",
            "ImportLocalization", "PresetLocalization"};
}

}  // namespace

struct Application::Options {
    Autotest::Parser autotest;
    QCommandLineParser parser;
    QCommandLineOption customization{QStringList{QStringLiteral("test-customization-config")},
                                     QStringLiteral("Use test customization configuration"), QStringLiteral("path")};
};

Application::Application(int& argc, char** argv)
    : ApplicationBase(argc, argv),
      options_(std::make_unique<Options>()),
      commandProvider_(std::make_shared<CommandProvider>(arguments_)) {
    options_->parser.addOption(options_->customization);
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { waitForSenders(); });
    configure(argc, argv);
    initializeCore();
    initializeOpengl();
    initActions();
    CodecPolicy::load();
    AccelerationBackend::install(std::make_shared<EngineAccelerationBackend>());
}

Application::~Application() {
    waitForSenders();
    Korvel::App::Application::instance().SetActionParser(nullptr);
    AccelerationBackend::install(nullptr);
    deinitializeCore();
}

Application* Application::self() {
    return qobject_cast<Application*>(QCoreApplication::instance());
}

Korvel::App::ActionParser* Application::actionParser() const {
    return actionParser_;
}

Application::CommandProvider& Application::commandProvider() const {
    return *commandProvider_;
}

bool Application::isTestMode() const {
    return testMode_;
}

bool Application::hasTestFailed() const {
    return options_->autotest.hasFailed();
}

int Application::busySenderCount() const {
    return busySenders_.size();
}

void Application::configure(int argc, char** argv) {
    for (int i = 0; i < argc; ++i)
        arguments_ << QString::fromUtf8(argv[i]);
    testMode_ = options_->autotest.parse(arguments_);
    options_->parser.parse(arguments_);
    // A self-test's paths are not projects to open: the test opens its own.
    if (testMode_)
        arguments_ = arguments_.mid(0, 1);

    auto& framework = Korvel::App::Application::instance();
    const QString ownFile = QString::fromStdString(Korvel::App::GetPathToResources().string()) + QLatin1Char('/') +
                            QLatin1String(Korvel::App::CustomizationManager::fileName);
    QString customizationFile = ownFile;
    std::shared_ptr<Korvel::App::ICustomizationManager> customization =
        std::make_shared<Korvel::App::CustomizationManager>(ownFile);
    if (options_->parser.isSet(options_->customization)) {
        // Only this process's own command line names it, never a hand-over.
        customizationFile = QFileInfo(options_->parser.value(options_->customization)).absoluteFilePath();
        LOG(WARNING) << "Using the test customization file " << customizationFile.toStdString();
        customization = std::make_shared<Korvel::QA::CustomizationManager>(customizationFile, customization);
    }
    framework.SetCustomizationManager(customization);
    framework.SetLinksManager(std::make_shared<Korvel::App::LinksManager>(customizationFile));
    SetSplash(Korvel::App::CreateSplash());

    Dialog::initialize(testMode_);

    framework.SetSettingsManager(storeOf(customization->GetApplicationSettingsId()));
    if (const std::string product = customization->GetProductSettingsId(); !product.empty())
        framework.SetProductSettingsManager(storeOf(product));
    else
        framework.SetProductSettingsManager(framework.GetSettingsManager());
    const auto productSettings = framework.GetProductSettingsManager();

    lookAndFeel_ = std::make_shared<Korvel::App::LookAndFeelManager>(Korvel::App::GetPathToResources(), "ThemeName",
                                                                    translationDomains(), std::vector<std::string>());
    Korvel::Core::LocalizationManager::Instance().RegisterDomains(
        [](const std::string& text, const std::string& context) {
            return QCoreApplication::translate(context.c_str(), text.c_str()).toStdString();
        },
        {Korvel::Core::CoreManager::MESSAGE_DOMAIN});
    lookAndFeel_->Load(productSettings->GetString(ILookAndFeelManager::locale, ILookAndFeelManager::localeUnknown),
                       "Default");
    framework.SetLookAndFeel(lookAndFeel_);
    customization->SetCurrentLocale(lookAndFeel_->GetCurrentLocale());
    productSettings->SetString(ILookAndFeelManager::theme, "Default");
    productSettings->SetString(ILookAndFeelManager::locale, lookAndFeel_->GetCurrentLocale());
    Korvel::App::ApplyStyleSheet();
    std::shared_ptr<Action::Gateway> gateway;
    if (testMode_)
        gateway = std::make_shared<Action::GatewayEmpty>();
    else
        gateway = std::make_shared<Action::Gateway>();
    SetExternalStimulusGateway(gateway);
}

void Application::initializeCore() {
    auto& core = Korvel::Core::CoreManager::Instance();
    const auto usage = Korvel::Tracking::ApplicationTrackerFactory::GetApplicationTracker();
    core.Initialize({}, std::make_unique<Korvel::Core::PluginManager>(), new Korvel::Tracking::CoreTracker(usage));
    core.WaitUntilInitialized();
}

void Application::initializeOpengl() {
    auto& framework = Korvel::App::Application::instance();
    ApplyOpenglSwitch(Korvel::App::InitializeOpengl(framework.GetProductSettingsManager(),
                                                    framework.GetCustomizationManager(), framework.GetLinksManager(),
                                                    framework.GetMainWindow(), 0));
}

void Application::initActions() {
    actionParser_ = new Korvel::App::ActionParser(this);
    Korvel::App::Application::instance().SetActionParser(actionParser_);
    actionParser_->AddHandler(new Korvel::App::PlatformActionHandler());
    auto* lookAndFeel = new Korvel::App::LookAndFeelActionHandler(lookAndFeel_);
    connect(lookAndFeel, &Korvel::App::LookAndFeelActionHandler::localeChanged, this,
            &Application::handleLocaleChanged);
    actionParser_->AddHandler(lookAndFeel);
    actionParser_->AddHandler(ReelmontHotkeys::createHandler());
    auto* links = new Korvel::App::LinksActionHandler();
    links->SetLinkResolver(&resolveLink);
    actionParser_->AddHandler(new RecentProjectsActionHandler());
    actionParser_->AddHandler(links);
    actionParser_->AddHandler(new IntegrationActionHandler());
}

QString Application::resolveLink(const QString& tag) {
    const QStringList parts = tag.split(QStringLiteral("_SRC_"));
    const QString source = parts.size() == 2 ? parts[1] : QStringLiteral("menu");
    const auto links = Korvel::App::Application::instance().GetLinksManager();
    if (!links)
        return {};
    return QString::fromStdString(links->GetLinkOfKeyText((parts[0] + QLatin1Char('_') + source).toStdString()));
}

void Application::deinitializeCore() {
    Korvel::Core::CoreManager::Instance().Uninitialize();
    Korvel::Ogl::OglManager::GetInstance()->Deinitialize();
}

namespace {

QStringList packageFiles(const QString& path) {
    return Filesystem::extractFiles({path}, {QFileInfo(Settings::contentPackageExtension()).suffix()});
}

}  // namespace

bool Application::isProjectOrPackage(const QString& path) {
    return !projectFileName(path).isEmpty() || !packageFiles(path).isEmpty();
}

QString Application::projectFileName(const QString& path) {
    if (!Settings::supportedProjectFileExtensions().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return {};
    return Filesystem::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        const QString path = static_cast<QFileOpenEvent*>(event)->file();
        const QString project = projectFileName(path);
        const QStringList packages = packageFiles(path);
        if (!project.isEmpty())
            commandProvider_->setPendingProject(project);
        else if (!packages.isEmpty()) {
            // Each event names one file; those held until the window is ready add up.
            std::deque<Types::String> pending = commandProvider_->pendingPackages();
            pending.push_back(packages.first());
            commandProvider_->setPendingPackages(pending);
        }
    }
    return ApplicationBase::event(event);
}

void Application::TryToRestart(Korvel::Enums::WorkingMode mode, QString) {
    if (mode == Korvel::Enums::WorkingModeAsk &&
        Korvel::App::AlertBox::Exec(
            0, QCoreApplication::translate("ApplicationRestarter", "Attention"),
            QCoreApplication::translate("ApplicationRestarter",
                                        "<b>This will restart the application.</b><br>Do you want to continue?"),
            QMessageBox::Ok | QMessageBox::Cancel, Korvel::App::Application::instance().GetMainWindow(),
            Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) != QMessageBox::Ok)
        return;
    restartRequested_ = true;
    TryToQuit();
}

bool Application::TryToQuitImpl() {
    QSet<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parent() && widget->isVisible())
            windows.insert(widget);
    bool allClosed = true;
    for (QWidget* window : windows)
        allClosed = window->close() && allClosed;
    if (!allClosed)
        restartRequested_ = false;
    return allClosed;
}

void Application::senderIsBusy() {
    QObject* busy = sender();
    if (!busy || busySenders_.contains(busy))
        return;
    busySenders_.insert(busy);
    // A sender destroyed while busy never reports idle: it leaves the set.
    connect(busy, &QObject::destroyed, this, [this](QObject* gone) { forgetSender(gone); });
}

void Application::senderIsIdle() {
    forgetSender(sender());
}

void Application::forgetSender(QObject* sender) {
    if (sender && busySenders_.remove(sender))
        disconnect(sender, &QObject::destroyed, this, nullptr);
    tryQuitting();
}

void Application::tryQuitting() {
    if (!IsQuitting() || !busySenders_.isEmpty())
        return;
    waitLoop_.quit();
    if (restartRequested_) {
        restartRequested_ = false;
        RestartApplication(Korvel::Enums::WorkingModeSilent, QPixmap(), QString());
    }
}

void Application::waitForSenders() {
    TryToQuit();
    tryQuitting();
    if (!busySenders_.isEmpty()) {
        LOG(INFO) << "Quitting waits for " << busySenders_.size() << " busy controllers";
        waitLoop_.exec();
    }
}

void Application::startAutoTest() {
    options_->autotest.start();
}

void Application::handleLocaleChanged(const std::string& locale) {
    auto& framework = Korvel::App::Application::instance();
    framework.GetCustomizationManager()->SetCurrentLocale(locale);
    framework.GetProductSettingsManager()->SetString(ILookAndFeelManager::locale, locale);
}
