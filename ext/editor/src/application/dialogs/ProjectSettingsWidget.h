#pragma once

#include <interface/Media/View.h>

#include <QtCore/QPair>
#include <QtWidgets/QWidget>

#include <boost/rational.hpp>

#include <memory>

namespace Korvel::Conf {
enum ChannelLayout : int;
}

// Edits the output format of a project: a video object's frame size
// (presets or typed, with an aspect lock), resize mode and frame rate, and
// an audio object's sample rate and channel layout. Shows what the objects
// held when they were set, a value missing from a list as an entry of its
// own, and sends one change for each object on apply. The lock's state is
// stored when the widget goes. GUI thread only.
class ProjectSettingsWidget : public QWidget, private Media::View<Media::Video>, private Media::View<Media::Audio> {
    Q_OBJECT

public:
    explicit ProjectSettingsWidget(QWidget* parent = nullptr);
    ~ProjectSettingsWidget() override;

    // Follows both objects (nothing is sent) and shows their values.
    void setSources(const Media::Video* video, const Media::Audio* audio);
    // Shows these values, with the size as the reference, and applies them.
    void setSettings(QPair<int, int> size, Media::Video::ResizeMode mode, boost::rational<long long> frameRate,
                     int sampleRate, Korvel::Conf::ChannelLayout layout);

public slots:
    // Sends the shown values: the audio change, then the video change.
    void apply();
    void displayResolution(int index);
    void widthEdited();
    void heightEdited();
    void showResizeTooltip();
    void updateKeepAspectRatioTooltip();

signals:
    void geometryChanged(QPair<int, int> size);

private:
    void fillSettings();
    void displaySettings();
    void selectResolution(int width, int height);
    void selectResizeMode(int mode);
    void selectFrameRate(boost::rational<long long> rate);
    void selectSampleRate(int rate);
    void selectChannelLayout(int layout);
    // A typed size scaled to the locked ratio, then shown.
    void sizeEdited(bool widthLeads);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
