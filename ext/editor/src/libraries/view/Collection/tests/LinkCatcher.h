#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

// Takes the links that the program opens for the schemes given, in place
// of the desktop's browser, while it lives.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    explicit LinkCatcher(QStringList schemes) : schemes(std::move(schemes)) {
        for (const QString& scheme : this->schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~LinkCatcher() override {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }

private:
    QStringList schemes;
};
