#include <scenevector/SvgAnimation.h>

#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

namespace {

QString svg(const QString& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">" + body + "</svg>";
}

// The attribute `name` of the first element `tag` of a still document.
QString attributeOf(const QByteArray& still, const QString& tag, const QString& name) {
    QDomDocument doc;
    doc.setContent(still);
    return doc.elementsByTagName(tag).at(0).toElement().attribute(name);
}

TEST(SvgAnimation, StillDocumentStaysAsItIs) {
    const QString text = svg("<rect x=\"3\" width=\"10\" height=\"10\"/>");
    SvgAnimation animation(text);
    EXPECT_EQ(0, animation.duration());
    EXPECT_EQ(text.toUtf8(), animation.stillAt(500));
}

struct ValueCase {
    const char* name;
    const char* animation;
    int time;
    const char* x;
};

TEST(SvgAnimation, AttributeValueAtATime) {
    const ValueCase cases[] = {
        {"half way", "<animate attributeName=\"x\" from=\"0\" to=\"90\" dur=\"2s\"/>", 1000, "45"},
        {"before the begin", "<animate attributeName=\"x\" from=\"0\" to=\"90\" begin=\"1s\" dur=\"2s\"/>", 500, "7"},
        {"after the begin", "<animate attributeName=\"x\" from=\"0\" to=\"90\" begin=\"1s\" dur=\"2s\"/>", 2000, "45"},
        {"frozen at the end", "<animate attributeName=\"x\" from=\"0\" to=\"90\" dur=\"2s\" fill=\"freeze\"/>", 3000, "90"},
        {"removed at the end", "<animate attributeName=\"x\" from=\"0\" to=\"90\" dur=\"2s\"/>", 3000, "7"},
        {"to only starts from the base", "<animate attributeName=\"x\" to=\"17\" dur=\"1000ms\"/>", 500, "12"},
        {"values list", "<animate attributeName=\"x\" values=\"0;10;30\" dur=\"2s\"/>", 1500, "20"},
        {"discrete values", "<animate attributeName=\"x\" values=\"0;10;30\" calcMode=\"discrete\" dur=\"3s\"/>", 1500,
         "10"},
        {"second round", "<animate attributeName=\"x\" from=\"0\" to=\"100\" dur=\"1s\" repeatCount=\"2\"/>", 1250,
         "25"},
        {"set", "<set attributeName=\"x\" to=\"60\" begin=\"1s\" dur=\"1s\"/>", 1500, "60"},
    };
    for (const ValueCase& c : cases) {
        SvgAnimation animation(svg(QString("<rect x=\"7\" width=\"10\" height=\"10\">%1</rect>").arg(c.animation)));
        const QByteArray still = animation.stillAt(c.time);
        EXPECT_EQ(QString(c.x), attributeOf(still, "rect", "x")) << c.name;
        EXPECT_FALSE(still.contains("<animate") || still.contains("<set")) << c.name;
    }
}

TEST(SvgAnimation, ColoursAndTransforms) {
    SvgAnimation animation(svg(
        "<rect fill=\"#ff0000\" width=\"10\" height=\"10\">"
        "<animateColor attributeName=\"fill\" from=\"#ff0000\" to=\"#0000ff\" dur=\"2s\"/>"
        "<animateTransform attributeName=\"transform\" type=\"translate\" from=\"0 0\" to=\"80 10\" dur=\"2s\"/>"
        "</rect>"));
    const QByteArray still = animation.stillAt(1000);
    EXPECT_EQ(QString("#800080"), attributeOf(still, "rect", "fill"));
    EXPECT_EQ(QString("translate(40 5)"), attributeOf(still, "rect", "transform"));
}

TEST(SvgAnimation, DurationIsTheLatestEnd) {
    SvgAnimation animation(svg("<rect width=\"1\" height=\"1\">"
                               "<animate attributeName=\"x\" from=\"0\" to=\"1\" begin=\"0.5s\" dur=\"1s\" repeatCount=\"2\"/>"
                               "<animate attributeName=\"y\" from=\"0\" to=\"1\" dur=\"1200ms\"/>"
                               "<animate attributeName=\"width\" from=\"0\" to=\"1\" dur=\"1s\" repeatCount=\"indefinite\"/>"
                               "</rect>"));
    EXPECT_EQ(2500, animation.duration());
}

}  // namespace
