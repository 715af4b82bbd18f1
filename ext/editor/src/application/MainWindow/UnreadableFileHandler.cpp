#include "MainWindow/UnreadableFileHandler.h"

#include <logic/Error/TranscodingError.h>
#include <util/Dialog/Dialog.h>

#include <engine/core/UnreadableFiles.h>

#include <QtCore/QMetaObject>

UnreadableFileHandler::UnreadableFileHandler(QObject* parent) : QObject(parent) {
    Korvel::Core::UnreadableFiles::Instance().SetListener(
        [this](const std::string& path, const Korvel::Proc::ProcessingError& error) {
            QMetaObject::invokeMethod(
                this, [this, file = QString::fromStdString(path), error] { report(file, error); },
                Qt::QueuedConnection);
        });
}

UnreadableFileHandler::~UnreadableFileHandler() { Korvel::Core::UnreadableFiles::Instance().SetListener({}); }

void UnreadableFileHandler::report(const QString& path, const Korvel::Proc::ProcessingError& error) {
    pending_.append({path, error});
    // The box runs a nested event loop: files told meanwhile wait their turn.
    if (showing_)
        return;
    showing_ = true;
    while (!pending_.isEmpty()) {
        const auto [file, cause] = pending_.takeFirst();
        const QString text = tr("The file %1 can no longer be read.").arg(file.toHtmlEscaped()) + QStringLiteral("<br>") +
                             Error::describeTranscodingError(cause, Error::Analyze);
        Dialog::showWarning(tr("Can't read file"), text, QString::fromStdString(cause.GetErrorDescription()));
    }
    showing_ = false;
}
