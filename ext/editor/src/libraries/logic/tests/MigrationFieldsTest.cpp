// Fields rewritten in place: enumerated fields retyped, preset values
// written by tag, pens given their flag, the old gradient name replaced.
#include "MigrationTestSupport.h"

#include <logic/Project/Archive.h>
#include <logic/Project/EnumcastAdaptor.h>
#include <logic/Project/PenEnableAdaptor.h>
#include <logic/Project/PopArtPresetAdapter.h>
#include <logic/Project/PresetSettingsAdapter.h>
#include <logic/Project/SvgRetainFeatureAdaptor.h>

#include <gtest/gtest.h>

namespace {

using MigrationTests::Case;

QString archive(const QString& bodies) {
    return "<Archive>" + bodies + "</Archive>";
}

QString twoArchives(const QString& bodies) {
    return "<R><Archive/>" + archive(bodies) + "</R>";
}

// An object of `type` tagged `tag` in its base part.
QString tagged(const char* type, const char* tag, const QString& fields = QString()) {
    return QStringLiteral(
               "<RootObject type='%1' objectId='4'><BaseOfObject type='Transition::Object' objectId='4'>"
               "<tag type='String' value='%2'/></BaseOfObject>%3</RootObject>")
        .arg(QString::fromLatin1(type), QString::fromLatin1(tag), fields);
}

QString field(const char* name, const char* type, const char* value) {
    return QStringLiteral("<%1 type='%2' value='%3'/>")
        .arg(QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(value));
}

QString doubleField(const char* name, double value, const char* type = "double") {
    return QStringLiteral("<%1 type='%2' value='x' binaryData='%3'/>")
        .arg(QString::fromLatin1(name), QString::fromLatin1(type), Archive::serializeValue(value));
}

QString plain(const char* type, const QString& fields) {
    return QStringLiteral("<RootObject type='%1' objectId='4'>%2</RootObject>").arg(QString::fromLatin1(type), fields);
}

TEST(MigrationFieldsTest, EnumeratedFieldsBecomeSignedIntegers) {
    MigrationTests::expectCases<Project::EnumcastAdaptor>({
        {"an unsigned direction keeps its value",
         archive(plain("Transition::Slide", field("direction", "uint32_t", "3"))),
         archive(plain("Transition::Slide", field("direction", "int32_t", "3")))},
        {"a double smooth part is truncated from its exact value",
         archive(plain("Transition::DirectCrossFade", doubleField("smoothPart", 4.75)) +
                 plain("Transition::DirectCrossFade", doubleField("smoothPart", -1.5))),
         archive(plain("Transition::DirectCrossFade", field("smoothPart", "int32_t", "4")) +
                 plain("Transition::DirectCrossFade", field("smoothPart", "int32_t", "-1")))},
        {"the table decides, not the stored type; no exact value reads 0",
         archive(plain("Transition::DirectCrossFade",
                       doubleField("smoothPart", 2.5, "int32_t") + field("direction", "uint32_t", "1")) +
                 plain("Transition::DirectCrossFade", field("smoothPart", "double", "7")) +
                 plain("Transition::DirectCrossFade", "<smoothPart type='double' value='7' binaryData='AAAA'/>")),
         archive(plain("Transition::DirectCrossFade",
                       field("smoothPart", "int32_t", "2") + field("direction", "int32_t", "1")) +
                 plain("Transition::DirectCrossFade", field("smoothPart", "int32_t", "0")) +
                 plain("Transition::DirectCrossFade", field("smoothPart", "int32_t", "0")))},
        {"a value too large for an integer reads 0",
         archive(plain("Transition::DirectCrossFade", doubleField("smoothPart", 1e300))),
         archive(plain("Transition::DirectCrossFade", field("smoothPart", "int32_t", "0")))},
        {"both mirror axes, or the one there",
         archive(plain("Effect::Mirror", field("vertical", "uint32_t", "2") + field("horizontal", "uint32_t", "1")) +
                 plain("Effect::Mirror", field("horizontal", "uint32_t", "1"))),
         archive(plain("Effect::Mirror", field("vertical", "int32_t", "2") + field("horizontal", "int32_t", "1")) +
                 plain("Effect::Mirror", field("horizontal", "int32_t", "1")))},
        {"the first element of the name at any depth",
         archive(plain("Transition::Shatter",
                       "<x>" + field("dir", "uint32_t", "1") + "</x>" + field("dir", "uint32_t", "2"))),
         archive(plain("Transition::Shatter",
                       "<x>" + field("dir", "int32_t", "1") + "</x>" + field("dir", "uint32_t", "2")))},
        {"other types stay", archive(plain("Transition::Cube", field("direction", "uint32_t", "3"))),
         archive(plain("Transition::Cube", field("direction", "uint32_t", "3")))},
        {"two archives are left alone", twoArchives(plain("Transition::Slide", field("direction", "uint32_t", "3"))),
         twoArchives(plain("Transition::Slide", field("direction", "uint32_t", "3")))},
    });
}

TEST(MigrationFieldsTest, PresetTagsWriteTheirValues) {
    const QString sensibility =
        QStringLiteral("<sensibility type='double' value='2' binaryData='%1'/>").arg(Archive::serializeValue(2.0));
    MigrationTests::expectCases<Project::PresetSettingsAdapter>({
        {"missing fields follow the others, in the table's order",
         archive(tagged("Transition::Waterbrush", "Waterbrush - Rough", field("size", "int32_t", "3"))),
         archive(
             tagged("Transition::Waterbrush", "Waterbrush - Rough",
                    field("size", "int32_t", "3") + field("angle", "int32_t", "45") + field("type", "int32_t", "1")))},
        {"a field of the name is replaced in its place",
         archive(tagged("Transition::Waterbrush", "Waterbrush - Smooth",
                        doubleField("angle", 3) + field("size", "int32_t", "3"))),
         archive(
             tagged("Transition::Waterbrush", "Waterbrush - Smooth",
                    field("angle", "int32_t", "-45") + field("size", "int32_t", "3") + field("type", "int32_t", "0")))},
        {"ripples, blocks and smooth parts",
         archive(tagged("Transition::Ripple", "Warp2WavesLeftDown") +
                 tagged("Transition::Matrix", "MatrixSmallBlocksSmooth") +
                 tagged("Transition::DirectCrossFade", "DirectCrossFadeRightUp", field("smoothPart", "int32_t", "1"))),
         archive(tagged("Transition::Ripple", "Warp2WavesLeftDown",
                        field("amplitude", "uint32_t", "48") + field("period", "uint32_t", "24")) +
                 tagged("Transition::Matrix", "MatrixSmallBlocksSmooth", field("blockCount", "uint32_t", "15")) +
                 tagged("Transition::DirectCrossFade", "DirectCrossFadeRightUp", field("smoothPart", "int32_t", "4")))},
        {"a double value gets its exact form", archive(tagged("Effect::FindEdges", "FindEdges")),
         archive(tagged("Effect::FindEdges", "FindEdges", sensibility + field("type", "int32_t", "0")))},
        {"tags match exactly and only for their type",
         archive(tagged("Transition::Ripple", "warp2WavesLeftDown") +
                 tagged("Transition::Ripple", "Warp2WavesLeftDown ") + tagged("Transition::Wipe", "DirectCrossFadeUp") +
                 tagged("Transition::DirectCrossFade", "DirectCrossFade", field("smoothPart", "int32_t", "1")) +
                 plain("Transition::Matrix", "<tag type='String' value='MatrixSmallBlocksSmooth'/>")),
         archive(tagged("Transition::Ripple", "warp2WavesLeftDown") +
                 tagged("Transition::Ripple", "Warp2WavesLeftDown ") + tagged("Transition::Wipe", "DirectCrossFadeUp") +
                 tagged("Transition::DirectCrossFade", "DirectCrossFade", field("smoothPart", "int32_t", "1")) +
                 plain("Transition::Matrix", "<tag type='String' value='MatrixSmallBlocksSmooth'/>"))},
        {"a deeper field stays and the new one follows",
         archive(tagged("Transition::Matrix", "MatrixMediumBlocksSmooth",
                        "<x>" + field("blockCount", "uint32_t", "9") + "</x>")),
         archive(tagged("Transition::Matrix", "MatrixMediumBlocksSmooth",
                        "<x>" + field("blockCount", "uint32_t", "9") + "</x>" + field("blockCount", "uint32_t", "3")))},
        {"two archives are left alone", twoArchives(tagged("Effect::FindEdges", "FindEdges")),
         twoArchives(tagged("Effect::FindEdges", "FindEdges"))},
    });
    MigrationTests::expectCases<Project::PopArtPresetAdapter>({
        {"the preset replaces the old one or follows",
         archive(tagged("Effect::PopArt", "PopArt16Tiles", field("preset", "int32_t", "0") + field("x", "bool", "1")) +
                 tagged("Effect::PopArt", "PopArt9Tiles") + tagged("Effect::PopArt", "PopArt25Tiles") +
                 tagged("Effect::PopArt", "PopArt4Tiles", field("preset", "int32_t", "3"))),
         archive(tagged("Effect::PopArt", "PopArt16Tiles", field("preset", "int32_t", "2") + field("x", "bool", "1")) +
                 tagged("Effect::PopArt", "PopArt9Tiles", field("preset", "int32_t", "1")) +
                 tagged("Effect::PopArt", "PopArt25Tiles", field("preset", "int32_t", "3")) +
                 tagged("Effect::PopArt", "PopArt4Tiles", field("preset", "int32_t", "0")))},
        {"only pop art and exact tags",
         archive(tagged("Effect::Mosaic", "PopArt4Tiles") + tagged("Effect::PopArt", "popart4tiles")),
         archive(tagged("Effect::Mosaic", "PopArt4Tiles") + tagged("Effect::PopArt", "popart4tiles"))},
    });
}

TEST(MigrationFieldsTest, OutlinePensAreOnUnlessTheyHaveNoWidth) {
    const auto pen = [](const QString& fields, const char* name = "outline", const char* type = "Types::Pen") {
        return QStringLiteral("<%1 type='%2' objectId='9'><color type='uint32_t' value='5'/>%3</%1>")
            .arg(QString::fromLatin1(name), QString::fromLatin1(type), fields);
    };
    const auto item = [](const QString& pens) { return plain("Overlay::Item", pens); };
    const QString enabled = field("enabled", "bool", "1");
    const QString disabled = field("enabled", "bool", "0");
    MigrationTests::expectCases<Project::PenEnableAdaptor>({
        {"the width decides by its text",
         archive(item(pen(field("width", "int32_t", "0")) + pen(field("width", "int32_t", "3")) +
                      pen(field("width", "int32_t", "00")) + pen("<width type='int32_t'/>") + pen(QString()))),
         archive(item(pen(field("width", "int32_t", "0") + disabled) + pen(field("width", "int32_t", "3") + enabled) +
                      pen(field("width", "int32_t", "00") + enabled) + pen("<width type='int32_t'/>" + enabled) +
                      pen(disabled)))},
        {"pens with a flag, other types and other fields stay",
         archive(item(pen("<x>" + disabled + "</x>") + pen(QString(), "outline", "Types::Brush") +
                      pen(QString(), "border"))),
         archive(item(pen("<x>" + disabled + "</x>") + pen(QString(), "outline", "Types::Brush") +
                      pen(QString(), "border")))},
        {"two archives are left alone", twoArchives(item(pen(QString()))), twoArchives(item(pen(QString())))},
    });
}

TEST(MigrationFieldsTest, PresetItemsTakeTheRetainingGradient) {
    const auto preset = [](std::initializer_list<const char*> texts, const char* type = "Overlay::Preset") {
        QString items;
        for (const char* text : texts)
            items += QStringLiteral("<Item type='Item'><Data type='Overlay::Item'>%1</Data></Item>")
                         .arg(text ? field("text", "String", text) : QString());
        return QStringLiteral("<RootObject type='%1' objectId='3'><items type='Array'>%2</items>%3</RootObject>")
            .arg(QString::fromLatin1(type), items, field("text", "String", "gradient_solid_white"));
    };
    MigrationTests::expectCases<Project::SvgRetainFeatureAdaptor>({
        {"every occurrence in an item, nothing else",
         archive(preset({"a gradient_solid_white b gradient_solid_white", "gradient_solid_white_retain",
                         "Gradient_Solid_White", nullptr}) +
                 preset({"gradient_solid_white"}, "Overlay::Other")),
         archive(preset({"a gradient_solid_white_retain b gradient_solid_white_retain",
                         "gradient_solid_white_retain_retain", "Gradient_Solid_White", nullptr}) +
                 preset({"gradient_solid_white"}, "Overlay::Other"))},
        {"two archives are left alone", twoArchives(preset({"gradient_solid_white"})),
         twoArchives(preset({"gradient_solid_white"}))},
    });
}

}  // namespace
