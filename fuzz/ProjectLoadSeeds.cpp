// Writes the seed corpus of project_load_fuzz into the folder given as the
// only argument: timelines with clips on several tracks, links, media files
// (missing ones, shared and not), and an empty one.
#include <logic/State/ProjectFile.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    bool saved = true;

    Timeline::Object empty;
    saved &= State::WriteBundle(folder.filePath(QStringLiteral("empty.rmpj")), &empty);

    const Types::String missing(QStringLiteral("/nowhere/clip.mp4"));
    const Types::String other(QStringLiteral("/nowhere/picture.png"));
    const Types::String name(QStringLiteral("clip"));
    Media::File gone, here;
    gone.path = &missing;
    gone.length = 4000;
    here.path = &other;
    here.length = 3000;
    Timeline::Object timeline;
    Timeline::Clip video, audio, second, title;
    for (Timeline::Clip* clip : {&video, &audio, &second, &title}) {
        clip->timeline = &timeline;
        clip->name = &name;
    }
    video.file = &gone;
    audio.file = &gone;
    second.file = &here;
    auto timing = [](TrackTypes::TrackType track, long long start, long long duration) {
        Timeline::ClipTiming t;
        t.track = track;
        t.timestamp = start;
        t.duration = duration;
        t.sourceDuration = duration;
        return t;
    };
    timeline.clips[&video] = timing(TrackTypes::MainVideo, 0, 4000);
    timeline.clips[&audio] = timing(TrackTypes::LinkedAudio, 0, 4000);
    timeline.clips[&second] = timing(TrackTypes::MainVideo, 4000, 3000);
    timeline.clips[&title] = timing(TrackTypes::Titles, 1000, 2000);
    Timeline::Link follows;
    follows.master = &video;
    timeline.links[&audio] = follows;
    follows.offset = 1000;
    timeline.links[&title] = follows;
    timeline.mutedTracks.insert(TrackTypes::MainAudio);
    saved &= State::WriteBundle(folder.filePath(QStringLiteral("clips.rmpj")), &timeline);
    return saved ? 0 : 1;
}
