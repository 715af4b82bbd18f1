#include <titlelayer/TimerItem.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const QString kDefaultComment =
    QStringLiteral("<!-- start-time:0; format:hh:mm:ss:zzz; background-color:4278190080; reverse:0; -->");

bool sameSettings(const TimerItem::Settings& a, const TimerItem::Settings& b) {
    return a.startTime == b.startTime && a.format == b.format && a.reverse == b.reverse &&
           a.backgroundColor.rgba() == b.backgroundColor.rgba();
}

TEST(TimerItem, WritesTheDefaultSettingsAfterItsHtml) {
    TimerItem item(QSizeF(200, 50), nullptr, nullptr);
    item.setPlainText(QStringLiteral("00:00:00:000"));
    const QString html = item.toHtmlEx();
    EXPECT_TRUE(html.startsWith(item.toHtml()));
    EXPECT_EQ(html.mid(item.toHtml().size()), kDefaultComment);
}

TEST(TimerItem, WritesNewSettingsWithoutARepaint) {
    TimerItem item(QSizeF(200, 50), nullptr, nullptr);
    TimerItem::Settings settings;
    settings.startTime = -1500;
    settings.format = QStringLiteral("mm:ss");
    settings.reverse = true;
    settings.backgroundColor = QColor(255, 0, 0, 0);
    item.setSettings(settings);
    EXPECT_TRUE(item.toHtmlEx().endsWith(QStringLiteral(
        "<!-- start-time:-1500; format:mm:ss; background-color:16711680; reverse:1; -->")));
}

struct RoundTrip {
    const char* name;
    int startTime;
    const char* format;
    bool reverse;
    QRgb background;
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& c) { return out << c.name; }

class TimerComment : public testing::TestWithParam<RoundTrip> {};

// Whatever the settings, what the item writes after its HTML reads back the
// same, and a format never breaks out of its field or the comment.
TEST_P(TimerComment, ReadsBackWhatTheItemWrote) {
    const RoundTrip& c = GetParam();
    TimerItem item(QSizeF(200, 50), nullptr, nullptr);
    item.setPlainText(QStringLiteral("12:00"));
    TimerItem::Settings written;
    written.startTime = c.startTime;
    written.format = QString::fromUtf8(c.format);
    written.reverse = c.reverse;
    written.backgroundColor = QColor::fromRgba(c.background);
    item.setSettings(written);

    const QString html = item.toHtmlEx();
    TimerItem::Settings read;
    read.startTime = 7;
    read.format = QStringLiteral("ignored");
    ASSERT_TRUE(read.parse(html)) << html.toStdString();
    EXPECT_EQ(read.startTime, written.startTime);
    EXPECT_EQ(read.format, written.format) << html.toStdString();
    EXPECT_EQ(read.reverse, written.reverse);
    EXPECT_EQ(read.backgroundColor.rgba(), written.backgroundColor.rgba());
    // The comment is one comment, closed once, at the very end.
    const QString comment = written.toString();
    EXPECT_TRUE(html.endsWith(comment));
    EXPECT_EQ(comment.count(QStringLiteral("-->")), 1);
    EXPECT_EQ(comment.count(QLatin1Char(';')), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TimerComment,
    testing::Values(RoundTrip{"Defaults", 0, "hh:mm:ss:zzz", false, 0xff000000u},
                    RoundTrip{"NegativeStartOpaqueRed", -90000, "mm:ss", true, 0xffff0000u},
                    RoundTrip{"LargestStart", 2147483647, "h:m:s", false, 0x80123456u},
                    RoundTrip{"TransparentBlack", 5, "ss", false, 0x00000000u},
                    RoundTrip{"Semicolons", 1000, "hh;mm;ss", false, 0xff000000u},
                    RoundTrip{"ArgMarkers", 1000, "%1 %2 %3 %4 %N %%", true, 0xff00ff00u},
                    RoundTrip{"CommentEnd", 1000, "mm --> ss", false, 0xff000000u},
                    RoundTrip{"NestedComment", 1000, "<!-- start-time:9; format:x; -->", false, 0xff000000u},
                    RoundTrip{"PercentEscapes", 1000, "%3B%25 hh", false, 0xff000000u},
                    RoundTrip{"PercentHexDigits", 1000, "hh%41mm%2D%3a", false, 0xff000000u},
                    RoundTrip{"PercentHexAndSemicolon", 1000, "hh%41;mm", false, 0xff000000u},
                    RoundTrip{"EncodedKeyInFormat", 1000, "encoded-format:%41", false, 0xff000000u},
                    RoundTrip{"KeysInFormat", 1000, "reverse:1; background-color:0", false, 0xff000000u},
                    RoundTrip{"Blanks", 1000, " hh : mm ", false, 0xff000000u},
                    RoundTrip{"NonAscii", 1000, "чч:мм 時", false, 0xff000000u},
                    RoundTrip{"Empty", 1000, "", false, 0xff000000u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimerSettingsParse, ReadsTheFieldsOfAHandWrittenComment) {
    TimerItem::Settings settings;
    ASSERT_TRUE(settings.parse(QStringLiteral(
        "<html><body>x</body></html><!-- start-time:90000; format:hh:mm; background-color:16711680; reverse:1; -->")));
    EXPECT_EQ(settings.startTime, 90000);
    EXPECT_EQ(settings.format, QStringLiteral("hh:mm"));
    EXPECT_EQ(settings.backgroundColor, QColor(255, 0, 0, 0));
    EXPECT_TRUE(settings.reverse);
}

// Comments in the plain form (a format without ";" or "-->" as it is) read
// their format as it stands, "%" and all, and such formats are written so.
TEST(TimerSettingsParse, ReadsAndWritesPlainFormatsAsTheyAre) {
    const char* formats[] = {"hh:mm", "hh%41mm", "%2D%3B%25", "100% ss", "%1 %2", "a-b", " mm "};
    for (const char* text : formats) {
        const QString format = QString::fromUtf8(text);
        const QString comment = QStringLiteral("<!-- start-time:250; format:") + format +
                                QStringLiteral("; background-color:4278190080; reverse:0; -->");
        TimerItem::Settings read;
        ASSERT_TRUE(read.parse(QStringLiteral("<html><body>t</body></html>") + comment)) << text;
        EXPECT_EQ(read.format, format) << text;
        EXPECT_EQ(read.startTime, 250) << text;
        EXPECT_EQ(read.toString(), comment) << text;
    }
}

TEST(TimerSettingsParse, LeavesTheSettingsWithoutACompleteComment) {
    const TimerItem::Settings defaults;
    for (const char* html : {"<html><body>no timer here</body></html>",
                             "<!-- start-time:5; format:ss; background-color:0 -->",
                             "<!-- start-time:5; format:ss; background-color:0; reverse:1; "}) {
        TimerItem::Settings settings;
        EXPECT_FALSE(settings.parse(QString::fromUtf8(html))) << html;
        EXPECT_TRUE(sameSettings(settings, defaults)) << html;
    }
}

TEST(TimerSettingsParse, ReadsTheFirstOfTwoComments) {
    TimerItem::Settings first;
    first.startTime = 1000;
    TimerItem::Settings second;
    second.startTime = 2000;
    TimerItem::Settings read;
    ASSERT_TRUE(read.parse(first.toString() + QStringLiteral("<p>between</p>") + second.toString()));
    EXPECT_EQ(read.startTime, 1000);
}

TEST(TimerSettingsParse, TakesValuesThatAreNoNumbersAsZero) {
    TimerItem::Settings settings;
    ASSERT_TRUE(settings.parse(
        QStringLiteral("<!-- start-time:soon; format:ss; background-color:red; reverse:yes; -->")));
    EXPECT_EQ(settings.startTime, 0);
    EXPECT_EQ(settings.backgroundColor.rgba(), 0u);
    EXPECT_FALSE(settings.reverse);
}

// The background is filled at its colour's own alpha, whatever opacity the
// item has; the item's opacity still applies to its text.
TEST(TimerItem, FillsItsBackgroundAtTheColoursOwnAlpha) {
    for (QRgb background : {0xff0000ffu, 0x000000ffu}) {
        QGraphicsScene scene(0, 0, 100, 40);
        auto* item = new TimerItem(QSizeF(100, 40), nullptr, nullptr);
        item->setPlainText(QStringLiteral(" "));
        TimerItem::Settings settings;
        settings.backgroundColor = QColor::fromRgba(background);
        item->setSettings(settings);
        item->setOpacity(0.5);
        scene.addItem(item);
        QImage image(100, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 100, 40), QRectF(0, 0, 100, 40));
        }
        const QRectF bounds = item->mapRectToScene(item->boundingRect());
        const QPoint inside = bounds.center().toPoint();
        const QRgb expected = qAlpha(background) == 255 ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(inside), expected) << std::hex << background;
    }
}

}  // namespace
