#include "util/Dialog/DialogStrategy.h"

#include "util/Dialog/FileInfoDialog.h"
#include "util/Format.h"

#include <appshell/AlertBox.h>
#include <appshell/SpontaneousDialog.h>
#include <engine/ChannelLayout.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/String.h>

#include <QtCore/QFileInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

#include <numeric>

namespace Dialog {

namespace {

using Korvel::App::AlertBox;

constexpr Qt::WindowFlags alertFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
// A title bar without a close button.
constexpr Qt::WindowFlags titleOnlyFlags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

QWidget* parentWidget() {
    return Korvel::App::SpontaneousDialog::findParent();
}

// Width and height scaled by the pixel aspect, reduced when they share a
// divisor of 2 or more.
std::pair<int, int> aspectRatio(const Media::Video& video) {
    int x = static_cast<int>(static_cast<unsigned int>(video.width) * static_cast<unsigned int>(video.aspectX));
    int y = static_cast<int>(static_cast<unsigned int>(video.height) * static_cast<unsigned int>(video.aspectY));
    const int divisor = std::gcd(x, y);
    if (divisor >= 2) {
        x /= divisor;
        y /= divisor;
    }
    return {x, y};
}

// Asks whether to look for the file elsewhere, skip it or stop.
MissingFileAnswer askForAnotherFile(const QString& text) {
    AlertBox box(2, QObject::tr("Can't open the file"), text, QMessageBox::NoButton, parentWidget(), titleOnlyFlags);
    box.setTextFormat(Qt::RichText);
    QPushButton* browse = box.addButton(QObject::tr("Browse"), QMessageBox::AcceptRole);
    box.addButton(QObject::tr("Skip"), QMessageBox::RejectRole);
    QPushButton* abort = box.addButton(QObject::tr("Abort"), QMessageBox::RejectRole);
    box.Exec();
    if (box.clickedButton() == browse)
        return Browse;
    if (box.clickedButton() == abort)
        return Abort;
    return Skip;
}

}  // namespace

bool DialogStrategy::alertModifiedProject(bool& save) const {
    AlertBox box(2, QObject::tr("Save project"),
                 QObject::tr("Warning! Current project is not saved. Save project before operation?"),
                 QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Discard, parentWidget(), alertFlags);
    box.button(QMessageBox::Discard)->setText(QObject::tr("Don't save"));
    box.raise();
    const QMessageBox::StandardButton clicked = box.Exec();
    save = clicked == QMessageBox::Save;
    return clicked != QMessageBox::Cancel;
}

bool DialogStrategy::alertOverwrite(const QString& path) const {
    AlertBox box(2, QObject::tr("File exists"),
                 QObject::tr("File \"%1\" already exists. Overwrite it?").arg(path.toHtmlEscaped()),
                 QMessageBox::Yes | QMessageBox::No, parentWidget(), alertFlags);
    box.setTextFormat(Qt::RichText);
    return box.Exec() == QMessageBox::Yes;
}

bool DialogStrategy::alertRestoreSession() const {
    AlertBox box(2, QObject::tr("Recover editing session"),
                 QObject::tr("Your last editing session ended unexpectedly. Do you want to restore it?"),
                 QMessageBox::Yes | QMessageBox::No, parentWidget(), alertFlags);
    box.setDefaultButton(QMessageBox::Yes);
    return box.Exec() == QMessageBox::Yes;
}

void DialogStrategy::showFileInfo(const Media::File* file) const {
    const QString path = file->path ? QString(*file->path) : QString();
    Korvel::Gui::FileInfoDialog dialog(QFileInfo(path).fileName(), parentWidget());
    dialog.setFileFormatName(QString::fromStdString(file->format), path);
    const QTime length = Format::msToQTime(file->length);
    if (!file->videoTracks.empty()) {
        const Media::File::Track::Video& video = *file->videoTracks.front();
        dialog.setVideoCodecName(QString::fromStdString(video.codecId));
        dialog.setVideoGeometry(video.width, video.height);
        const auto [x, y] = aspectRatio(video);
        dialog.setVideoAspectRatio(x, y);
        dialog.setVideoDuration(length);
        dialog.setVideoFrameRate(video.frameRateD == 0 ? 0.0
                                                       : static_cast<double>(video.frameRateN) / video.frameRateD);
        dialog.setVideoBitRate(video.bitrate);
    }
    if (!file->audioTracks.empty()) {
        const Media::File::Track::Audio& audio = *file->audioTracks.front();
        dialog.setAudioCodecName(QString::fromStdString(audio.codecId));
        const auto* layout =
            Korvel::Conf::LayoutRecord::Find(static_cast<Korvel::Conf::ChannelLayout>(audio.channelLayout));
        dialog.setAudioChannelCount(layout ? layout->channels : 0);
        dialog.setAudioDuration(length);
        dialog.setAudioSampleRate(audio.sampleRate);
        dialog.setAudioBitRate(audio.bitrate);
    }
    dialog.exec();
}

void DialogStrategy::showWarning(const QString& title, const QString& text, const QString& detail) const {
    AlertBox box(1, title, text, QMessageBox::Ok, parentWidget(), alertFlags);
    box.setTextFormat(Qt::RichText);
    box.setDetailedText(detail);
    box.Exec();
}

MissingFileAnswer DialogStrategy::alertMissingFile(const QString& fileName, const QString& folder) const {
    return askForAnotherFile(QObject::tr("Could not find the file %1 at the specified location: %2. The file may have "
                                         "been moved or deleted. Click Browse to find the file at its new location.")
                                 .arg(fileName.toHtmlEscaped(), folder.toHtmlEscaped()));
}

MissingFileAnswer DialogStrategy::alertUnusableFile(const QString& path, UnusablePath why) const {
    const QString text =
        why == NotARegularFile
            ? QObject::tr("The file %1 can not be opened: it is not a regular file. Click Browse to find the file "
                          "to use instead.")
            : QObject::tr("The file %1 can not be opened: it is a web address, not a file on this computer. Click "
                          "Browse to find the file on this computer.");
    return askForAnotherFile(text.arg(path.toHtmlEscaped()));
}

bool DialogStrategy::showHasFailedFiles(bool askRemove, const QString& text, const QString& detail) const {
    QString message = text.isEmpty() ? QObject::tr("Some of the files can't be opened.") : text;
    if (askRemove)
        message += QObject::tr("<br>Please choose:<br>Remove unopened files from the project or keep them?");
    AlertBox box(1, QObject::tr("Can't open files"), message, QMessageBox::NoButton, parentWidget(), alertFlags);
    box.setTextFormat(Qt::RichText);
    box.setWindowFlags(titleOnlyFlags);
    box.setModal(true);
    box.setDetailedText(detail);
    QPushButton* remove = nullptr;
    if (askRemove) {
        box.addButton(QObject::tr("Keep"), QMessageBox::RejectRole);
        remove = box.addButton(QObject::tr("Remove"), QMessageBox::AcceptRole);
    } else {
        box.addButton(QMessageBox::Ok);
    }
    box.Exec();
    return remove && box.clickedButton() == remove;
}

void DialogStrategy::showCriticalError(const QString& contact) const {
    const QString address = QString(contact).remove(QStringLiteral("mailto:"), Qt::CaseSensitive);
    // Without a contact the sentence that would name it is left out.
    const QString text = contact.isEmpty() ? QObject::tr("Unknown problem has been detected.")
                                           : QObject::tr(
                                                 "Unknown problem has been detected.<br><br>Please contact us at <a "
                                                 "href=\"%2\">%3</a> to solve this problem.")
                                                 .arg(contact.toHtmlEscaped(), address.toHtmlEscaped());
    QMessageBox box(QMessageBox::Critical, QObject::tr("Critical error"), text, QMessageBox::Ok, nullptr,
                    Qt::BypassWindowManagerHint);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

bool DialogStrategy::alertAction(const QString& title, const QString& text, const QString& acceptText,
                                 const QString& rejectText) const {
    AlertBox box(0, title, text, QMessageBox::Ok | QMessageBox::Cancel, parentWidget(), alertFlags);
    box.setTextFormat(Qt::RichText);
    if (!acceptText.isEmpty())
        box.button(QMessageBox::Ok)->setText(acceptText);
    if (!rejectText.isEmpty())
        box.button(QMessageBox::Cancel)->setText(rejectText);
    return box.Exec() == QMessageBox::Ok;
}

}  // namespace Dialog
