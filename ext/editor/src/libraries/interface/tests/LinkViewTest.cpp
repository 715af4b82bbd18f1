#include <interface/Connection/View.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Connection::RawObject;
using Log = std::vector<std::string>;

struct Clip {};
struct Screen {};

// Clips c0 < c1 < c2 and screens w0 < w1 < w2, by address.
Clip clips[3];
Screen screens[3];

std::string label(const Clip* c) {
    return "c" + std::to_string(c - clips);
}
std::string label(const Screen* w) {
    return "w" + std::to_string(w - screens);
}

// The owner of every link object, with the template's own answers and none
// of the synchronizer's merging: what a view sees is exactly what it asked.
class PlainOwner : public Connection::RawView {
public:
    PlainOwner() : PubSub::Agent("PlainOwner") { owner.adder.subscribeAll(typeName()); }

    void addRequested(RawObject* object) override {
        requests.push_back("add");
        lastAdded = object;
        RawView::addRequested(object);
    }
    void changeRequested(RawObject* object, RawObject* wanted) override {
        requests.push_back("change");
        RawView::changeRequested(object, wanted);
    }
    void removeRequested(RawObject* object) override {
        requests.push_back("remove");
        RawView::removeRequested(object);
    }
    std::set<const RawObject*> owned() const {
        std::set<const RawObject*> result;
        for (const auto& [object, entry] : objects)
            if (entry)
                result.insert(object);
        return result;
    }

    Log requests;
    const RawObject* lastAdded = nullptr;
};

// A link view that records its typed callbacks.
class Recorder : public Connection::View<Clip, Screen> {
public:
    Recorder() : PubSub::Agent("Recorder") {}

    void sourceAdded(const Clip* c) override { record("sourceAdded(" + label(c) + ")"); }
    void sourceRemoved(const Clip* c) override { record("sourceRemoved(" + label(c) + ")"); }
    void targetAdded(const Screen* w) override { record("targetAdded(" + label(w) + ")"); }
    void targetRemoved(const Screen* w) override { record("targetRemoved(" + label(w) + ")"); }
    void connectionAdded(const Clip* c, const Screen* w) override {
        record("connectionAdded(" + label(c) + ", " + label(w) + ")");
        if (onConnectionAdded)
            onConnectionAdded(c, w);
    }
    void connectionRemoved(const Clip* c, const Screen* w) override {
        record("connectionRemoved(" + label(c) + ", " + label(w) + ")");
    }
    void connectionChanged() override { record("connectionChanged()"); }

    Log log;
    std::function<void(const Clip*, const Screen*)> onConnectionAdded;

private:
    void record(const std::string& what) { log.push_back(what); }
};

std::set<const Screen*> screenSet(std::initializer_list<int> indices) {
    std::set<const Screen*> result;
    for (int i : indices)
        result.insert(&screens[i]);
    return result;
}

TEST(LinkViewTest, TheFirstEditAddsTheViewsOwnObjectAndLaterOnesChangeIt) {
    struct Case {
        const char* name;
        std::function<void(Recorder&)> edit;
    };
    const Case edits[] = {
        {"addSource", [](Recorder& v) { v.addSource(&clips[0]); }},
        {"removeSource", [](Recorder& v) { v.removeSource(&clips[0]); }},
        {"addConnection", [](Recorder& v) { v.addConnection(&clips[0], &screens[0]); }},
        {"removeConnection", [](Recorder& v) { v.removeConnection(&clips[0], &screens[0]); }},
    };
    for (const Case& first : edits) {
        PlainOwner owner;
        Recorder view;
        EXPECT_TRUE(owner.owned().empty()) << first.name << ": nothing goes out before the first edit";
        first.edit(view);
        ASSERT_EQ(owner.requests, Log{"add"}) << first.name;
        ASSERT_NE(owner.lastAdded, nullptr);
        EXPECT_EQ(owner.lastAdded->sourceType, &typeid(Clip)) << first.name;
        EXPECT_EQ(owner.lastAdded->targetType, &typeid(Screen)) << first.name;
        EXPECT_EQ(owner.owned(), std::set<const RawObject*>{owner.lastAdded}) << first.name;
        for (const Case& later : edits)
            later.edit(view);
        EXPECT_EQ(owner.requests, (Log{"add", "change", "change", "change", "change"})) << first.name;
        EXPECT_EQ(owner.owned(), std::set<const RawObject*>{owner.lastAdded}) << first.name << ": the same object";
    }
}

TEST(LinkViewTest, EachEditGivesTypedCallbacksInOrderThenOneConnectionChanged) {
    struct Step {
        const char* name;
        std::function<void(Recorder&)> edit;
        Log expected;
    };
    PlainOwner owner;
    Recorder view;
    const Step steps[] = {
        {"register without target", [](Recorder& v) { v.addSource(&clips[1]); },
         {"sourceAdded(c1)", "connectionChanged()"}},
        {"link it", [](Recorder& v) { v.addConnection(&clips[1], &screens[0]); },
         {"targetAdded(w0)", "connectionAdded(c1, w0)", "connectionChanged()"}},
        {"link a new source to the same target", [](Recorder& v) { v.addConnection(&clips[0], &screens[0]); },
         {"sourceAdded(c0)", "connectionAdded(c0, w0)", "connectionChanged()"}},
        {"unlink one of two sources of a target", [](Recorder& v) { v.removeConnection(&clips[0], &screens[0]); },
         {"connectionRemoved(c0, w0)", "connectionChanged()"}},
        {"replace a target in one edit",
         [](Recorder& v) {
             auto chain = v.change();
             chain->src2tgt[&clips[1]] = {&screens[2]};
         },
         {"targetAdded(w2)", "connectionAdded(c1, w2)", "connectionRemoved(c1, w0)", "targetRemoved(w0)",
          "connectionChanged()"}},
        {"drop a source with targets", [](Recorder& v) { v.removeSource(&clips[1]); },
         {"connectionRemoved(c1, w2)", "sourceRemoved(c1)", "targetRemoved(w2)", "connectionChanged()"}},
        {"an edit that changes nothing", [](Recorder& v) { v.removeSource(&clips[2]); }, {"connectionChanged()"}},
    };
    for (const Step& step : steps) {
        view.log.clear();
        step.edit(view);
        EXPECT_EQ(view.log, step.expected) << step.name;
    }
}

TEST(LinkViewTest, TheCacheShowsTheNewLinksDuringAndAfterTheCallbacks) {
    PlainOwner owner;
    Recorder view;
    std::set<const Screen*> seenInCallback;
    view.onConnectionAdded = [&](const Clip* c, const Screen*) { seenInCallback = view.connection(c); };

    view.addConnection(&clips[0], &screens[1]);
    EXPECT_EQ(seenInCallback, screenSet({1}));
    EXPECT_EQ(view.connection(&clips[0]), screenSet({1})) << "right after the statement";

    view.addConnection(&clips[0], &screens[0]);
    EXPECT_EQ(seenInCallback, screenSet({0, 1}));
    EXPECT_EQ(view.connection(&clips[0]), screenSet({0, 1}));

    view.removeConnection(&clips[0], &screens[1]);
    EXPECT_EQ(view.connection(&clips[0]), screenSet({0}));
    EXPECT_TRUE(view.connection(&clips[2]).empty()) << "a source the view does not hold";

    view.removeConnection(&clips[0], &screens[0]);
    EXPECT_TRUE(view.connection(&clips[0]).empty()) << "registered, without targets";
}

TEST(LinkViewTest, AHeldChainSendsItsEditsAsOneRequest) {
    PlainOwner owner;
    Recorder first;
    Recorder second;
    first.addSource(&clips[0]);
    second.addSource(&clips[0]);
    owner.requests.clear();
    first.log.clear();
    second.log.clear();
    {
        auto firstChain = first.change();
        auto secondChain = second.change();
        firstChain->src2tgt[&clips[0]].insert(&screens[0]);
        firstChain->src2tgt[&clips[1]].insert(&screens[0]);
        secondChain->src2tgt[&clips[2]];
        EXPECT_TRUE(owner.requests.empty()) << "nothing is sent while the chains are held";
        EXPECT_TRUE(first.connection(&clips[0]).empty());
    }
    EXPECT_EQ(owner.requests, (Log{"change", "change"}));
    EXPECT_EQ(first.log, (Log{"sourceAdded(c1)", "targetAdded(w0)", "connectionAdded(c0, w0)",
                              "connectionAdded(c1, w0)", "connectionChanged()"}));
    EXPECT_EQ(second.log, (Log{"sourceAdded(c2)", "connectionChanged()"}));
}

TEST(LinkViewTest, DestroyingAViewRemovesItsObjectWithoutTheDerivedCallbacks) {
    // A view whose own callbacks must not run once it is being destroyed.
    struct Watching : Recorder {
        explicit Watching(bool* ran) : PubSub::Agent("Watching"), ran(ran) {}
        void connectionRemoved(const Clip*, const Screen*) override { *ran = true; }
        void sourceRemoved(const Clip*) override { *ran = true; }
        void connectionChanged() override { *ran = true; }
        bool* ran;
    };
    PlainOwner owner;
    Recorder other;
    other.addConnection(&clips[0], &screens[0]);
    bool derivedRan = false;
    auto watching = std::make_unique<Watching>(&derivedRan);
    watching->addConnection(&clips[1], &screens[1]);
    const RawObject* watchedObject = owner.lastAdded;
    owner.requests.clear();
    other.log.clear();
    derivedRan = false;

    watching.reset();
    EXPECT_EQ(owner.requests, Log{"remove"});
    EXPECT_FALSE(derivedRan);
    EXPECT_EQ(owner.owned().count(watchedObject), 0u);
    EXPECT_EQ(other.connection(&clips[0]), screenSet({0})) << "another view's links stay";
    EXPECT_TRUE(other.log.empty());
}

TEST(LinkViewTest, WithoutAnOwnerEditsReachNobodyAndNothingBreaks) {
    auto view = std::make_unique<Recorder>();
    view->addConnection(&clips[0], &screens[0]);
    view->addSource(&clips[1]);
    view->removeConnection(&clips[0], &screens[0]);
    EXPECT_TRUE(view->log.empty());
    EXPECT_TRUE(view->connection(&clips[0]).empty());
    view.reset();
}

}  // namespace
