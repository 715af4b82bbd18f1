#pragma once

#include <engine/ProcessingError.h>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

// Tells the user of each media file that the engine could no longer read
// while it played, exported or made pictures (the file is gone, cut short
// or replaced), once until the file is read again. The project keeps the
// file. The engine tells it on its reading threads; the messages come on
// the GUI thread, one at a time. At most one handler lives at a time.
class UnreadableFileHandler : public QObject {
    Q_OBJECT

public:
    explicit UnreadableFileHandler(QObject* parent);
    ~UnreadableFileHandler() override;

private:
    void report(const QString& path, const Korvel::Proc::ProcessingError& error);

    // Files waiting for their message while another one is shown.
    QList<QPair<QString, Korvel::Proc::ProcessingError>> pending_;
    bool showing_ = false;
};
