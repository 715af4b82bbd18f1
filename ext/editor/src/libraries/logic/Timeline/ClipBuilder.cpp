#include "logic/Timeline/ClipBuilder.h"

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

}  // namespace

FileProduct buildClipsFromFile(const Media::File* file, TrackPlace track, const FilePreset::Preset* preset) {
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
        const Media::File::Track::Video* stream = file->videoTracks[i];
        const bool still = stream && stream->isImage;
        const long long duration = still && audioCount == 0 ? Clip::DEFAULT_IMAGE_CLIP_DURATION : file->length;
        Timeline::Clip* clip = newClip(Clip::Video, file, duration, static_cast<int>(i));
        clip->unlimitedDuration = still;
        const TrackPlace place = preset ? hinted(preset->video2info, static_cast<int>(i), fallback) : fallback;
        ClipDescription& entry = video[place.first];
        delete entry.clip;
        entry = {clip, timingOf(place, duration)};
    }
    for (std::size_t i = 0; i < audioCount; ++i) {
        Timeline::Clip* clip = newClip(Clip::Audio, file, file->length, static_cast<int>(i));
        TrackPlace place = fallback;
        if (preset) {
            place = hinted(preset->audio2info, static_cast<int>(i), fallback);
            if (place.first == TrackTypes::MainVideo && !hasVideo)
                place.first = fallback.first;
        }
        ClipDescription& entry = audio[place.first];
        delete entry.clip;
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
