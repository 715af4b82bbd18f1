// Zoom and pan-and-zoom effects become transformation envelopes of their
// clips, with new objects, ids and predeclarations.
#include "MigrationTestSupport.h"

#include <logic/Project/Archive.h>
#include <logic/Project/PanZoomAdaptor.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using MigrationTests::parse;
using MigrationTests::predeclareEntry;
using MigrationTests::tree;

QString number(const char* name, double value) {
    return QStringLiteral("<%1 type='double' value='%2' binaryData='%3'/>")
        .arg(QString::fromLatin1(name), QString::number(value, 'g', 6), Archive::serializeValue(value));
}

QString rect(const char* name, long long id, double left, double top, double right, double bottom) {
    return QStringLiteral("<%1 type='Types::Rect' objectId='%2'>%3</%1>")
        .arg(QString::fromLatin1(name))
        .arg(id)
        .arg(number("left", left) + number("top", top) + number("right", right) + number("bottom", bottom));
}

QString refs(const std::vector<long long>& ids) {
    QString items;
    int index = 0;
    for (long long id : ids)
        items += QStringLiteral("<Item type='Item' index='%1'><Data type='ObjectRef' value='%2'/></Item>").arg(++index).arg(id);
    return QStringLiteral("<refs type='Array' size='%1'>%2</refs>").arg(ids.size()).arg(items);
}

QString entry(int index, long long record, const char* type, long long oid, long long poid,
              const std::vector<long long>& refIds) {
    return predeclareEntry(index, record, type, oid, poid, refs(refIds));
}

QString effects(const std::vector<long long>& ids) {
    QString items;
    int index = 0;
    for (long long id : ids)
        items += QStringLiteral("<Item type='Item' index='%1'><Data type='ObjectRef' value='%2'/></Item>").arg(++index).arg(id);
    return QStringLiteral("<effects type='Array' size='%1'>%2</effects>").arg(ids.size()).arg(items);
}

QString timeline(long long clip, long long sourceDuration, long long sourcePosition, long long duration) {
    return QStringLiteral("<RootObject type='Timeline::Object' objectId='2'><clips type='Array' size='1'>"
                          "<Item type='Item' index='1'><Key type='ObjectRef' value='%1'/>"
                          "<Value type='Timeline::ClipTiming' objectId='9'><sourceDuration type='int64_t' value='%2'/>"
                          "<sourcePosition type='int64_t' value='%3'/><duration type='int64_t' value='%4'/></Value>"
                          "</Item></clips></RootObject>")
        .arg(clip)
        .arg(sourceDuration)
        .arg(sourcePosition)
        .arg(duration);
}

QString transformation(const char* name, long long id, long long matrixId, double scale, double shift) {
    const QString matrix =
        number("m11", scale) + number("m12", 0) + number("m13", 0) + number("m21", 0) + number("m22", scale) +
        number("m23", 0) + number("m31", shift) + number("m32", shift) + number("m33", 1);
    return QStringLiteral("<%1 type='Transformation::Object' objectId='%2'>"
                          "<matrix type='Types::Transform' objectId='%3'>%4</matrix>"
                          "<opacity type='int32_t' value='100'/><aspect type='bool' value='1'/></%1>")
        .arg(QString::fromLatin1(name))
        .arg(id)
        .arg(matrixId)
        .arg(matrix);
}

QString keyValue(int index, long long id, double step, double scale, double shift) {
    return QStringLiteral("<Item type='Item' index='%1'><Data type='AnimationTransformationKeyValue' objectId='%2'>"
                          "%3%4</Data></Item>")
        .arg(index)
        .arg(id)
        .arg(number("step", step))
        .arg(transformation("value", id + 1, id + 2, scale, shift));
}

TEST(MigrationPanZoomTest, APanAndZoomBecomesAnEnvelopeOverTheClipsSourcePart) {
    const QString clip = QStringLiteral("<RootObject type='Timeline::Clip' objectId='50'>%1</RootObject>");
    const QString before =
        "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='6'>" +
        entry(1, 3, "Timeline::Clip", 50, 0, {60, 70}) + entry(2, 4, "Effect::Blur", 60, 0, {}) +
        entry(3, 5, "Effect::PanAndZoom", 70, 0, {71, 72}) + entry(4, 6, "Types::Rect", 71, 70, {}) +
        entry(5, 7, "Types::Rect", 72, 70, {}) + entry(6, 8, "Timeline::Object", 2, 0, {50}) +
        "</predeclarations></RootObject>" + timeline(50, 4000, 1000, 2000) + clip.arg(effects({70, 60})) +
        "<RootObject type='Effect::Blur' objectId='60'/>" +
        "<RootObject type='Effect::PanAndZoom' objectId='70'>" + rect("rectIn", 71, 0, 0, 0.5, 0.5) +
        rect("rectOut", 72, 0.25, 0.25, 0.75, 0.75) + "</RootObject><RootObject type='Other' objectId='100'/></Archive>";

    // Steps 0 and 1 land on 0.25 and 0.75 of the source; the rectangles
    // fill the frame. Ids from 101 on, the envelope's last.
    const QString envelope =
        "<RootObject type='TransformationEnvelope' objectId='101'>" + transformation("defaultValue", 108, 109, 1, 0) +
        "<keyValues type='Array' size='2'>" + keyValue(1, 102, 0.25, 2, 0.5) + keyValue(2, 105, 0.75, 2, 0) +
        "</keyValues></RootObject>";
    const QString after =
        "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='12'>" +
        entry(1, 3, "Timeline::Clip", 50, 0, {60, 70}) + entry(2, 4, "Effect::Blur", 60, 0, {}) +
        entry(3, 8, "Timeline::Object", 2, 0, {50}) + entry(4, 110, "Transformation::Object", 108, 101, {109}) +
        entry(5, 111, "Types::Transform", 109, 108, {}) +
        entry(6, 112, "TransformationEnvelope", 101, 0, {102, 105, 108}) +
        entry(7, 113, "AnimationTransformationKeyValue", 102, 101, {103}) +
        entry(8, 114, "Transformation::Object", 103, 102, {104}) + entry(9, 115, "Types::Transform", 104, 103, {}) +
        entry(10, 116, "AnimationTransformationKeyValue", 105, 101, {106}) +
        entry(11, 117, "Transformation::Object", 106, 105, {107}) + entry(12, 118, "Types::Transform", 107, 106, {}) +
        "</predeclarations></RootObject>" + timeline(50, 4000, 1000, 2000) +
        clip.arg(effects({60}) + "<cropEnvelope type='ObjectRef' value='101'/>") +
        "<RootObject type='Effect::Blur' objectId='60'/><RootObject type='Other' objectId='100'/>" + envelope +
        "</Archive>";

    Archive::Document document = parse(before);
    Project::PanZoomAdaptor().adapt(document);
    EXPECT_EQ(tree(document), tree(parse(after)));
}

// The steps of the envelope that clip 50 points at.
std::vector<double> steps(const Archive::Document& document) {
    std::vector<double> found;
    Archive::Element clip = document.documentElement().firstChildElement("RootObject");
    while (!clip.isNull() && clip.attribute("objectId") != "50")
        clip = clip.nextSiblingElement("RootObject");
    const QString envelope = clip.firstChildElement("cropEnvelope").attribute("value");
    for (Archive::Element object = document.documentElement().firstChildElement("RootObject"); !object.isNull();
         object = object.nextSiblingElement("RootObject")) {
        if (object.attribute("objectId") != envelope || envelope.isEmpty())
            continue;
        for (const Archive::Element& step : object.descendants("step"))
            found.push_back(Archive::extractValue(step.attribute("binaryData"), -1.0));
    }
    return found;
}

QString zoomed(const QString& timelineXml, const std::vector<long long>& clipEffects, double partIn, double partOut) {
    QString zooms;
    for (long long id : clipEffects)
        zooms += QStringLiteral("<RootObject type='Effect::Zoom' objectId='%1'>%2%3%4</RootObject>")
                     .arg(id)
                     .arg(number("partIn", partIn), number("partOut", partOut), rect("rect", id + 1, 0, 0, 0.5, 0.5));
    return "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='0'/>"
           "</RootObject>" +
           timelineXml + "<RootObject type='Timeline::Clip' objectId='50'>" + effects(clipEffects) + "</RootObject>" +
           zooms + "</Archive>";
}

TEST(MigrationPanZoomTest, AZoomGoesInAndOutOverItsParts) {
    struct Row {
        double partIn, partOut;
        std::vector<double> steps;
    };
    const Row rows[] = {
        {0.2, 0.3, {0, 0.2, 0.7, 1}},
        {0, 0.3, {0.7, 1}},
        {0.2, 0, {0, 0.2}},
        {0, 0, {}},
    };
    // Clip 50 lasts its whole source: the steps stay.
    for (const Row& row : rows) {
        Archive::Document document = parse(zoomed(timeline(50, 1000, 0, 1000), {70}, row.partIn, row.partOut));
        Project::PanZoomAdaptor().adapt(document);
        EXPECT_EQ(steps(document), row.steps) << row.partIn << " " << row.partOut;
        EXPECT_EQ(document.node().descendants("cropEnvelope").size(), 1);
    }
}

TEST(MigrationPanZoomTest, AClipWithoutASourceLengthKeepsItsStepsUnscaled) {
    for (const QString& timing : {timeline(50, 0, 100, 200), timeline(51, 1000, 100, 200), QString()}) {
        Archive::Document document = parse(zoomed(timing, {70}, 0.25, 0.25));
        Project::PanZoomAdaptor().adapt(document);
        EXPECT_EQ(steps(document), (std::vector<double>{0, 0.25, 0.75, 1})) << timing.toStdString();
    }
}

TEST(MigrationPanZoomTest, OnlyTheFirstOfSeveralZoomsIsKeptAndNoReferenceDangles) {
    Archive::Document document = parse(zoomed(timeline(50, 1000, 0, 1000), {70, 80}, 0.5, 0));
    Project::PanZoomAdaptor().adapt(document);
    EXPECT_EQ(steps(document), (std::vector<double>{0, 0.5}));
    const Archive::Element list = document.node().firstDescendant("effects");
    EXPECT_EQ(list.attribute("size"), "0");
    EXPECT_TRUE(list.firstChildElement().isNull());
    EXPECT_EQ(document.toString().indexOf("Effect::Zoom"), -1);
    EXPECT_EQ(document.toString().count("type=\"TransformationEnvelope\""), 1);
    EXPECT_EQ(document.node().descendants("cropEnvelope").size(), 1);
}

TEST(MigrationPanZoomTest, ClipsWithoutZoomAreLeftAlone) {
    const QString xml = "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='1'>" +
                        entry(1, 3, "Timeline::Clip", 50, 0, {60}) + "</predeclarations></RootObject>" +
                        "<RootObject type='Timeline::Clip' objectId='50'>" + effects({60}) + "</RootObject>" +
                        "<RootObject type='Effect::Blur' objectId='60'/></Archive>";
    Archive::Document document = parse(xml);
    Project::PanZoomAdaptor().adapt(document);
    EXPECT_EQ(tree(document), tree(parse(xml)));
}

}  // namespace
