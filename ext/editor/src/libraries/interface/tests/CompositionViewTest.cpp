#include <interface/Composition/View.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Composition::Marker;
using Composition::Object;
using Composition::Range;
using Log = std::vector<std::string>;

// Labels for the objects of a test.
class Names {
public:
    void name(const void* object, std::string label) { labels[object] = std::move(label); }
    std::string operator()(const void* object) const {
        const auto entry = labels.find(object);
        return entry != labels.end() ? entry->second : "?";
    }

private:
    std::map<const void*, std::string> labels;
};

// A composition view that records the hooks a subclass sees.
class Recorder : public Composition::View {
public:
    Recorder(Log* log, const Names* names) : PubSub::Agent("Recorder"), log(log), names(names) {}

    void markerChanged(const Object* c) override {
        record("markerChanged(" + designated(c, c->marker) + ")");
        View::markerChanged(c);
    }
    void rangeChanged(const Object* c) override {
        record("rangeChanged(" + designated(c, c->range) + ")");
        View::rangeChanged(c);
    }
    void videoChanged(const Object* c) override {
        record("videoChanged(" + designated(c, c->video) + ")");
        View::videoChanged(c);
    }
    void audioChanged(const Object* c) override {
        record("audioChanged(" + designated(c, c->audio) + ")");
        View::audioChanged(c);
    }
    void markerChanged() override { recordPlain("markerChanged()"); }
    void rangeChanged() override { recordPlain("rangeChanged()"); }

    void markerAdded(const Marker* m) override { record("markerAdded(" + (*names)(m) + ")"); }
    void markerRemoved(const Marker* m) override { record("markerRemoved(" + (*names)(m) + ")"); }
    void rangeAdded(const Range* r) override { record("rangeAdded(" + (*names)(r) + ")"); }
    void rangeRemoved(const Range* r) override { record("rangeRemoved(" + (*names)(r) + ")"); }
    void videoAdded(const Media::Video* v) override { record("videoAdded(" + (*names)(v) + ")"); }
    void videoRemoved(const Media::Video* v) override { record("videoRemoved(" + (*names)(v) + ")"); }
    void audioAdded(const Media::Audio* a) override { record("audioAdded(" + (*names)(a) + ")"); }
    void audioRemoved(const Media::Audio* a) override { record("audioRemoved(" + (*names)(a) + ")"); }

    void markerChanged(const Marker* m, const Marker* before) override {
        recordPlain("markerChanged(" + (*names)(m) + ", before)");
    }
    void markerChanged(const Marker* m) override { recordPlain("markerChanged(" + (*names)(m) + ")"); }
    void rangeChanged(const Range* r, const Range* before) override {
        recordPlain("rangeChanged(" + (*names)(r) + ", before)");
    }
    void rangeChanged(const Range* r) override { recordPlain("rangeChanged(" + (*names)(r) + ")"); }

    // Replaced by the composition diff and the designated checks.
    void compositionChanged(const Object*, const Object*, const Object*) override { record("never"); }
    void markerChanged(const Marker*, const Marker*, const Marker*) override { record("never"); }
    void rangeChanged(const Range*, const Range*, const Range*) override { record("never"); }
    void videoChanged(const Media::Video*, const Media::Video*, const Media::Video*) override { record("never"); }
    void audioChanged(const Media::Audio*, const Media::Audio*, const Media::Audio*) override { record("never"); }

    const Object* parentOf(const Marker* m) const { return valueIn(markerParents, m); }
    const Object* parentOf(const Range* r) const { return valueIn(rangeParents, r); }
    const Object* parentOf(const Media::Video* v) const { return valueIn(videoParents, v); }
    const Object* parentOf(const Media::Audio* a) const { return valueIn(audioParents, a); }

    void ownRange(Range* r) { RangeView::doAdd(r, true); }
    void ownEveryComposition() { CompositionView::owner.adder.subscribeAll(CompositionView::typeName()); }

    // Whether the no-argument hooks shared with the bases are logged too.
    bool plainHooks = false;

private:
    template <class M, class K>
    static const Object* valueIn(const M& map, K key) {
        const auto entry = map.find(key);
        return entry != map.end() ? entry->second : nullptr;
    }
    // The composition's label, and "+" when the view follows its designated
    // child already.
    template <class C>
    std::string designated(const Object* c, const C* child) const {
        return (*names)(c) + (child && followed(child) ? " +" : "");
    }
    bool followed(const Marker* m) const { return markerIsObserved(m); }
    bool followed(const Range* r) const { return rangeIsObserved(r); }
    bool followed(const Media::Video* v) const { return videoIsObserved(v); }
    bool followed(const Media::Audio* a) const { return audioIsObserved(a); }

    void record(const std::string& what) { log->push_back(what); }
    void recordPlain(const std::string& what) {
        if (plainHooks)
            log->push_back(what);
    }

    Log* log;
    const Names* names;
};

// Owns compositions and applies changes to them.
class CompositionOwner : public Composition::CompositionView {
public:
    CompositionOwner() : PubSub::Agent("CompositionOwner") {}
    void add(Object* c) { doAdd(c, true); }
    void edit(const Object* c, Object wanted) { doChange(c, &wanted); }
    void remove(const Object* c) { doRemove(c); }
};

// Asks the owner of every composition for adds and removals.
class CompositionRequester : public Composition::CompositionView {
public:
    CompositionRequester() : PubSub::Agent("CompositionRequester") {}
    void add(Object* c) { doAdd(c, false); }
    void remove(const Object* c) { doRemove(c); }
};

// Owns markers and ranges.
class ChildOwner : public Composition::MarkerView, public Composition::RangeView {
public:
    ChildOwner() : PubSub::Agent("ChildOwner") {}
    void add(Marker* m) { MarkerView::doAdd(m, true); }
    void add(Range* r) { RangeView::doAdd(r, true); }
    void moveTo(const Marker* m, long long position) {
        Marker wanted(*m);
        wanted.position = position;
        MarkerView::doChange(m, &wanted);
    }
    void moveTo(const Range* r, long long to) {
        Range wanted(*r);
        wanted.to = to;
        RangeView::doChange(r, &wanted);
    }
};

// Which children a composition lists, by index into the fixture's arrays;
// -1 for a designated pointer means null, an index of 9 a null member.
struct Content {
    Content(std::vector<int> markers = {}, std::vector<int> ranges = {}, std::vector<int> videos = {},
            std::vector<int> audios = {}, int marker = -1, int range = -1, int video = -1, int audio = -1)
        : markers(std::move(markers)), ranges(std::move(ranges)), videos(std::move(videos)),
          audios(std::move(audios)), marker(marker), range(range), video(video), audio(audio) {}

    std::vector<int> markers, ranges, videos, audios;
    int marker, range, video, audio;
};

class CompositionViewTest : public ::testing::Test {
protected:
    CompositionViewTest() {
        names.name(&c, "c");
        names.name(&d, "d");
        for (int i = 0; i < 3; ++i) {
            names.name(&markers[i], "m" + std::to_string(i));
            names.name(&ranges[i], "r" + std::to_string(i));
            names.name(&videos[i], "v" + std::to_string(i));
            names.name(&audios[i], "a" + std::to_string(i));
        }
    }

    template <class T>
    static const T* pick(T (&array)[3], int index) {
        return index >= 0 && index < 3 ? &array[index] : nullptr;
    }
    template <class T>
    static std::set<const T*> pickAll(T (&array)[3], const std::vector<int>& indices) {
        std::set<const T*> result;
        for (int index : indices)
            result.insert(pick(array, index));
        return result;
    }
    Object compose(const Content& content) {
        Object result;
        result.markers = pickAll(markers, content.markers);
        result.ranges = pickAll(ranges, content.ranges);
        result.videos = pickAll(videos, content.videos);
        result.audios = pickAll(audios, content.audios);
        result.marker = pick(markers, content.marker);
        result.range = pick(ranges, content.range);
        result.video = pick(videos, content.video);
        result.audio = pick(audios, content.audio);
        return result;
    }

    Names names;
    Log log;
    Object c, d;
    Marker markers[3];
    Range ranges[3];
    Media::Video videos[3];
    Media::Audio audios[3];
};

TEST_F(CompositionViewTest, AChangeOfTheSetsBringsChildrenInAndOut) {
    struct Case {
        const char* name;
        Content before, after;
        Log expected;
    };
    const Case cases[] = {
        {"an equal range set", {{}, {0, 1}, {}, {}, -1, 0}, {{}, {0, 1}, {}, {}, -1, 0}, {}},
        {"a range enters", {{}, {0}}, {{}, {0, 1}}, {"rangeAdded(r1)"}},
        {"a range leaves", {{}, {0, 1}}, {{}, {0}}, {"rangeRemoved(r1)"}},
        {"ascending addresses, removals and additions mixed", {{}, {0, 2}}, {{}, {1, 2}},
         {"rangeRemoved(r0)", "rangeAdded(r1)"}},
        {"designated range replaced by a member", {{}, {0, 1}, {}, {}, -1, 0}, {{}, {0, 1}, {}, {}, -1, 1},
         {"rangeChanged(c +)"}},
        {"designated marker replaced by a newcomer", {{0}, {}, {}, {}, 0}, {{0, 1}, {}, {}, {}, 1},
         {"markerChanged(c)", "markerAdded(m1)"}},
        {"designated marker swapped", {{0}, {}, {}, {}, 0}, {{1}, {}, {}, {}, 1},
         {"markerChanged(c)", "markerRemoved(m0)", "markerAdded(m1)"}},
        {"designated marker cleared", {{0}, {}, {}, {}, 0}, {{0}}, {"markerChanged(c)"}},
        {"every kind enters: markers, ranges, videos, audios", {}, {{0}, {0}, {0}, {0}},
         {"markerAdded(m0)", "rangeAdded(r0)", "videoAdded(v0)", "audioAdded(a0)"}},
        {"every designated pointer set, hooks before the children", {}, {{0}, {0}, {0}, {0}, 0, 0, 0, 0},
         {"markerChanged(c)", "rangeChanged(c)", "videoChanged(c)", "audioChanged(c)", "markerAdded(m0)",
          "rangeAdded(r0)", "videoAdded(v0)", "audioAdded(a0)"}},
        {"main outputs replaced", {{}, {}, {0}, {0}, -1, -1, 0, 0}, {{}, {}, {0, 1}, {1}, -1, -1, 1, 1},
         {"videoChanged(c)", "audioChanged(c)", "videoAdded(v1)", "audioRemoved(a0)", "audioAdded(a1)"}},
        {"a null member is skipped", {}, {{}, {9, 0}}, {"rangeAdded(r0)"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CompositionOwner owner;
        Recorder recorder(&log, &names);
        Object composition = compose(row.before);
        names.name(&composition, "c");
        owner.add(&composition);
        recorder.compositionObserve(&composition);
        log.clear();

        owner.edit(&composition, compose(row.after));
        EXPECT_EQ(log, row.expected);

        const Object after = compose(row.after);
        for (int i = 0; i < 3; ++i) {
            const bool listed = after.ranges.count(&ranges[i]) != 0;
            EXPECT_EQ(recorder.parentOf(&ranges[i]), listed ? &composition : nullptr) << "r" << i;
            EXPECT_EQ(recorder.rangeIsObserved(&ranges[i]), listed) << "r" << i;
            EXPECT_EQ(recorder.parentOf(&markers[i]), after.markers.count(&markers[i]) ? &composition : nullptr);
            EXPECT_EQ(recorder.audioIsObserved(&audios[i]), after.audios.count(&audios[i]) != 0) << "a" << i;
        }
        owner.remove(&composition);
        log.clear();
    }
}

TEST_F(CompositionViewTest, FollowingACompositionRunsEachDesignatedHookOnceBeforeTheChildren) {
    struct Case {
        const char* name;
        Content content;
        Log start, stop;
    };
    const Case cases[] = {
        {"all four set",
         {{0, 1}, {0}, {0}, {0}, 1, 0, 0, 0},
         {"markerChanged(c)", "rangeChanged(c)", "videoChanged(c)", "audioChanged(c)", "markerAdded(m0)",
          "markerAdded(m1)", "rangeAdded(r0)", "videoAdded(v0)", "audioAdded(a0)"},
         {"markerChanged(c +)", "rangeChanged(c +)", "videoChanged(c +)", "audioChanged(c +)",
          "markerRemoved(m0)", "markerRemoved(m1)", "rangeRemoved(r0)", "videoRemoved(v0)", "audioRemoved(a0)"}},
        {"only the range set", {{}, {0, 1}, {}, {}, -1, 1},
         {"rangeChanged(c)", "rangeAdded(r0)", "rangeAdded(r1)"},
         {"rangeChanged(c +)", "rangeRemoved(r0)", "rangeRemoved(r1)"}},
        {"nothing designated", {{0}}, {"markerAdded(m0)"}, {"markerRemoved(m0)"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Recorder recorder(&log, &names);
        Object composition = compose(row.content);
        names.name(&composition, "c");
        log.clear();
        recorder.compositionObserve(&composition);
        EXPECT_EQ(log, row.start) << "the designated children are not followed yet when the hooks run";
        log.clear();
        recorder.compositionForget(&composition);
        EXPECT_EQ(log, row.stop) << "the designated children are still followed when the hooks run";
        for (const Range& range : ranges)
            EXPECT_EQ(recorder.parentOf(&range), nullptr);
        log.clear();
    }
}

TEST_F(CompositionViewTest, ARangeMovedToAnotherCompositionEndsWithTheSecond) {
    CompositionOwner owner;
    Recorder recorder(&log, &names);
    c = compose({{}, {0, 1}});
    d = compose({{}, {2}});
    owner.add(&c);
    owner.add(&d);
    recorder.compositionObserve(&c);
    recorder.compositionObserve(&d);
    ASSERT_EQ(recorder.parentOf(&ranges[1]), &c);
    log.clear();

    owner.edit(&c, compose({{}, {0}}));
    EXPECT_EQ(log, Log{"rangeRemoved(r1)"});
    EXPECT_FALSE(recorder.rangeIsObserved(&ranges[1]));
    EXPECT_EQ(recorder.parentOf(&ranges[1]), nullptr);

    owner.edit(&d, compose({{}, {1, 2}}));
    EXPECT_EQ(log, (Log{"rangeRemoved(r1)", "rangeAdded(r1)"}));
    EXPECT_TRUE(recorder.rangeIsObserved(&ranges[1]));
    EXPECT_EQ(recorder.parentOf(&ranges[1]), &d);
    EXPECT_EQ(recorder.parentOf(&ranges[0]), &c);
    owner.remove(&d);
    owner.remove(&c);
}

TEST_F(CompositionViewTest, ARangeListedByTwoCompositionsNamesTheLastThatBroughtItIn) {
    CompositionOwner owner;
    Recorder recorder(&log, &names);
    c = compose({{}, {0}});
    d = compose({{}, {0}});
    owner.add(&c);
    owner.add(&d);
    recorder.compositionObserve(&c);
    recorder.compositionObserve(&d);
    EXPECT_EQ(log, Log{"rangeAdded(r0)"}) << "followed once";
    EXPECT_EQ(recorder.parentOf(&ranges[0]), &d);
    owner.remove(&d);
    owner.remove(&c);
}

TEST_F(CompositionViewTest, AChildTheViewOwnsIsNeverForgottenByTheDiff) {
    CompositionOwner owner;
    Recorder recorder(&log, &names);
    recorder.ownRange(&ranges[0]);
    c = compose({{}, {0, 1}});
    owner.add(&c);
    recorder.compositionObserve(&c);
    log.clear();

    owner.edit(&c, compose({}));
    EXPECT_EQ(log, Log{"rangeRemoved(r1)"});
    EXPECT_TRUE(recorder.rangeIsOwned(&ranges[0]));
    EXPECT_EQ(recorder.parentOf(&ranges[0]), nullptr) << "the parent entry goes all the same";
    owner.remove(&c);
}

TEST_F(CompositionViewTest, AChangeOfTheDesignatedMarkerRunsItsHooksInProtocolOrder) {
    CompositionOwner owner;
    ChildOwner children;
    children.add(&markers[0]);
    children.add(&markers[1]);
    Recorder recorder(&log, &names);
    c = compose({{0, 1}, {}, {}, {}, 0});
    owner.add(&c);
    recorder.compositionObserve(&c);
    recorder.plainHooks = true;
    log.clear();

    children.moveTo(&markers[0], 500);
    EXPECT_EQ(log, (Log{"markerChanged(c +)", "markerChanged()", "markerChanged(m0, before)", "markerChanged(m0)",
                        "markerChanged()"}));
    log.clear();

    children.moveTo(&markers[1], 700);
    EXPECT_EQ(log, (Log{"markerChanged(m1, before)", "markerChanged(m1)", "markerChanged()"}))
        << "a marker that is not the designated one runs only the marker view's hooks";
    owner.remove(&c);
}

TEST_F(CompositionViewTest, AChangeOfAnUndesignatedRangeRunsOnlyTheRangeHooks) {
    CompositionOwner owner;
    ChildOwner children;
    children.add(&ranges[0]);
    children.add(&ranges[1]);
    Recorder recorder(&log, &names);
    c = compose({{}, {0, 1}, {}, {}, -1, 0});
    owner.add(&c);
    recorder.compositionObserve(&c);
    recorder.plainHooks = true;
    log.clear();

    children.moveTo(&ranges[1], 4000);
    EXPECT_EQ(log, (Log{"rangeChanged(r1, before)", "rangeChanged(r1)", "rangeChanged()"}));
    log.clear();
    children.moveTo(&ranges[0], 4000);
    EXPECT_EQ(log, (Log{"rangeChanged(c +)", "rangeChanged()", "rangeChanged(r0, before)", "rangeChanged(r0)",
                        "rangeChanged()"}));
    owner.remove(&c);
}

TEST_F(CompositionViewTest, OwningACompositionFollowsItsChildrenUntilItsRemoval) {
    Recorder recorder(&log, &names);
    recorder.ownEveryComposition();
    CompositionRequester requester;
    c = compose({{0}, {0}, {}, {}, 0, 0});
    requester.add(&c);
    EXPECT_TRUE(recorder.compositionIsOwned(&c));
    EXPECT_EQ(log, (Log{"markerChanged(c)", "rangeChanged(c)", "markerAdded(m0)", "rangeAdded(r0)"}));
    EXPECT_EQ(recorder.parentOf(&markers[0]), &c);
    log.clear();

    requester.remove(&c);
    EXPECT_FALSE(recorder.compositionIsObserved(&c));
    EXPECT_EQ(log, (Log{"markerChanged(c +)", "rangeChanged(c +)", "markerRemoved(m0)", "rangeRemoved(r0)"}));
    EXPECT_FALSE(recorder.markerIsObserved(&markers[0]));
    EXPECT_EQ(recorder.parentOf(&ranges[0]), nullptr);
}

}  // namespace
