#include "util/Dialog/FileInfoDialog.h"

#include "util/Format.h"
#include "util/Units.h"

#include <engine/formats/ContainerNames.h>

#include <QtCore/QFile>
#include <QtCore/QTime>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace Korvel::Gui {

struct FileInfoDialog::Impl {
    QFormLayout* form = nullptr;

    // Shows the text in the label of one value, made with its row on first
    // use.
    void show(FileInfoDialog* dialog, const char* name, const QString& caption, const QString& text) {
        auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
        if (!label) {
            label = new QLabel(dialog);
            label->setObjectName(QLatin1String(name));
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setWordWrap(true);
            form->addRow(caption, label);
        }
        label->setText(text);
    }
};

FileInfoDialog::FileInfoDialog(const QString& fileName, QWidget* parent)
    : QDialog(parent), impl_(std::make_unique<Impl>()) {
    setWindowTitle(fileName);
    auto* layout = new QVBoxLayout(this);
    impl_->form = new QFormLayout;
    layout->addLayout(impl_->form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    impl_->show(this, "fileName", QObject::tr("File:"), fileName);
}

FileInfoDialog::~FileInfoDialog() = default;

void FileInfoDialog::setFileFormatName(const QString& name, const QString& path) {
    impl_->show(this, "fileFormatName", QObject::tr("Format:"),
                QString::fromStdString(Korvel::Conf::ReadableFileFormatName(name.toStdString(),
                                                                           QFile::encodeName(path).toStdString())));
}

void FileInfoDialog::setVideoCodecName(const QString& name) {
    impl_->show(this, "videoCodecName", QObject::tr("Video codec:"), name);
}

void FileInfoDialog::setVideoGeometry(int width, int height) {
    impl_->show(this, "videoGeometry", QObject::tr("Frame size:"), QStringLiteral("%1x%2").arg(width).arg(height));
}

void FileInfoDialog::setVideoAspectRatio(int x, int y) {
    impl_->show(this, "videoAspectRatio", QObject::tr("Aspect ratio:"), QStringLiteral("%1:%2").arg(x).arg(y));
}

void FileInfoDialog::setVideoDuration(const QTime& duration) {
    impl_->show(this, "videoDuration", QObject::tr("Duration:"), duration.toString(QStringLiteral("hh:mm:ss.zzz")));
}

void FileInfoDialog::setVideoFrameRate(double rate) {
    impl_->show(this, "videoFrameRate", QObject::tr("Frame rate:"), Format::prettyNumber(rate, 'f', 2));
}

void FileInfoDialog::setVideoBitRate(int bitsPerSecond) {
    impl_->show(this, "videoBitRate", QObject::tr("Video bit rate:"), Korvel::Util::FormatBitrate(bitsPerSecond));
}

void FileInfoDialog::setAudioCodecName(const QString& name) {
    impl_->show(this, "audioCodecName", QObject::tr("Audio codec:"), name);
}

void FileInfoDialog::setAudioChannelCount(int channels) {
    impl_->show(this, "audioChannelCount", QObject::tr("Channels:"), QString::number(channels));
}

void FileInfoDialog::setAudioDuration(const QTime& duration) {
    impl_->show(this, "audioDuration", QObject::tr("Audio duration:"),
                duration.toString(QStringLiteral("hh:mm:ss.zzz")));
}

void FileInfoDialog::setAudioSampleRate(int hertz) {
    impl_->show(this, "audioSampleRate", QObject::tr("Sample rate:"), Korvel::Util::FormatSampleRate(hertz));
}

void FileInfoDialog::setAudioBitRate(int bitsPerSecond) {
    impl_->show(this, "audioBitRate", QObject::tr("Audio bit rate:"), Korvel::Util::FormatBitrate(bitsPerSecond));
}

}  // namespace Korvel::Gui
