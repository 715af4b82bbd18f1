#include "logic/Effect/EffectPictures.h"

#include <interface/Effect/ImageHolder.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace Effect::Pictures {

namespace {

// A shape painted into a 100 by 100 box.
using Paint = std::function<void(QPainter&)>;

const QColor kOutline(60, 40, 30);

// A star of `points` tips around (50, 50), the first tip straight up.
QPainterPath starPath(int points, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double radius = i % 2 ? inner : outer;
        const QPointF tip(50 + radius * std::cos(angle), 50 + radius * std::sin(angle));
        i ? path.lineTo(tip) : path.moveTo(tip);
    }
    path.closeSubpath();
    return path;
}

// A heart filling most of the box, its point at the bottom.
QPainterPath heartPath() {
    QPainterPath path;
    path.moveTo(50, 92);
    path.cubicTo(8, 62, 2, 30, 18, 16);
    path.cubicTo(32, 4, 46, 12, 50, 26);
    path.cubicTo(54, 12, 68, 4, 82, 16);
    path.cubicTo(98, 30, 92, 62, 50, 92);
    path.closeSubpath();
    return path;
}

// `petals` round petals about the centre, each `length` long.
QPainterPath petalsPath(int petals, double length, double width) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < petals; ++i) {
        QPainterPath petal;
        petal.addEllipse(QRectF(-width / 2, -length, width, length));
        path.addPath(QTransform().translate(50, 50).rotate(i * 360.0 / petals).map(petal));
    }
    return path;
}

void star(QPainter& p) {
    p.setPen(QPen(QColor(230, 150, 0), 2));
    p.setBrush(QColor(255, 210, 40));
    p.drawPath(starPath(5, 47, 19).translated(0, 3));
}

void heart(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 60));
    p.drawPath(heartPath());
}

// Six arms with side branches; `style` varies the branches and the middle.
void snowflake(QPainter& p, int style) {
    p.setPen(QPen(QColor(235, 245, 255), style == 2 ? 6 : 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(235, 245, 255));
    p.translate(50, 50);
    for (int arm = 0; arm < 6; ++arm) {
        p.drawLine(QPointF(0, 0), QPointF(0, -44));
        for (double at : {0.45, 0.7}) {
            const double branch = style == 2 ? 12 * (1.2 - at) : 14 * (1.1 - at);
            p.drawLine(QPointF(0, -44 * at), QPointF(-branch, -44 * at - branch));
            p.drawLine(QPointF(0, -44 * at), QPointF(branch, -44 * at - branch));
        }
        if (style == 3)
            p.drawEllipse(QPointF(0, -44), 3, 3);
        p.rotate(60);
    }
    if (style == 3)
        p.drawPolygon(QPolygonF({QPointF(0, -12), QPointF(10.4, -6), QPointF(10.4, 6), QPointF(0, 12),
                                 QPointF(-10.4, 6), QPointF(-10.4, -6)}));
}

void blossom(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 170, 200));
    p.drawPath(petalsPath(5, 46, 30));
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(50, 50), 8, 8);
}

void leaf(QPainter& p) {
    QPainterPath blade;
    blade.moveTo(50, 4);
    blade.cubicTo(92, 28, 86, 72, 50, 86);
    blade.cubicTo(14, 72, 8, 28, 50, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 110, 20));
    p.drawPath(blade);
    p.setPen(QPen(QColor(150, 60, 10), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 12), QPointF(50, 97));
    for (double y : {30.0, 48.0, 66.0}) {
        p.drawLine(QPointF(50, y + 10), QPointF(30, y));
        p.drawLine(QPointF(50, y + 10), QPointF(70, y));
    }
}

void balloon(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath string;
    string.moveTo(50, 78);
    string.cubicTo(40, 86, 60, 92, 50, 99);
    p.drawPath(string);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 50));
    p.drawPolygon(QPolygonF({QPointF(50, 72), QPointF(44, 80), QPointF(56, 80)}));
    p.drawEllipse(QRectF(20, 2, 60, 72));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QRectF(32, 14, 12, 18));
}

void bunny(QPainter& p) {
    p.setPen(QPen(QColor(160, 160, 170), 2));
    p.setBrush(QColor(245, 245, 248));
    p.drawEllipse(QRectF(22, 2, 18, 52));
    p.drawEllipse(QRectF(60, 2, 18, 52));
    p.drawEllipse(QRectF(18, 40, 64, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 180, 200));
    p.drawEllipse(QRectF(27, 8, 8, 36));
    p.drawEllipse(QRectF(65, 8, 8, 36));
    p.drawEllipse(QPointF(50, 72), 5, 4);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(38, 62), 4, 5);
    p.drawEllipse(QPointF(62, 62), 4, 5);
}

void cupid(QPainter& p) {
    p.setPen(QPen(QColor(190, 190, 210), 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(2, 22, 36, 22));
    p.drawEllipse(QRectF(62, 22, 36, 22));
    p.save();
    p.translate(20, 20);
    p.scale(0.6, 0.6);
    heart(p);
    p.restore();
    p.setPen(QPen(QColor(150, 100, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 88), QPointF(88, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 100, 40));
    p.drawPolygon(QPolygonF({QPointF(94, 12), QPointF(80, 18), QPointF(88, 26)}));
}

void giftBox(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 220));
    p.drawRect(QRectF(14, 42, 72, 54));
    p.setBrush(QColor(60, 170, 245));
    p.drawRect(QRectF(8, 30, 84, 16));
    p.setBrush(QColor(250, 210, 50));
    p.drawRect(QRectF(44, 30, 12, 66));
    p.setPen(QPen(QColor(250, 210, 50), 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(26, 10, 22, 18));
    p.drawEllipse(QRectF(52, 10, 22, 18));
}

void ghost(QPainter& p) {
    QPainterPath body;
    body.moveTo(14, 92);
    body.lineTo(14, 44);
    body.arcTo(QRectF(14, 6, 72, 76), 180, -180);
    body.lineTo(86, 92);
    for (int wave = 0; wave < 4; ++wave) {
        const double right = 86 - wave * 18;
        body.quadTo(right - 4.5, 82, right - 9, 92);
        body.quadTo(right - 13.5, 100, right - 18, 92);
    }
    body.closeSubpath();
    p.setPen(QPen(QColor(180, 180, 200), 2));
    p.setBrush(QColor(250, 250, 255));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QRectF(34, 34, 10, 14));
    p.drawEllipse(QRectF(56, 34, 10, 14));
    p.drawEllipse(QRectF(44, 56, 12, 10));
}

void envelope(QPainter& p) {
    p.setPen(QPen(QColor(200, 170, 130), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 245, 225));
    p.drawRect(QRectF(6, 22, 88, 58));
    p.drawPolyline(QPolygonF({QPointF(6, 22), QPointF(50, 56), QPointF(94, 22)}));
    p.save();
    p.translate(40, 44);
    p.scale(0.2, 0.2);
    heart(p);
    p.restore();
}

void paperPlane(QPainter& p) {
    p.setPen(QPen(QColor(120, 150, 190), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 252, 255));
    p.drawPolygon(QPolygonF({QPointF(4, 46), QPointF(96, 10), QPointF(40, 60)}));
    p.setBrush(QColor(215, 228, 245));
    p.drawPolygon(QPolygonF({QPointF(40, 60), QPointF(96, 10), QPointF(56, 90)}));
    p.drawPolygon(QPolygonF({QPointF(40, 60), QPointF(46, 82), QPointF(56, 90)}));
}

void umbrella(QPainter& p) {
    QPainterPath canopy;
    canopy.moveTo(4, 50);
    canopy.arcTo(QRectF(4, 6, 92, 88), 180, -180);
    for (int scallop = 0; scallop < 4; ++scallop) {
        const double right = 96 - scallop * 23;
        canopy.quadTo(right - 11.5, 40, right - 23, 50);
    }
    canopy.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 80), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(50, 48), QPointF(50, 86));
    p.drawArc(QRectF(50, 80, 14, 14), 180 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 60, 200));
    p.drawPath(canopy);
}

void rose(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 60));
    p.drawEllipse(QRectF(4, 56, 36, 18));
    p.drawEllipse(QRectF(60, 56, 36, 18));
    p.setPen(QPen(QColor(140, 10, 30), 2));
    for (const auto& [radius, colour] : std::map<double, QColor>{
             {38, QColor(200, 20, 45)}, {28, QColor(220, 35, 60)}, {18, QColor(235, 55, 80)}, {9, QColor(245, 80, 100)}}) {
        p.setBrush(colour);
        p.drawPath(petalsPath(5, radius, radius * 0.9).translated(0, -4));
    }
}

void airBalloon(QPainter& p) {
    QPainterPath envelope;
    envelope.moveTo(50, 76);
    envelope.cubicTo(18, 56, 8, 36, 14, 22);
    envelope.cubicTo(22, 0, 78, 0, 86, 22);
    envelope.cubicTo(92, 36, 82, 56, 50, 76);
    p.setPen(QPen(QColor(100, 70, 40), 1.5));
    p.drawLine(QPointF(36, 66), QPointF(40, 84));
    p.drawLine(QPointF(64, 66), QPointF(60, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 120, 30));
    p.drawPath(envelope);
    p.setClipPath(envelope);
    p.setBrush(QColor(250, 215, 60));
    for (double x : {24.0, 58.0})
        p.drawRect(QRectF(x, 0, 18, 80));
    p.setClipping(false);
    p.setBrush(QColor(140, 90, 40));
    p.drawRect(QRectF(38, 84, 24, 14));
}

void bang(QPainter& p) {
    QPainterPath burst;
    for (int i = 0; i < 24; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 12;
        const double radius = i % 2 ? 26 : (i % 4 ? 40 : 48);
        const QPointF tip(50 + radius * std::cos(angle), 50 + radius * std::sin(angle));
        i ? burst.lineTo(tip) : burst.moveTo(tip);
    }
    burst.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 20));
    p.drawPath(burst);
    p.setBrush(QColor(255, 230, 60));
    p.drawPath(QTransform().translate(50, 50).scale(0.55, 0.55).translate(-50, -50).map(burst));
}

void bokeh(QPainter& p) {
    // The aperture of a lens: a round highlight, brighter to the rim.
    QRadialGradient glow(QPointF(50, 50), 46);
    glow.setColorAt(0, QColor(255, 255, 255, 190));
    glow.setColorAt(0.85, QColor(255, 255, 255, 235));
    glow.setColorAt(1, QColor(255, 255, 255, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(50, 50), 46, 46);
}

void butterfly(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.translate(50, 50);
    for (int side : {-1, 1}) {
        p.save();
        p.scale(side, 1);
        p.setBrush(QColor(240, 130, 30));
        p.drawEllipse(QRectF(2, -42, 44, 42));
        p.drawEllipse(QRectF(2, -4, 32, 36));
        p.restore();
    }
    p.setBrush(QColor(50, 30, 20));
    p.drawEllipse(QRectF(-4, -26, 8, 56));
    p.setPen(QPen(QColor(50, 30, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-1, -24), QPointF(-12, -44));
    p.drawLine(QPointF(1, -24), QPointF(12, -44));
}

void clover(QPainter& p) {
    p.setPen(QPen(QColor(30, 120, 40), 5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stem;
    stem.moveTo(50, 50);
    stem.quadTo(56, 78, 70, 96);
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 60));
    // Four hearts, their points meeting in the middle.
    for (int leaf = 0; leaf < 4; ++leaf) {
        const QTransform place = QTransform().translate(50, 50).rotate(45 + leaf * 90).scale(0.5, 0.5).translate(-50, -92);
        p.drawPath(place.map(heartPath()));
    }
}

void diamonds(QPainter& p) {
    p.setPen(QPen(QColor(120, 180, 230), 1.5));
    const auto gem = [&](QPointF centre, double half) {
        p.setBrush(QColor(190, 230, 255));
        p.drawPolygon(QPolygonF({centre + QPointF(0, -half), centre + QPointF(half * 0.7, 0),
                                 centre + QPointF(0, half), centre + QPointF(-half * 0.7, 0)}));
    };
    gem(QPointF(50, 50), 44);
    gem(QPointF(17, 24), 15);
    gem(QPointF(83, 78), 15);
}

// What each file shows.
const std::map<QString, Paint>& painters() {
    static const std::map<QString, Paint> table = {
        {"air baloon.png", airBalloon},
        {"bang.png", bang},
        {"baloon.png", balloon},
        {"blossom.png", blossom},
        {"bokeh.png", bokeh},
        {"bunny.png", bunny},
        {"butterfly.png", butterfly},
        {"clover.png", clover},
        {"cupid2.png", cupid},
        {"diamonds.png", diamonds},
        {"envelope2.png", envelope},
        {"flower1.png", blossom},
        {"ghost2.png", ghost},
        {"gift box.png", giftBox},
        {"heart.png", heart},
        {"ice.png", [](QPainter& p) { snowflake(p, 3); }},
        {"leaf2.png", leaf},
        {"paper plane.png", paperPlane},
        {"rose2.png", rose},
        {"snowflake2.png", [](QPainter& p) { snowflake(p, 2); }},
        {"snowflake3.png", [](QPainter& p) { snowflake(p, 3); }},
        {"star.png", star},
        {"umbrella.png", umbrella},
    };
    return table;
}

// The picture of `path`'s file name, `size` pixels square; a mask keeps the
// shape's alpha under white.
bool save(const QString& path, int size, bool mask) {
    const auto painter = painters().find(QFileInfo(path).fileName());
    if (painter == painters().end()) {
        LOG(ERROR) << "No effect picture is drawn for " << path.toStdString();
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 100.0, size / 100.0);
        painter->second(p);
        if (mask) {
            p.resetTransform();
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(), Qt::white);
        }
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        LOG(ERROR) << "Can not write the effect image " << path.toStdString();
        return false;
    }
    return true;
}

// Every file the presets of one effect read.
bool saveAll(const QString& folder, const std::function<QString(const QString&, int)>& pathOf, int presets,
             int size, bool mask) {
    if (!QDir().mkpath(folder)) {
        LOG(ERROR) << "Can not create the folder " << folder.toStdString();
        return false;
    }
    bool written = true;
    for (int preset = 0; preset < presets; ++preset)
        written = save(pathOf(folder, preset), size, mask) && written;
    return written;
}

}  // namespace

bool write(const QString& flyingObjectsFolder, const QString& blurMasksFolder) {
    const bool flying = saveAll(flyingObjectsFolder, FlyingObjectsImagePath, kFlyingObjectsPresets, kFlyingObjectSize, false);
    const bool masks = saveAll(blurMasksFolder, BokehBlurImagePath, kBokehBlurPresets, kBlurMaskSize, true);
    return flying && masks;
}

}  // namespace Effect::Pictures
