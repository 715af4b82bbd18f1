#include "appshell/Application.h"

#include "appshell/ICustomizationManager.h"
#include "appshell/ILinksManager.h"
#include "appshell/ILookAndFeelManager.h"
#include "appshell/ISettingsManager.h"
#include "appshell/SessionRecord.h"

#include <QtCore/QCoreApplication>

namespace Korvel::App {

Application& Application::instance() {
    static Application application;
    return application;
}

std::shared_ptr<ILookAndFeelManager> Application::GetLookAndFeel() const {
    return lookAndFeel_;
}

void Application::SetLookAndFeel(std::shared_ptr<ILookAndFeelManager> manager) {
    lookAndFeel_ = std::move(manager);
}

std::shared_ptr<ISettingsManager> Application::GetSettingsManager() const {
    return settings_;
}

void Application::SetSettingsManager(std::shared_ptr<ISettingsManager> manager) {
    settings_ = std::move(manager);
}

std::shared_ptr<ISettingsManager> Application::GetProductSettingsManager() const {
    return productSettings_;
}

void Application::SetProductSettingsManager(std::shared_ptr<ISettingsManager> manager) {
    productSettings_ = std::move(manager);
}

std::shared_ptr<ICustomizationManager> Application::GetCustomizationManager() const {
    return customization_;
}

void Application::SetCustomizationManager(std::shared_ptr<ICustomizationManager> manager) {
    customization_ = std::move(manager);
}

std::shared_ptr<ILinksManager> Application::GetLinksManager() const {
    return links_;
}

void Application::SetLinksManager(std::shared_ptr<ILinksManager> manager) {
    links_ = std::move(manager);
}

std::shared_ptr<SessionRecord> Application::GetSessionRecord() const {
    return sessions_;
}

void Application::SetSessionRecord(std::shared_ptr<SessionRecord> record) {
    sessions_ = std::move(record);
}

std::deque<std::string> Application::GetCrashedSessions() const {
    return sessions_ ? sessions_->CrashedSessions() : std::deque<std::string>();
}

std::string Application::SessionId() const {
    return sessions_ ? sessions_->SessionId() : std::string();
}

int Application::GetLaunchType() const {
    return sessions_ ? sessions_->LaunchType() : 0;
}

QWidget* Application::GetMainWindow() const {
    return mainWindow_;
}

void Application::SetMainWindow(QWidget* window) {
    mainWindow_ = window;
}

ActionParser* Application::GetActionParser() const {
    return actionParser_;
}

void Application::SetActionParser(ActionParser* parser) {
    actionParser_ = parser;
}

bool Application::IsTerminating() const {
    return terminating_;
}

void Application::SetTerminating(bool terminating) {
    terminating_ = terminating;
}

Korvel::ioPath Application::GetPathToResources() const {
    if (resources_.empty())
        return Korvel::ioPath(QCoreApplication::applicationDirPath().toStdString());
    return resources_;
}

void Application::SetPathToResources(Korvel::ioPath path) {
    resources_ = std::move(path);
}

Korvel::ioPath GetPathToResources() {
    return Application::instance().GetPathToResources();
}

}  // namespace Korvel::App
