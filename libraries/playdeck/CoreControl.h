#pragma once

#include <playdeck/Control.h>

#include <QtCore/QObject>

#include <memory>

namespace Korvel::Player {

class IAudioRenderer;
class IVideoRenderer;
class PlayerCoreImpl;

// The engine side of a player control: owns a player core and the facade
// through which the core reaches the plugged-in renderers, and runs the two
// blocking sequences of the control's jobs on its worker: restorePlayback
// (set up the streams and play) and haltPlayback (stop, show the asked-for
// frame and let the streams go, keeping the last picture). Positions and
// the end of the streams come back as signals on this object's thread.
class CoreControl : public QObject {
    Q_OBJECT

public:
    CoreControl();
    ~CoreControl() override;

    void setRenderers(IVideoRenderer* video, IAudioRenderer* audio);
    // GUI thread, while no sequence runs. Both null clears the picture.
    void setStreams(const boost::intrusive_ptr<Proc::IStreamVideo>& video,
                    const boost::intrusive_ptr<Proc::IStreamAudio>& audio);
    // Worker thread. A failure of the core leaves the sequence (after which
    // the next restore sets the streams up afresh) with the core's exception.
    void restorePlayback(const Control::UpdateRequest& request);
    void haltPlayback(const Control::UpdateRequest& request);
    // The position the core reported last, in ms.
    avTime playingPosition() const;
    PlayerCoreImpl& core() const;

signals:
    void positionChanged(Korvel::avTime position);
    void eosReached();
    void renderFailed(const QString& message);

private:
    void onPositionChanged();

    struct Impl;
    const std::unique_ptr<Impl> d;
};

}  // namespace Korvel::Player
