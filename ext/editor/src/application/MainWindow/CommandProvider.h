#pragma once

#include "MainWindow/MainWindow.h"

#include <QtCore/QObject>

#include <memory>

// Carries the commands of the command channel out on the window: projects
// to open, files to add, the tools page, minimizing and restoring. Made by
// the window's first start; its creation announces that the window is
// ready, so what the command line and other publishers held has been
// carried out when the constructor returns. GUI thread only.
class MainWindow::CommandProvider : public QObject {
public:
    explicit CommandProvider(MainWindow* window);
    ~CommandProvider() override;

    // Whether a file was added through the channel.
    bool filesAdded() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
