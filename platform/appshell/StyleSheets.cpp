#include "appshell/StyleSheets.h"

#include "appshell/Application.h"
#include "appshell/ILookAndFeelManager.h"

#include <glog/logging.h>

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

namespace Korvel::App {

namespace {

// The sheet of Qt's own widgets comes first, so that the views' sheets
// refine it.
QStringList& ownSheets() {
    static QStringList sheets{QStringLiteral(":/AppShell/base.qss")};
    return sheets;
}

}  // namespace

void AddOwnStyleSheet(const QString& path) {
    if (!ownSheets().contains(path))
        ownSheets().append(path);
}

QString OwnStyleSheet() {
    QString text;
    for (const QString& path : ownSheets()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            LOG(WARNING) << "Cannot read the style sheet " << path.toStdString();
            continue;
        }
        text += QString::fromUtf8(file.readAll());
        text += QLatin1Char('\n');
    }
    return text;
}

void ApplyStyleSheet() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    const auto look = Application::instance().GetLookAndFeel();
    application->setStyleSheet(look ? QString::fromStdString(look->GetStyleSheet()) : OwnStyleSheet());
}

}  // namespace Korvel::App
