#include "KRuntimeStylesheetEditor.h"

#include "StylesheetEditor/CodeEditor.h"
#include "ui_KRuntimeStylesheetEditor.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyle>

namespace {

const char* const kProtectiveStyle =
    "/*BEGIN_ANTISTYLE*/"
    "KRuntimeStylesheetEditor * {color: black;/*background: white;*/font-family: \"Courier\"; font-size: 12pt;}"
    "/*END_ANTISTYLE*/";

}  // namespace

struct KRuntimeStylesheetEditor::Impl {
    Ui_KRuntimeStylesheetEditor ui;
    CodeEditor* editor = nullptr;
    QMetaObject::Connection autoApply;
};

KRuntimeStylesheetEditor::KRuntimeStylesheetEditor(QWidget* parent)
    : QDialog(parent), d(std::make_unique<Impl>()) {
    d->ui.setupUi(this);
    setWindowFlags(Qt::Window);
    d->editor = new CodeEditor(d->ui.styleTextFrame);
    d->ui.styleTextFrameLayout->addWidget(d->editor);
    connect(d->ui.browseFile, &QPushButton::clicked, this, &KRuntimeStylesheetEditor::browseFile);
    connect(d->ui.loadFromFile, &QPushButton::clicked, this, &KRuntimeStylesheetEditor::loadFromFile);
    connect(d->ui.saveToFile, &QPushButton::clicked, this, &KRuntimeStylesheetEditor::saveToFile);
    connect(d->ui.applyStyle, &QPushButton::clicked, this, &KRuntimeStylesheetEditor::applyStyle);
    connect(d->ui.readAppStyle, &QPushButton::clicked, this, &KRuntimeStylesheetEditor::readStyle);
    connect(d->ui.autoApplyStyle, &QCheckBox::toggled, this, &KRuntimeStylesheetEditor::setAutoApplyStyle);
    readStyle();
}

KRuntimeStylesheetEditor::~KRuntimeStylesheetEditor() = default;

void KRuntimeStylesheetEditor::readStyle() {
    d->editor->setPlainText(qApp->styleSheet());
}

void KRuntimeStylesheetEditor::browseFile() {
    const QString name = QFileDialog::getSaveFileName();
    if (!name.isEmpty())
        d->ui.filenameLineEdit->setText(name);
}

void KRuntimeStylesheetEditor::loadFromFile() {
    const QString name = d->ui.filenameLineEdit->text();
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    d->editor->setPlainText(QString::fromUtf8(bytes.constData(), static_cast<int>(qstrnlen(bytes.constData(), bytes.size()))));
}

void KRuntimeStylesheetEditor::saveToFile() {
    const QString name = d->ui.filenameLineEdit->text();
    if (name.isEmpty())
        return;
    // The old file stays whole unless the new text is written completely.
    QSaveFile file(name);
    const QByteArray bytes = d->editor->toPlainText().toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    QMessageBox::warning(this, windowTitle(),
                         tr("Can not save the style sheet to \"%1\": %2").arg(name, file.errorString()));
}

void KRuntimeStylesheetEditor::applyStyle() {
    qApp->setStyleSheet(d->editor->toPlainText());
    qApp->style()->unpolish(qApp);
    qApp->style()->polish(qApp);
    for (QWidget* widget : QApplication::allWidgets()) {
        widget->update();
        widget->repaint();
    }
    setStyleSheet(d->ui.protectStyleEditor->isChecked() ? QString::fromUtf8(kProtectiveStyle) : QString());
}

void KRuntimeStylesheetEditor::setAutoApplyStyle(bool on) {
    disconnect(d->autoApply);
    if (on)
        d->autoApply = connect(d->editor, &QPlainTextEdit::textChanged, this, &KRuntimeStylesheetEditor::applyStyle);
}
