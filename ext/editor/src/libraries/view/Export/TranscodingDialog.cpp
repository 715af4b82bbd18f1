#include "view/Export/TranscodingDialog.h"

#include "view/Export/LeftOutFiles.h"

#include <util/Export/IntelMedia.h>

#include <logic/Error/TranscodingError.h>
#include <settings/Customization.h>
#include <util/Format.h>
#include <widgets/Workaround/Ui.h>

#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>

#include <engine/TranscodingErrors.h>

#include <basekit/ScopedFunctionCall.h>
#include <qtwidgetry/TaskbarProgress.h>

#include <glog/logging.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSpacerItem>

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds between two refreshes of the view.
constexpr int refreshInterval = 100;

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

// Reports that the acceleration was switched off; made for that one call.
class StatisticsHelper : public PubSub::Publisher<Statistics::IntelMediaTemporaryDisabled> {
public:
    StatisticsHelper() : PubSub::Agent("TranscodingDialog::StatisticsHelper") {}
    void send() { PubSub::publish(Statistics::IntelMediaTemporaryDisabled()); }
};

}  // namespace

struct TranscodingDialog::Impl {
    QGridLayout* layout = nullptr;
    QLabel* progress = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* elapsed = nullptr;
    QLabel* remaining = nullptr;
    QLabel* additionalInfo = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    Export::Transcoder* transcoder = nullptr;
    Export::Transcoder::Data job;
    int percent = 0;
    int remainingSeconds = 0;
    QElapsedTimer clock;
    QString errorText;
    QString leftOutText;
    bool succeeded = true;
    // Present while Intel acceleration is switched off by this dialog.
    std::unique_ptr<Korvel::Core::ScopedFunctionCall> accelerationGuard;
    // The run on the application's icon; made by start.
    std::unique_ptr<Korvel::Gui::TaskbarProgress> dockProgress;
    const State::ExportState<Timeline::Object>* state = nullptr;

    void stopDockProgress() {
        if (dockProgress)
            dockProgress->stop();
    }

    void build(TranscodingDialog* dialog) {
        dialog->setObjectName(QStringLiteral("TranscodingDialog"));
        dialog->resize(480, 141);
        dialog->setModal(true);
        dialog->setWindowTitle(TranscodingDialog::tr("Saving"));
        layout = new QGridLayout(dialog);
        layout->setObjectName(QStringLiteral("gridLayout"));

        auto* top = new QHBoxLayout;
        top->setObjectName(QStringLiteral("horizontalLayout"));
        top->addWidget(label("labelProgress", TranscodingDialog::tr("Saving progress:"), dialog));
        progress = label("progress", QString(), dialog);
        top->addWidget(progress);
        top->addStretch();
        layout->addLayout(top, 0, 0, 1, 3);

        progressBar = new QProgressBar(dialog);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setValue(0);
        progressBar->setTextVisible(false);
        layout->addWidget(progressBar, 1, 0, 1, 3);

        auto* left = new QHBoxLayout;
        left->setObjectName(QStringLiteral("horizontalLayout_2"));
        left->addWidget(label("labelElapsed", TranscodingDialog::tr("Elapsed time:"), dialog));
        elapsed = label("elapsed", QString(), dialog);
        left->addWidget(elapsed);
        layout->addLayout(left, 2, 0);
        layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 1);
        auto* right = new QHBoxLayout;
        right->setObjectName(QStringLiteral("horizontalLayout_3"));
        right->addWidget(label("labelRemaining", TranscodingDialog::tr("Remaining time:"), dialog));
        remaining = label("remaining", QString(), dialog);
        right->addWidget(remaining);
        layout->addLayout(right, 2, 2);

        additionalInfo = label("additionalInfo", QString(), dialog);
        additionalInfo->setWordWrap(true);
        layout->addWidget(additionalInfo, 3, 0, 1, 3);

        buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        layout->addWidget(buttonBox, 4, 0, 1, 3);
    }

    int elapsedSeconds() const { return static_cast<int>(clock.elapsed() / 1000); }
};

TranscodingDialog::TranscodingDialog(const State::ExportState<Timeline::Object>* state, QWidget* parent)
    : PubSub::Agent("TranscodingDialog"), QDialog(parent), impl_(std::make_unique<Impl>()) {
    impl_->clock.start();
    impl_->state = state;
    if (state)
        exportStateObserve(state);
    impl_->build(this);
    impl_->additionalInfo->hide();
    connect(impl_->buttonBox, &QDialogButtonBox::rejected, this, &TranscodingDialog::reject);
    Workaround::Ui::apply(this);
    qRegisterMetaType<Korvel::Proc::ProcessingError>("Korvel::Proc::ProcessingError");
    updateView();
}

TranscodingDialog::~TranscodingDialog() {
    // The transcoder ends its run before acceleration is switched back on.
    delete impl_->transcoder;
    impl_->transcoder = nullptr;
    impl_->accelerationGuard.reset();
}

bool TranscodingDialog::succeeded() const { return impl_->succeeded; }

const QString& TranscodingDialog::errorText() const { return impl_->errorText; }

const QString& TranscodingDialog::leftOutText() const { return impl_->leftOutText; }

void TranscodingDialog::start(const Export::Transcoder::Data& job) {
    impl_->job = job;
    impl_->dockProgress = std::make_unique<Korvel::Gui::TaskbarProgress>();
    impl_->dockProgress->setIndeterminate();
    resetTranscoder();
    if (impl_->transcoder->initialize(impl_->job, impl_->errorText)) {
        if (impl_->state) {
            auto chain = change(impl_->state);
            chain->isStarted = true;
            chain->isFinished = false;
        }
        exec();
    } else {
        onTranscoderInitFail();
        return;
    }
    if (impl_->succeeded) {
        impl_->dockProgress->reset();
        QApplication::alert(window(), 0);
    }
}

void TranscodingDialog::resetTranscoder() {
    if (impl_->transcoder) {
        disconnect(impl_->transcoder, nullptr, this, nullptr);
        impl_->transcoder->deleteLater();
    }
    impl_->transcoder = new Export::Transcoder(this);
    connect(impl_->transcoder, &Export::Transcoder::stopped, this, &TranscodingDialog::accept);
    connect(impl_->transcoder, &Export::Transcoder::progressChanged, this, &TranscodingDialog::setProgress);
    connect(impl_->transcoder, &Export::Transcoder::failed, this, &TranscodingDialog::handleError);
}

void TranscodingDialog::setAdditionalInfo(const QString& text) {
    impl_->additionalInfo->setText(text);
    impl_->additionalInfo->setVisible(!text.isEmpty());
    fitSize();
}

void TranscodingDialog::onTranscoderInitFail() {
    impl_->succeeded = false;
    impl_->stopDockProgress();
    // The export ends before it started, for the reason the transcoder gave.
    markFailed(impl_->errorText.toStdString());
}

void TranscodingDialog::setProgress(int percent, int remaining) {
    impl_->percent = std::clamp(percent, 0, 100);
    impl_->remainingSeconds = std::max(remaining, 0);
    if (impl_->dockProgress)
        impl_->dockProgress->setProgress(impl_->percent / 100.0);
}

void TranscodingDialog::handleError(const Korvel::Proc::ProcessingError& error) {
    if (error.GetErrorCode() == Korvel::Proc::TE_INTEL_MEDIA_FAILED && !impl_->accelerationGuard) {
        // Switched off once for the dialog's life; a second failure of
        // this kind is worded as any other, so restarts can not loop.
        impl_->accelerationGuard = std::make_unique<Korvel::Core::ScopedFunctionCall>(
            [] { Export::enableIntelMedia(false); }, [] { Export::enableIntelMedia(true); });
        StatisticsHelper().send();
        setAdditionalInfo(QCoreApplication::translate("Export", "Intel hardware acceleration had to be disabled"));
        resetTranscoder();
        if (!impl_->transcoder->initialize(impl_->job, impl_->errorText)) {
            onTranscoderInitFail();
            accept();
        }
        return;
    }
    QString text = Error::describeTranscodingError(error, Error::Export);
    if (text.isEmpty())
        text = Customization::hasSupportMail()
                   ? tr("An unknown error has occurred while exporting the file.\nYou can contact support for help "
                        "at <a href='%1'>%2</a>")
                         .arg(Customization::supportMailLink(), Customization::supportMail())
                   : tr("An unknown error has occurred while exporting the file.");
    if (error.GetErrorCode() == Korvel::Proc::TE_NO_SPACE_LEFT) {
        const QFileInfo output(impl_->job.outputFile);
        text += QStringLiteral("<br>") + tr("The file %1 can not be written: the disk of the folder %2 is full.")
                                             .arg(output.fileName().toHtmlEscaped(), output.absolutePath().toHtmlEscaped());
    }
    impl_->errorText = text;
    impl_->succeeded = false;
    markFailed(error.GetErrorDescription());
    impl_->stopDockProgress();
}

void TranscodingDialog::markFailed(const std::string& message) {
    if (!impl_->state)
        return;
    auto chain = change(impl_->state);
    chain->isFinished = true;
    chain->isFailed = true;
    chain->errorMessage = message;
}

void TranscodingDialog::noteLeftOutFiles() {
    const QStringList files = leftOutFiles(impl_->state ? impl_->state->target : nullptr);
    if (files.isEmpty())
        return;
    const QString cause = Error::describeTranscodingError(
        Korvel::Proc::ProcessingError(Korvel::Proc::TE_INPUT_CORRUPTED, std::string()), Error::Export);
    const auto words = [&files](bool html) {
        QStringList names;
        for (const QString& file : files)
            names.append(html ? file.toHtmlEscaped() : file);
        return tr("These files could not be read and were left out: %1. Their spans in the film are black and "
                  "silent.")
            .arg(names.join(QStringLiteral(", ")));
    };
    impl_->leftOutText = words(true) + QStringLiteral("<br>") + cause;
    LOG(WARNING) << "The film of the export leaves out " << files.join(QStringLiteral(", ")).toStdString();
    markFailed((words(false) + QLatin1Char(' ') + cause).toStdString());
}

void TranscodingDialog::accept() {
    if (impl_->succeeded && impl_->leftOutText.isEmpty())
        noteLeftOutFiles();
    if (impl_->state) {
        change(impl_->state)->isFinished = true;
        updateView();
    }
    QDialog::accept();
}

void TranscodingDialog::reject() {
    if (impl_->transcoder) {
        // The run's own end must not accept the dialog afterwards.
        disconnect(impl_->transcoder, nullptr, this, nullptr);
        impl_->transcoder->stop();
        // Too late: the file has replaced the earlier one, so the export
        // stands and its result is shown.
        if (impl_->transcoder->completed()) {
            setProgress(100, 0);
            accept();
            return;
        }
    }
    if (impl_->state) {
        auto chain = change(impl_->state);
        chain->isFinished = true;
        chain->isAborted = true;
    }
    QDialog::reject();
}

void TranscodingDialog::updateView() {
    const int seconds = impl_->elapsedSeconds();
    impl_->progress->setText(QStringLiteral("%1%").arg(impl_->percent));
    impl_->elapsed->setText(Format::time(seconds));
    impl_->remaining->setText(Format::time(impl_->remainingSeconds));
    impl_->progressBar->setValue(impl_->percent);
    const bool finished = impl_->state && impl_->state->isFinished;
    if (impl_->errorText.isEmpty() && !finished)
        QTimer::singleShot(refreshInterval, this, &TranscodingDialog::updateView);
    if (impl_->state && (impl_->state->elapsedTime != seconds || impl_->state->progress != impl_->percent / 100.0)) {
        auto chain = change(impl_->state);
        chain->progress = impl_->percent / 100.0;
        chain->elapsedTime = seconds;
    }
}

void TranscodingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fitSize();
}

void TranscodingDialog::fitSize() {
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    adjustPosition(parentWidget());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(size());
    setMaximumSize(size());
}
