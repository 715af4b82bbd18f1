#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Composition/SnapshotProvider.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Composition::CompositionSnapshotRequest;
using Composition::RangeSnapshotRequest;

struct TrackedImage : Types::Image {
    explicit TrackedImage(int* deaths) : Types::Image(QImage(4, 3, QImage::Format_RGB32)), deaths(deaths) {}
    ~TrackedImage() override { ++*deaths; }
    int* deaths;
};

struct TrackedEffect : Effect::Object {
    TrackedEffect(std::string id, int* deaths) : Effect::Object(std::move(id), "unique"), deaths(deaths) {}
    ~TrackedEffect() override { ++*deaths; }
    int* deaths;
};

// Renders frames of the asked size, or none, or fails.
class Provider : public Composition::SnapshotProvider {
public:
    Provider() : PubSub::Agent("Provider") {}

    Types::Image* createSnapshot(const Media::Video* video, long long time, CompositionSnapshotRequest::Level level,
                                 const std::set<const Composition::Range*>& ranges) override {
        seenVideo = video;
        seenTime = time;
        seenLevel = level;
        seenRanges = ranges;
        return frame();
    }

    Types::Image* createSnapshot(const Composition::Range* range, long long time, bool projectFrameSize,
                                 const std::set<std::string>& excludedEffects,
                                 const std::deque<std::unique_ptr<const Effect::Object>>& extraEffects,
                                 RangeSnapshotRequest::TransformationLevel transformationLevel) override {
        seenRange = range;
        seenTime = time;
        seenProjectFrameSize = projectFrameSize;
        seenExcluded = excludedEffects;
        for (const auto& effect : extraEffects)
            seenExtra.push_back(effect->id);
        seenTransformationLevel = transformationLevel;
        extraDeathsWhileRendering = extraDeaths ? *extraDeaths : 0;
        return frame();
    }

    void notify(const CompositionSnapshotRequest& request) override {
        lastReply = request.image;
        SnapshotProvider::notify(request);
    }
    using SnapshotProvider::notify;

    bool makesFrames = true;
    bool fails = false;
    int* extraDeaths = nullptr;
    // The reply address as a routing object, taken while the image lives.
    const PubSub::Object* lastReply = nullptr;
    const Media::Video* seenVideo = nullptr;
    const Composition::Range* seenRange = nullptr;
    long long seenTime = -1;
    int seenLevel = -1;
    std::set<const Composition::Range*> seenRanges;
    bool seenProjectFrameSize = false;
    std::set<std::string> seenExcluded;
    std::vector<std::string> seenExtra;
    int seenTransformationLevel = -1;
    int extraDeathsWhileRendering = -1;

private:
    Types::Image* frame() {
        if (fails)
            throw std::logic_error("Can not read frame from engine's stream");
        return makesFrames ? new Types::Image(QImage(64, 36, QImage::Format_RGB32)) : nullptr;
    }
};

class Consumer : public Composition::SnapshotConsumer {
public:
    Consumer() : PubSub::Agent("Consumer") {}
    void notify(const Composition::SnapshotNotification& message) override {
        ++heard;
        SnapshotConsumer::notify(message);
    }
    int heard = 0;
};

TEST(SnapshotExchangeTest, TheFrameOfATimelineComesBackToTheCaller) {
    Timeline::Object timeline;
    Composition::Range edited;
    Provider provider;
    Consumer consumer;

    const std::unique_ptr<const Types::Image> frame =
        consumer.requestSnapshot(&timeline, 1200, CompositionSnapshotRequest::Level(1), {&edited});

    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), QSize(64, 36));
    EXPECT_EQ(provider.seenVideo, static_cast<const Media::Video*>(&timeline));
    EXPECT_EQ(provider.seenTime, 1200);
    EXPECT_EQ(provider.seenLevel, 1);
    EXPECT_EQ(provider.seenRanges, (std::set<const Composition::Range*>{&edited}));
}

TEST(SnapshotExchangeTest, ARangeRequestCarriesItsEffectsAndDeletesTheExtraOnesAfterTheAnswer) {
    Composition::Range range;
    Provider provider;
    Consumer consumer;
    int deaths = 0;
    provider.extraDeaths = &deaths;
    std::deque<std::unique_ptr<const Effect::Object>> extra;
    extra.push_back(std::make_unique<TrackedEffect>("MaskConceal", &deaths));
    extra.push_back(std::make_unique<TrackedEffect>("Opacity", &deaths));

    const auto frame = consumer.requestSnapshot(&range, 400, true, {"ChromaKey"}, std::move(extra),
                                                RangeSnapshotRequest::TransformationLevel(3));

    EXPECT_NE(frame, nullptr);
    EXPECT_EQ(provider.seenRange, &range);
    EXPECT_EQ(provider.seenTime, 400);
    EXPECT_TRUE(provider.seenProjectFrameSize);
    EXPECT_EQ(provider.seenExcluded, (std::set<std::string>{"ChromaKey"}));
    EXPECT_EQ(provider.seenExtra, (std::vector<std::string>{"MaskConceal", "Opacity"}));
    EXPECT_EQ(provider.seenTransformationLevel, 3);
    EXPECT_EQ(provider.extraDeathsWhileRendering, 0) << "the extra effects must live while the frame is made";
    EXPECT_EQ(deaths, 2) << "the request owns its extra effects";
}

TEST(SnapshotExchangeTest, OnlyTheAskingConsumerHearsTheFrame) {
    Timeline::Object timeline;
    Provider provider;
    Consumer asking, other;
    EXPECT_NE(asking.requestSnapshot(&timeline, 0, CompositionSnapshotRequest::Level(2), {}), nullptr);
    EXPECT_EQ(asking.heard, 1);
    EXPECT_EQ(other.heard, 0);
}

TEST(SnapshotExchangeTest, WithoutAFrameTheCallerGetsNull) {
    Timeline::Object timeline;
    Composition::Range range;
    const struct {
        const char* name;
        bool provider;
        int heard;
    } rows[] = {
        {"no provider", false, 0},
        {"provider without a frame", true, 1},
    };
    for (const auto& row : rows) {
        std::unique_ptr<Provider> provider;
        if (row.provider) {
            provider = std::make_unique<Provider>();
            provider->makesFrames = false;
        }
        Consumer consumer;
        EXPECT_EQ(consumer.requestSnapshot(&timeline, 0, CompositionSnapshotRequest::Level(0), {}), nullptr)
            << row.name;
        EXPECT_EQ(consumer.requestSnapshot(&range, 0, false, {}, {}, RangeSnapshotRequest::TransformationLevel(0)),
                  nullptr)
            << row.name;
        EXPECT_EQ(consumer.heard, 2 * row.heard) << row.name;
    }
}

TEST(SnapshotExchangeTest, AProviderFailureReachesTheCallerAndLeavesNoListener) {
    Timeline::Object timeline;
    Provider provider;
    provider.fails = true;
    Consumer consumer;
    EXPECT_THROW(consumer.requestSnapshot(&timeline, 0, CompositionSnapshotRequest::Level(0), {}), std::logic_error);
    ASSERT_NE(provider.lastReply, nullptr);
    EXPECT_FALSE(consumer.isSubscribed(provider.lastReply));
}

TEST(SnapshotExchangeTest, TheConsumerOwnsAFrameItHasNotHandedOver) {
    int deaths = 0;
    Types::Image address;
    auto consumer = std::make_unique<Consumer>();
    consumer->subscribe(&address);

    PubSub::publish(Composition::SnapshotNotification(&address, new TrackedImage(&deaths)));
    EXPECT_EQ(deaths, 0) << "the notification deleted the frame it carried";
    PubSub::publish(Composition::SnapshotNotification(&address, new TrackedImage(&deaths)));
    EXPECT_EQ(deaths, 1) << "a newer frame replaces the one held";
    consumer.reset();
    EXPECT_EQ(deaths, 2);
}

}  // namespace
