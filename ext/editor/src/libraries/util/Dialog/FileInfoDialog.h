#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QTime;

namespace Korvel::Gui {

// The information of one media file: its container and the first video and
// audio tracks. Each value is shown in a label whose object name is the
// setter's name without "set", starting in lower case ("videoCodecName").
class FileInfoDialog : public QDialog {
public:
    FileInfoDialog(const QString& fileName, QWidget* parent);
    ~FileInfoDialog() override;

    // Shows the readable name of the format of the file at `path`, whose
    // container `name` identifies.
    void setFileFormatName(const QString& name, const QString& path);
    void setVideoCodecName(const QString& name);
    void setVideoGeometry(int width, int height);
    void setVideoAspectRatio(int x, int y);
    void setVideoDuration(const QTime& duration);
    void setVideoFrameRate(double rate);
    void setVideoBitRate(int bitsPerSecond);
    void setAudioCodecName(const QString& name);
    void setAudioChannelCount(int channels);
    void setAudioDuration(const QTime& duration);
    void setAudioSampleRate(int hertz);
    void setAudioBitRate(int bitsPerSecond);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Gui
