#include "view/Export/ProgressDialog.h"

#include <widgets/Workaround/Ui.h>

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

struct ProgressDialog::Impl {
    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent), impl_(std::make_unique<Impl>()) {
    setObjectName(QStringLiteral("ProgressDialog"));
    resize(298, 87);
    setModal(true);
    setWindowTitle(tr("Saving"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    impl_->label = new QLabel(this);
    impl_->label->setObjectName(QStringLiteral("label"));
    impl_->label->setWordWrap(true);
    impl_->label->setTextFormat(Qt::PlainText);
    grid->addWidget(impl_->label, 0, 0, 1, 2);
    impl_->progressBar = new QProgressBar(this);
    impl_->progressBar->setObjectName(QStringLiteral("progressBar"));
    impl_->progressBar->setValue(0);
    impl_->progressBar->setTextVisible(false);
    grid->addWidget(impl_->progressBar, 1, 0, 1, 2);
    impl_->buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    impl_->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(impl_->buttonBox, 3, 0, 1, 2);
    connect(impl_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Workaround::Ui::apply(this);
    connect(cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, &ProgressDialog::canceled);
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::setLabelText(const QString& text) { impl_->label->setText(text); }

QPushButton* ProgressDialog::cancelButton() const { return impl_->buttonBox->button(QDialogButtonBox::Cancel); }

void ProgressDialog::setMinimum(int value) { impl_->progressBar->setMinimum(value); }

void ProgressDialog::setMaximum(int value) { impl_->progressBar->setMaximum(value); }

void ProgressDialog::setValue(int value) { impl_->progressBar->setValue(value); }
