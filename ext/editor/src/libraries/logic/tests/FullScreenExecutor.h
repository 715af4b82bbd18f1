#pragma once

#include <QtCore/QObject>

// Stands for the player view: counts the requests to leave full screen.
class FullScreenExecutor : public QObject {
    Q_OBJECT

public:
    int toggles = 0;

public slots:
    void toggleFullScreen() { ++toggles; }
};
