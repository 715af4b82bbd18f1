#include "logic/Media/Controller.h"

#include "logic/Media/FileProvider.h"
#include "logic/Media/StreamProvider.h"

#include <interface/FilePreset/Preset.h>
#include <interface/Types/String.h>
#include <media/AudioDecoder.h>
#include <media/FileParser.h>
#include <media/ICreatorAudioDecoder.h>
#include <media/ICreatorVideoDecoder.h>
#include <media/VideoDecoder.h>

#include <utility>
#include <vector>

namespace Media {

Controller::Controller(Media::ICreatorFileParser* parserCreator, Media::ICreatorVideoDecoder* videoDecoderCreator,
                       Media::ICreatorAudioDecoder* audioDecoderCreator)
    : PubSub::Agent("Media::Controller"),
      parserCreator(parserCreator),
      videoDecoderCreator(videoDecoderCreator),
      audioDecoderCreator(audioDecoderCreator),
      reapScheduler(this, &Controller::reapFinished, 0) {
    fileProvider = std::make_unique<FileProvider>(*this);
    videoStreamProvider = std::make_unique<VideoStreamProvider>(*this);
    audioStreamProvider = std::make_unique<AudioStreamProvider>(*this);
}

Controller::~Controller() {
    fileProvider.reset();
    videoStreamProvider.reset();
    audioStreamProvider.reset();
    for (const auto& entry : file2preset)
        delete entry.second;
}

void Controller::start(Task::Object::Executor* e) {
    auto* task = new Task::Object;
    task->type = dynamic_cast<Media::FileParser*>(e) ? Task::Object::Blocking : Task::Object::Computing;
    task->priority = 1;
    task->state = Task::Object::Pending;
    task->executor = e;
    executor2task[e] = task;
    Task::View::doAdd(task, false);
}

void Controller::cancel(Task::Object::Executor* e) {
    const auto entry = executor2task.find(e);
    if (entry == executor2task.end())
        return;
    const Task::Object* task = entry->second;
    executor2task.erase(entry);
    Task::View::doRemove(task);
}

void Controller::taskFinished(const Task::Object* t) {
    if (auto* parser = dynamic_cast<Media::FileParser*>(t->executor)) {
        if (fileProvider->knows(parser))
            fileProvider->finalize(parser);
    } else if (auto* video = dynamic_cast<Media::VideoDecoder*>(t->executor)) {
        if (videoStreamProvider->knows(video))
            videoStreamProvider->finalize(video);
    } else if (auto* audio = dynamic_cast<Media::AudioDecoder*>(t->executor)) {
        if (audioStreamProvider->knows(audio))
            audioStreamProvider->finalize(audio);
    }
    finished.insert(t->executor);
    reapScheduler.schedule();
    updateBusyStatus();
}

void Controller::reapFinished() {
    // Only those that finished since: a project's decoders are many.
    for (Task::Object::Executor* executor : std::exchange(finished, {})) {
        const auto entry = executor2task.find(executor);
        if (entry != executor2task.end() && entry->second->state == Task::Object::Finished)
            cancel(executor);
    }
}

void Controller::updateBusyStatus() {
    const bool now = (fileProvider && fileProvider->holdsWork()) ||
                     (videoStreamProvider && videoStreamProvider->holdsWork()) ||
                     (audioStreamProvider && audioStreamProvider->holdsWork());
    if (now && !busy) {
        busy = true;
        emit isBusy();
    } else if (!now && busy) {
        busy = false;
        emit isIdle();
    }
}

void Controller::registerFilePreset(const Media::File* f, const FilePreset::Preset* p) {
    unRegisterFilePreset(f);
    file2preset[f] = p;
    addSource(f);
    addConnection(f, p);
}

void Controller::unRegisterFilePreset(const Media::File* f) {
    const auto entry = file2preset.find(f);
    if (entry == file2preset.end())
        return;
    const FilePreset::Preset* preset = entry->second;
    removeConnection(f, preset);
    removeSource(f);
    file2preset.erase(entry);
    delete preset;
}

void Controller::startProvidingStreams(const Media::Video* v) {
    videoStreamProvider->attach(v);
}

void Controller::startProvidingStreams(const Media::Audio* a) {
    audioStreamProvider->attach(a);
}

void Controller::stopProvidingStreams(const Media::Video* v) {
    videoStreamProvider->detach(v);
}

void Controller::stopProvidingStreams(const Media::Audio* a) {
    audioStreamProvider->detach(a);
}

void Controller::processParsed(const Media::Video* v) {
    videoStreamProvider->processParsed(v);
}

void Controller::processParsed(const Media::Audio* a) {
    audioStreamProvider->processParsed(a);
}

const Media::File::Track::Video* Controller::media2track(const Media::Video* v) const {
    return fileProvider->media2track(v);
}

const Media::File::Track::Audio* Controller::media2track(const Media::Audio* a) const {
    return fileProvider->media2track(a);
}

bool Controller::fileChanged(const Media::File* file) const { return fileProvider->fileChanged(file); }

Media::VideoDecoder* Controller::prepareDecoder(const Types::String& path, int trackIndex,
                                                const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                                const std::set<long long>& positions, long long length) {
    return videoDecoderCreator->CreateVideoDecoder(path, trackIndex, stream, positions, length);
}

Media::VideoDecoder* Controller::prepareDecoder(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                                const std::set<long long>& positions, long long length) {
    return videoDecoderCreator->CreateVideoDecoder(Types::String(), -1, stream, positions, length);
}

Media::AudioDecoder* Controller::prepareDecoder(const Types::String& path, int trackIndex,
                                                const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream,
                                                const std::set<long long>& positions, long long length) {
    return audioDecoderCreator->CreateAudioDecoder(path, trackIndex, stream, length, !positions.empty());
}

Media::AudioDecoder* Controller::prepareDecoder(const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream,
                                                const std::set<long long>&, long long length) {
    return audioDecoderCreator->CreateAudioDecoder(Types::String(), -1, stream, length, true);
}

}  // namespace Media
