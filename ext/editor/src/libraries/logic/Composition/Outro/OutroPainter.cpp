// Paints the outro picture of the program's own look and feel into the PNG
// file named by the first argument. Run at build time; the picture goes into
// the program's resources.

#include <QtCore/QtMath>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A reel: a ring with five holes round a play mark.
void paintEmblem(QPainter& painter, const QPointF& centre, double radius) {
    QPainterPath ring;
    ring.addEllipse(centre, radius, radius);
    for (int i = 0; i < 5; ++i) {
        const double angle = qDegreesToRadians(-90.0 + i * 72.0);
        const QPointF hole = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.62;
        ring.addEllipse(hole, radius * 0.16, radius * 0.16);
    }
    ring.addEllipse(centre, radius * 0.3, radius * 0.3);
    ring.setFillRule(Qt::OddEvenFill);
    painter.fillPath(ring, QColor(236, 240, 246));

    QPainterPath play;
    const double s = radius * 0.22;
    play.moveTo(centre + QPointF(-s * 0.55, -s));
    play.lineTo(centre + QPointF(s, 0));
    play.lineTo(centre + QPointF(-s * 0.55, s));
    play.closeSubpath();
    painter.fillPath(play, QColor(255, 148, 54));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, QColor(22, 34, 58));
    background.setColorAt(1, QColor(6, 8, 14));
    painter.fillRect(image.rect(), background);

    paintEmblem(painter, QPointF(kWidth / 2.0, kHeight * 0.4), kHeight * 0.18);

    QFont font = painter.font();
    font.setPixelSize(kHeight / 12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(236, 240, 246));
    painter.drawText(QRectF(0, kHeight * 0.64, kWidth, kHeight * 0.12), Qt::AlignCenter,
                     QStringLiteral("Korvel Reelmont"));
    font.setPixelSize(kHeight / 30);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(150, 162, 184));
    painter.drawText(QRectF(0, kHeight * 0.77, kWidth, kHeight * 0.06), Qt::AlignCenter,
                     QStringLiteral("Made with Korvel Reelmont"));
    painter.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "Can't write %s\n", argv[1]);
        return 1;
    }
    return EXIT_SUCCESS;
}
