#pragma once

#include <interface/Timeline/Clip.h>
#include <interface/TrackTypes/TrackType.h>

#include <QtCore/QString>

#include <string>
#include <vector>

namespace ProgramTests {

// A track as a saved project describes it; video when `video` is set.
struct TrackInfo {
    static TrackInfo videoTrack(std::string codec, int width, int height, int frameRateN, int frameRateD) {
        TrackInfo track;
        track.codecId = std::move(codec);
        track.width = width;
        track.height = height;
        track.frameRateN = frameRateN;
        track.frameRateD = frameRateD;
        return track;
    }
    static TrackInfo audioTrack(std::string codec, int channelLayout, int sampleRate, int sampleFormat) {
        TrackInfo track;
        track.video = false;
        track.codecId = std::move(codec);
        track.channelLayout = channelLayout;
        track.sampleRate = sampleRate;
        track.sampleFormat = sampleFormat;
        return track;
    }

    bool video = true;
    std::string codecId;
    int width = 0, height = 0, frameRateN = 0, frameRateD = 1;
    int channelLayout = 0, sampleRate = 0, sampleFormat = 0;
};

// One clip of a generated project: the media file it shows, its kind and
// track, and how long it lasts on the timeline (ms), one after another per
// track.
struct ClipFile {
    ClipFile(QString path, Timeline::Clip::ClipType type = Timeline::Clip::Video,
             TrackTypes::TrackType track = TrackTypes::MainVideo, long long duration = 1000,
             long long fileLength = 1000, std::string format = {}, std::vector<TrackInfo> tracks = {})
        : path(std::move(path)),
          type(type),
          track(track),
          duration(duration),
          fileLength(fileLength),
          format(std::move(format)),
          tracks(std::move(tracks)) {}

    QString path;
    Timeline::Clip::ClipType type = Timeline::Clip::Video;
    TrackTypes::TrackType track = TrackTypes::MainVideo;
    long long duration = 1000;
    long long fileLength = 1000;
    // Left empty, the project knows only the file's path and length.
    std::string format;
    std::vector<TrackInfo> tracks;
};

// Writes a project file of one timeline with these clips, whose media
// files know only their path and length, as a saved project holds them;
// false when it was not written.
bool writeProject(const QString& path, const std::vector<ClipFile>& clips, int width = 320, int height = 240);

}  // namespace ProgramTests
