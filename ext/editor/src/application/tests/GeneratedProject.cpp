#include "GeneratedProject.h"

#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <logic/State/ProjectFile.h>

#include <deque>
#include <map>
#include <memory>

namespace ProgramTests {

bool writeProject(const QString& path, const std::vector<ClipFile>& clips, int width, int height) {
    Timeline::Object timeline;
    timeline.width = width;
    timeline.height = height;
    timeline.frameRateN = 25;
    timeline.frameRateD = 1;
    std::deque<Types::String> paths;
    std::map<QString, std::unique_ptr<Media::File>> files;
    std::vector<std::unique_ptr<Timeline::Clip>> made;
    std::vector<std::unique_ptr<Media::File::Track>> tracks;
    std::map<TrackTypes::TrackType, long long> ends;
    for (const ClipFile& each : clips) {
        std::unique_ptr<Media::File>& file = files[each.path];
        if (!file) {
            paths.emplace_back(each.path);
            file = std::make_unique<Media::File>();
            file->path = &paths.back();
            file->length = each.fileLength;
            file->format = each.format;
            for (const TrackInfo& info : each.tracks) {
                if (info.video) {
                    auto track = std::make_unique<Media::File::Track::Video>();
                    track->width = info.width;
                    track->height = info.height;
                    track->frameRateN = info.frameRateN;
                    track->frameRateD = info.frameRateD;
                    file->videoTracks.push_back(track.get());
                    tracks.push_back(std::move(track));
                } else {
                    auto track = std::make_unique<Media::File::Track::Audio>();
                    track->channelLayout = info.channelLayout;
                    track->sampleRate = info.sampleRate;
                    track->sampleFormat = info.sampleFormat;
                    file->audioTracks.push_back(track.get());
                    tracks.push_back(std::move(track));
                }
                tracks.back()->file = file.get();
                tracks.back()->index = int(file->videoTracks.size() + file->audioTracks.size()) - 1;
                tracks.back()->codecId = info.codecId;
            }
        }
        auto clip = std::make_unique<Timeline::Clip>();
        clip->type = each.type;
        clip->file = file.get();
        clip->timeline = &timeline;
        clip->sourceDuration = each.fileLength;
        Timeline::ClipTiming timing;
        timing.track = each.track;
        timing.timestamp = ends[each.track];
        timing.duration = each.duration;
        timing.sourceDuration = each.fileLength;
        ends[each.track] += each.duration;
        timeline.clips[clip.get()] = timing;
        made.push_back(std::move(clip));
    }
    return State::WriteBundle(path, &timeline);
}

}  // namespace ProgramTests
