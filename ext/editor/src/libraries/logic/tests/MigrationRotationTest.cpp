// Archives before version 4: clip rotations become transpose effects,
// transitions and the video effect base take their namespaces, old track
// numbers become track types.
#include "MigrationTestSupport.h"

#include <logic/Project/EffectNamespaceAdaptor.h>
#include <logic/Project/TrackValueAdapter.h>
#include <logic/Project/TransposeEffectAdaptor.h>

#include <gtest/gtest.h>

namespace {

using MigrationTests::Case;
using MigrationTests::declaredArchive;
using MigrationTests::predeclareEntry;
using MigrationTests::refs;

const QString kNoRefs = QStringLiteral("<refs type='Array' size='0'/>");

QString clip(long long id, int type, const QString& fields) {
    return QStringLiteral(
               "<RootObject type='Timeline::Clip' objectId='%1'><type type='int32_t' value='%2'/>%3"
               "</RootObject>")
        .arg(id)
        .arg(type)
        .arg(fields);
}

QString angle(int degrees) {
    return QStringLiteral("<angle type='int32_t' value='%1'/>").arg(degrees);
}

QString transpose(long long id, int degrees) {
    return MigrationTests::numberedEffect("Effect::Transpose", id, 35, "effect_transpose", 35, angle(degrees));
}

QString clipEntry(int index, long long id) {
    return predeclareEntry(index, index + 1, "Timeline::Clip", id, 0, kNoRefs);
}

QString transposeEntry(int index, long long record, long long id) {
    return predeclareEntry(index, record, "Effect::Transpose", id, 0, kNoRefs);
}

TEST(MigrationRotationTest, RotatedVideoClipsGetATransposeEffect) {
    const QString declared = clipEntry(1, 100);
    MigrationTests::expectCases<Project::TransposeEffectAdaptor>({
        {"a quarter turn joins the clip's effects",
         declaredArchive(1, declared, clip(100, 1, angle(90) + refs("effects", {7}))),
         declaredArchive(2, declared + transposeEntry(2, 102, 101),
                         clip(100, 1, refs("effects", {7, 101})) + transpose(101, 90))},
        {"whole turns only lose the field",
         declaredArchive(
             1, declared,
             clip(100, 1, angle(0) + refs("effects", {})) + clip(101, 1, angle(360)) + clip(102, 1, angle(-720))),
         declaredArchive(1, declared, clip(100, 1, refs("effects", {})) + clip(101, 1, {}) + clip(102, 1, {}))},
        {"angles are kept as they are, ids taken in clip order",
         declaredArchive(
             1, declared,
             clip(100, 1, angle(-90) + refs("effects", {})) + clip(90, 1, angle(450) + refs("effects", {}))),
         declaredArchive(3, declared + transposeEntry(2, 102, 101) + transposeEntry(3, 104, 103),
                         clip(100, 1, refs("effects", {101})) + clip(90, 1, refs("effects", {103})) +
                             transpose(101, -90) + transpose(103, 450))},
        {"audio and overlay clips only lose the field",
         declaredArchive(1, declared,
                         clip(100, 2, angle(90) + refs("effects", {})) + clip(101, 4, angle(90) + refs("effects", {}))),
         declaredArchive(1, declared, clip(100, 2, refs("effects", {})) + clip(101, 4, refs("effects", {})))},
        {"a clip without effects gets a list that refers to the effect",
         declaredArchive(1, declared, clip(100, 1, angle(180))),
         declaredArchive(2, declared + transposeEntry(2, 102, 101),
                         clip(100, 1, refs("effects", {101})) + transpose(101, 180))},
        {"without predeclarations the ids still go by two",
         "<Archive>" + clip(10, 1, angle(90) + refs("effects", {})) + clip(11, 1, angle(270) + refs("effects", {})) +
             "</Archive>",
         "<Archive>" + clip(10, 1, refs("effects", {12})) + clip(11, 1, refs("effects", {14})) + transpose(12, 90) +
             transpose(14, 270) + "</Archive>"},
        {"an angle deeper in the clip is read and stays",
         declaredArchive(1, declared, clip(100, 1, "<x>" + angle(90) + "</x>" + refs("effects", {}))),
         declaredArchive(2, declared + transposeEntry(2, 102, 101),
                         clip(100, 1, "<x>" + angle(90) + "</x>" + refs("effects", {101})) + transpose(101, 90))},
        {"two archives are left alone", "<R><Archive/><Archive>" + clip(100, 1, angle(90)) + "</Archive></R>",
         "<R><Archive/><Archive>" + clip(100, 1, angle(90)) + "</Archive></R>"},
    });
}

TEST(MigrationRotationTest, TransitionsAndTheVideoBaseTakeTheirNamespaces) {
    const auto object = [](const char* type, long long id, const QString& fields = QString()) {
        return QStringLiteral("<RootObject type='%1' objectId='%2'>%3</RootObject>")
            .arg(QString::fromLatin1(type))
            .arg(id)
            .arg(fields);
    };
    const auto base = [](const char* type) {
        return QStringLiteral("<BaseOfObject type='%1' objectId='5'/>").arg(QString::fromLatin1(type));
    };
    const auto entries = [](const char* first, const char* second) {
        return predeclareEntry(1, 10, first, 4, 0, kNoRefs) + predeclareEntry(2, 11, second, 5, 0, kNoRefs);
    };
    const QString stray = QStringLiteral("<typeName type='String' value='Slide'/>");
    const QString inlineField = QStringLiteral("<fade type='Blur' objectId='6'/>");
    MigrationTests::expectCases<Project::EffectNamespaceAdaptor>({
        {"objects, base parts and declared names",
         declaredArchive(2, entries("KenBurns", "Crop"),
                         object("KenBurns", 4) + object("Effect::Blur", 5, base("VideoEffect") + inlineField) +
                             object("Other", 7, stray)),
         declaredArchive(2, entries("Transition::KenBurns", "Crop"),
                         object("Transition::KenBurns", 4) +
                             object("Effect::Blur", 5, base("Effect::VideoEffect") + inlineField) +
                             object("Other", 7, stray))},
        {"full names and other letter cases stay",
         declaredArchive(2, entries("Transition::KenBurns", "kenburns"),
                         object("Transition::KenBurns", 4) + object("crossfade", 5) + object("AutoEnhance", 6)),
         declaredArchive(
             2, entries("Transition::KenBurns", "kenburns"),
             object("Transition::KenBurns", 4) + object("crossfade", 5) + object("Effect::AutoEnhance", 6))},
        {"two archives are left alone", "<R><Archive/><Archive>" + object("Wipe", 4) + "</Archive></R>",
         "<R><Archive/><Archive>" + object("Wipe", 4) + "</Archive></R>"},
    });
}

TEST(MigrationRotationTest, OldTrackNumbersBecomeTrackTypes) {
    const auto timeline = [](const QString& clips, const QString& more = QString()) {
        return "<Archive><RootObject type='Timeline::Object' objectId='1'><clips type='Array' size='1'>" + clips +
               "</clips>" + more + "</RootObject></Archive>";
    };
    const auto track = [](const char* value) {
        return value ? QStringLiteral("<track type='int32_t' value='%1'/>").arg(QString::fromLatin1(value))
                     : QStringLiteral("<track type='int32_t'/>");
    };
    const auto tracks = [&](std::initializer_list<const char*> values) {
        QString text;
        for (const char* value : values)
            text += track(value);
        return text;
    };
    const QString outside = "<clips type='Array'>" + track("1") + "</clips><other>" + track("2") + "</other>";
    MigrationTests::expectCases<Project::TrackValueAdapter>({
        {"one to five take the track types, other values stay",
         timeline(tracks({"1", "2", "3", "4", "5", "0", "6", "7", "-1", "x", nullptr, "16", "48", "96"})),
         timeline(tracks({"16", "48", "64", "80", "96", "0", "6", "7", "-1", "x", nullptr, "16", "48", "96"}))},
        {"at any depth of the first clips, nowhere else",
         timeline("<Item><Value>" + track("2") + "</Value></Item>", outside),
         timeline("<Item><Value>" + track("48") + "</Value></Item>", outside)},
        {"two archives are left alone", "<R><Archive/>" + timeline(track("1")) + "</R>",
         "<R><Archive/>" + timeline(track("1")) + "</R>"},
    });
}

}  // namespace
