// Title presets: their preset types and item features, SVG items coloured
// by their pen; the SunLabel items exchanged; the aspect fields removed.
#include "MigrationTestSupport.h"

#include <logic/Project/Archive.h>
#include <logic/Project/KeepAspectAdaptor.h>
#include <logic/Project/PresetTypeAdaptor.h>
#include <logic/Project/TitleAdaptorSunLabel.h>

#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

namespace {

using MigrationTests::adapted;
using MigrationTests::parse;
using MigrationTests::renderedSvg;
using MigrationTests::tree;

const QString kSquare = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
    "<rect x=\"5\" y=\"5\" width=\"30\" height=\"30\" fill=\"#00ff00\" stroke=\"#0000ff\" stroke-width=\"6\"/></svg>");

QString item(int index, int type, const QString& extra) {
    return QStringLiteral("<Item type='Item' index='%1'><Data type='Overlay::Item'><type type='int32_t' value='%2'/>"
                          "%3</Data></Item>")
        .arg(index)
        .arg(type)
        .arg(extra);
}

QString preset(const QString& items, const QString& tail = QString(), const char* type = "Overlay::Preset") {
    return QStringLiteral("<Archive><RootObject type='%1' objectId='3'><tag type='String' value='t'/>"
                          "<items type='Array' size='2'>%2</items>%3</RootObject></Archive>")
        .arg(QString::fromLatin1(type), items, tail);
}

QString pen(quint32 colour) {
    return QStringLiteral("<outline type='Types::Pen'><color type='uint32_t' value='%1'/>"
                          "<width type='int32_t' value='2'/></outline>")
        .arg(colour);
}

QString features(int value) {
    return QStringLiteral("<features type='int32_t' value='%1'/>").arg(value);
}

QString presetType(int value) {
    return QStringLiteral("<type type='int32_t' value='%1'/>").arg(value);
}

// The colour in the middle of the square and on its outline.
std::pair<QColor, QColor> colours(const QString& svg) {
    const QImage image = renderedSvg(svg);
    return {image.pixelColor(20, 20), image.pixelColor(5, 20)};
}

TEST(MigrationPresetTest, ShapeItemsBecomeSvgItemsAndMarkTheirPreset) {
    Archive::Document document = parse(preset(item(1, 3, QString()) + item(2, 1, pen(0xff123456))));
    PresetTypeAdaptor().adapt(document);
    EXPECT_EQ(tree(document), tree(parse(preset(item(1, 2, features(1)) + item(2, 1, pen(0xff123456) + features(0)),
                                                presetType(2)))));
}

TEST(MigrationPresetTest, AnSvgItemTakesItsPenColourIntoItsPicture) {
    const QString text = QStringLiteral("<text type='String' value='%1'/>").arg(kSquare.toHtmlEscaped());
    Archive::Document document = parse(preset(item(1, 2, pen(0xffff0000) + text)));
    PresetTypeAdaptor().adapt(document);
    const Archive::Element data = document.node().firstDescendant("Data");
    EXPECT_EQ(data.firstChildElement("outline").firstChildElement("color").attribute("value"), "0");
    EXPECT_EQ(data.lastChildElement().tagName(), "features");
    EXPECT_EQ(data.lastChildElement().attribute("value"), "0");
    EXPECT_EQ(document.documentElement().firstChildElement().lastChildElement().attribute("value"), "1");
    const auto [inside, outline] = colours(data.firstChildElement("text").attribute("value"));
    EXPECT_EQ(inside, QColor(Qt::red));
    EXPECT_EQ(outline, QColor(Qt::red));

    // A pen colour of 0 is fully transparent.
    Archive::Document clear = parse(preset(item(1, 2, pen(0) + text)));
    PresetTypeAdaptor().adapt(clear);
    const auto [clearInside, clearOutline] =
        colours(clear.node().firstDescendant("text").attribute("value"));
    EXPECT_EQ(clearInside, QColor(Qt::white));
    EXPECT_EQ(clearOutline, QColor(Qt::white));
}

TEST(MigrationPresetTest, PresetsWithoutItemsStillGetTheirType) {
    const QString none = QStringLiteral("<Archive><RootObject type='Overlay::Preset' objectId='3'/></Archive>");
    EXPECT_EQ(adapted<PresetTypeAdaptor>(none),
              tree(parse(QStringLiteral("<Archive><RootObject type='Overlay::Preset' objectId='3'>%1</RootObject></Archive>")
                             .arg(presetType(1)))));
    // A type already there gets a second one after it.
    EXPECT_EQ(adapted<PresetTypeAdaptor>(preset(QString(), presetType(7))),
              tree(parse(preset(QString(), presetType(7) + presetType(1)))));
}

TEST(MigrationPresetTest, OtherDocumentsAndObjectsStayAsTheyWere) {
    const QString unchanged[] = {
        preset(item(1, 3, QString()), QString(), "overlay::preset"),
        QStringLiteral("<R><Archive/><Archive>%1</Archive></R>").arg(preset(item(1, 3, QString()))),
    };
    for (const QString& xml : unchanged)
        EXPECT_EQ(adapted<PresetTypeAdaptor>(xml), tree(parse(xml))) << xml.toStdString();
}

QString titled(const char* tag, int items) {
    QString list;
    for (int i = 1; i <= items; ++i)
        list += QStringLiteral("<Item type='Item' index='%1'><Data type='Overlay::Item' n='%1'/></Item>").arg(i);
    return QStringLiteral("<Archive><RootObject type='Overlay::Preset' objectId='3'><tag type='String' value='%1'/>"
                          "<items type='Array' size='%2'>%3</items></RootObject></Archive>")
        .arg(QString::fromLatin1(tag))
        .arg(items)
        .arg(list);
}

TEST(MigrationPresetTest, TheSunLabelExchangesItsFirstTwoItems) {
    QString after = titled("SunLabel", 3);
    after.replace("index='1'><Data type='Overlay::Item' n='1'", "index='2'><Data type='Overlay::Item' n='1'");
    after.replace("index='2'><Data type='Overlay::Item' n='2'", "index='1'><Data type='Overlay::Item' n='2'");
    EXPECT_EQ(adapted<Project::TitleAdaptorSunLabel>(titled("SunLabel", 3)), tree(parse(after)));

    // Other tags, other letter case, no items, and a single item (which
    // would be left without an item 1) stay.
    for (const QString& xml : {titled("Sun", 3), titled("sunlabel", 3), titled("SunLabel", 0), titled("SunLabel", 1)})
        EXPECT_EQ(adapted<Project::TitleAdaptorSunLabel>(xml), tree(parse(xml))) << xml.toStdString();
}

TEST(MigrationPresetTest, AspectFieldsLeaveEnvelopesAndPictureEffects) {
    const QString aspect = QStringLiteral("<aspect type='bool' value='1'/>");
    const QString keep = QStringLiteral("<keepAspect type='bool' value='1'/>");
    const auto document = [&](const QString& a, const QString& k) {
        return QStringLiteral(
                   "<Archive><RootObject type='TransformationEnvelope' objectId='1'>"
                   "<defaultValue type='Transformation::Object' objectId='2'><opacity type='int32_t' value='100'/>%1"
                   "</defaultValue><keyValues type='Array' size='1'><Item type='Item' index='1'>"
                   "<Data type='AnimationTransformationKeyValue' objectId='3'>"
                   "<value type='Transformation::Object' objectId='4'>%1<opacity type='int32_t' value='50'/></value>"
                   "</Data></Item></keyValues></RootObject>"
                   "<RootObject type='Effect::Crop' objectId='5'>%2<inner>%3</inner></RootObject>"
                   "<RootObject type='Effect::PictureInPicture' objectId='6'>%2</RootObject>"
                   "<RootObject type='Other' objectId='7'>%1%3</RootObject></Archive>")
            .arg(a, k, keep);
    };
    // Nested deeper or in other objects, they stay.
    EXPECT_EQ(adapted<Project::KeepAspectAdaptor>(document(aspect, keep)),
              tree(parse(document(QString(), QString()).replace("<RootObject type='Other' objectId='7'>",
                                                                "<RootObject type='Other' objectId='7'>" + aspect))));
}

}  // namespace
