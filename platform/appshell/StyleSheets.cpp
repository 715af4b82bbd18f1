#include "appshell/StyleSheets.h"

#include "appshell/Application.h"
#include "appshell/ILookAndFeelManager.h"

#include <glog/logging.h>

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace Korvel::App {

namespace {

// The sheet of Qt's own widgets comes first, so that the views' sheets
// refine it.
QStringList& ownSheets() {
    static QStringList sheets{QStringLiteral(":/AppShell/base.qss")};
    return sheets;
}

// Style sheets give the links of a text no colour: the sheet's colour of
// the label named "linkColour" becomes the links' colour in the
// application's palette.
void applyLinkColour() {
    QLabel probe;
    probe.setObjectName(QStringLiteral("linkColour"));
    probe.ensurePolished();
    const QColor colour = probe.palette().color(QPalette::WindowText);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Link, colour);
    palette.setColor(QPalette::LinkVisited, colour);
    QApplication::setPalette(palette);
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
    applyLinkColour();
}

}  // namespace Korvel::App
