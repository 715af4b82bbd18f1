#include "logic/Timeline/ClipBuilder.h"

#include "logic/Timeline/PipPlacement.h"

#include <interface/Effect/PictureInPicture.h>
#include <interface/FilePreset/Preset.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/Clip.h>

#include <glog/logging.h>

namespace Timeline {

namespace {

using TrackType = TrackTypes::TrackType;

// The hints' place of track i, or the fallback when they name none.
TrackPlace hinted(const std::map<int, Types::ClipInfo>& hints, int i, const TrackPlace& fallback) {
    const auto info = hints.find(i);
    if (info == hints.end()) {
        LOG(WARNING) << "The layout hints of a file name no place for its track " << i
                     << "; the track takes the asked-for place";
        return fallback;
    }
    return {static_cast<TrackType>(info->second.type), info->second.trackLevel};
}

Timeline::Clip* newClip(Clip::ClipType type, const Media::File* file, long long duration, int mediaTrack) {
    auto* clip = new Timeline::Clip;
    clip->type = type;
    clip->enabled = true;
    clip->file = file;
    clip->volume = 100;
    clip->sourceDuration = duration;
    clip->mediaTrack = mediaTrack;
    return clip;
}

Timeline::ClipTiming timingOf(const TrackPlace& place, long long duration) {
    Timeline::ClipTiming timing;
    timing.track = place.first;
    timing.trackLevel = place.second;
    timing.sourceDuration = duration;
    timing.duration = duration;
    return timing;
}

// A clip replaced by a later track of the same place, with its effects.
void discard(const Timeline::Clip* clip) {
    if (!clip)
        return;
    for (const Effect::Object* effect : clip->effects)
        delete effect;
    delete clip;
}

// The overlay clip of a file with hints shows in the corner of its main
// video that the hints name; without a main video or a second picture the
// clip engine gives it the default placement.
void placePicture(Timeline::Clip* clip, int width, int height, const Media::File* file, const Types::ClipInfo& info,
                  bool hasMain) {
    if (!hasMain || file->videoTracks.size() < 2 || !file->videoTracks[0] || !file->videoTracks[1]) {
        LOG(WARNING) << "An overlay track of a file with layout hints has no main video to be placed in";
        return;
    }
    const Media::File::Track::Video& first = *file->videoTracks[0];
    const Media::File::Track::Video& second = *file->videoTracks[1];
    auto* effect = new Effect::PictureInPicture;
    effect->transform = Types::Transform::fromQTransform(
        pipPlacement(QSizeF(width, height), QSizeF(first.width, first.height), QSizeF(second.width, second.height),
                     info));
    clip->effects.push_back(effect);
}

}  // namespace

TrackPlace resolveTrack(const Media::File::Track::Video*, int index, const TrackPlace& fallback,
                        const FilePreset::Preset* preset) {
    return preset ? hinted(preset->video2info, index, fallback) : fallback;
}

TrackPlace resolveTrack(const Media::File::Track::Audio* track, int index, const TrackPlace& fallback,
                        const FilePreset::Preset* preset) {
    if (!preset)
        return fallback;
    TrackPlace place = hinted(preset->audio2info, index, fallback);
    const bool fileHasVideo = track && track->file && !track->file->videoTracks.empty();
    if (place.first == TrackTypes::MainVideo && !fileHasVideo)
        place.first = fallback.first;
    return place;
}

FileProduct buildClipsFromFile(int width, int height, const Media::File* file, TrackPlace track,
                               const FilePreset::Preset* preset) {
    const bool hasVideo = !file->videoTracks.empty();
    const bool hasAudio = !file->audioTracks.empty();
    TrackPlace fallback = track;
    if (hasVideo)
        fallback.first = track.first == TrackTypes::OverlayVideo ? TrackTypes::OverlayVideo : TrackTypes::MainVideo;
    else if (hasAudio)
        fallback.first = track.first == TrackTypes::SecondAudio ? TrackTypes::SecondAudio : TrackTypes::MainAudio;

    const std::size_t videoCount = preset ? file->videoTracks.size() : (hasVideo ? 1 : 0);
    const std::size_t audioCount = preset ? file->audioTracks.size() : (hasAudio ? 1 : 0);

    std::map<TrackType, ClipDescription> video;
    std::map<TrackType, ClipDescription> audio;
    for (std::size_t i = 0; i < videoCount; ++i) {
        const int index = static_cast<int>(i);
        const Media::File::Track::Video* stream = file->videoTracks[i];
        const bool still = stream && stream->isImage;
        const long long duration = still && audioCount == 0 ? Clip::DEFAULT_IMAGE_CLIP_DURATION : file->length;
        Timeline::Clip* clip = newClip(Clip::Video, file, duration, index);
        clip->unlimitedDuration = still;
        const TrackPlace place = resolveTrack(stream, index, fallback, preset);
        if (place.first == TrackTypes::OverlayVideo && preset && preset->video2info.count(index))
            placePicture(clip, width, height, file, preset->video2info.at(index),
                         video.count(TrackTypes::MainVideo) != 0);
        ClipDescription& entry = video[place.first];
        discard(entry.clip);
        entry = {clip, timingOf(place, duration)};
    }
    for (std::size_t i = 0; i < audioCount; ++i) {
        const int index = static_cast<int>(i);
        Timeline::Clip* clip = newClip(Clip::Audio, file, file->length, index);
        const TrackPlace place = resolveTrack(file->audioTracks[i], index, fallback, preset);
        ClipDescription& entry = audio[place.first];
        discard(entry.clip);
        entry = {clip, timingOf(place, file->length)};
    }

    FileProduct product;
    const auto mainEntry = video.find(TrackTypes::MainVideo);
    const Timeline::Clip* main = mainEntry == video.end() ? nullptr : mainEntry->second.clip;
    for (auto& [type, entry] : audio) {
        const auto partner = video.find(type);
        if (partner != video.end()) {
            entry.timing.track = TrackTypes::LinkedAudio;
            product.links[entry.clip] = Timeline::Link();
            product.links[entry.clip].master = partner->second.clip;
        } else if (main && entry.timing.track != TrackTypes::MainAudio) {
            product.links[entry.clip].master = main;
        }
    }
    for (const auto& [type, entry] : video)
        if (type != TrackTypes::MainVideo && main)
            product.links[entry.clip].master = main;
    for (const auto& entry : video)
        product.video.push_back(entry.second);
    for (const auto& entry : audio)
        product.audio.push_back(entry.second);
    return product;
}

}  // namespace Timeline
