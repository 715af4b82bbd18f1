#include "SlideshowMaster/StepFinish.h"

#include <QtCore/QVariant>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

class Ui_StepFinish {
public:
    QLabel* captionLabel = nullptr;
    QFrame* progressMessage = nullptr;
    QLabel* progressMessageLabel = nullptr;
    QProgressBar* progressBar = nullptr;

    void setupUi(QWidget* page) {
        page->setObjectName(QStringLiteral("StepFinish"));
        page->resize(405, 171);
        auto* layout = new QVBoxLayout(page);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        layout->setSpacing(0);
        layout->setContentsMargins(16, 0, 16, 0);
        captionLabel = new QLabel(page);
        captionLabel->setObjectName(QStringLiteral("captionLabel"));
        captionLabel->setFixedHeight(72);
        captionLabel->setProperty("styleHint", QStringLiteral("caption"));
        layout->addWidget(captionLabel);
        progressMessage = new QFrame(page);
        progressMessage->setObjectName(QStringLiteral("progressMessage"));
        progressMessage->setFrameShape(QFrame::NoFrame);
        progressMessage->setMinimumHeight(32);
        auto* message = new QHBoxLayout(progressMessage);
        message->setObjectName(QStringLiteral("horizontalLayout_2"));
        message->setSpacing(0);
        message->setContentsMargins(0, 0, 0, 16);
        progressMessageLabel = new QLabel(progressMessage);
        progressMessageLabel->setObjectName(QStringLiteral("progressMessageLabel"));
        progressMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        progressMessageLabel->setWordWrap(true);
        message->addWidget(progressMessageLabel);
        layout->addWidget(progressMessage);
        progressBar = new QProgressBar(page);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setMaximum(0);
        progressBar->setValue(0);
        progressBar->setAlignment(Qt::AlignCenter);
        layout->addWidget(progressBar);
        layout->addStretch();
        const auto tr = [](const char* text) { return QCoreApplication::translate("StepFinish", text); };
        page->setWindowTitle(tr("StepFinish"));
        captionLabel->setText(tr("Slideshow creation"));
        progressMessageLabel->setText(tr("Your slideshow is being created. Please wait ..."));
    }
};

StepFinish::StepFinish(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_StepFinish>()) {
    ui->setupUi(this);
}

StepFinish::~StepFinish() = default;

void StepFinish::changeProgress(int minimum, int maximum, int value) {
    ui->progressBar->setMinimum(minimum);
    ui->progressBar->setMaximum(maximum);
    ui->progressBar->setValue(value);
}

void StepFinish::setSlideshowCreated() {
    ui->progressBar->hide();
    ui->captionLabel->setText(tr("Slideshow was successfully created"));
    ui->progressMessageLabel->setText(tr("Click OK to close slideshow master and go to the editor."));
}
