#include "../ScenePicture.h"

#include <interface/Composition/Range.h>
#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Composition/SnapshotProvider.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/Image.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Composition::CompositionSnapshotRequest;
using Composition::RangeSnapshotRequest;

// Answers every range request with a small frame and keeps what it was asked.
class Provider : public Composition::SnapshotProvider {
public:
    Provider() : PubSub::Agent("Provider") {}

    Types::Image* createSnapshot(const Media::Video*, long long, CompositionSnapshotRequest::Level,
                                 const std::set<const Composition::Range*>&) override {
        return nullptr;
    }
    Types::Image* createSnapshot(const Composition::Range* range, long long, bool projectFrameSize,
                                 const std::set<std::string>& excludedEffects,
                                 const std::deque<std::unique_ptr<const Effect::Object>>& extraEffects,
                                 RangeSnapshotRequest::TransformationLevel transformationLevel) override {
        seenRange = range;
        seenProjectFrameSize = projectFrameSize;
        seenExcluded = excludedEffects;
        seenExtra = extraEffects.size();
        seenTransformationLevel = transformationLevel;
        return new Types::Image(QImage(8, 6, QImage::Format_RGB32));
    }

    const Composition::Range* seenRange = nullptr;
    bool seenProjectFrameSize = true;
    std::set<std::string> seenExcluded;
    std::size_t seenExtra = 99;
    int seenTransformationLevel = -1;
};

class Consumer : public Composition::SnapshotConsumer {
public:
    Consumer() : PubSub::Agent("Consumer") {}
};

// The picture of a scene panel leaves out every effect of the clip but the
// kept kinds, by their instances' unique ids.
TEST(ScenePictureTest, TheClipsFrameLeavesOutEveryEffectButTheKeptKinds) {
    Composition::Range range;
    const Effect::Object transpose(Effect::Id::Transpose, "transpose-1");
    const Effect::Object crop(Effect::Id::Crop, "crop-1");
    const Effect::Object opacity(Effect::Id::Opacity, "opacity-1");
    Timeline::Clip clip;
    clip.previewRange = &range;
    clip.effects = {&transpose, &crop, &opacity};
    Provider provider;
    Consumer consumer;

    struct Case {
        std::set<std::string> kept;
        std::set<std::string> excluded;
    };
    for (const Case& c : {Case{{Effect::Id::Transpose}, {"crop-1", "opacity-1"}},
                          Case{{Effect::Id::Transpose, Effect::Id::Crop}, {"opacity-1"}}}) {
        const std::unique_ptr<const Types::Image> frame = clipFrameKeeping(consumer, clip, c.kept);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->size(), QSize(8, 6));
        EXPECT_EQ(provider.seenRange, &range);
        EXPECT_EQ(provider.seenExcluded, c.excluded);
        EXPECT_FALSE(provider.seenProjectFrameSize) << "the clip's own frame size";
        EXPECT_EQ(provider.seenExtra, 0u);
        EXPECT_EQ(provider.seenTransformationLevel, 0) << "untransformed";
    }
    clip.effects.clear();
}

}  // namespace
