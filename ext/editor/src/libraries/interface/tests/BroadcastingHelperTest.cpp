#include <interface/Effect/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/BroadcastingHelper.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Helper = Statistics::BroadcastingHelper<Effect::Object>;
using Applied = Statistics::AppliedNotification<Effect::Object>;

// The statistics tracker's side: what each notification carried.
class Tracker : public PubSub::Subscriber<Applied> {
public:
    Tracker() : PubSub::Agent("Tracker") { subscribe(Statistics::globalObject()); }
    void notify(const Applied& message) override {
        tags.push_back(message.value.tag);
        carriedOwnCopy = carriedOwnCopy && &message.value != watched;
    }
    std::vector<std::string> tags;
    const Effect::Object* watched = nullptr;
    bool carriedOwnCopy = true;
};

struct SendCase {
    const char* name;
    bool pending;
    int sends;
    std::vector<std::string> expected;
};

TEST(BroadcastingHelperTest, ReportsOneApplicationOnceAndOnlyWhenPending) {
    const SendCase cases[] = {
        {"not pending", false, 1, {}},
        {"pending, one send", true, 1, {"chroma"}},
        {"pending, second send", true, 2, {"chroma"}},
        {"pending, destroyed unsent", true, 0, {}},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tracker tracker;
        {
            Helper helper("ChromaKeyControlEditor");
            helper.value.tag = "chroma";
            helper.pending = c.pending;
            for (int i = 0; i < c.sends; ++i)
                helper.send();
            EXPECT_FALSE(helper.pending && c.sends > 0);
        }
        EXPECT_EQ(tracker.tags, c.expected);
    }
}

TEST(BroadcastingHelperTest, EachApplicationIsSentAsACopyOfTheValueAtThatTime) {
    Tracker tracker;
    Helper helper("ConcealEditor");
    tracker.watched = &helper.value;
    helper.value.tag = "first";
    helper.pending = true;
    helper.send();
    helper.value.tag = "second";
    helper.send();
    helper.pending = true;
    helper.send();
    EXPECT_EQ(tracker.tags, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(tracker.carriedOwnCopy);
    EXPECT_EQ(helper.name(), "ConcealEditor");
}

}  // namespace
