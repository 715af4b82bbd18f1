#include "overlays/StockPresets.h"

#include "overlays/Categories.h"
#include "overlays/StickerClips.h"

#include <imports/StockClip.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/PersistentItem.h>
#include <interface/Types/Image.h>
#include <logic/Overlay/TitleOverlayProvider.h>
#include <logic/PersistentCollection/ItemBundle.h>
#include <settings/Folders.h>
#include <titlelayer/TimerItem.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimeLine>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QGraphicsScene>

#include <cmath>
#include <functional>
#include <utility>

namespace Overlay::Stock {

namespace {

constexpr int kTitle = 1;
constexpr int kCallout = 2;
constexpr int kSticker = 3;
// The scene clock of a preview: a four-second title shown at its middle.
constexpr int kDuration = 4000;

// A text in the platform's font at (x, y) of the 1280 by 720 frame.
Item text(const std::string& words, int points, const char* colour, double x, double y,
          const std::string& role = {}) {
    Item item;
    item.type = Item::Text;
    item.text = "<p style=\"font-family:'__default_platform_font__'; font-size:" + std::to_string(points) +
                "pt; color:" + colour + ";\">" + words + "</p>";
    item.transform.m31 = x;
    item.transform.m32 = y;
    item.scriptRole = role;
    return item;
}

// An SVG picture of `width` by `height` whose body is `shapes`, at (x, y).
Item shape(const std::string& shapes, int width, int height, double x, double y, bool outlined = false) {
    Item item;
    item.type = Item::Svg;
    item.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                std::to_string(height) + "\">" + shapes + "</svg>";
    item.transform.m31 = x;
    item.transform.m32 = y;
    item.features = outlined ? 1 : 0;
    return item;
}

Entry entry(int type, const std::string& tag, const std::string& name, const std::string& script,
            std::set<std::string> categories, std::deque<Item> items) {
    Entry made;
    made.preset.type = type;
    made.preset.tag = tag;
    made.preset.description = "Desc " + tag;
    made.preset.scriptId = script;
    made.preset.items = std::move(items);
    made.name = name;
    made.categories = std::move(categories);
    return made;
}

const std::string kArrow = "<path d=\"M10 70 L160 70 L160 30 L250 100 L160 170 L160 130 L10 130 Z\" ";
const std::string kSketchStroke = "fill=\"none\" stroke-width=\"9\" stroke-linecap=\"round\" ";

std::vector<Entry> titles() {
    return {
        entry(kTitle, "SimpleText", "Simple Text", "TitleStandard", {BASIC},
              {text("Your Title", 60, "#ffffff", 420, 300, "Fade In Out")}),
        entry(kTitle, "Simple1", "Simple 1", "Simple1", {BASIC},
              {text("Main Title", 64, "#ffffff", 400, 260), text("Subtitle", 32, "#d0d0d0", 520, 380)}),
        entry(kTitle, "Simple4", "Simple 4", "Simple4", {BASIC},
              {text("Big Day", 72, "#ffe082", 430, 280)}),
        entry(kTitle, "TextWithLine", "Text With Line", "Text With Line", {BASIC},
              {shape("<rect x=\"0\" y=\"0\" width=\"600\" height=\"8\" fill=\"#ffffff\"/>", 600, 8, 340, 400),
               text("Chapter One", 54, "#ffffff", 400, 290)}),
        entry(kTitle, "Timer", "Timer", "Timer", {BASIC},
              {[] {
                  Item timer = text("00:10", 80, "#ffffff", 520, 280);
                  timer.type = Item::Timer;
                  // Ten seconds counted down, starting at the text shown.
                  TimerItem::Settings clock;
                  clock.startTime = 10000;
                  clock.format = QStringLiteral("mm:ss");
                  clock.reverse = true;
                  timer.text += clock.toString().toStdString();
                  return timer;
              }()}),
        entry(kTitle, "Quotes", "Quotes", "Quotes", {ARTISTIC},
              {text("\u201cSay it well\u201d", 56, "#fff3e0", 380, 280), text("Someone", 28, "#ffcc80", 560, 400)}),
        entry(kTitle, "Glitch", "Glitch", "Glitch", {ARTISTIC}, {text("SIGNAL", 80, "#80deea", 420, 280)}),
        entry(kTitle, "ZoomOutRotation", "Spin Out", "Zoom Out Rotation", {ARTISTIC},
              {text("Whirl", 72, "#f48fb1", 500, 280)}),
        entry(kTitle, "HipsterIntro1", "Retro Intro", "Hipster Intro 1", {INTRO},
              {shape("<circle cx=\"120\" cy=\"120\" r=\"110\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\"/>",
                     240, 240, 520, 240),
               text("EST. 2024", 30, "#ffffff", 560, 340)}),
        entry(kTitle, "StudioInformation", "Studio Information", "Studio Information", {INTRO},
              {text("Studio Name", 56, "#ffffff", 420, 260), text("presents", 30, "#bdbdbd", 560, 370)}),
        entry(kTitle, "EndOfCinema", "The End", "RibbonTheEnd", {INTRO},
              {shape("<rect x=\"0\" y=\"0\" width=\"700\" height=\"140\" rx=\"20\" fill=\"#b71c1c\"/>", 700, 140, 290,
                     280),
               text("The End", 64, "#ffffff", 500, 290)}),
        entry(kTitle, "Credits", "Credits", "Credits", {INTRO},
              {text("Directed by", 32, "#bdbdbd", 540, 260), text("Your Name", 48, "#ffffff", 500, 320)}),
        entry(kTitle, "DiamondLabel", "Diamond Label", "DiamondLabel", {SHAPES_WITH_TEXT},
              {shape("<polygon points=\"150,0 300,150 150,300 0,150\" fill=\"#00897b\"/>", 300, 300, 490, 210),
               text("New", 48, "#ffffff", 580, 320)}),
        entry(kTitle, "ModernRibbon", "Modern Ribbon", "ModernRibbon", {SHAPES_WITH_TEXT},
              {shape("<polygon points=\"0,0 640,0 600,60 640,120 0,120 40,60\" fill=\"#3949ab\"/>", 640, 120, 320,
                     300),
               text("Ribbon Title", 48, "#ffffff", 440, 310)}),
        entry(kTitle, "SunLabel", "Sun Label", "SunLabel", {SHAPES_WITH_TEXT},
              {shape("<circle cx=\"150\" cy=\"150\" r=\"140\" fill=\"#fbc02d\"/>", 300, 300, 490, 210),
               text("Sunny", 44, "#4e342e", 560, 320)}),
        entry(kTitle, "HeartLabel", "Heart Label", "HeartLabel", {SHAPES_WITH_TEXT},
              {shape("<path d=\"M150 270 L30 140 A60 60 0 0 1 150 60 A60 60 0 0 1 270 140 Z\" fill=\"#e53935\"/>", 300,
                     300, 490, 200),
               text("Love", 44, "#ffffff", 575, 300)}),
    };
}

std::vector<Entry> callouts() {
    return {
        entry(kCallout, "Arrow3", "Arrow", "CalloutStandard", {SHAPES},
              {shape(kArrow + "fill=\"#ff7043\"/>", 260, 200, 510, 260)}),
        entry(kCallout, "ArrowGradient", "Gradient Arrow", "CalloutStandard", {SHAPES},
              {shape("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#29b6f6\"/><stop offset=\"1\" "
                     "stop-color=\"#ab47bc\"/></linearGradient></defs>" +
                         kArrow + "fill=\"url(#g)\"/>",
                     260, 200, 510, 260)}),
        entry(kCallout, "GreenArrowLeft", "Green Arrow Left", "CalloutStandard", {SHAPES},
              {shape("<g transform=\"translate(260 0) scale(-1 1)\">" + kArrow + "fill=\"#43a047\"/></g>", 260, 200,
                     510, 260)}),
        entry(kCallout, "CircleCrossed", "Crossed Circle", "CalloutStandard", {SKETCH},
              {shape("<circle cx=\"110\" cy=\"110\" r=\"95\" " + kSketchStroke +
                         "stroke=\"#e53935\"/><path d=\"M45 45 L175 175\" " + kSketchStroke + "stroke=\"#e53935\"/>",
                     220, 220, 530, 250, true)}),
        entry(kCallout, "SketchArrowAnimated", "Sketched Arrow", "CalloutAnimated", {SKETCH},
              {shape("<path d=\"M20 160 Q120 20 230 90 M190 60 L230 90 L185 115\" " + kSketchStroke +
                         "stroke=\"#fdd835\"/>",
                     250, 180, 515, 270, true)}),
        entry(kCallout, "SketchCheckAnimated", "Sketched Check", "CalloutAnimated", {SKETCH},
              {shape("<path d=\"M20 110 L80 170 L200 30\" " + kSketchStroke + "stroke=\"#66bb6a\"/>", 220, 200, 530,
                     260, true)}),
        entry(kCallout, "SketchOvalAnimated", "Sketched Oval", "CalloutAnimated", {SKETCH},
              {shape("<ellipse cx=\"160\" cy=\"90\" rx=\"145\" ry=\"75\" " + kSketchStroke + "stroke=\"#ef5350\"/>",
                     320, 180, 480, 270, true)}),
        entry(kCallout, "SwooshArrowRight", "Swoosh Arrow", "CalloutAnimated", {SKETCH},
              {shape("<path d=\"M10 150 C80 20 180 20 240 110 M200 100 L240 110 L250 70\" " + kSketchStroke +
                         "stroke=\"#ffffff\"/>",
                     260, 180, 510, 270, true)}),
        entry(kCallout, "HighlightRectBlue", "Blue Highlight", "CalloutStandard", {HIGHLIGHTERS},
              {shape("<rect x=\"5\" y=\"5\" width=\"390\" height=\"150\" rx=\"12\" fill=\"#2196f3\" "
                     "fill-opacity=\"0.35\" stroke=\"#2196f3\" stroke-width=\"6\"/>",
                     400, 160, 440, 280, true)}),
        entry(kCallout, "HighlightOvalYellow", "Yellow Highlight", "CalloutStandard", {HIGHLIGHTERS},
              {shape("<ellipse cx=\"200\" cy=\"80\" rx=\"195\" ry=\"75\" fill=\"#ffeb3b\" fill-opacity=\"0.4\"/>", 400,
                     160, 440, 280)}),
    };
}

// A sticker clip: 2 s at 25 frames a second, played as a half-second
// intro, a one-second loop and a half-second outro.
constexpr int kClipIntro = 500;
constexpr int kClipLoop = 1000;
constexpr int kClipOutro = 500;
const QSize kClipSize(320, 180);

struct ClipSticker {
    std::string tag;
    std::string name;
    // Draws the picture at t seconds on a transparent frame.
    std::function<void(QPainter&, const QRectF&, double t)> paint;
};

// How far into its section t is, and which section: -1 intro, 0 loop, 1 outro.
std::pair<int, double> section(double t) {
    const double intro = kClipIntro / 1000.0, loop = kClipLoop / 1000.0, outro = kClipOutro / 1000.0;
    if (t < intro)
        return {-1, t / intro};
    if (t < intro + loop)
        return {0, (t - intro) / loop};
    return {1, std::min(1.0, (t - intro - loop) / outro)};
}

// A beach ball that grows in, bounces and turns once per loop, and shrinks
// away.
void beachBall(QPainter& p, const QRectF& r, double t) {
    const auto [part, done] = section(t);
    const double scale = part < 0 ? done : part > 0 ? 1 - done : 1;
    const double lift = part == 0 ? std::abs(std::sin(M_PI * done)) * 50 : 0;
    p.translate(r.center().x(), r.center().y() + 30 - lift);
    p.rotate(part == 0 ? done * 360 : 0);
    p.scale(scale, scale);
    const QColor colours[] = {QColor(229, 57, 53), QColor(255, 255, 255), QColor(30, 136, 229),
                              QColor(255, 235, 59), QColor(255, 255, 255), QColor(67, 160, 71)};
    const QRectF ball(-55, -55, 110, 110);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(colours[i]);
        p.drawPie(ball, i * 60 * 16, 60 * 16);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 12, 12);
}

// A sun fading in, its eight rays turning by one ray's step per loop, and
// fading out.
void sunRays(QPainter& p, const QRectF& r, double t) {
    const auto [part, done] = section(t);
    p.setOpacity(part < 0 ? done : part > 0 ? 1 - done : 1);
    p.translate(r.center());
    p.rotate(part == 0 ? done * 45 : 0);
    p.setPen(QPen(QColor(255, 179, 0), 12, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        p.drawLine(QPointF(0, -62), QPointF(0, -84));
        p.rotate(45);
    }
    QRadialGradient glow(QPointF(0, 0), 50);
    glow.setColorAt(0, QColor(255, 241, 118));
    glow.setColorAt(1, QColor(255, 193, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), 50, 50);
}

const std::vector<ClipSticker>& clipStickers() {
    static const std::vector<ClipSticker> clips{
        {"BeachBall", "Beach Ball", beachBall},
        {"SunRays", "Sun Rays", sunRays},
    };
    return clips;
}

// The clip's name relative to the stock stickers folder.
std::string clipOf(const std::string& tag) {
    return "clips/" + tag + ".mov";
}

// A video item playing the sticker's clip over the middle of the frame, at
// half its size.
Item clipItem(const std::string& tag) {
    Item item;
    item.type = Item::Video;
    item.text = "resource=" + clipOf(tag) + ";intro=" + std::to_string(kClipIntro) +
                ";loop=" + std::to_string(kClipLoop) + ";outro=" + std::to_string(kClipOutro) + ";count=1";
    item.transform.m11 = item.transform.m22 = 0.5;
    item.transform.m31 = 320;
    item.transform.m32 = 180;
    return item;
}

Import::Stock::Clip makeClip(const ClipSticker& sticker) {
    Import::Stock::Clip clip;
    clip.size = kClipSize;
    clip.frames = (kClipIntro + kClipLoop + kClipOutro) * clip.fps / 1000;
    clip.alpha = true;
    const int fps = clip.fps;
    clip.picture = [paint = sticker.paint, fps](int n) {
        QImage image(kClipSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, QRectF(image.rect()), double(n) / fps);
        return image;
    };
    return clip;
}

// Writes the sticker's clip and its still picture (the first frame of the
// loop) below `stockFolder`; gives the picture halfway through the loop as
// the item shows it on a preview `width` pixels wide. False when the clip
// or still could not be written.
bool writeClip(const ClipSticker& sticker, const QString& stockFolder, int width, QImage& preview) {
    const QString path = QDir(stockFolder).filePath(QString::fromStdString(clipOf(sticker.tag)));
    const Import::Stock::Clip clip = makeClip(sticker);
    if (!QDir().mkpath(QFileInfo(path).path()) || !Import::Stock::writeClip(clip, path))
        return false;
    if (!clip.picture(kClipIntro * clip.fps / 1000).save(StickerClips::stillOf(path), "PNG")) {
        LOG(ERROR) << "The still picture of " << path.toStdString() << " could not be written";
        return false;
    }
    preview = QImage(width, width * 9 / 16, QImage::Format_ARGB32_Premultiplied);
    preview.fill(QColor(38, 50, 56));
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(width / 1280.0, width / 1280.0);
    painter.setTransform(clipItem(sticker.tag).transform.toQTransform(), true);
    painter.drawImage(QRectF(0, 0, 1280, 720), clip.picture((kClipIntro + kClipLoop / 2) * clip.fps / 1000));
    return true;
}

std::vector<Entry> stickers() {
    std::vector<Entry> all{
        entry(kSticker, "Balloon", "Balloon", "CalloutStandard", {SUMMER},
              {shape("<ellipse cx=\"80\" cy=\"80\" rx=\"65\" ry=\"78\" fill=\"#e53935\"/><path d=\"M80 158 Q70 200 "
                     "90 240\" fill=\"none\" stroke=\"#eeeeee\" stroke-width=\"3\"/>",
                     160, 250, 560, 235)}),
        entry(kSticker, "Icecream", "Ice Cream", "CalloutStandard", {SUMMER},
              {shape("<polygon points=\"30,90 130,90 80,240\" fill=\"#d7a86e\"/><circle cx=\"80\" cy=\"70\" r=\"55\" "
                     "fill=\"#f8bbd0\"/>",
                     160, 250, 560, 235)}),
        entry(kSticker, "Sun", "Sun", "CalloutStandard", {SUMMER},
              {shape("<circle cx=\"110\" cy=\"110\" r=\"60\" fill=\"#ffca28\"/><circle cx=\"110\" cy=\"110\" r=\"95\" "
                     "fill=\"none\" stroke=\"#ffca28\" stroke-width=\"10\" stroke-dasharray=\"18 14\"/>",
                     220, 220, 530, 250)}),
        entry(kSticker, "Palm", "Palm", "CalloutStandard", {SUMMER},
              {shape("<path d=\"M100 240 Q110 150 100 90\" fill=\"none\" stroke=\"#795548\" stroke-width=\"12\"/>"
                     "<path d=\"M100 90 Q40 40 0 80 Q50 60 100 90 Q160 40 200 80 Q150 60 100 90 Q100 20 60 0 Q120 "
                     "20 100 90\" fill=\"#43a047\"/>",
                     200, 250, 540, 235)}),
    };
    for (const ClipSticker& clip : clipStickers())
        all.push_back(entry(kSticker, clip.tag, clip.name, "CalloutStandard", {SUMMER}, {clipItem(clip.tag)}));
    return all;
}

const ClipSticker* clipStickerOf(const std::string& tag) {
    for (const ClipSticker& clip : clipStickers())
        if (clip.tag == tag)
            return &clip;
    return nullptr;
}

// The collection and the stock folder of a kind.
std::pair<std::string, QString> placeOf(int type) {
    switch (type) {
    case kTitle:
        return {EditorCollection::CollectionID::TITLES, Settings::stockTitlesSvgPath()};
    case kCallout:
        return {EditorCollection::CollectionID::CALLOUTS, Settings::stockCalloutsSvgPath()};
    default:
        return {EditorCollection::CollectionID::STICKERS, Settings::stockStickersSvgPath()};
    }
}

}  // namespace

std::vector<Entry> presets() {
    std::vector<Entry> all = titles();
    for (auto* kind : {&callouts, &stickers})
        for (Entry& made : (*kind)())
            all.push_back(std::move(made));
    return all;
}

QImage preview(const Preset& preset, int width) {
    QGraphicsScene scene(0, 0, 1280, 720);
    QTimeLine clock(kDuration);
    clock.setEasingCurve(QEasingCurve::Linear);
    clock.setFrameRange(0, kDuration);
    // The platform font's placeholder falls back to the default font here.
    TitleOverlayProvider::instance()->createOverlayPreset(preset, 0, kDuration, 0, kDuration, &clock, &scene, nullptr);
    clock.setCurrentTime(kDuration / 2);
    QImage image(width, width * 9 / 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(38, 50, 56));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    return image;
}

bool write() {
    bool written = true;
    for (Entry& made : presets()) {
        const auto [collection, stockFolder] = placeOf(made.preset.type);
        QImage shown;
        if (const ClipSticker* clip = clipStickerOf(made.preset.tag)) {
            if (!writeClip(*clip, stockFolder, 160, shown)) {
                written = false;
                continue;
            }
        } else {
            shown = preview(made.preset, 160);
        }
        const Types::Image picture(shown);
        EditorCollection::PersistentItem<Preset> item;
        item.item = &made.preset;
        item.preview = &picture;
        item.categories = made.categories;
        item.customStrings = {{made.preset.tag, made.name}};
        item.collectionId = collection;
        const QString folder = QDir(stockFolder).filePath(QString::fromStdString(made.preset.tag));
        if (!Bundle::store(folder, &item)) {
            LOG(ERROR) << "The stock preset " << made.preset.tag << " could not be written to "
                       << folder.toStdString();
            written = false;
        }
    }
    return written;
}

}  // namespace Overlay::Stock
