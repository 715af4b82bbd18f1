#include "logic/Media/FileProvider.h"

#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <media/FileParser.h>
#include <media/ICreatorFileParser.h>

#include <glog/logging.h>

#include <algorithm>

namespace Media {

namespace {

const char* const agentName = "Media::Controller";

template <class Track>
const Track* trackWithIndex(const std::vector<Track>& tracks, int index) {
    const auto found =
        std::find_if(tracks.begin(), tracks.end(), [index](const Track& track) { return track.index == index; });
    return found == tracks.end() ? nullptr : &*found;
}

// Every held track has a parsed track with its index and codec.
template <class Track>
bool tracksFound(const std::deque<const Track*>& held, const std::vector<Track>& parsed) {
    return std::all_of(held.begin(), held.end(), [&](const Track* track) {
        const Track* match = trackWithIndex(parsed, track->index);
        return match && match->codecId == track->codecId;
    });
}

// New tracks equal to the parsed ones, belonging to `file`.
template <class Track>
void copyTracks(const std::vector<Track>& parsed, const Media::File* file, std::deque<const Track*>& into) {
    for (const Track& track : parsed) {
        auto* copy = new Track(track);
        copy->file = file;
        into.push_back(copy);
    }
}

template <class Streams>
bool someStreamMissing(const Streams& streams) {
    return std::any_of(streams.begin(), streams.end(), [](const auto& entry) { return !entry.second; });
}

Media::ParserResult resultOf(const Media::FileParser& parser) {
    Media::ParserResult result;
    result.format = parser.fileFormat();
    result.length = parser.fileLength();
    result.size = parser.fileSize();
    result.videoTracks = parser.videoTracks();
    result.audioTracks = parser.audioTracks();
    result.preset = parser.filePreset();
    result.videoDecoderMissing = someStreamMissing(parser.videoStreams());
    result.audioDecoderMissing = someStreamMissing(parser.audioStreams());
    for (const std::exception_ptr& error : parser.causedExceptions())
        result.errors.push_back(Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(error));
    return result;
}

}  // namespace

Controller::FileProvider::FileProvider(Controller& controller)
    : PubSub::Agent(agentName),
      BaseProvider(controller),
      videoViews(agentName),
      audioViews(agentName),
      compositions(agentName),
      ranges(agentName),
      processScheduler(this, &FileProvider::processFiles, 0) {
    owner.adder.subscribeAll(typeName());
}

Controller::FileProvider::~FileProvider() {
    for (const auto& entry : engine2source)
        delete entry.first;
}

const Media::File::Track::Video* Controller::FileProvider::media2track(const Media::Video* v) const {
    const auto found = video2track.find(v);
    return found == video2track.end() ? nullptr : found->second;
}

const Media::File::Track::Audio* Controller::FileProvider::media2track(const Media::Audio* a) const {
    const auto found = audio2track.find(a);
    return found == audio2track.end() ? nullptr : found->second;
}

bool Controller::FileProvider::fileChanged(const Media::File* file) const {
    const FileEngine* engine = engineOf(file);
    return engine && engine->check && !engine->check->Unchanged(engine->path.toStdString());
}

Controller::FileEngine* Controller::FileProvider::engineOf(const Media::File* file) const {
    const auto entry = source2engine.find(file);
    return entry == source2engine.end() ? nullptr : entry->second;
}

void Controller::FileProvider::addRequested(Media::File* file) {
    FileEngine* engine = attach(file, file);
    if (file->path && file->isOpening)
        open(engine);
    Media::View<Media::File>::addRequested(file);
}

void Controller::FileProvider::open(FileEngine* engine) {
    engine->stamp = stampOf(engine->path);
    engine->check.emplace(Korvel::FF::FileIdentity::Of(engine->path.toStdString()));
    const auto cached = path2result.find(engine->path);
    if (cached != path2result.end() && cached->second.first == engine->stamp) {
        pendingFiles.insert(engine->file);
        processScheduler.schedule();
        return;
    }
    Media::FileParser* parser = controller.fileParserCreator()->CreateFileParser(engine->path);
    decoder2engine[parser] = engine;
    engine2decoders[engine].insert(parser);
    controller.start(parser);
}

void Controller::FileProvider::changeRequested(Media::File* file, Media::File* next) {
    FileEngine* engine = engineOf(file);
    const bool reopen = next->path != file->path || next->isOpening != file->isOpening ||
                        (file->isOpened && !next->isOpened);
    if (engine && reopen) {
        if (file->composition)
            clear(file);
        if (next->composition == engine->composition)
            next->composition = nullptr;
        detach(engine);
        FileEngine* attached = attach(file, next);
        if (next->path && next->isOpening)
            open(attached);
    }
    Media::View<Media::File>::changeRequested(file, next);
}

void Controller::FileProvider::removeRequested(Media::File* file) {
    FileEngine* engine = engineOf(file);
    if (file->path)
        clear(file);
    if (engine)
        detach(engine);
    Media::View<Media::File>::removeRequested(file);
    controller.unRegisterFilePreset(file);
    pendingFiles.erase(file);
    delete file;
}

void Controller::FileProvider::clear(const Media::File* file) {
    Media::File empty;
    doChange(file, &empty);
}

void Controller::FileProvider::finalize(Media::FileParser* parser) {
    const auto entry = decoder2engine.find(parser);
    if (entry == decoder2engine.end())
        return;
    FileEngine* engine = entry->second;
    const Media::File* file = engine->file;
    BaseProvider::finalize(parser);

    const Media::ParserResult result = resultOf(*parser);
    if (!result.videoDecoderMissing && !result.audioDecoderMissing && result.errors.empty())
        path2result[engine->path] = {engine->stamp, result};
    processFile(file, result);
}

void Controller::FileProvider::processFiles() {
    const std::set<const Media::File*> files = std::move(pendingFiles);
    pendingFiles.clear();
    for (const Media::File* file : files) {
        FileEngine* engine = engineOf(file);
        if (!file->path || !engine)
            continue;
        const auto cached = path2result.find(*file->path);
        const bool current = cached != path2result.end() && cached->second.first == engine->stamp;
        processFile(file, current ? cached->second.second : Media::ParserResult());
    }
}

void Controller::FileProvider::processFile(const Media::File* file, const Media::ParserResult& result) {
    if (!result.errors.empty()) {
        PubSub::publish(Media::FileOpenFailedNotification(
            file, QList<Korvel::Proc::ProcessingError>(result.errors.begin(), result.errors.end())));
    }
    const long long length = file->length != 0 ? file->length : result.length;
    Media::File next(*file);
    next.length = length;
    next.isOpening = false;

    if (result.videoTracks.empty() && result.audioTracks.empty()) {
        next.isOpened = false;
        next.isFailed = true;
    } else if (file->isOpened) {
        if (isFileValid(file, result)) {
            updateMetadata(&next, result);
        } else {
            next.isOpened = false;
            next.isFailed = true;
        }
    } else if (file->isOpening && file->videoTracks.empty() && file->audioTracks.empty()) {
        next.isOpened = true;
        copyTracks(result.videoTracks, file, next.videoTracks);
        copyTracks(result.audioTracks, file, next.audioTracks);
        next.composition = compositionFromFile(&next, length);
        next.format = result.format;
        next.size = result.size;
        next.length = length;
        attach(file, &next);
        if (!isFileValid(&next, result)) {
            next.isOpened = false;
            next.isFailed = true;
        }
    }
    doChange(file, &next);

    // The holders of a failed file's tracks get stand-ins instead of a
    // wait that would never end.
    if (file->isOpened || file->isFailed) {
        for (const Media::File::Track::Video* track : file->videoTracks)
            controller.processParsed(static_cast<const Media::Video*>(track));
        for (const Media::File::Track::Audio* track : file->audioTracks)
            controller.processParsed(static_cast<const Media::Audio*>(track));
    }
    if (file->isOpened) {
        const bool presetUsed = !result.preset.video2info.empty() || !result.preset.audio2info.empty();
        if (presetUsed)
            controller.registerFilePreset(file, new FilePreset::Preset(result.preset));
    }
}

Controller::FileEngine* Controller::FileProvider::attach(const Media::File* key, Media::File* target) {
    FileEngine* engine = engineOf(key);
    if (!engine) {
        engine = new FileEngine;
        engine->file = key;
        engine2source[engine] = key;
        source2engine[key] = engine;
    }
    engine->path = target->path ? *target->path : Types::String();
    target->path = &engine->path;

    for (const Media::File::Track::Video* track : target->videoTracks) {
        auto* owned = const_cast<Media::File::Track::Video*>(track);
        engine->videoTracks[track->index] = owned;
        videoViews.add(owned);
        video2track[owned] = track;
        controller.startProvidingStreams(static_cast<const Media::Video*>(owned));
    }
    for (const Media::File::Track::Audio* track : target->audioTracks) {
        auto* owned = const_cast<Media::File::Track::Audio*>(track);
        engine->audioTracks[track->index] = owned;
        audioViews.add(owned);
        audio2track[owned] = track;
        controller.startProvidingStreams(static_cast<const Media::Audio*>(owned));
    }
    if (target->composition) {
        Composition::Object* held = compositions.held(target->composition);
        engine->composition = held ? held : const_cast<Composition::Object*>(target->composition);
        if (engine->composition->range) {
            engine->range = const_cast<Composition::Range*>(engine->composition->range);
            ranges.add(engine->range);
        }
        compositions.add(engine->composition);
    }
    return engine;
}

void Controller::FileProvider::detach(FileEngine* engine) {
    if (engine->composition) {
        compositions.remove(engine->composition);
        if (engine->range)
            ranges.remove(engine->range);
        delete engine->composition;
        delete engine->range;
        engine->composition = nullptr;
        engine->range = nullptr;
    }
    for (const auto& entry : engine->videoTracks) {
        controller.stopProvidingStreams(static_cast<const Media::Video*>(entry.second));
        video2track.erase(entry.second);
        videoViews.remove(entry.second);
        delete entry.second;
    }
    engine->videoTracks.clear();
    for (const auto& entry : engine->audioTracks) {
        controller.stopProvidingStreams(static_cast<const Media::Audio*>(entry.second));
        audio2track.erase(entry.second);
        audioViews.remove(entry.second);
        delete entry.second;
    }
    engine->audioTracks.clear();

    source2engine.erase(engine->file);
    engine->file = nullptr;
    engine2source[engine] = nullptr;
    cancel(engine);
    engine2source.erase(engine);
    delete engine;
    controller.updateBusyStatus();
}

Composition::Object* Controller::FileProvider::compositionFromFile(const Media::File* file, long long length) {
    auto* composition = new Composition::Object;
    for (const Media::File::Track::Video* track : file->videoTracks)
        composition->videos.insert(track);
    for (const Media::File::Track::Audio* track : file->audioTracks)
        composition->audios.insert(track);
    if (!file->videoTracks.empty())
        composition->video = file->videoTracks.front();
    if (!file->audioTracks.empty())
        composition->audio = file->audioTracks.front();
    auto* range = new Composition::Range;
    range->parent = composition;
    range->from = 0;
    range->to = length;
    composition->ranges.insert(range);
    composition->range = range;
    return composition;
}

bool Controller::FileProvider::isFileValid(const Media::File* file, const Media::ParserResult& result) {
    if (result.videoDecoderMissing || result.audioDecoderMissing)
        return false;
    if (result.videoTracks.size() < file->videoTracks.size() || result.audioTracks.size() < file->audioTracks.size())
        return false;
    return tracksFound(file->videoTracks, result.videoTracks) && tracksFound(file->audioTracks, result.audioTracks);
}

void Controller::FileProvider::updateMetadata(Media::File* file, const Media::ParserResult& result) {
    for (const Media::File::Track::Video* track : file->videoTracks) {
        const auto* parsed = trackWithIndex(result.videoTracks, track->index);
        if (!parsed)
            continue;
        auto* owned = const_cast<Media::File::Track::Video*>(track);
        owned->width = parsed->width;
        owned->height = parsed->height;
        owned->frameRateN = parsed->frameRateN;
        owned->frameRateD = parsed->frameRateD;
        owned->aspectX = parsed->aspectX;
        owned->aspectY = parsed->aspectY;
        owned->resizeMode = parsed->resizeMode;
        owned->forExport = parsed->forExport;
        owned->isImage = parsed->isImage;
    }
    for (const Media::File::Track::Audio* track : file->audioTracks) {
        const auto* parsed = trackWithIndex(result.audioTracks, track->index);
        if (!parsed)
            continue;
        auto* owned = const_cast<Media::File::Track::Audio*>(track);
        owned->channelLayout = parsed->channelLayout;
        owned->sampleRate = parsed->sampleRate;
        owned->sampleFormat = parsed->sampleFormat;
    }
}

}  // namespace Media
