#pragma once

#include <interface/Slideshow/View.h>

#include <QtCore/QMap>
#include <QtCore/QModelIndex>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtWidgets/QWidget>

#include <memory>

namespace Import {
class Object;
}

class AudioListModel;
class SampleTracksDownload;
class QAbstractButton;
class QButtonGroup;
class Ui_StepMusic;

// The slideshow wizard's third page: music from files or the sample tracks
// goes to the slideshow by add requests, the tracks are played, trimmed and
// removed in the music list, and the user chooses cutting on the beats and
// the shortest slide.
class StepMusic : public QWidget, public Slideshow::View {
    Q_OBJECT

public:
    StepMusic(const Slideshow::Object* slideshow, QWidget* parent = nullptr);
    ~StepMusic() override;

    AudioListModel* model() const { return model_; }

public Q_SLOTS:
    void addFiles();
    void addFiles(const QStringList& paths);
    void setMinSlideDuration(const QTime& duration);
    void adjustSlidesToBeats(QAbstractButton* button);
    void openAudioEditors(const QModelIndex& parent, int start, int end);
    void selectKorvelSample(int index);
    // Lists the sample tracks whose files are in the sample folder, the box
    // refilled only when they change; looks again every 10 s while some
    // are missing.
    void updateAudioSamples();

protected:
    using Slideshow::View::slideshowChanged;
    void slideshowChanged() override;
    // Hiding the page stops the track being played.
    bool event(QEvent* event) override;

private:
    void readSamples();
    void updateMinSlideDuration();
    void updateAdjustingSlidesToBeats();
    void publishFile(const QString& path);

    std::unique_ptr<Ui_StepMusic> ui;
    QButtonGroup* beatChoice;
    AudioListModel* model_;
    // A sample track's base name to its item.
    QMap<QString, const Import::Object*> samples;
    // The tracks not on disk yet, asked for while the page lives.
    std::unique_ptr<SampleTracksDownload> downloads_;
    const Slideshow::Object* slideshow_;
};
