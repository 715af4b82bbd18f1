#include <logic/Composition/BaseController.h>
#include <logic/Connection/Synchronizer.h>

#include <interface/Connection/View.h>
#include <interface/PubSub/Subscriber.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Composition::Marker;
using Composition::Object;
using Composition::Range;
using Message::Types::Added;
using Message::Types::Changed;
using Message::Types::Removed;
using Log = std::vector<std::string>;

// Every notification about compositions, markers, ranges and outputs, in
// the order they were published.
class Journal : public PubSub::Subscriber<Added<Object>, Changed<Object>, Removed<Object>, Added<Marker>,
                                          Changed<Marker>, Removed<Marker>, Added<Range>, Changed<Range>,
                                          Removed<Range>, Added<Media::Video>, Removed<Media::Video>,
                                          Added<Media::Audio>, Removed<Media::Audio>> {
public:
    Journal() : PubSub::Agent("Journal") {
        for (const char* type : {typeid(Object).name(), typeid(Marker).name(), typeid(Range).name(),
                                 typeid(Media::Video).name(), typeid(Media::Audio).name()})
            subscribeAll(type);
    }

    struct Entry {
        std::string what;
        const void* object;
    };

    void notify(const Added<Object>& m) override { note("Added<Object>", m.object); }
    void notify(const Changed<Object>& m) override { note("Changed<Object>", m.object); }
    void notify(const Removed<Object>& m) override { note("Removed<Object>", m.object); }
    void notify(const Added<Marker>& m) override { note("Added<Marker>", m.object); }
    void notify(const Changed<Marker>& m) override { note("Changed<Marker>", m.object); }
    void notify(const Removed<Marker>& m) override { note("Removed<Marker>", m.object); }
    void notify(const Added<Range>& m) override { note("Added<Range>", m.object); }
    void notify(const Changed<Range>& m) override { note("Changed<Range>", m.object); }
    void notify(const Removed<Range>& m) override { note("Removed<Range>", m.object); }
    void notify(const Added<Media::Video>& m) override { note("Added<Video>", m.object); }
    void notify(const Removed<Media::Video>& m) override { note("Removed<Video>", m.object); }
    void notify(const Added<Media::Audio>& m) override { note("Added<Audio>", m.object); }
    void notify(const Removed<Media::Audio>& m) override { note("Removed<Audio>", m.object); }

    Log kinds() const {
        Log result;
        for (const Entry& entry : entries)
            result.push_back(entry.what);
        return result;
    }
    int count(const std::string& what, const void* object) const {
        int n = 0;
        for (const Entry& entry : entries)
            n += entry.what == what && entry.object == object;
        return n;
    }

    std::vector<Entry> entries;

private:
    void note(const char* what, const void* object) { entries.push_back({what, object}); }
};

// The timeline's part: builds compositions, asks for their add and
// removal, and edits the playhead and the designated range by request.
class Requester : public Composition::View {
public:
    Requester() : PubSub::Agent("Requester") {}

    void add(Object* c) { CompositionView::doAdd(c, false); }
    void remove(const Object* c) { CompositionView::doRemove(c); }
    void seek(const Object* c, long long position, bool keepParent = true) {
        auto chain = MarkerView::change(c->marker);
        chain->position = position;
        if (!keepParent)
            chain->parent = nullptr;
    }
    void setRange(const Range* r, long long from, long long to) {
        auto chain = RangeView::change(r);
        chain->from = from;
        chain->to = to;
    }
};

// Owns a range of its own and edits it.
class RangeOwner : public Composition::RangeView {
public:
    RangeOwner() : PubSub::Agent("RangeOwner") {}
    void add(Range* r) { doAdd(r, true); }
    void remove(const Range* r) { doRemove(r); }
    void setRange(const Range* r, long long from, long long to) {
        Range wanted(*r);
        wanted.from = from;
        wanted.to = to;
        doChange(r, &wanted);
    }
};

// Links markers to ranges.
class Linker : public Connection::View<Marker, Range> {
public:
    Linker() : PubSub::Agent("Linker") {}
};

class BaseControllerTest : public ::testing::Test {
protected:
    // The playhead of the added composition, after a change of the
    // designated range to [from, to] and a seek to `wanted`.
    long long seekWithin(long long from, long long to, long long wanted, bool keepParent = true) {
        requester.setRange(composition.range, from, to);
        requester.seek(&composition, wanted, keepParent);
        return composition.marker->position;
    }
    int markerChanges() const { return journal.count("Changed<Marker>", composition.marker); }

    Connection::Synchronizer synchronizer;
    Object composition;
    Journal journal;
    std::unique_ptr<Composition::BaseController> controller = std::make_unique<Composition::BaseController>();
    Requester requester;
};

TEST_F(BaseControllerTest, AnAddCompletesTheCompositionWithPlayheadRangeAndDefaultOutputs) {
    requester.add(&composition);

    ASSERT_NE(composition.video, nullptr);
    EXPECT_EQ(composition.video->width, 1920);
    EXPECT_EQ(composition.video->height, 1080);
    EXPECT_EQ(composition.video->frameRateN, 30000);
    EXPECT_EQ(composition.video->frameRateD, 1001);
    EXPECT_EQ(composition.video->aspectX, 1);
    EXPECT_EQ(composition.video->aspectY, 1);
    EXPECT_EQ(composition.video->resizeMode, 0);
    ASSERT_NE(composition.audio, nullptr);
    EXPECT_EQ(composition.audio->channelLayout, 2);
    EXPECT_EQ(composition.audio->sampleRate, 44100);
    EXPECT_EQ(composition.audio->sampleFormat, 1);
    ASSERT_NE(composition.range, nullptr);
    EXPECT_EQ(composition.range->parent, &composition);
    EXPECT_EQ(composition.range->from, 0);
    EXPECT_EQ(composition.range->to, 0);
    EXPECT_TRUE(composition.range->enabled);
    ASSERT_NE(composition.marker, nullptr);
    EXPECT_EQ(composition.marker->parent, &composition);
    EXPECT_EQ(composition.marker->position, 0);
    EXPECT_FALSE(composition.marker->user);
    EXPECT_EQ(composition.videos, std::set<const Media::Video*>{composition.video});
    EXPECT_EQ(composition.audios, std::set<const Media::Audio*>{composition.audio});
    EXPECT_EQ(composition.ranges, std::set<const Range*>{composition.range});
    EXPECT_EQ(composition.markers, std::set<const Marker*>{composition.marker});

    EXPECT_EQ(journal.kinds(), (Log{"Added<Audio>", "Added<Video>", "Added<Range>", "Added<Marker>",
                                    "Changed<Marker>", "Added<Object>", "Changed<Range>"}));
    EXPECT_TRUE(requester.compositionIsObserved(&composition));
    EXPECT_TRUE(requester.markerIsObserved(composition.marker)) << "the requester follows the children";
    requester.remove(&composition);
}

TEST_F(BaseControllerTest, OutputsTheRequesterSuppliedAreKeptWithoutHolders) {
    Media::Video video;
    Media::Audio audio;
    video.width = 640;
    composition.video = &video;
    composition.audio = &audio;
    requester.add(&composition);

    EXPECT_EQ(composition.video, &video);
    EXPECT_EQ(composition.audio, &audio);
    EXPECT_EQ(composition.videos.count(&video), 1u);
    EXPECT_EQ(composition.audios.count(&audio), 1u);
    EXPECT_EQ(journal.kinds(),
              (Log{"Added<Range>", "Added<Marker>", "Changed<Marker>", "Added<Object>", "Changed<Range>"}));

    journal.entries.clear();
    requester.remove(&composition);
    EXPECT_EQ(journal.kinds(), (Log{"Removed<Object>", "Removed<Marker>", "Removed<Range>"}))
        << "the requester's outputs are neither removed nor deleted";
    EXPECT_EQ(video.width, 640);
}

TEST_F(BaseControllerTest, TheRequestersOwnMarkerAndRangeStayAsOrdinaryMembers) {
    Marker marker;
    Range range;
    composition.markers = {&marker};
    composition.ranges = {&range};
    composition.marker = &marker;
    composition.range = &range;
    requester.add(&composition);

    EXPECT_NE(composition.marker, &marker);
    EXPECT_NE(composition.range, &range);
    EXPECT_EQ(composition.markers, (std::set<const Marker*>{&marker, composition.marker}));
    EXPECT_EQ(composition.ranges, (std::set<const Range*>{&range, composition.range}));
    EXPECT_TRUE(requester.rangeIsObserved(&range));
    requester.remove(&composition);
    EXPECT_FALSE(requester.rangeIsObserved(&range));
}

TEST_F(BaseControllerTest, PlayheadRequestsAreClampedIntoTheDesignatedRange) {
    struct Case {
        const char* name;
        long long from, to, wanted;
        bool keepParent;
        long long expected;
    };
    const Case cases[] = {
        {"right after the add the range spans 0 to 0", 0, 0, 5000, true, 0},
        {"above the range", 1000, 9000, 12000, true, 9000},
        {"below the range", 1000, 9000, -5, true, 1000},
        {"inside", 1000, 9000, 4000, true, 4000},
        {"on the upper edge", 1000, 9000, 9000, true, 9000},
        {"on the lower edge", 1000, 9000, 1000, true, 1000},
        {"an inverted range pins to from", 5000, 2000, 3000, true, 5000},
        {"an inverted range, far below", 5000, 2000, -100, true, 5000},
        {"without a parent as asked", 1000, 9000, 12000, false, 12000},
        {"extreme values", -9'000'000'000'000LL, 9'000'000'000'000LL, 8'999'999'999'999LL, true,
         8'999'999'999'999LL},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Object c;
        requester.add(&c);
        requester.setRange(c.range, row.from, row.to);
        requester.seek(&c, row.wanted, row.keepParent);
        EXPECT_EQ(c.marker->position, row.expected);
        EXPECT_EQ(c.marker->parent, row.keepParent ? &c : nullptr);
        requester.remove(&c);
    }
}

TEST_F(BaseControllerTest, ChangingTheDesignatedRangeKeepsThePlayheadInside) {
    struct Case {
        const char* name;
        long long from, to;
        long long expected;
        bool moved;
    };
    // The playhead stands at 4000 in [0, 10000] when the range changes.
    const Case cases[] = {
        {"shrunk below the playhead", 0, 1000, 1000, true},
        {"raised above the playhead", 6000, 9000, 6000, true},
        {"inverted", 7000, 3000, 7000, true},
        {"widened", 0, 20000, 4000, false},
        {"to the playhead's edge", 0, 4000, 4000, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Object c;
        requester.add(&c);
        requester.setRange(c.range, 0, 10000);
        requester.seek(&c, 4000);
        ASSERT_EQ(c.marker->position, 4000);
        ASSERT_FALSE(c.marker->user);
        journal.entries.clear();

        requester.setRange(c.range, row.from, row.to);
        EXPECT_EQ(c.marker->position, row.expected);
        EXPECT_EQ(c.marker->user, row.moved) << "a moved playhead counts as a user's seek";
        if (row.moved)
            EXPECT_EQ(journal.kinds(), (Log{"Changed<Range>", "Changed<Marker>"}));
        else
            EXPECT_EQ(journal.kinds(), Log{"Changed<Range>"});
        requester.remove(&c);
    }
}

TEST_F(BaseControllerTest, NarrowingALinkedRangeMovesItsMarkerToTheNearestBound) {
    requester.add(&composition);
    requester.setRange(composition.range, 0, 10000);
    requester.seek(&composition, 6000);
    Range clip;
    clip.from = 2000;
    clip.to = 8000;
    RangeOwner owner;
    owner.add(&clip);
    Linker linker;
    linker.addConnection(composition.marker, &clip);
    ASSERT_EQ(composition.marker->position, 6000);
    journal.entries.clear();

    owner.setRange(&clip, 1000, 5500);
    EXPECT_EQ(composition.marker->position, 5500);
    EXPECT_TRUE(composition.marker->user);
    EXPECT_EQ(markerChanges(), 1);

    owner.setRange(&clip, 1000, 5800);
    EXPECT_EQ(markerChanges(), 1) << "a change that leaves the marker inside moves nothing";

    owner.setRange(&clip, 7000, 12000);
    EXPECT_EQ(composition.marker->position, 7000);
    EXPECT_EQ(markerChanges(), 2);

    owner.setRange(&clip, 12000, 15000);
    EXPECT_EQ(composition.marker->position, 12000) << "the linked range bounds it after the designated one";
    requester.seek(&composition, 500);
    EXPECT_EQ(composition.marker->position, 12000) << "a seek is bounded by both ranges, the linked one last";

    linker.removeConnection(composition.marker, &clip);
    requester.seek(&composition, 500);
    EXPECT_EQ(composition.marker->position, 500) << "unlinked, the range no longer bounds the marker";
    journal.entries.clear();
    owner.setRange(&clip, 0, 100);
    EXPECT_EQ(markerChanges(), 0);

    requester.remove(&composition);
    owner.remove(&clip);
}

TEST_F(BaseControllerTest, LinkingARangeThatExcludesTheMarkerMovesItAtOnce) {
    requester.add(&composition);
    requester.setRange(composition.range, 0, 10000);
    requester.seek(&composition, 6000);
    Range clip;
    clip.from = 7000;
    clip.to = 8000;
    RangeOwner owner;
    owner.add(&clip);
    Linker linker;
    linker.addConnection(composition.marker, &clip);
    EXPECT_EQ(composition.marker->position, 7000);
    EXPECT_TRUE(composition.marker->user);
    requester.remove(&composition);
    owner.remove(&clip);
}

TEST_F(BaseControllerTest, RemovalPublishesInOrderAndReleasesEachObjectOnce) {
    requester.add(&composition);
    Object other;
    requester.add(&other);
    const Marker* marker = composition.marker;
    const Range* range = composition.range;
    const Media::Video* video = composition.video;
    const Media::Audio* audio = composition.audio;
    journal.entries.clear();

    requester.remove(&composition);
    EXPECT_EQ(journal.kinds(),
              (Log{"Removed<Object>", "Removed<Marker>", "Removed<Range>", "Removed<Video>", "Removed<Audio>"}));
    const std::vector<const void*> removed{&composition, marker, range, video, audio};
    for (std::size_t i = 0; i < removed.size(); ++i)
        EXPECT_EQ(journal.entries[i].object, removed[i]) << journal.entries[i].what;
    EXPECT_FALSE(requester.compositionIsObserved(&composition));
    EXPECT_FALSE(requester.markerIsObserved(marker));

    // The other composition keeps its holders.
    requester.setRange(other.range, 0, 3000);
    requester.seek(&other, 2000);
    EXPECT_EQ(other.marker->position, 2000);
    journal.entries.clear();
    requester.remove(&other);
    EXPECT_EQ(journal.kinds(),
              (Log{"Removed<Object>", "Removed<Marker>", "Removed<Range>", "Removed<Video>", "Removed<Audio>"}));
    EXPECT_EQ(journal.count("Removed<Object>", &other), 1);
}

TEST_F(BaseControllerTest, DestroyingTheControllerReleasesTheHoldersOfCompositionsLeft) {
    requester.add(&composition);
    const Range* range = composition.range;
    const Media::Video* video = composition.video;
    const Media::Audio* audio = composition.audio;
    journal.entries.clear();

    controller.reset();
    EXPECT_EQ(journal.kinds(), (Log{"Removed<Range>", "Removed<Audio>", "Removed<Video>"}))
        << "the marker controller goes first, so no marker removal is announced";
    EXPECT_EQ(journal.entries[0].object, range);
    EXPECT_EQ(journal.entries[1].object, audio);
    EXPECT_EQ(journal.entries[2].object, video);
}

}  // namespace
