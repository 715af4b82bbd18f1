#pragma once

#include <playdeck/PlayDeckExport.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <memory>

class QDebug;

namespace Korvel {
// Milliseconds at the player control's interface.
using avTime = qint64;
}  // namespace Korvel

namespace Korvel::Player {

class IAudioRenderer;
class IVideoRenderer;

// The editor's handle of one player. No call blocks the GUI thread: each
// writes its wish into one pending request and asks for an apply step on
// the event loop, which turns the whole request into at most one engine job
// (a halt or a restore) on a worker thread. Requests that come while a job
// runs merge and are applied together after it. The state is reported on
// the GUI thread once the job has completed. GUI thread only.
class PLAYDECK_EXPORT Control : public QObject {
    Q_OBJECT

public:
    enum PlaybackState : int { Paused = 0, Playing = 1 };
    enum MediaState : int {
        NoMedia = 0,  // no stream is set
        MediaLoaded = 1,  // streams are set, the engine does not hold them
        MediaInUse = 2,  // the engine holds the streams
        EndOfMedia = 3,  // the engine reported the end of the streams
    };
    struct State {
        PlaybackState playbackState = Paused;
        MediaState mediaState = NoMedia;
        avTime position = 0;
    };

    // What a caller asked for since the last apply step.
    struct PLAYDECK_EXPORT UpdateRequest {
        boost::optional<PlaybackState> state;
        boost::optional<qint64> pos;  // ms
        boost::optional<qint32> frame;  // frame steps; the sign gives the direction
        boost::optional<bool> avail;  // whether the engine may take the streams

        // Later values replace earlier ones; frame counts add up.
        void merge(const UpdateRequest& other);
        bool empty() const { return !state && !pos && !frame && !avail; }
    };

    explicit Control(QObject* parent = nullptr);
    ~Control() override;

    // Plugs the renderers in at once; either may be null.
    void setRenderers(IVideoRenderer* video, IAudioRenderer* audio);
    void setStreams(boost::intrusive_ptr<Proc::IStreamVideo> video, boost::intrusive_ptr<Proc::IStreamAudio> audio);
    void setStream(boost::intrusive_ptr<Proc::IStreamVideo> video);
    void setStream(boost::intrusive_ptr<Proc::IStreamAudio> audio);
    // Negative times seek to 0.
    void seekTo(avTime ms);
    void play();
    void pause();
    void frameSeek(int n);
    void setStreamsAvailable(bool available);
    // With manual scheduling only applyRequest applies anything.
    void setManualScheduling(bool manual);
    void applyRequest(const UpdateRequest& request);

    State state() const;
    PlaybackState playbackState() const;
    MediaState mediaState() const;
    avTime position() const;

signals:
    void playbackStateChanged(Korvel::Player::Control::PlaybackState state);
    void mediaStateChanged(Korvel::Player::Control::MediaState state);
    void positionChanged(Korvel::avTime position);
    void stateChanged(Korvel::Player::Control::State state);
    // An engine job or a renderer failed; the message says what failed.
    void playbackFailed(const QString& message);

private:
    struct Impl;
    const std::unique_ptr<Impl> d;
};

PLAYDECK_EXPORT QDebug operator<<(QDebug debug, const Control::UpdateRequest& request);

}  // namespace Korvel::Player

Q_DECLARE_METATYPE(Korvel::Player::Control::PlaybackState)
Q_DECLARE_METATYPE(Korvel::Player::Control::MediaState)
Q_DECLARE_METATYPE(Korvel::Player::Control::State)
