#pragma once

// A paint device that records what a widget draws on it: lines, texts with
// their baseline points, and pixmaps with their top-left corners, in the
// widget's coordinates. Render a widget into it with QWidget::render.

#include <QtCore/QLineF>
#include <QtCore/QString>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPixmap>
#include <QtGui/QTextItem>

#include <vector>

namespace TimelineViewTests {

class PaintRecorder : public QPaintDevice {
public:
    struct Text {
        QPointF at;
        QString text;
    };
    struct Picture {
        QPointF at;
        qint64 key;
    };

    explicit PaintRecorder(const QSize& size) : size(size), engine(*this) {}
    ~PaintRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &engine; }

    std::vector<QLineF> lines;
    std::vector<Text> texts;
    std::vector<Picture> pictures;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            return size.width() * 254 / 960;
        case PdmHeightMM:
            return size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintRecorder& owner) : QPaintEngine(AllFeatures), owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform)
                transform = state.transform();
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i)
                owner.lines.push_back(transform.map(lines[i]));
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i)
                owner.lines.push_back(transform.map(QLineF(lines[i])));
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            owner.texts.push_back({transform.map(at), item.text()});
        }
        void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF&) override {
            owner.pictures.push_back({transform.map(rect.topLeft()), pixmap.cacheKey()});
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        Type type() const override { return User; }

    private:
        PaintRecorder& owner;
        QTransform transform;
    };

    QSize size;
    mutable Engine engine;
};

}  // namespace TimelineViewTests
