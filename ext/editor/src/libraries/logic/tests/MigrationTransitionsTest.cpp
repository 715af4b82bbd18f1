// Transition lengths of main-track clips become half lengths, the clips
// after them and what is linked to those move, transitions get a strategy.
#include "MigrationTestSupport.h"

#include <logic/Project/TransitionsAdapter.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using MigrationTests::adapted;
using MigrationTests::parse;
using MigrationTests::tree;

struct Timing {
    long long clip;
    int track;
    long long timestamp, sourcePosition, duration;
    long long transition;  // -1: no transition field
    bool half = false;     // the field is "transitionHalf"
};

struct Link {
    long long clip, master, offset;
};

QString timeline(const std::vector<Timing>& timings, const std::vector<Link>& links) {
    QString xml = QStringLiteral("<Archive><RootObject type='Timeline::Object' objectId='1'><clips type='Array' size='%1'>")
                      .arg(timings.size());
    int index = 0;
    for (const Timing& t : timings) {
        QString transition;
        if (t.transition >= 0)
            transition = QStringLiteral("<%1 type='int64_t' value='%2'/>")
                             .arg(t.half ? "transitionHalf" : "transitionDuration")
                             .arg(t.transition);
        xml += QStringLiteral("<Item type='Item' index='%1'><Key type='ObjectRef' value='%2'/>"
                              "<Value type='Timeline::ClipTiming' objectId='%3'>"
                              "<track type='int32_t' value='%4'/><timestamp type='int64_t' value='%5'/>"
                              "<sourcePosition type='int64_t' value='%6'/><duration type='int64_t' value='%7'/>%8"
                              "</Value></Item>")
                   .arg(++index)
                   .arg(t.clip)
                   .arg(t.clip + 1000)
                   .arg(t.track)
                   .arg(t.timestamp)
                   .arg(t.sourcePosition)
                   .arg(t.duration)
                   .arg(transition);
    }
    xml += QStringLiteral("</clips><links type='Array' size='%1'>").arg(links.size());
    index = 0;
    for (const Link& l : links)
        xml += QStringLiteral("<Item type='Item' index='%1'><Key type='ObjectRef' value='%2'/>"
                              "<Value type='Timeline::Link' objectId='%3'><master type='ObjectRef' value='%4'/>"
                              "<offset type='int64_t' value='%5'/></Value></Item>")
                   .arg(++index)
                   .arg(l.clip)
                   .arg(l.clip + 2000)
                   .arg(l.master)
                   .arg(l.offset);
    return xml + QStringLiteral("</links></RootObject></Archive>");
}

TEST(MigrationTransitionsTest, MainClipsTakeHalfTheirTransitionAndFollowTheOneBefore) {
    // Stored out of time order: the order of the timestamps counts.
    const std::vector<Timing> before = {
        {12, 16, 9000, 300, 3000, 0},
        {10, 16, 0, 100, 5000, 1000},
        {11, 16, 5000, 200, 4000, 2000},
        {13, 80, 5200, 0, 1000, -1},   // a title linked to 11
        {14, 48, 5000, 200, 4000, -1},  // 11's audio
        {15, 32, 100, 0, 500, 700},  // an overlay with a stray transition
    };
    const std::vector<Link> links = {{13, 11, 200}, {14, 11, 0}};
    const std::vector<Timing> after = {
        {12, 16, 10000, 1300, 2000, 0, true},
        {10, 16, 0, 100, 4500, 500, true},
        {11, 16, 5500, 700, 2500, 1000, true},
        {13, 80, 4700, 0, 1000, -1},
        {14, 48, 5000, 200, 4000, -1},
        {15, 32, 100, 0, 500, 700},
    };
    EXPECT_EQ(adapted<Project::TransitionsAdapter>(timeline(before, links)),
              tree(parse(timeline(after, {{13, 11, -300}, {14, 11, 0}}))));
}

TEST(MigrationTransitionsTest, AnOddLengthIsHalvedDownward) {
    EXPECT_EQ(adapted<Project::TransitionsAdapter>(timeline({{1, 16, 0, 0, 3000, 1001}, {2, 16, 3000, 0, 3000, 0}}, {})),
              tree(parse(timeline({{1, 16, 0, 0, 2500, 500, true}, {2, 16, 3500, 500, 2500, 0, true}}, {}))));
}

TEST(MigrationTransitionsTest, AClipWithoutTransitionFieldIsOnlyShifted) {
    EXPECT_EQ(adapted<Project::TransitionsAdapter>(timeline({{1, 16, 0, 0, 3000, 2000}, {2, 16, 3000, 0, 3000, -1}}, {})),
              tree(parse(timeline({{1, 16, 0, 0, 2000, 1000, true}, {2, 16, 4000, 1000, 2000, -1}}, {}))));
}

TEST(MigrationTransitionsTest, EveryTransitionGetsTheSmartStrategy) {
    const char* before =
        "<Archive><RootObject type='Transition::Crossfade' objectId='1'><BaseOfObject type='Transition::Object' "
        "objectId='1'><id type='uint32_t' value='2'/></BaseOfObject></RootObject>"
        "<RootObject type='Transition::Wipe' objectId='2'><BaseOfObject type='Transition::Object' objectId='2'/>"
        "<BaseOfObject type='Effect::Object' objectId='2'/></RootObject></Archive>";
    const char* after =
        "<Archive><RootObject type='Transition::Crossfade' objectId='1'><BaseOfObject type='Transition::Object' "
        "objectId='1'><id type='uint32_t' value='2'/><strategy type='int32_t' value='0'/></BaseOfObject></RootObject>"
        "<RootObject type='Transition::Wipe' objectId='2'><BaseOfObject type='Transition::Object' objectId='2'>"
        "<strategy type='int32_t' value='0'/></BaseOfObject>"
        "<BaseOfObject type='Effect::Object' objectId='2'/></RootObject></Archive>";
    EXPECT_EQ(adapted<Project::TransitionsAdapter>(QString::fromLatin1(before)), tree(parse(QString::fromLatin1(after))));
}

TEST(MigrationTransitionsTest, WithoutASingleArchiveNothingChanges) {
    for (const char* xml : {"<Other><BaseOfObject type='Transition::Object'/></Other>",
                            "<R><Archive/><Archive><BaseOfObject type='Transition::Object'/></Archive></R>"})
        EXPECT_EQ(adapted<Project::TransitionsAdapter>(QString::fromLatin1(xml)), tree(parse(QString::fromLatin1(xml))));
}

}  // namespace
