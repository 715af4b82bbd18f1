#pragma once

#include <interface/Composition/CompositionView.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Stream/Object.h>
#include <interface/Stream/View.h>

#include <engine/IProcessingEvents.h>
#include <engine/ProcessingError.h>

#include <basekit/ioPath.h>

#include <QtCore/QObject>
#include <QtCore/QString>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::Proc {
class IStreamAudio;
class IStreamProcessor;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Korvel::Util {
template <class T>
class Scheduler;
}

namespace Composition {
class Object;
}

namespace Export {

class PresetProvider;

// Renders one composition into one file with the selected preset: adds the
// export formats to the composition's outputs, waits for their streams,
// appends the outro and runs the encoders and the muxer in the engine's
// stream processor. The file appears at the output path only when it is
// complete; a failure or a stop leaves what was there before. Lives on the
// GUI thread, where it emits every signal; a transcoder runs once.
class Transcoder : public QObject,
                   public Stream::View<Media::Video, Korvel::Proc::IStreamVideo>,
                   public Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>,
                   public Composition::CompositionView,
                   public Korvel::Proc::IProcessingEvents {
    Q_OBJECT

public:
    using VideoStream = Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>;
    using AudioStream = Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio>;
    using VideoView = Stream::View<Media::Video, Korvel::Proc::IStreamVideo>;
    using AudioView = Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>;

    // The export job.
    struct Data {
        const Composition::Object* composition = nullptr;
        QString outputFile;
        // Not owned.
        const PresetProvider* presetProvider = nullptr;
    };

    explicit Transcoder(QObject* parent = nullptr);
    // Stops a running export and waits for it.
    ~Transcoder() override;

    // Checks the job and asks for the streams; false with the message for
    // the user when the job cannot run.
    bool initialize(Data data, QString& message);
    // Ends a running export and waits until the processor has ended; the
    // end is reported by stopped(). Before the start, the export never
    // starts.
    void stop();
    // Whether the run has ended with its file whole and in place; a stop
    // that comes after the file was put in place does not undo it.
    bool completed() const;

    bool videoNeeded() const;
    bool audioNeeded() const;

signals:
    void started();
    void progressChanged(int percent, int remaining);
    void stopped();
    void failed(Korvel::Proc::ProcessingError error);

private:
    void changed(const VideoStream* object, const VideoStream* before, const VideoStream* after) override;
    void changed(const AudioStream* object, const AudioStream* before, const AudioStream* after) override;

    void OnException(std::exception_ptr error) override;
    void OnProgress(int percent, long long position, long long duration, int elapsed, int remaining) override;
    void OnStart() override;
    void OnPause() override;
    void OnResume() override;
    void OnStop() override;

    bool configureVideo();
    bool configureAudio();
    void tryToStart();
    void start();
    // Runs `call` on the GUI thread, unless this transcoder is gone by then.
    template <class F>
    void forward(F call);
    void detach();

    VideoStream videoStream_;
    AudioStream audioStream_;
    Media::Video video_;
    Media::Audio audio_;
    std::unique_ptr<Korvel::Util::Scheduler<Transcoder>> scheduler_;
    boost::intrusive_ptr<Korvel::Proc::IStreamProcessor> processor_;
    Korvel::ioPath output_;
    const PresetProvider* presets_ = nullptr;
    const Composition::Object* composition_ = nullptr;
    bool stopping_ = false;
};

}  // namespace Export

Q_DECLARE_METATYPE(Korvel::Proc::ProcessingError)
