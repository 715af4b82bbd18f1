// The film's owner: its automatic settings and the clamping of requests;
// the stage base: the master change cycle and the packing of tracks.
#include "FilmTestSupport.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmBaseController.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace FilmTests;

// Counts the Changed notifications of the film that leave its clip bindings.
class FilmChanges : public Film::View {
public:
    explicit FilmChanges(const Film::Object* film) : PubSub::Agent("FilmChanges") { filmObserve(film); }
    void filmChanged(const Film::Object* o, const Film::Object* old, const Film::Object* now) override {
        if (old->clipBindings == now->clipBindings)
            ++count;
    }
    int count = 0;
};

class FilmControllerTest : public testing::Test {
protected:
    // Adds a video of `length` ms as one scene.
    void addVideo(long long length) { material.video(&file, length, {{0, length}}); }
    void removeMusic() {
        material.editDerived([](Timeline::Object& t) { t.clearTrack(TrackTypes::MainAudio); });
    }

    Film::Controller controller;
    const Film::Object* film = controller.film();
    Material material{film};
    Editor editor;
    Media::File file;
    Media::File song;
};

TEST_F(FilmControllerTest, TheRootSetsTheDurationAndTheFittingWhileTheUserHasNotMovedThem) {
    enum Kind { Video, Music, NoMusic, User };
    struct Step {
        Kind kind;
        long long ms;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
        long long duration;
        bool fit;
    };
    const Row rows[] = {
        {"a first minute of video takes a fifth of it", {{Video, 60000}}, 12000, false},
        {"three seconds of video take the floor", {{Video, 3000}}, 5000, false},
        {"more video moves the default along", {{Video, 60000}, {Video, 30000}}, 18000, false},
        {"first music under half the video fits", {{Video, 60000}, {Music, 20000}}, 12000, true},
        {"music of half the video or more does not", {{Video, 60000}, {Music, 40000}}, 12000, false},
        {"a duration the user moved stays", {{Video, 60000}, {User, 30000}, {Video, 30000}}, 30000, false},
        {"after the user moved it music does not fit", {{Video, 60000}, {User, 30000}, {Music, 20000}}, 30000, false},
        {"removing all music ends the fitting",
         {{Video, 60000}, {Music, 20000}, {User, 30000}, {NoMusic, 0}},
         30000,
         false},
    };
    for (const Row& row : rows) {
        Film::Controller owner;
        Material root(owner.film());
        owner.setRoot(root.derived());
        for (const Step& step : row.steps) {
            if (step.kind == Video)
                root.video(&file, step.ms, {{0, step.ms}});
            else if (step.kind == Music)
                root.music(&song, step.ms, {});
            else if (step.kind == NoMusic)
                root.editDerived([](Timeline::Object& t) { t.clearTrack(TrackTypes::MainAudio); });
            else
                editor.edit(owner.film(), [&](Film::Object& f) { f.expectedDuration = step.ms; });
        }
        EXPECT_EQ(owner.film()->expectedDuration, row.duration) << row.name;
        EXPECT_EQ(owner.film()->fitDurationToAudio, row.fit) << row.name;
    }
}

TEST_F(FilmControllerTest, AChangeThatKeepsEveryTimingLeavesTheFilm) {
    controller.setRoot(material.derived());
    addVideo(60000);
    FilmChanges changes(film);
    const Timeline::Clip* scene = track(material.derived(), TrackTypes::MainVideo).front();
    material.editClip(scene, [](Timeline::Clip& c) { c.volume = 30; });
    material.editDerived([](Timeline::Object& t) { t.mutedTracks.insert(TrackTypes::MainVideo); });
    EXPECT_EQ(changes.count, 0);
    addVideo(5000);
    EXPECT_EQ(changes.count, 1);
}

TEST_F(FilmControllerTest, RequestedDurationsStayBetweenTheFloorAndTheVideo) {
    struct Row {
        long long video;
        long long requested;
        long long stored;
    };
    const Row rows[] = {{60000, 2000, 5000}, {60000, 70000, 60000}, {60000, 30000, 30000}, {3000, 8000, 5000}};
    for (const Row& row : rows) {
        Film::Controller owner;
        Material root(owner.film());
        owner.setRoot(root.derived());
        root.video(&file, row.video, {{0, row.video}});
        editor.edit(owner.film(), [&](Film::Object& f) {
            f.expectedDuration = row.requested;
            f.audioBalance = 250;
        });
        EXPECT_EQ(owner.film()->expectedDuration, row.stored) << row.video << " ms of video, " << row.requested;
        EXPECT_EQ(owner.film()->audioBalance, 250) << "the balance is stored as asked";
    }
}

TEST_F(FilmControllerTest, WithoutARootRequestsAreStoredAsAsked) {
    editor.edit(film, [](Film::Object& f) { f.expectedDuration = 2000; });
    EXPECT_EQ(film->expectedDuration, 2000);
}

// A stage that follows its master with the default policy.
class Mirror : public FilmBaseController {
public:
    Mirror(const Timeline::Object* master, const Film::Object* film) : PubSub::Agent("Mirror"), master_(master) {
        filmObserve(film);
        slave_ = new Timeline::Object;
        Message::View<Timeline::Object>::doAdd(slave_, true);
        timelineObserve(master);
        Message::View<Film::Object>::change(film)->timelineBindings[master] = slave_;
    }
    ~Mirror() override {
        timelineForget(master_);
        Message::View<Timeline::Object>::doRemove(slave_);
    }
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                         const Timeline::Object* current) override {
        FilmBaseController::timelineChanged(timeline, old, current);
        followMaster(timeline, old, current);
    }
    using FilmBaseController::timelineChanged;
    const Timeline::Object* slave() const { return slave_; }

private:
    const Timeline::Object* master_;
    Timeline::Object* slave_;
};

TEST_F(FilmControllerTest, SlavesFollowTheirMastersAndLeaveWithThem) {
    Mirror mirror(material.derived(), film);
    const std::vector<const Timeline::Clip*> scenes = material.video(&file, 9000, {{0, 4000}, {4000, 5000}});
    const std::vector<const Timeline::Clip*> slaves = track(mirror.slave(), TrackTypes::MainVideo);
    ASSERT_EQ(slaves.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(film->clipBindings.at(slaves[i]), scenes[i]);
        EXPECT_EQ(mirror.slave()->clips.at(slaves[i]), material.derived()->clips.at(scenes[i]));
    }

    material.editClip(scenes[1], [](Timeline::Clip& c) { c.volume = 40; });
    EXPECT_EQ(slaves[1]->volume, 40) << "a master's change reaches its slave";

    const std::set<const Timeline::Clip*> ownedBefore = editor.ownedClips();
    material.editDerived([&](Timeline::Object& t) { t.clips.erase(scenes[0]); });
    EXPECT_EQ(track(mirror.slave(), TrackTypes::MainVideo), std::vector<const Timeline::Clip*>{slaves[1]});
    EXPECT_EQ(film->clipBindings.count(slaves[0]), 0u);
    EXPECT_EQ(ownedBefore.count(slaves[0]), 1u);
    EXPECT_EQ(editor.ownedClips().count(slaves[0]), 0u) << "the removed slave is released";
    EXPECT_EQ(mirror.slave()->clips.at(slaves[1]).timestamp, 0) << "the track is packed";
}

TEST_F(FilmControllerTest, PiecesOfOneMasterLieEndToEndInSourceOrder) {
    Mirror mirror(material.derived(), film);
    const Timeline::Clip* master = material.video(&file, 12000, {{0, 12000}}).front();
    material.editDerived([&](Timeline::Object& t) { t.clips.at(master).timestamp = 2500; });
    Timeline::Clip pieces[3];
    Timeline::Object copy;
    const long long sources[] = {9000, 0, 4000};
    const long long durations[] = {3000, 4000, 5000};
    editor.edit(film, [&](Film::Object& f) {
        for (int i = 0; i < 3; ++i)
            f.clipBindings[&pieces[i]] = master;
    });
    for (int i = 0; i < 3; ++i) {
        Timeline::ClipTiming timing;
        timing.track = TrackTypes::MainVideo;
        timing.timestamp = 100 * i;
        timing.sourcePosition = sources[i];
        timing.duration = durations[i];
        copy.clips[&pieces[i]] = timing;
    }
    mirror.syncSlavesPositions(material.derived(), &copy);
    EXPECT_EQ(copy.clips.at(&pieces[1]).timestamp, 2500);
    EXPECT_EQ(copy.clips.at(&pieces[2]).timestamp, 6500);
    EXPECT_EQ(copy.clips.at(&pieces[0]).timestamp, 11500);
    editor.edit(film, [&](Film::Object& f) {
        for (auto& piece : pieces)
            f.clipBindings.erase(&piece);
    });
}

TEST(ArrangeTrackTest, ClosesGapsKeepingTheOrderAndLeavesOtherTracks) {
    Timeline::Object timeline;
    Timeline::Clip clips[4];
    const long long starts[] = {10000, 500, 3000, 700};
    for (int i = 0; i < 4; ++i) {
        Timeline::ClipTiming timing;
        timing.track = i < 3 ? TrackTypes::MainVideo : TrackTypes::MainAudio;
        timing.timestamp = starts[i];
        timing.duration = 1000;
        timeline.clips[&clips[i]] = timing;
    }
    arrangeTrack(TrackTypes::MainVideo, &timeline);
    EXPECT_EQ(timeline.clips.at(&clips[1]).timestamp, 0);
    EXPECT_EQ(timeline.clips.at(&clips[2]).timestamp, 1000);
    EXPECT_EQ(timeline.clips.at(&clips[0]).timestamp, 2000);
    EXPECT_EQ(timeline.clips.at(&clips[3]).timestamp, 700);
}

}  // namespace
