// Audio effects re-based on the audio filter; noise reduction and noise
// gates replaced by a default noise suppression under the same id.
#include "MigrationTestSupport.h"

#include <logic/Project/AudioEffectToFilterAdaptor.h>
#include <logic/Project/NoiseRemovalAdaptor.h>

#include <gtest/gtest.h>

namespace {

using MigrationTests::adapted;
using MigrationTests::parse;
using MigrationTests::predeclareEntry;
using MigrationTests::tree;

QString effect(const char* type, long long id, const char* baseType = "Effect::Object") {
    return QStringLiteral("<RootObject type='%1' objectId='%2'><BaseOfObject type='%3' objectId='%2'>"
                          "<tag type='String' value='x'/></BaseOfObject><gain type='int32_t' value='4'/></RootObject>")
        .arg(QString::fromLatin1(type))
        .arg(id)
        .arg(QString::fromLatin1(baseType));
}

TEST(MigrationAudioTest, EqualizerAndNoiseReductionTakeTheFilterBase) {
    const QString before = "<Archive>" + effect("Effect::AudioEqualizer", 1) + effect("Effect::AudioNoiseReduction", 2) +
                           effect("Effect::AudioEcho", 3) + "</Archive>";
    const QString after = "<Archive>" + effect("Effect::AudioEqualizer", 1, "Effect::AudioFilter") +
                          effect("Effect::AudioNoiseReduction", 2, "Effect::AudioFilter") + effect("Effect::AudioEcho", 3) +
                          "</Archive>";
    EXPECT_EQ(adapted<Project::AudioEffectToFilterAdaptor>(before), tree(parse(after)));
}

QString entry(int index, long long record, const char* type, long long oid, long long poid, const QString& refs) {
    return predeclareEntry(index, record, type, oid, poid, refs);
}

const QString kNoRefs = QStringLiteral("<refs type='Array' size='0'/>");

QString suppression(long long id) {
    return QStringLiteral("<RootObject type='Effect::AudioNoiseSuppress' objectId='%1'>"
                          "<BaseOfObject type='Effect::AudioFilter' objectId='%1'>"
                          "<BaseOfObject type='Effect::Object' objectId='%1'><id type='uint32_t' value='57'/>"
                          "<tag type='String' value='effect_noisesuppress'/><uniqueId type='uint32_t' value='32773'/>"
                          "<description type='String' value=''/></BaseOfObject></BaseOfObject>"
                          "<levelPercent type='int32_t' value='50'/></RootObject>")
        .arg(id);
}

TEST(MigrationAudioTest, NoiseEffectsBecomeDefaultSuppressionsAndTheirPartsGo) {
    const QString refsTo13 =
        QStringLiteral("<refs type='Array' size='1'><Item type='Item' index='1'><Data type='ObjectRef' value='13'/>"
                       "</Item></refs>");
    // The curve's point is declared before the curve, and the point owns a
    // key of its own.
    const QString before =
        "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='6'>" +
        entry(1, 2, "Effect::AudioNoiseReduction", 12, 0, refsTo13) + entry(2, 6, "Point", 17, 13, kNoRefs) +
        entry(3, 3, "Curve", 13, 12, kNoRefs) + entry(4, 4, "Effect::AudioEcho", 14, 0, kNoRefs) +
        entry(5, 5, "Effect::AudioNoiseGate", 15, 0, kNoRefs) + entry(6, 7, "Key", 18, 17, kNoRefs) +
        "</predeclarations></RootObject>" + effect("Effect::AudioNoiseReduction", 12) +
        "<RootObject type='Curve' objectId='13'/>" + effect("Effect::AudioEcho", 14) +
        effect("Effect::AudioNoiseGate", 15) + effect("Effect::AudioNoiseGate", 16) +
        "<RootObject type='Point' objectId='17'/><RootObject type='Key' objectId='18'/></Archive>";
    // 16 has no entry but goes too; the curve that 12 owned leaves with it,
    // and so do the curve's point and the point's key.
    const QString after =
        "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='3'>" +
        entry(1, 2, "Effect::AudioNoiseSuppress", 12, 0, kNoRefs) + entry(2, 4, "Effect::AudioEcho", 14, 0, kNoRefs) +
        entry(3, 5, "Effect::AudioNoiseSuppress", 15, 0, kNoRefs) + "</predeclarations></RootObject>" +
        effect("Effect::AudioEcho", 14) + suppression(12) + suppression(15) + suppression(16) + "</Archive>";
    EXPECT_EQ(adapted<Project::NoiseRemovalAdaptor>(before), tree(parse(after)));
}

TEST(MigrationAudioTest, NoiseEffectsWithoutAnyEntryStay) {
    const QString unchanged[] = {
        "<Archive>" + effect("Effect::AudioNoiseGate", 15) + "</Archive>",
        "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='1'>" +
            entry(1, 2, "Effect::AudioEcho", 14, 0, kNoRefs) + "</predeclarations></RootObject>" +
            effect("Effect::AudioNoiseGate", 15) + "</Archive>",
        "<R><Archive/><Archive>" + effect("Effect::AudioNoiseGate", 15) + "</Archive></R>",
    };
    for (const QString& xml : unchanged) {
        EXPECT_EQ(adapted<Project::NoiseRemovalAdaptor>(xml), tree(parse(xml))) << xml.toStdString();
        EXPECT_EQ(adapted<Project::AudioEffectToFilterAdaptor>(xml), tree(parse(xml))) << xml.toStdString();
    }
}

}  // namespace
