#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Object.h>
#include <interface/Effect/VideoEffect.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Transition/AudioCrossfade.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using RecordChecks::bodyEvents;
using RecordChecks::bodyLines;
using Records::XmlChannel;
using Transition::OverlapStrategy;

template <class T>
T effect(const std::string& tag) {
    T e;
    e.id = "c60d4a11-b946-49db-ab9d-93898ce04e54";
    e.uniqueId = "group";
    e.tag = tag;
    e.description = "Desc " + tag;
    return e;
}

template <class T>
T transition(OverlapStrategy strategy) {
    T t;
    t.id = "2fca13ac-caff-4c69-adf6-999c03dab5b1";
    t.tag = "Push - Right";
    t.description = "Desc Push - Right";
    t.strategy = strategy;
    return t;
}

TEST(EffectTransitionRecordsTest, FactoryCreatesOnlyTheRegisteredBases) {
    Serialize::ObjectFactory factory;
    std::unique_ptr<Serialize::ISerializable> first(factory.CreateObject("Effect::Object"));
    std::unique_ptr<Serialize::ISerializable> second(factory.CreateObject("Effect::Object"));
    auto* made = dynamic_cast<Effect::Object*>(first.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNameInArchive(), "Effect::Object");
    EXPECT_EQ(*made, Effect::Object("", ""));
    EXPECT_TRUE(made->tag.empty() && made->description.empty());
    EXPECT_NE(first->GetObjectId(), second->GetObjectId());

    std::unique_ptr<Serialize::ISerializable> plain(factory.CreateObject("Transition::Object"));
    auto* madeTransition = dynamic_cast<Transition::Object*>(plain.get());
    ASSERT_NE(madeTransition, nullptr);
    EXPECT_EQ(madeTransition->GetNameInArchive(), "Transition::Object");
    EXPECT_EQ(*madeTransition, Transition::Object(""));
    EXPECT_EQ(madeTransition->strategy, OverlapStrategy::Smart);

    for (const char* name : {"Effect::VideoEffect", "Effect::AudioFilter", "Transition::AudioCrossfade"})
        EXPECT_THROW(factory.CreateObject(name), std::domain_error) << name;
}

TEST(EffectTransitionRecordsTest, ConstructorsSetOnlyTheIdentifiers) {
    const Effect::AudioFilter filter("a27e835a-0cd2-4194-9817-834ca4fca27f", "audio group");
    EXPECT_EQ(filter.id, "a27e835a-0cd2-4194-9817-834ca4fca27f");
    EXPECT_EQ(filter.uniqueId, "audio group");
    EXPECT_TRUE(filter.tag.empty() && filter.description.empty());

    const Transition::Object wipe("f4e36db1-2bd7-4dd5-9038-603cb13efe14");
    EXPECT_EQ(wipe.id, "f4e36db1-2bd7-4dd5-9038-603cb13efe14");
    EXPECT_TRUE(wipe.tag.empty() && wipe.description.empty());
    EXPECT_EQ(wipe.strategy, OverlapStrategy::Smart);

    const Transition::AudioCrossfade crossfade;
    EXPECT_EQ(crossfade.id, "1808c972-d33f-484b-9a88-df088faf3be4");
    EXPECT_EQ(crossfade.id, Transition::Id::AudioCrossfade);
    EXPECT_EQ(Transition::Id::Unknown, "a549f16a-3002-48ef-864c-5927572855f6");
    EXPECT_EQ(Transition::Id::Crossfade, "171d91b7-88b4-47d2-a151-72a7e3b4fc52");
}

TEST(EffectTransitionRecordsTest, KindOfEffect) {
    const Effect::Object plain;
    const Effect::VideoEffect video;
    const Effect::AudioFilter audio;
    struct Case {
        const char* what;
        const Effect::Object& effect;
        int kind;
    };
    const Case cases[] = {{"plain", plain, 0}, {"video", video, 0}, {"audio", audio, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.effect.type(), c.kind) << c.what;
        EXPECT_EQ(c.effect.impl(), c.kind) << c.what;
    }
}

TEST(EffectTransitionRecordsTest, MimeTypes) {
    ASSERT_NE(Effect::Object::audioMimeType, nullptr);
    ASSERT_NE(Effect::Object::videoMimeType, nullptr);
    ASSERT_NE(Transition::Object::mimeType, nullptr);
    EXPECT_EQ(*Effect::Object::audioMimeType, QStringLiteral("x-application/AudioEffectObject-serialized"));
    EXPECT_EQ(*Effect::Object::videoMimeType, QStringLiteral("x-application/VideoEffectObject-serialized"));
    EXPECT_EQ(*Transition::Object::mimeType, QStringLiteral("x-application/TransitionObject-serialized"));
}

// Every body of one object carries the object's id ("self"); dumps list
// the same elements as archives.
TEST(EffectTransitionRecordsTest, ArchiveKeysOrderAndNesting) {
    const std::vector<std::string> effectBody{"BodyStart Effect::Object self",
                                              "Name id",
                                              "String c60d4a11-b946-49db-ab9d-93898ce04e54",
                                              "Name tag",
                                              "String effect_radio",
                                              "Name uniqueId",
                                              "String group",
                                              "Name description",
                                              "String Desc effect_radio",
                                              "BodyEnd"};
    auto nested = [](const std::string& outer, std::vector<std::string> inner) {
        inner.insert(inner.begin(), {"BodyStart " + outer + " self", "Name BaseOfObject"});
        inner.push_back("BodyEnd");
        return inner;
    };
    const std::vector<std::string> crossfadeBody{
        "BodyStart Transition::Object self", "Name id", "String 1808c972-d33f-484b-9a88-df088faf3be4",
        "Name tag", "String ", "Name description", "String ", "Name strategy", "int32_t 1", "BodyEnd"};

    Transition::AudioCrossfade crossfade;
    crossfade.strategy = OverlapStrategy::Freeze;
    const auto plainEffect = effect<Effect::Object>("effect_radio");
    const auto video = effect<Effect::VideoEffect>("effect_radio");
    const auto audio = effect<Effect::AudioFilter>("effect_radio");
    const Transition::Object empty;
    struct Case {
        const char* what;
        const Serialize::ISerializable& object;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"effect lists tag before uniqueId", plainEffect, effectBody},
        {"video effect", video, nested("Effect::VideoEffect", effectBody)},
        {"audio filter", audio, nested("Effect::AudioFilter", effectBody)},
        {"plain transition", empty,
         {"BodyStart Transition::Object self", "Name id", "String ", "Name tag", "String ", "Name description",
          "String ", "Name strategy", "int32_t 0", "BodyEnd"}},
        {"audio crossfade", crossfade, nested("Transition::AudioCrossfade", crossfadeBody)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bodyLines(c.object), c.expected) << c.what;
        EXPECT_EQ(bodyLines(c.object, true), c.expected) << c.what << " (dump)";
    }
    EXPECT_EQ(video.GetNameInArchive(), "Effect::VideoEffect");
    EXPECT_EQ(audio.GetNameInArchive(), "Effect::AudioFilter");
    EXPECT_EQ(crossfade.GetNameInArchive(), "Transition::AudioCrossfade");
}

TEST(EffectTransitionRecordsTest, RegisteredBasesComeBackThroughXml) {
    Effect::Object unusual = effect<Effect::Object>("tab\tand <&> \"quoted\" \xc3\xa9");
    unusual.uniqueId.clear();
    for (const Effect::Object& original : {effect<Effect::Object>("effect_radio"), Effect::Object(), unusual}) {
        XmlChannel channel;
        auto copy = channel.roundTrip(original);
        ASSERT_NE(copy, nullptr) << original.tag;
        EXPECT_EQ(*copy, original) << original.tag;
    }

    // Strategies outside the known three are kept as they are.
    for (int strategy : {0, 1, 2, 7, -1}) {
        const auto original = transition<Transition::Object>(static_cast<OverlapStrategy>(strategy));
        XmlChannel channel;
        auto copy = channel.roundTrip(original);
        ASSERT_NE(copy, nullptr) << strategy;
        EXPECT_EQ(*copy, original) << strategy;
    }
}

TEST(EffectTransitionRecordsTest, AbsentFieldsKeepTheCreatorsValues) {
    const auto original = transition<Transition::Object>(OverlapStrategy::Stretch);
    XmlChannel channel;
    QString document = QString::fromUtf8(channel.write(&original));
    document.remove(QRegularExpression(QStringLiteral("<(strategy|tag) [^>]*/>")));
    auto copy = channel.read<Transition::Object>(document.toUtf8());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->id, "2fca13ac-caff-4c69-adf6-999c03dab5b1");
    EXPECT_EQ(copy->description, "Desc Push - Right");
    EXPECT_TRUE(copy->tag.empty());
    EXPECT_EQ(copy->strategy, OverlapStrategy::Smart);
}

// The kind bases and the crossfade are never read by name: they are read
// in place, as parts of objects that exist already.
TEST(EffectTransitionRecordsTest, UnregisteredClassesReadOnlyInPlace) {
    const auto video = effect<Effect::VideoEffect>("effect_blur");
    const auto audio = effect<Effect::AudioFilter>("effect_pitch");
    Transition::AudioCrossfade crossfade;
    crossfade.tag = "crossfade";
    crossfade.strategy = OverlapStrategy::Stretch;

    Effect::VideoEffect videoRead;
    RecordChecks::readBody(bodyEvents(video), videoRead);
    EXPECT_EQ(videoRead, video);
    Effect::AudioFilter audioRead;
    RecordChecks::readBody(bodyEvents(audio), audioRead);
    EXPECT_EQ(audioRead, audio);
    Transition::AudioCrossfade crossfadeRead;
    RecordChecks::readBody(bodyEvents(crossfade), crossfadeRead);
    EXPECT_EQ(crossfadeRead, crossfade);

    for (const Serialize::ISerializable* root :
         std::initializer_list<const Serialize::ISerializable*>{&video, &audio, &crossfade}) {
        XmlChannel channel;
        const QByteArray document = channel.write(root);
        EXPECT_TRUE(document.contains(root->GetNameInArchive().c_str()));
        EXPECT_THROW(channel.read<Serialize::ISerializable>(document), std::domain_error)
            << root->GetNameInArchive();
    }
}

TEST(EffectTransitionRecordsTest, EffectEquality) {
    const auto base = effect<Effect::VideoEffect>("effect_blur");
    const std::vector<std::pair<const char*, std::function<void(Effect::Object&)>>> changes{
        {"id", [](Effect::Object& e) { e.id += "x"; }},
        {"uniqueId", [](Effect::Object& e) { e.uniqueId.clear(); }},
        {"tag", [](Effect::Object& e) { e.tag = "effect_sharpen"; }},
        {"description", [](Effect::Object& e) { e.description += " "; }},
    };
    for (const auto& [what, change] : changes) {
        Effect::VideoEffect other = base;
        change(other);
        EXPECT_NE(other, base) << what;
    }
    EXPECT_EQ(Effect::VideoEffect(base), base);
    EXPECT_NE(static_cast<const Effect::Object&>(effect<Effect::AudioFilter>("effect_blur")),
              static_cast<const Effect::Object&>(base))
        << "same strings, other class";
    EXPECT_NE(effect<Effect::Object>("effect_blur"), static_cast<const Effect::Object&>(base));
}

TEST(EffectTransitionRecordsTest, TransitionEquality) {
    const auto base = transition<Transition::Object>(OverlapStrategy::Freeze);
    const std::vector<std::pair<const char*, std::function<void(Transition::Object&)>>> changes{
        {"id", [](Transition::Object& t) { t.id = Transition::Id::Unknown; }},
        {"tag", [](Transition::Object& t) { t.tag.clear(); }},
        {"description", [](Transition::Object& t) { t.description = "Desc"; }},
        {"strategy", [](Transition::Object& t) { t.strategy = OverlapStrategy::Stretch; }},
    };
    for (const auto& [what, change] : changes) {
        Transition::Object other = base;
        change(other);
        EXPECT_NE(other, base) << what;
    }
    Transition::AudioCrossfade crossfade;
    const Transition::Object sameFields(crossfade.id);
    EXPECT_NE(static_cast<const Transition::Object&>(crossfade), sameFields) << "same fields, other class";
}

TEST(EffectTransitionRecordsTest, ValueOperations) {
    RecordChecks::expectValueOperations(effect<Effect::Object>("effect_radio"));
    RecordChecks::expectValueOperations(effect<Effect::VideoEffect>("effect_blur"));
    RecordChecks::expectValueOperations(effect<Effect::AudioFilter>("effect_pitch"));
    RecordChecks::expectValueOperations(transition<Transition::Object>(OverlapStrategy::Stretch));
    RecordChecks::expectValueOperations(transition<Transition::AudioCrossfade>(OverlapStrategy::Freeze));
}

}  // namespace
