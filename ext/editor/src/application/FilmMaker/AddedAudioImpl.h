#pragma once

#include "FilmMaker/AudioPage.h"

#include <interface/Film/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/View.h>

#include <QtCore/QObject>

namespace FilmMaker {

// The user's music on the audio page: one row per clip of the main audio
// track of the import timeline, in timeline order. Adding goes through
// requests to the import stage; removing a row takes its clip out of the
// timeline.
class AudioPage::AddedAudioImpl : public QObject,
                                  public Timeline::View,
                                  public PubSub::Publisher<Film::AudioAddRequest> {
public:
    explicit AddedAudioImpl(AudioPage& page);
    ~AddedAudioImpl() override;

    void observe(const Timeline::Object* timeline);
    // One add request per path, in order.
    void addFiles(const QStringList& paths);
    // The summed length of the opened music files.
    QString totalDuration() const;
    SimpleAudioListModel* model() const { return model_; }

    void clipAdded(const Timeline::Clip* clip) override;
    void clipRemoved(const Timeline::Clip* clip) override;
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) override;
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                         const Timeline::Object* current) override;

private:
    using Timeline::View::clipChanged;
    // Stops a playing row and takes its clip out of the timeline.
    void removeRow(int row);
    // The rank of the clip on the main audio track; -1 when it is not there.
    int rank(const Timeline::Clip* clip) const;

    AudioPage& page_;
    SimpleAudioListModel* model_;
    const Timeline::Object* timeline_ = nullptr;
    bool removing_ = false;
};

}  // namespace FilmMaker
