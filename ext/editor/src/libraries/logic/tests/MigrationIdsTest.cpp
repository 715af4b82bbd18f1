// Effect and transition numbers become the UUIDs of their kinds.
#include "MigrationTestSupport.h"

#include <logic/Project/EffectTransitionIdToStringAdaptor.h>

#include <interface/Effect/Id.h>
#include <interface/Transition/Id.h>

#include <gtest/gtest.h>

namespace {

using MigrationTests::adapted;
using MigrationTests::parse;
using MigrationTests::tree;

QString base(const char* type, const QString& fields) {
    return QStringLiteral("<Archive><RootObject type='X' objectId='1'><BaseOfObject type='%1' objectId='1'>%2"
                          "</BaseOfObject></RootObject></Archive>")
        .arg(QString::fromLatin1(type), fields);
}

QString field(const char* name, const char* type, const QString& value) {
    return QStringLiteral("<%1 type='%2' value='%3'/>").arg(QString::fromLatin1(name), QString::fromLatin1(type), value);
}

TEST(MigrationIdsTest, NumbersBecomeTheUuidsOfTheirTable) {
    struct Row {
        const char* name;
        const char* baseType;
        const char* value;
        std::string uuid;
    };
    const Row rows[] = {
        {"transpose", "Effect::Object", "35", Effect::Id::Transpose},
        {"noise group", "Effect::Object", "32773", Effect::Group::GroupAudioNoiseReduction},
        {"zoom group", "Effect::Object", "32771", Effect::Group::GroupZoom},
        {"effect 12", "Effect::Object", "12", Effect::Id::PictureInPicture},
        {"transition 12", "Transition::Object", "12", Transition::Id::Slide},
        {"effect without a row", "Effect::Object", "55", ""},
        {"transition without a row", "Transition::Object", "30", ""},
        {"effect beyond 32 bits", "Effect::Object", "4294967331", Effect::Id::Unknown},
        {"already a UUID", "Effect::Object", "ca7a128c-90f0-4faf-afe2-1756a37379c8", Effect::Id::Unknown},
        {"transition text", "Transition::Object", "abc", Transition::Id::Unknown},
        {"audio crossfade", "Transition::Object", "53", Transition::Id::AudioCrossfade},
    };
    for (const Row& row : rows) {
        const QString number = QString::fromLatin1(row.value);
        const QString uuid = QString::fromStdString(row.uuid);
        EXPECT_EQ(adapted<Project::EffectTransitionIdToStringAdaptor>(
                      base(row.baseType, field("id", "uint32_t", number) + field("tag", "String", "t"))),
                  tree(parse(base(row.baseType, field("id", "String", uuid) + field("tag", "String", "t")))))
            << row.name;
    }
}

TEST(MigrationIdsTest, AnEffectConvertsItsUniqueIdAndATransitionDoesNot) {
    const QString effect = base("Effect::Object", field("id", "uint32_t", "35") + field("uniqueId", "uint32_t", "35"));
    const QString transpose = QString::fromStdString(Effect::Id::Transpose);
    EXPECT_EQ(adapted<Project::EffectTransitionIdToStringAdaptor>(effect),
              tree(parse(base("Effect::Object", field("id", "String", transpose) + field("uniqueId", "String", transpose)))));

    const QString transition =
        base("Transition::Object", field("id", "uint32_t", "2") + field("uniqueId", "uint32_t", "35"));
    EXPECT_EQ(adapted<Project::EffectTransitionIdToStringAdaptor>(transition),
              tree(parse(base("Transition::Object", field("id", "String", QString::fromStdString(Transition::Id::Crossfade)) +
                                                        field("uniqueId", "uint32_t", "35")))));
}

TEST(MigrationIdsTest, OnlyDirectFieldsOfTheTwoBasesChange) {
    const char* const unchanged[] = {
        // Nested one level deeper than the base's own fields.
        "<Archive><RootObject type='X' objectId='1'><BaseOfObject type='Effect::Object' objectId='1'>"
        "<inner><id type='uint32_t' value='35'/></inner></BaseOfObject></RootObject></Archive>",
        // Another base class, and a base type in other letter case.
        "<Archive><RootObject type='X' objectId='1'><BaseOfObject type='Effect::VideoEffect' objectId='1'>"
        "<id type='uint32_t' value='35'/></BaseOfObject><BaseOfObject type='effect::object' objectId='1'>"
        "<id type='uint32_t' value='35'/></BaseOfObject></RootObject></Archive>",
        // No base at all.
        "<Archive><RootObject type='Effect::Object' objectId='1'><id type='uint32_t' value='35'/></RootObject></Archive>",
    };
    for (const char* xml : unchanged)
        EXPECT_EQ(adapted<Project::EffectTransitionIdToStringAdaptor>(QString::fromLatin1(xml)),
                  tree(parse(QString::fromLatin1(xml))))
            << xml;
}

}  // namespace
