#include <interface/Message/View.h>
#include <interface/Serialize/ISerializable.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Serialize::ISerializable;

// A small model type with the value operations the views rely on: copies
// and moves take fresh ids, assignments keep the target's.
class Clip : public virtual ISerializable, public virtual PubSub::Object {
public:
    Clip() = default;
    Clip(std::string name, int volume) : name(std::move(name)), volume(volume) {}
    Clip(const Clip&) = default;
    Clip(Clip&& other) noexcept : ISerializable(), name(std::move(other.name)), volume(other.volume) {
        other.volume = 0;
    }
    Clip& operator=(const Clip&) = default;
    Clip& operator=(Clip&& other) noexcept {
        name = std::move(other.name);
        volume = other.volume;
        other.volume = 0;
        return *this;
    }
    std::string GetNameInArchive() const override { return "ViewTest::Clip"; }
    void Serialize(Serialize::ISerializer&) const override {}
    void Deserialize(Serialize::IDeserializer&) override {}
    void Logging(Serialize::ILogger&) const override {}

    std::string name;
    int volume = 0;
};

using Log = std::vector<std::string>;

std::string describe(const Clip* clip) {
    if (!clip)
        return "null";
    return clip->name.empty() && clip->volume == 0 ? "empty" : clip->name + ":" + std::to_string(clip->volume);
}

// A participant with one view of clips that records every hook it sees.
class Participant : public Message::View<Clip> {
public:
    Participant(std::string name, Log* log) : PubSub::Agent(name), label(std::move(name)), log(log) {}

    void added(const Clip* c) override { record("added(" + describe(c) + ")"); }
    void removed(const Clip* c) override { record("removed(" + describe(c) + ")"); }
    void changed(const Clip* c, const Clip* old) override {
        record("changed(" + describe(c) + ", " + describe(old) + ")");
    }
    void changed(const Clip* c, const Clip* before, const Clip* after) override {
        record("changed(" + describe(c) + ", " + describe(before) + ", " + describe(after) + ")");
    }
    void changed(const Clip* c) override { record("changed(" + describe(c) + ")"); }
    void changed() override { record("changed()"); }

    void ownEveryNewClip() { owner.adder.subscribeAll(typeName()); }
    void followEveryNewClip() { observer.adder.subscribeAll(typeName()); }
    bool owns(const Clip* c) const {
        auto it = objects.find(c);
        return it != objects.end() && it->second == c;
    }
    bool observes(const Clip* c) const {
        auto it = objects.find(c);
        return it != objects.end() && it->second == nullptr;
    }
    std::size_t size() const { return objects.size(); }
    std::vector<std::string> endpointNames() const {
        return {observer.name(), observer.adder.name(), owner.name(), owner.adder.name(),
                owner.enumerator.name()};
    }

    std::string label;
    Log* log;

protected:
    void record(const std::string& what) {
        if (log)
            log->push_back(label + " " + what);
    }
};

// An owner whose change answer checks the wanted volume.
class Controller : public Participant {
public:
    explicit Controller(Log* log) : Participant("owner", log) { ownEveryNewClip(); }
    void changeRequested(Clip* c, Clip* wanted) override {
        record("changeRequested(" + describe(c) + ", " + describe(wanted) + ")");
        if (wanted->volume <= 100)
            Message::View<Clip>::changeRequested(c, wanted);
    }
    bool refuseRemovals = false;
    void removeRequested(Clip* c) override {
        if (!refuseRemovals)
            Message::View<Clip>::removeRequested(c);
    }
};

TEST(ViewTest, OneChangeEndToEnd) {
    Log log;
    Controller controller(&log);
    Clip clip("a", 10);
    controller.doAdd(&clip, true);
    Participant widget("widget", &log);
    Participant other("other", &log);
    widget.observe(&clip);
    other.observe(&clip);
    log.clear();

    const std::uint64_t id = clip.GetObjectId().value();
    widget.change(&clip)->volume = 50;
    EXPECT_EQ(log, (Log{"owner changeRequested(a:10, a:50)",
                        "owner changed(a:50, a:10, a:50)", "owner changed(a:50, a:10)",
                        "owner changed(a:50)", "owner changed()",
                        "widget changed(a:50, a:10, a:50)", "widget changed(a:50, a:10)",
                        "widget changed(a:50)", "widget changed()",
                        "other changed(a:50, a:10, a:50)", "other changed(a:50, a:10)",
                        "other changed(a:50)", "other changed()"}))
        << "followers after the owner; the follower order is the dispatcher's, here enlisting order";
    EXPECT_EQ(clip.volume, 50);
    EXPECT_EQ(clip.GetObjectId().value(), id);
    EXPECT_TRUE(widget.observes(&clip));
    controller.doRemove(&clip);
}

TEST(ViewTest, RequestModeChangeLeavesTheWantedValueAndOwnerModeEmptiesIt) {
    Controller controller(nullptr);
    Participant widget("widget", nullptr);
    Clip clip("a", 1);
    controller.doAdd(&clip, true);
    widget.observe(&clip);

    Clip wanted("b", 2);
    widget.doChange(&clip, &wanted);
    EXPECT_EQ(describe(&clip), "b:2");
    EXPECT_EQ(describe(&wanted), "b:2");

    Clip next("c", 3);
    const Clip* address = &clip;
    const auto before = Serialize::ISerializable::MemoryObjectId::GetNextId().value();
    controller.doChange(&clip, &next);
    const auto after = Serialize::ISerializable::MemoryObjectId::GetNextId().value();
    EXPECT_EQ(after - before - 1, 3u) << "one old value and two exchange temporaries";
    EXPECT_EQ(address, &clip);
    EXPECT_EQ(describe(&clip), "c:3");
    EXPECT_EQ(describe(&next), "empty");
    controller.doRemove(&clip);
}

TEST(ViewTest, RefusedRequestChangesNothing) {
    Log log;
    Controller controller(&log);
    Participant widget("widget", &log);
    Clip clip("a", 1);
    controller.doAdd(&clip, true);
    widget.observe(&clip);
    log.clear();

    widget.change(&clip)->volume = 500;  // over the owner's limit
    EXPECT_EQ(log, (Log{"owner changeRequested(a:1, a:500)"}));
    EXPECT_EQ(clip.volume, 1);

    controller.refuseRemovals = true;
    widget.doRemove(&clip);
    EXPECT_TRUE(widget.observes(&clip));
    EXPECT_TRUE(controller.owns(&clip));
    controller.refuseRemovals = false;
    controller.doRemove(&clip);
}

TEST(ViewTest, AddByRequestIsTakenByTheOwnerAdderAndFollowedByTheRequester) {
    Log log;
    Controller controller(&log);
    Participant requester("requester", &log);
    auto clip = std::make_unique<Clip>("new", 5);
    requester.doAdd(clip.get(), false);
    EXPECT_EQ(log, (Log{"owner added(new:5)", "owner changed(new:5, empty, new:5)", "owner changed(new:5)",
                        "owner changed()", "requester added(new:5)",
                        "requester changed(new:5, empty, new:5)", "requester changed(new:5)",
                        "requester changed()"}));
    EXPECT_TRUE(controller.owns(clip.get()));
    EXPECT_TRUE(requester.observes(clip.get()));
    controller.doRemove(clip.get());
}

TEST(ViewTest, AddWithNoOwnerLeavesNoEntry) {
    Log log;
    Participant requester("requester", &log);
    Clip clip("orphan", 1);
    requester.doAdd(&clip, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(requester.size(), 0u);
}

TEST(ViewTest, RemovalByOwnerAndByRequestReachesFollowersFirstAndDeletesNothing) {
    for (bool byRequest : {false, true}) {
        Log log;
        Controller controller(&log);
        Participant widget("widget", &log);
        Clip clip("a", 1);
        controller.doAdd(&clip, true);
        widget.observe(&clip);
        log.clear();

        if (byRequest)
            widget.doRemove(&clip);
        else
            controller.doRemove(&clip);
        EXPECT_EQ(log, (Log{"widget changed(a:1, a:1, empty)", "widget changed(a:1)", "widget changed()",
                            "widget removed(a:1)", "owner changed(a:1, a:1, empty)", "owner changed(a:1)",
                            "owner changed()", "owner removed(a:1)"}))
            << (byRequest ? "by request" : "by owner");
        EXPECT_EQ(widget.size(), 0u);
        EXPECT_EQ(controller.size(), 0u);
        EXPECT_EQ(describe(&clip), "a:1");  // alive and unchanged
    }
}

TEST(ViewTest, FollowingStartsAndEndsLocally) {
    Log log;
    Participant view("view", &log);
    Clip clip("a", 1);
    view.observe(&clip);
    view.observe(&clip);
    EXPECT_EQ(view.size(), 1u);
    view.forget(&clip);
    EXPECT_EQ(log, (Log{"view added(a:1)", "view changed(a:1, empty, a:1)", "view changed(a:1)", "view changed()",
                        "view added(a:1)", "view changed(a:1, empty, a:1)", "view changed(a:1)", "view changed()",
                        "view changed(a:1, a:1, empty)", "view changed(a:1)", "view changed()",
                        "view removed(a:1)"}));
    EXPECT_EQ(view.size(), 0u);
}

TEST(ViewTest, ObserverAdderFollowsEveryNewObjectOnce) {
    Log log;
    Controller controller(nullptr);
    Participant watcher("watcher", &log);
    watcher.followEveryNewClip();
    Clip clip("a", 1);
    controller.doAdd(&clip, true);
    EXPECT_EQ(log.size(), 4u) << "start hooks once";
    EXPECT_TRUE(watcher.observes(&clip));
    log.clear();
    controller.change(&clip)->volume = 2;  // now through the Observer half
    EXPECT_EQ(log.size(), 4u);
    controller.doRemove(&clip);
}

TEST(ViewTest, EnumerationCollectsTheObjectsOfEveryOwner) {
    Participant first("first", nullptr), second("second", nullptr), observerOnly("observer", nullptr);
    Clip a("a", 1), b("b", 2), c("c", 3);
    first.doAdd(&a, true);
    first.doAdd(&b, true);
    second.doAdd(&c, true);
    observerOnly.observe(&a);
    EXPECT_EQ(observerOnly.enumerateAll(), (std::set<const Clip*>{&a, &b, &c}));

    Participant late("late", nullptr);
    late.observeAll();
    EXPECT_TRUE(late.observes(&a));
    EXPECT_TRUE(late.observes(&c));
    Clip d("d", 4);
    second.doAdd(&d, true);
    EXPECT_TRUE(late.observes(&d)) << "new objects through the adder";
    for (const Clip* clip : {&a, &b})
        first.doRemove(clip);
    second.doRemove(&c);
    second.doRemove(&d);
}

// Destroys another participant from its hook.
class Destroyer : public Participant {
public:
    Destroyer() : Participant("destroyer", nullptr) {}
    void changed() override {
        if (victim)
            victim.reset();
    }
    std::unique_ptr<Participant> victim;
};

TEST(ViewTest, ViewDestroyedInsideAHandler) {
    Controller controller(nullptr);
    Clip clip("a", 1);
    controller.doAdd(&clip, true);
    Destroyer destroyer;
    destroyer.observe(&clip);
    destroyer.victim = std::make_unique<Participant>("victim", nullptr);
    destroyer.victim->observe(&clip);
    controller.change(&clip)->volume = 2;
    EXPECT_EQ(destroyer.victim, nullptr);
    controller.change(&clip)->volume = 3;  // the survivors go on
    EXPECT_EQ(clip.volume, 3);
    controller.doRemove(&clip);
}

// Starts following the clip from its hook, during a delivery.
class Recruiter : public Participant {
public:
    explicit Recruiter(Log* log) : Participant("recruiter", log) {}
    void changed() override {
        Participant::changed();
        if (!recruit) {
            recruit = std::make_unique<Participant>("recruit", log);
            recruit->observe(target);
        }
    }
    const Clip* target = nullptr;
    std::unique_ptr<Participant> recruit;
};

TEST(ViewTest, ViewCreatedDuringADeliveryMissesThatMessage) {
    Log log;
    Controller controller(nullptr);
    Clip clip("a", 1);
    controller.doAdd(&clip, true);
    Recruiter recruiter(&log);
    recruiter.target = &clip;
    recruiter.recruit = std::make_unique<Participant>("placeholder", nullptr);
    recruiter.observe(&clip);
    recruiter.recruit.reset();
    log.clear();
    controller.change(&clip)->volume = 2;
    // The recruit's observe runs its own start hooks, but not the change.
    for (const auto& line : log)
        EXPECT_NE(line, "recruit changed(a:2, a:1)");
    log.clear();
    controller.change(&clip)->volume = 3;
    EXPECT_NE(std::find(log.begin(), log.end(), "recruit changed(a:3, a:2)"), log.end());
    controller.doRemove(&clip);
}

TEST(ViewTest, TeardownPublishesNothingAndLeavesObjectsAlone) {
    Log log;
    Clip owned("owned", 1), followed("followed", 2);
    Participant watcher("watcher", &log);
    {
        Controller controller(&log);
        controller.doAdd(&owned, true);
        controller.doAdd(&followed, true);
        watcher.observe(&owned);
        log.clear();
    }
    EXPECT_EQ(log, Log{}) << "no notification and no override ran";
    EXPECT_TRUE(watcher.observes(&owned));
    EXPECT_EQ(describe(&owned), "owned:1");
    // Nobody answers for the objects any more, and no adder takes new ones.
    watcher.change(&owned)->volume = 9;
    EXPECT_EQ(owned.volume, 1);
    Clip fresh("fresh", 3);
    watcher.doAdd(&fresh, false);
    EXPECT_FALSE(watcher.observes(&fresh));
}

TEST(ViewTest, EveryEndpointCarriesTheParticipantsName) {
    Participant participant("Timeline::Controller", nullptr);
    EXPECT_EQ(participant.endpointNames(), std::vector<std::string>(5, "Timeline::Controller"));
}

TEST(ViewTest, SetterChains) {
    Controller controller(nullptr);
    Participant widget("widget", nullptr);
    Clip low("low", 1), high("high", 2);
    const Clip* first = &low < &high ? &low : &high;
    controller.doAdd(&low, true);
    controller.doAdd(&high, true);
    widget.observe(&low);
    widget.observe(&high);

    widget.change()->volume = 7;  // null: the lowest address
    EXPECT_EQ(first->volume, 7);

    auto handOut = [&widget, &low]() {
        Message::View<Clip>::SetterChain local = widget.change(&low);
        local->name = "renamed";
        return Message::View<Clip>::SetterChain(local);
    };
    {
        auto chain = handOut();
        chain->volume = 42;
        EXPECT_EQ(low.name, "low") << "the local chain committed nothing";
    }
    EXPECT_EQ(describe(&low), "renamed:42");

    auto added = std::make_unique<Clip>("added", 1);
    { Message::View<Clip>::SetterChain(&widget, added.get(), false)->volume = 3; }
    EXPECT_TRUE(controller.owns(added.get()));
    EXPECT_EQ(added->volume, 3);
    for (const Clip* c : {static_cast<const Clip*>(&low), static_cast<const Clip*>(&high),
                          static_cast<const Clip*>(added.get())})
        controller.doRemove(c);
}

class Thrower : public Controller {
public:
    Thrower() : Controller(nullptr) {}
    void changed() override { throw std::runtime_error("hook failed"); }
};

TEST(ViewTest, CommitThatThrowsIsLoggedNotPassedOn) {
    Thrower owner;
    Clip clip("a", 1);
    Participant widget("widget", nullptr);
    widget.observe(&clip);
    EXPECT_THROW(owner.doAdd(&clip, true), std::runtime_error);  // the owner's hook fails
    EXPECT_NO_THROW({ widget.change(&clip)->volume = 2; });
}

TEST(ViewTest, BrokenPreconditionsAreFatalInDebugAndHarmlessOtherwise) {
    Participant view("view", nullptr);
    Clip stranger("stranger", 1);
    Clip wanted("wanted", 2);
    EXPECT_DEBUG_DEATH(view.doChange(&stranger, &wanted), "does not hold");
    EXPECT_DEBUG_DEATH(view.doRemove(&stranger), "does not hold");
    EXPECT_DEBUG_DEATH(view.observe(nullptr), "null");
    EXPECT_DEBUG_DEATH({ view.change()->volume = 3; }, "follows none");
    EXPECT_EQ(view.size(), 0u);
    EXPECT_EQ(describe(&stranger), "stranger:1");
    EXPECT_EQ(describe(&wanted), "wanted:2");
}

}  // namespace
