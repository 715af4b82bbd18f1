#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <functional>

// Answers the next modal window of type W once it is shown: `answer` may
// inspect it and must close it. Polls on the event loop of the modal window.
template <class W>
void whenModal(std::function<void(W&)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*window);
    });
    timer->start();
}
