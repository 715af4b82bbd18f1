#pragma once

#include <interface/Connection/View.h>
#include <interface/Media/File.h>
#include <interface/Task/View.h>
#include <logic/Media/FileStamp.h>
#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <memory>
#include <set>

namespace FilePreset {
class Preset;
}
namespace Korvel::Proc {
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc
namespace Types {
class String;
}

namespace Media {

class Audio;
class AudioDecoder;
class File;
class ICreatorAudioDecoder;
class ICreatorFileParser;
class ICreatorVideoDecoder;
class Video;
class VideoDecoder;

// Owns every media file of the editor and opens them: a file added with its
// path and isOpening set is parsed on the "Blocking" task queue, and back on
// the GUI thread its tracks and composition are published, then the file as
// opened or failed. Clean parse results serve later opens of the same path
// while the file on disk keeps its size and modification time. Tells through
// isBusy() and isIdle() whether it still holds files or tasks.
//
// Its stream providers own the stream objects over the files' tracks: they
// hand out decoded streams and previews, decoded on the "Computing" queue
// and shared by all tracks of one path and index.
class Controller : public QObject,
                   public Task::View,
                   public Connection::View<Media::File, FilePreset::Preset> {
    Q_OBJECT

public:
    class FileEngine;
    class FileProvider;
    template <class M, class I>
    class StreamEngine;
    template <class E>
    class PreviewPolicy;
    template <class M, class I, class D>
    class StreamProvider;
    using VideoStreamProvider = StreamProvider<Media::Video, Korvel::Proc::IStreamVideo, Media::VideoDecoder>;
    using AudioStreamProvider = StreamProvider<Media::Audio, Korvel::Proc::IStreamAudio, Media::AudioDecoder>;

    // The creators are not owned.
    Controller(Media::ICreatorFileParser* parserCreator, Media::ICreatorVideoDecoder* videoDecoderCreator,
               Media::ICreatorAudioDecoder* audioDecoderCreator);
    ~Controller() override;

    // Queues the executor as a new task: "Blocking" for a file parser,
    // "Computing" otherwise.
    void start(Task::Object::Executor* e);
    // Removes the task of the executor; the task queue deletes the executor.
    void cancel(Task::Object::Executor* e);
    void taskFinished(const Task::Object* t) override;
    // Removes the tasks that have finished.
    void reapFinished();
    void updateBusyStatus();

    // Links `p` to `f`, replacing an older preset of `f`; takes `p`.
    void registerFilePreset(const Media::File* f, const FilePreset::Preset* p);
    void unRegisterFilePreset(const Media::File* f);

    Media::ICreatorFileParser* fileParserCreator() const { return parserCreator; }

    // Decoded streams of a track of a held file.
    void startProvidingStreams(const Media::Video* v);
    void startProvidingStreams(const Media::Audio* a);
    void stopProvidingStreams(const Media::Video* v);
    void stopProvidingStreams(const Media::Audio* a);
    // Asks a decoded stream for every stream object of the track, once its
    // file has been parsed.
    void processParsed(const Media::Video* v);
    void processParsed(const Media::Audio* a);
    // The held track behind a description, or null.
    const Media::File::Track::Video* media2track(const Media::Video* v) const;
    const Media::File::Track::Audio* media2track(const Media::Audio* a) const;
    // Whether the held file on disk is gone or holds another version than
    // the one its parse read; a copy of that version put back is no change.
    bool fileChanged(const Media::File* file) const;

    // New decoders; the caller hands them to start(). A full decoder opens
    // track `trackIndex` of `path`; a preview-only one works on `stream`.
    // Positions and length in milliseconds.
    Media::VideoDecoder* prepareDecoder(const Types::String& path, int trackIndex,
                                        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                        const std::set<long long>& positions, long long length);
    Media::VideoDecoder* prepareDecoder(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                        const std::set<long long>& positions, long long length);
    Media::AudioDecoder* prepareDecoder(const Types::String& path, int trackIndex,
                                        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream,
                                        const std::set<long long>& positions, long long length);
    Media::AudioDecoder* prepareDecoder(const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream,
                                        const std::set<long long>& positions, long long length);

signals:
    void isBusy();
    void isIdle();

private:
    std::unique_ptr<FileProvider> fileProvider;
    std::unique_ptr<VideoStreamProvider> videoStreamProvider;
    std::unique_ptr<AudioStreamProvider> audioStreamProvider;
    Media::ICreatorFileParser* parserCreator;
    Media::ICreatorVideoDecoder* videoDecoderCreator;
    Media::ICreatorAudioDecoder* audioDecoderCreator;
    Korvel::Util::Scheduler<Controller> reapScheduler;
    std::map<Task::Object::Executor*, const Task::Object*> executor2task;
    // The executors whose tasks finished since the last reap.
    std::set<Task::Object::Executor*> finished;
    bool busy = false;
    std::map<const Media::File*, const FilePreset::Preset*> file2preset;
};

}  // namespace Media
