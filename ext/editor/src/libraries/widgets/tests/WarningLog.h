#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Collects the Qt warnings logged while it lives.
class WarningLog {
public:
    WarningLog() {
        active() = this;
        previous_ = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }

    QStringList messages;

private:
    static WarningLog*& active() {
        static WarningLog* log = nullptr;
        return log;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && active())
            active()->messages << message;
    }

    QtMessageHandler previous_;
};
