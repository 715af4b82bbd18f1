#include <interface/Effect/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/AppliedNotifications.h>
#include <interface/Statistics/BroadcastingHelper.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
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

// The four kinds the editors report: each sent as a copy of the applied
// value, heard only by the listeners of its own kind.
template <class T>
T applied();
template <>
Effect::AudioEqualizer::Preset applied() {
    return Effect::AudioEqualizer::Rock;
}
template <>
Effect::ChromaKey applied() {
    Effect::ChromaKey key;
    key.color = 0xFF0000FFu;
    return key;
}
template <>
Effect::MaskConceal applied() {
    Effect::MaskConceal mask;
    mask.frames.resize(2);
    mask.pixelSize = 0.3;
    return mask;
}
template <>
Effect::MaskHighlight applied() {
    Effect::MaskHighlight mask;
    mask.frames.resize(1);
    mask.opacity = 0.9;
    return mask;
}

bool same(const Effect::ChromaKey& a, const Effect::ChromaKey& b) { return a.color == b.color; }
template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}

template <class T>
class AppliedKinds : public ::testing::Test {};
using Kinds = ::testing::Types<Effect::AudioEqualizer::Preset, Effect::ChromaKey, Effect::MaskConceal,
                               Effect::MaskHighlight>;
TYPED_TEST_SUITE(AppliedKinds, Kinds);

template <class T>
class Listener : public PubSub::Subscriber<Statistics::AppliedNotification<T>> {
public:
    Listener() : PubSub::Agent("Listener") { this->subscribe(Statistics::globalObject()); }
    void notify(const Statistics::AppliedNotification<T>& message) override { heard.push_back(message.value); }
    std::vector<T> heard;
};

TYPED_TEST(AppliedKinds, SendsACopyOfTheAppliedValueToItsOwnListeners) {
    using Other = std::conditional_t<std::is_same_v<TypeParam, Effect::ChromaKey>, Effect::MaskConceal,
                                     Effect::ChromaKey>;
    Listener<TypeParam> listener;
    Listener<Other> other;
    Statistics::BroadcastingHelper<TypeParam> helper("Editor");
    helper.value = applied<TypeParam>();
    helper.pending = true;
    helper.send();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(same(listener.heard[0], applied<TypeParam>()));
    EXPECT_TRUE(other.heard.empty());
}

}  // namespace
