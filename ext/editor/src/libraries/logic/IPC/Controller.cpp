#include <logic/IPC/Controller.h>

#include <logic/IPC/Engine.h>

namespace IPC {

namespace {
Controller* g_instance = nullptr;
}

using Korvel::App::AppManager::AppID;
using Korvel::App::AppManager::ScreenRecorder;
using Korvel::App::AppManager::VideoCapture;

Controller* Controller::instance() {
    if (!g_instance)
        g_instance = new Controller;
    return g_instance;
}

Controller* Controller::existing() {
    return g_instance;
}

void Controller::destroy() {
    delete g_instance;
    g_instance = nullptr;
}

Controller::Controller() : engine_(std::make_unique<Engine>(*this)) {}

Controller::~Controller() = default;

bool Controller::isAvailableVX() const {
    return engine_->IsAvailable(ScreenRecorder);
}

bool Controller::isAvailableTQ() const {
    return engine_->IsAvailable(VideoCapture);
}

void Controller::runVX() {
    engine_->run(ScreenRecorder);
}

void Controller::runTQ() {
    engine_->run(VideoCapture);
}

bool Controller::canStartVX() const {
    return !engine_->isStarting(ScreenRecorder) || engine_->IsConnected(ScreenRecorder);
}

bool Controller::canStartTQ() const {
    if (engine_->isStarting(VideoCapture))
        return false;
    return !Korvel::App::AppManager::IsProcessRunning(VideoCapture) || !engine_->IsConnected(VideoCapture);
}

bool Controller::isAlone() const {
    return engine_->IsAlone();
}

void Controller::setJoinLimit(long long milliseconds) {
    engine_->SetJoinLimit(milliseconds);
}

}  // namespace IPC
