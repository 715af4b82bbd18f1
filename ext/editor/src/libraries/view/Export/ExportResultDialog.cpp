#include "view/Export/ExportResultDialog.h"

#include <settings/Customization.h>
#include <settings/Folders.h>
#include <settings/Settings.h>
#include <widgets/Workaround/Ui.h>

#include <QtMultimedia/QSound>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel* linkLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

}  // namespace

struct ExportResultDialog::Impl {
    QLabel* additionalInfo = nullptr;
    QWidget* successPage = nullptr;
    QLabel* description = nullptr;
    QCheckBox* openOutputCheckBox = nullptr;
    QWidget* failurePage = nullptr;
    QLabel* errorDescription = nullptr;
    QLabel* supportInfo = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    Result result = Failure;

    void build(ExportResultDialog* dialog) {
        dialog->setObjectName(QStringLiteral("ExportResultDialog"));
        dialog->resize(402, 214);
        dialog->setMinimumWidth(400);
        dialog->setModal(true);
        dialog->setWindowTitle(ExportResultDialog::tr("Success"));
        auto* root = new QVBoxLayout(dialog);
        root->setObjectName(QStringLiteral("verticalLayout"));
        root->setSpacing(15);

        additionalInfo = new QLabel(dialog);
        additionalInfo->setObjectName(QStringLiteral("additionalInfo"));
        additionalInfo->setOpenExternalLinks(true);
        root->addWidget(additionalInfo);

        successPage = new QWidget(dialog);
        successPage->setObjectName(QStringLiteral("successPage"));
        auto* success = new QVBoxLayout(successPage);
        success->setObjectName(QStringLiteral("verticalLayout_2"));
        success->setSpacing(15);
        description = new QLabel(successPage);
        description->setObjectName(QStringLiteral("description"));
        description->setWordWrap(true);
        description->setTextFormat(Qt::PlainText);
        success->addWidget(description);
        openOutputCheckBox = new QCheckBox(ExportResultDialog::tr("Open output folder"), successPage);
        openOutputCheckBox->setObjectName(QStringLiteral("openOutputCheckBox"));
        success->addWidget(openOutputCheckBox);
        root->addWidget(successPage);

        failurePage = new QWidget(dialog);
        failurePage->setObjectName(QStringLiteral("failurePage"));
        auto* failure = new QVBoxLayout(failurePage);
        failure->setObjectName(QStringLiteral("verticalLayout_3"));
        failure->setSpacing(15);
        errorDescription = linkLabel("errorDescription", failurePage);
        errorDescription->setWordWrap(true);
        errorDescription->setTextFormat(Qt::RichText);
        failure->addWidget(errorDescription);
        supportInfo = linkLabel("supportInfo", failurePage);
        supportInfo->setTextFormat(Qt::AutoText);
        failure->addWidget(supportInfo);
        root->addWidget(failurePage);

        root->addStretch();
        auto* buttons = new QHBoxLayout;
        buttons->setObjectName(QStringLiteral("horizontalLayout"));
        buttons->addStretch();
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttons->addWidget(buttonBox);
        root->addLayout(buttons);
    }
};

ExportResultDialog::ExportResultDialog(QWidget* parent) : QDialog(parent), impl_(std::make_unique<Impl>()) {
    impl_->build(this);
    connect(impl_->buttonBox, &QDialogButtonBox::accepted, this, &ExportResultDialog::accept);
    impl_->additionalInfo->hide();
    Workaround::Ui::apply(this);
    impl_->openOutputCheckBox->setChecked(Settings::openOutputAfterExport());
    impl_->supportInfo->setText(tr("Please contact <a href=\"%1\">%2</a> to solve your problem.")
                                    .arg(Customization::supportMailLink().toHtmlEscaped(),
                                         Customization::supportMail().toHtmlEscaped()));
    impl_->supportInfo->setVisible(Customization::hasSupportMail());
}

ExportResultDialog::~ExportResultDialog() = default;

void ExportResultDialog::setResult(Result result) {
    impl_->result = result;
    updateView();
    if (!Settings::notificationsEnabled())
        return;
    if (result == Success)
        playNotification(Settings::notificationFile(Settings::ExportFinished));
    else if (result == Failure)
        playNotification(Settings::notificationFile(Settings::ExportFailed));
}

void ExportResultDialog::updateView() {
    if (impl_->result == Failure) {
        impl_->successPage->hide();
        impl_->failurePage->show();
        setWindowTitle(tr("Failure"));
    } else if (impl_->result == Success) {
        impl_->successPage->show();
        impl_->failurePage->hide();
        setWindowTitle(tr("Success"));
    }
    adjustSize();
}

void ExportResultDialog::setOutputFileName(const QString& name) {
    impl_->description->setText(tr("Your file '%1' has been saved successfully.").arg(name));
}

void ExportResultDialog::setErrorDescription(const QString& description, Qt::TextFormat format) {
    const QString text =
        format == Qt::RichText ? description : description.toHtmlEscaped().replace(QLatin1Char('\n'), "<br>");
    impl_->errorDescription->setText(QStringLiteral("<p>%1</p>").arg(text));
}

void ExportResultDialog::setAdditionalInfo(const QString& text) {
    impl_->additionalInfo->setVisible(!text.isEmpty());
    impl_->additionalInfo->setText(text);
}

bool ExportResultDialog::openDirectorySelected() const {
    return impl_->result == Success && impl_->openOutputCheckBox->isChecked();
}

void ExportResultDialog::accept() {
    Settings::setOpenOutputAfterExport(impl_->openOutputCheckBox->isChecked());
    QDialog::accept();
}

void ExportResultDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    adjustSize();
    adjustPosition(parentWidget());
    setMinimumSize(size());
    setMaximumSize(size());
}

void ExportResultDialog::playNotification(const QString& file) { QSound::play(file); }
