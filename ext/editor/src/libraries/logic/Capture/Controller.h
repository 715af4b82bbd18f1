#pragma once

#include <interface/Capture/AudioView.h>
#include <interface/Capture/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <map>
#include <memory>

namespace Capture {

// Owns every recording object: opens its input, writes it to a new audio
// file through the processing engine, and every 100 ms publishes the
// elapsed time of each recording and the volume and peak level of the
// inputs. A recording that fails ends in Failed with its error text, and
// a recording's file is always either finished or absent. Answers the
// device list. GUI thread only.
class Controller : public QObject, public AudioView, public PubSub::Subscriber<AudioDeviceListRequest> {
    Q_OBJECT

public:
    class Engine;

    Controller();
    ~Controller() override;

protected:
    void addRequested(Audio* audio) override;
    void changeRequested(Audio* audio, Audio* wanted) override;
    void removeRequested(Audio* audio) override;
    void notify(const AudioDeviceListRequest& request) override;

private:
    void tick();

    std::map<const Audio*, std::unique_ptr<Engine>> engines;
    std::unique_ptr<class AudioSystemEventHandler> observer;
    QTimer timer;
};

}  // namespace Capture
