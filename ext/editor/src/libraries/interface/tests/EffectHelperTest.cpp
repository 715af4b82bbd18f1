#include <interface/Effect/AutoEnhance.h>
#include <interface/Effect/Blur.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Cutaway.h>
#include <interface/Effect/EffectHelper.h>
#include <interface/Effect/EffectSorter.h>
#include <interface/Effect/FixVertVideo.h>
#include <interface/Effect/Helper.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/ManualEnhance.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/Opacity.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/Sharpen.h>
#include <interface/Effect/SideBySide.h>
#include <interface/Effect/Transpose.h>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Effect;
using List = std::deque<const Object*>;

// Effects named by short names, owned by the fixture.
class EffectHelperAgentTest : public ::testing::Test {
protected:
    const Object* make(const std::string& name) {
        std::unique_ptr<Object> effect;
        if (name == "Auto")
            effect = std::make_unique<AutoEnhance>();
        else if (name == "Manual")
            effect = std::make_unique<ManualEnhance>();
        else if (name == "Transpose")
            effect = std::make_unique<Transpose>();
        else if (name == "Crop")
            effect = std::make_unique<Crop>();
        else if (name == "Sharpen")
            effect = std::make_unique<Sharpen>();
        else if (name == "Blur")
            effect = std::make_unique<Blur>();
        else if (name == "Mask")
            effect = std::make_unique<MaskConceal>();
        else if (name == "Fix")
            effect = std::make_unique<FixVertVideo>();
        else if (name == "Key")
            effect = std::make_unique<ChromaKey>();
        else if (name == "PiP")
            effect = std::make_unique<PictureInPicture>();
        else if (name == "Side")
            effect = std::make_unique<SideBySide>();
        else if (name == "Cutaway")
            effect = std::make_unique<Cutaway>();
        else if (name == "Opacity")
            effect = std::make_unique<Opacity>();
        else if (name == "Unknown") {
            effect = std::make_unique<Sharpen>();
            effect->id = Id::Unknown;
        } else if (name == "Stranger") {
            effect = std::make_unique<Blur>();
            effect->id = "00000000-0000-0000-0000-000000000000";
        }
        names_[effect.get()] = name;
        owned_.push_back(std::move(effect));
        return owned_.back().get();
    }

    List list(const std::vector<std::string>& names) {
        List effects;
        for (const auto& name : names)
            effects.push_back(make(name));
        return effects;
    }

    std::vector<std::string> names(const List& effects) {
        std::vector<std::string> result;
        for (const Object* effect : effects)
            result.push_back(names_.count(effect) ? names_[effect] : "new " + effect->id);
        return result;
    }

    Helper helper_;
    EffectHelper requester_{PubSub::Agent("EffectHelperAgentTest")};
    EffectSorter sorter_{"EffectHelperAgentTest sorter"};

private:
    std::vector<std::unique_ptr<Object>> owned_;
    std::map<const Object*, std::string> names_;
};

TEST_F(EffectHelperAgentTest, SortsIntoTheFixedOrderKeepingTiesInPlace) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {{}, {}},
        {{"Key"}, {"Key"}},
        {{"Key", "Sharpen", "Crop", "Auto", "Fix", "Manual", "PiP"},
         {"Auto", "Manual", "Crop", "Sharpen", "Fix", "Key", "PiP"}},
        {{"Blur", "Sharpen"}, {"Blur", "Sharpen"}},
        {{"Sharpen", "Blur"}, {"Sharpen", "Blur"}},
        {{"Stranger", "Unknown", "Mask", "Transpose"}, {"Transpose", "Stranger", "Unknown", "Mask"}},
        {{"Opacity", "Cutaway", "Side", "Key", "PiP", "Crop", "Transpose", "Manual"},
         {"Manual", "Transpose", "Crop", "Opacity", "Cutaway", "Side", "Key", "PiP"}},
        {{"Fix", "Blur", "Fix"}, {"Blur", "Fix", "Fix"}},
    };
    for (const auto& c : cases) {
        List effects = list(c.in);
        sorter_.sort(effects);
        EXPECT_EQ(names(effects), c.sorted);
    }
}

TEST_F(EffectHelperAgentTest, RanksOfTheTable) {
    const std::vector<std::pair<std::string, std::uint32_t>> ranks{
        {Id::ManualEnhance, 0}, {Id::AutoEnhance, 0},    {Id::Transpose, 1},       {Id::Crop, 2},
        {Id::Unknown, 100},     {Id::Sharpen, 100},      {Id::MaskHighlight, 100}, {Id::AudioEqualizer, 100},
        {Id::FixVertVideo, 150}, {Id::ChromaKey, 200},   {Id::PictureInPicture, 200}, {Id::SideBySide, 200},
        {Id::Cutaway, 200},     {Id::Opacity, 200},      {"", 100}};
    for (const auto& [id, rank] : ranks)
        EXPECT_EQ(helper_.rankOf(id), rank) << id;
}

TEST_F(EffectHelperAgentTest, MovesOutTheEffectsOfAKindInOrder) {
    struct Case {
        bool pip;
        std::vector<std::string> in, before;
        std::vector<std::string> kept, removed;
    };
    const Case cases[] = {
        {true, {"Opacity", "Sharpen", "Side", "Key"}, {}, {"Sharpen", "Key"}, {"Opacity", "Side"}},
        {true, {"PiP", "Cutaway"}, {"Blur"}, {}, {"Blur", "PiP", "Cutaway"}},
        {false, {"Sharpen", "Key", "PiP"}, {}, {"Sharpen", "Key", "PiP"}, {}},
        {false, {"Crop", "Blur", "Manual", "Transpose", "Fix", "Auto"}, {"Mask"}, {"Blur", "Fix"},
         {"Mask", "Crop", "Manual", "Transpose", "Auto"}},
    };
    for (const auto& c : cases) {
        List effects = list(c.in);
        List removed = list(c.before);
        List taken = c.pip ? requester_.removeAllPiPEffects(effects) : requester_.removeAllStaticEffects(effects);
        removed.insert(removed.end(), taken.begin(), taken.end());
        EXPECT_EQ(names(effects), c.kept);
        EXPECT_EQ(names(removed), c.removed);
    }
}

TEST_F(EffectHelperAgentTest, RemovalAppendsBehindWhatTheListHeld) {
    List effects = list({"Side", "Sharpen"});
    List removed = list({"Blur"});
    PubSub::publish(Details::RemoveAllPiPEffectsRequest(&effects, &removed));
    EXPECT_EQ(names(effects), (std::vector<std::string>{"Sharpen"}));
    EXPECT_EQ(names(removed), (std::vector<std::string>{"Blur", "Side"}));
}

TEST_F(EffectHelperAgentTest, AddsNewPictureInPictureEffectsAtTheEnd) {
    List effects = list({"Sharpen", "Cutaway"});
    requester_.addDefaultPiPEffect(effects);
    requester_.addBlankPiPEffect(effects);
    ASSERT_EQ(effects.size(), 4u);
    std::unique_ptr<const Object> added(effects[2]);
    std::unique_ptr<const Object> blank(effects[3]);
    EXPECT_EQ(added->id, Id::PictureInPicture);
    EXPECT_EQ(blank->id, Id::Cutaway);
    EXPECT_TRUE(*added == PictureInPicture());
    EXPECT_TRUE(*blank == Cutaway());
    EXPECT_NE(blank.get(), effects[1]);
}

}  // namespace
