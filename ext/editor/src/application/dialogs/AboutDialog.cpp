#include "dialogs/AboutDialog.h"

#include <settings/Customization.h>

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

struct Library {
    const char* name;
    const char* licence;
};

// What the program links, and under which terms.
const Library libraries[] = {
    {"Qt", QT_TRANSLATE_NOOP("AboutDialog", "GNU Lesser General Public License, version 3")},
    {"FFmpeg (libavformat, libavcodec, libavfilter, libswscale, libswresample, libavutil)",
     QT_TRANSLATE_NOOP("AboutDialog",
                       "GNU Lesser General Public License, version 2.1 or later; built with x264, GNU General "
                       "Public License, version 2 or later")},
    {"Boost", QT_TRANSLATE_NOOP("AboutDialog", "Boost Software License, version 1.0")},
    {"glog", QT_TRANSLATE_NOOP("AboutDialog", "BSD 3-Clause License")},
    {"SDL 2", QT_TRANSLATE_NOOP("AboutDialog", "zlib License")},
    {"QuaZip", QT_TRANSLATE_NOOP("AboutDialog", "GNU Lesser General Public License, version 2.1")},
    {"zlib", QT_TRANSLATE_NOOP("AboutDialog", "zlib License")},
    {"JSON for Modern C++", QT_TRANSLATE_NOOP("AboutDialog", "MIT License")},
    {"libudev", QT_TRANSLATE_NOOP("AboutDialog", "GNU Lesser General Public License, version 2.1 or later")},
};

QString version() {
    const auto customization = Korvel::App::Application::instance().GetCustomizationManager();
    return customization ? QString::fromStdString(customization->GetProductVersion()) : QString();
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    const QString name = Customization::applicationName();
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About %1").arg(name));

    auto* program = new QLabel(this);
    program->setObjectName(QStringLiteral("aboutProgram"));
    program->setTextFormat(Qt::RichText);
    program->setText(QStringLiteral("<b>%1</b><br>%2")
                         .arg(name.toHtmlEscaped(), tr("Version %1").arg(version()).toHtmlEscaped()));

    QString rows;
    for (const Library& library : libraries) {
        QString shown = QString::fromUtf8(library.name);
        if (shown == QLatin1String("Qt"))
            shown += QLatin1Char(' ') + QString::fromLatin1(qVersion());
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(shown.toHtmlEscaped(), QCoreApplication::translate("AboutDialog", library.licence));
    }
    auto* used = new QLabel(this);
    used->setObjectName(QStringLiteral("aboutLibraries"));
    used->setTextFormat(Qt::RichText);
    used->setWordWrap(true);
    used->setText(tr("Built on these libraries:") + QStringLiteral("<table cellspacing=\"4\">") + rows +
                  QStringLiteral("</table>"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(program);
    layout->addWidget(used);
    layout->addWidget(buttons);
}
