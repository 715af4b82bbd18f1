#pragma once

#include "MainWindow/MainWindow.h"

#include <QtCore/QObject>

#include <memory>

// Locks editing and the project while a voice-over counts down or records,
// through the window's control availability. Lives as long as the window.
// GUI thread only.
class MainWindow::VoiceOverObserver : public QObject {
public:
    explicit VoiceOverObserver(MainWindow* window);
    ~VoiceOverObserver() override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
