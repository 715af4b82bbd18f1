// Old single-region masks become highlight or conceal masks with one frame.
#include "MigrationTestSupport.h"

#include <logic/Project/Archive.h>
#include <logic/Project/HighlightConcealAdaptor.h>

#include <gtest/gtest.h>

namespace {

using MigrationTests::parse;
using MigrationTests::tree;

QString number(const char* name, double value) {
    return QStringLiteral("<%1 type='double' value='%2' binaryData='%3'/>")
        .arg(QString::fromLatin1(name))
        .arg(value)
        .arg(Archive::serializeValue(value));
}

QString integer(const char* name, long long value, const char* type = "int32_t") {
    return QStringLiteral("<%1 type='%2' value='%3'/>").arg(QString::fromLatin1(name), QString::fromLatin1(type)).arg(value);
}

struct OldMask {
    long long id;
    int maskType, frameType, borderType, invertType;
    double width, opacity;
    double left, top, right, bottom;
};

QString oldMask(const OldMask& m) {
    return QStringLiteral(
               "<RootObject type='Effect::Mask' objectId='%1'><BaseOfObject type='Effect::VideoEffect' objectId='%1'>"
               "<BaseOfObject type='Effect::Object' objectId='%1'><id type='uint32_t' value='33'/>"
               "<tag type='String' value='effect_mask'/><uniqueId type='uint32_t' value='33'/></BaseOfObject>"
               "</BaseOfObject><rect type='Types::Rect' objectId='%2'>%3</rect>%4<presetId type='String' value='p'/>"
               "<kept type='int32_t' value='9'/></RootObject>")
        .arg(m.id)
        .arg(m.id + 1)
        .arg(number("left", m.left) + number("top", m.top) + number("right", m.right) + number("bottom", m.bottom))
        .arg(integer("maskType", m.maskType) + integer("frameType", m.frameType) + integer("borderType", m.borderType) +
             number("width", m.width) + integer("invertType", m.invertType) + number("opacity", m.opacity));
}

QString predeclare(long long recordId, const char* type, long long oid, long long poid, const QString& refs, int index) {
    return QStringLiteral("<Item type='Item' index='%6'><Data type='Predeclare' objectId='%1'>"
                          "<typeName type='String' value='%2'/><oid type='ObjectRef' value='%3'/>"
                          "<poid type='ObjectRef' value='%4'/>%5</Data></Item>")
        .arg(recordId)
        .arg(QString::fromLatin1(type))
        .arg(oid)
        .arg(poid)
        .arg(refs)
        .arg(index);
}

QString refs(std::initializer_list<long long> ids) {
    QString items;
    int index = 0;
    for (long long id : ids)
        items += QStringLiteral("<Item type='Item' index='%1'><Data type='ObjectRef' value='%2'/></Item>").arg(++index).arg(id);
    return QStringLiteral("<refs type='Array' size='%1'>%2</refs>").arg(ids.size()).arg(items);
}

QString transform(long long id, double m11, double m22, double m31, double m32) {
    return QStringLiteral("<transform type='Types::Transform' objectId='%1'>%2</transform>")
        .arg(id)
        .arg(number("m11", m11) + number("m12", 0) + number("m13", 0) + number("m21", 0) + number("m22", m22) +
             number("m23", 0) + number("m31", m31) + number("m32", m32) + number("m33", 1));
}

QString newBase(long long id, int kindId, const char* tag) {
    return QStringLiteral("<BaseOfObject type='Effect::VideoEffect' objectId='%1'>"
                          "<BaseOfObject type='Effect::Object' objectId='%1'><id type='uint32_t' value='%2'/>"
                          "<tag type='String' value='%3'/><uniqueId type='uint32_t' value='%2'/></BaseOfObject>"
                          "</BaseOfObject>")
        .arg(id)
        .arg(kindId)
        .arg(QString::fromLatin1(tag));
}

const char* const kHead =
    "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='%1'>%2"
    "</predeclarations></RootObject><RootObject type='Other' objectId='2'/>";

TEST(MigrationMaskTest, AnInvertedMaskBecomesAHighlightAndAPlainOneAConceal) {
    // 20: inverted, plain border; 10: a conceal with a soft border of 5.
    const OldMask highlight{20, 1, 2, 0, 1, 5, 0.75, 0.25, 0.25, 0.75, 0.5};
    const OldMask conceal{10, -1, 1, 2, 0, 5, 1, 0, 0, 1, 1};
    const QString before =
        QString::fromLatin1(kHead)
            .arg(4)
            .arg(predeclare(3, "Effect::Mask", 20, 0, refs({21}), 1) + predeclare(4, "Types::Rect", 21, 20, refs({}), 2) +
                 predeclare(5, "Effect::Mask", 10, 0, refs({11}), 3) + predeclare(6, "Types::Rect", 11, 10, refs({}), 4)) +
        oldMask(highlight) + oldMask(conceal) + "</Archive>";

    // The conceal (id 10) goes first: frame 22, transform 23, records 24 to
    // 26; then the highlight: frame 27, transform 28, records 29 to 31.
    const QString concealAfter =
        QStringLiteral("<RootObject type='Effect::MaskConceal' objectId='10'>%1<kept type='int32_t' value='9'/>"
                       "<frames type='Array' size='1'><Item type='Item' index='1'>"
                       "<Data type='Effect::FrameConceal' objectId='22'>%2%3%4%5%6%7</Data></Item></frames>%8"
                       "</RootObject>")
            .arg(newBase(10, 63, "effect_mask_conceal"), integer("method", -1), integer("shape", 1),
                 transform(23, 1, 1, 0, 0), number("opacity", 1), number("smoothness", 5),
                 integer("outline", 0, "bool"), number("pixelSize", 0.5));
    const QString highlightAfter =
        QStringLiteral("<RootObject type='Effect::MaskHighlight' objectId='20'>%1<kept type='int32_t' value='9'/>"
                       "%2%3%4<frames type='Array' size='1'><Item type='Item' index='1'>"
                       "<Data type='Effect::FrameHighlight' objectId='27'>%5%6%7</Data></Item></frames></RootObject>")
            .arg(newBase(20, 64, "effect_mask_highlight"), number("opacity", 0.75), number("smoothness", 0),
                 integer("method", 1), integer("shape", 2), transform(28, 0.5, 0.25, 0, -0.125),
                 integer("outline", 1, "bool"));
    const QString after =
        QString::fromLatin1(kHead)
            .arg(6)
            .arg(predeclare(24, "Effect::MaskConceal", 10, 0, refs({22}), 1) +
                 predeclare(25, "Effect::FrameConceal", 22, 10, refs({23}), 2) +
                 predeclare(26, "Types::Transform", 23, 22, refs({}), 3) +
                 predeclare(29, "Effect::MaskHighlight", 20, 0, refs({27}), 4) +
                 predeclare(30, "Effect::FrameHighlight", 27, 20, refs({28}), 5) +
                 predeclare(31, "Types::Transform", 28, 27, refs({}), 6)) +
        concealAfter + highlightAfter + "</Archive>";

    Archive::Document document = parse(before);
    Project::HighlightConcealAdaptor().adapt(document);
    EXPECT_EQ(tree(document), tree(parse(after)));
}

TEST(MigrationMaskTest, ADocumentWithoutMasksStaysAsItWas) {
    const QString xml = QString::fromLatin1(kHead).arg(1).arg(predeclare(3, "Other", 2, 0, refs({}), 1)) +
                        "<RootObject type='Effect::Masks' objectId='4'/></Archive>";
    Archive::Document document = parse(xml);
    Project::HighlightConcealAdaptor().adapt(document);
    EXPECT_EQ(tree(document), tree(parse(xml)));
}

}  // namespace
