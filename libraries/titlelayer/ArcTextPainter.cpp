#include <titlelayer/ArcTextPainter.h>

#include <QtCore/QPointer>
#include <QtCore/QtMath>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPicture>
#include <QtGui/QSyntaxHighlighter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <cmath>
#include <mutex>

namespace {

// One laid-out line of text, in document order.
struct LineRecord {
    int start;      // document position of its first character
    double height;
    int alignment;  // horizontal alignment of its block
};

std::vector<LineRecord> collectLines(const QTextDocument* document) {
    std::vector<LineRecord> lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        int alignment = block.blockFormat().intProperty(QTextFormat::BlockAlignment);
        if (alignment == 0)
            alignment = Qt::AlignLeft;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.textLength() > 0)
                lines.push_back({block.position() + line.textStart(), line.height(), alignment});
        }
    }
    return lines;
}

bool hasArea(const QRectF& rect) { return rect.width() > 0 && rect.height() > 0; }

bool fuzzyEqual(const QRectF& a, const QRectF& b) {
    return qFuzzyCompare(a.x() + 1, b.x() + 1) && qFuzzyCompare(a.y() + 1, b.y() + 1) &&
           qFuzzyCompare(a.width() + 1, b.width() + 1) && qFuzzyCompare(a.height() + 1, b.height() + 1);
}

QRectF squareAround(const QPointF& centre, double radius) {
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

}  // namespace

// Draws every character of the document transparent except one.
class ArcTextPainter::PaintByOneHighlighter : public QSyntaxHighlighter {
public:
    explicit PaintByOneHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {}

    void setCurrentVisibleChar(int position) { visibleChar_ = position; }

protected:
    void highlightBlock(const QString& text) override {
        if (visibleChar_ < 0)
            return;
        const QBrush transparent(Qt::transparent, Qt::SolidPattern);
        QTextCharFormat hidden;
        hidden.setForeground(transparent);
        hidden.setBackground(transparent);
        hidden.setTextOutline(QPen(transparent, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const int pos = currentBlock().position();
        const int len = currentBlock().length();
        if (visibleChar_ < pos || visibleChar_ >= pos + len) {
            setFormat(0, text.length(), hidden);
            return;
        }
        const int d = visibleChar_ - pos;
        if (d > 0)
            setFormat(0, d, hidden);
        if (d < text.length() - 1)
            setFormat(d + 1, text.length() - d - 1, hidden);
    }

private:
    int visibleChar_ = -1;
};

struct ArcTextPainter::Impl {
    double radius = 0;
    std::vector<CharDescr> chars;
    QRectF bounds;
    QPointer<QTextDocument> document;  // not owned
    bool painting = false;
    std::recursive_mutex lock;  // serialises prepare and paint
    PaintByOneHighlighter* highlighter = nullptr;  // child of the painter, attached to the document
    // The bent text as last drawn; drawing it character by character costs
    // a pass over the document per character, so it is kept until the
    // document changes.
    QPicture picture;
    bool pictureValid = false;

    void record(QPainter* painter);
};

ArcTextPainter::ArcTextPainter(QTextDocument* document, double radius, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>()) {
    impl_->document = document;
    impl_->radius = radius;
    // A child of the painter rather than of the document, so that each new
    // painter of an item leaves no highlighter behind on the document.
    impl_->highlighter = new PaintByOneHighlighter(this);
    impl_->highlighter->setDocument(document);
    prepare();
    if (document) {
        connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &ArcTextPainter::prepare);
        connect(document, &QTextDocument::contentsChanged, this, &ArcTextPainter::prepare);
    }
}

ArcTextPainter::~ArcTextPainter() {
    // Detaching the highlighter re-lays the document out; this painter must
    // no longer follow it by then.
    if (impl_->document) {
        disconnect(impl_->document, nullptr, this, nullptr);
        disconnect(impl_->document->documentLayout(), nullptr, this, nullptr);
    }
    delete impl_->highlighter;
}

bool ArcTextPainter::isRadiusValid(double radius) { return radius <= -1 || radius >= 1; }

double ArcTextPainter::arcRadius() const { return impl_->radius; }

QRectF ArcTextPainter::boundingRect() const { return impl_->bounds; }

std::vector<ArcTextPainter::CharDescr> ArcTextPainter::characters() const {
    std::lock_guard<std::recursive_mutex> guard(impl_->lock);
    return impl_->chars;
}

QRectF ArcTextPainter::getCharacterRect(const QTextCursor& cursor, const QTextDocument* document,
                                        QPointF& origin) const {
    const QTextBlock block = cursor.block();
    const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
    const QTextFrameFormat frame = document->rootFrame()->frameFormat();
    const double inset = frame.leftMargin() + frame.doubleProperty(QTextFormat::FramePadding);
    const int p = cursor.position() - block.position();
    const QTextLayout* layout = block.layout();
    if (!layout)
        return QRectF();
    const QTextLine line = layout->lineForTextPosition(p);
    if (!line.isValid())
        return QRectF();
    origin = blockRect.topLeft();
    const double x = line.cursorToX(p) + inset;
    const double right = line.cursorToX(p + 1) + inset;
    return QRectF(x, line.lineNumber() * line.height() + blockRect.y(), right - x, line.height());
}

QPolygonF ArcTextPainter::rotateRect(double angle, QPointF centre, QPolygonF polygon, bool reverse) const {
    return QTransform()
        .translate(centre.x(), centre.y())
        .rotateRadians(reverse ? -angle : angle)
        .translate(-centre.x(), -centre.y())
        .map(polygon);
}

void ArcTextPainter::prepare() {
    std::lock_guard<std::recursive_mutex> guard(impl_->lock);
    QTextDocument* document = impl_->document;
    if (impl_->painting || !isRadiusValid(impl_->radius) || !document)
        return;
    impl_->pictureValid = false;

    const int n = document->characterCount();
    const QSizeF size = document->documentLayout()->documentSize();
    const double w = size.width();
    const double h = size.height();
    QRectF united(0, 0, w, h);

    std::vector<CharDescr>& chars = impl_->chars;
    chars.clear();
    for (int i = 0; i + 1 < n; ++i) {
        QTextCursor cursor(document);
        cursor.setPosition(i);
        CharDescr descr;
        descr.rect = getCharacterRect(cursor, document, descr.origin);
        chars.push_back(descr);
    }

    const std::vector<LineRecord> lines = collectLines(document);
    const double r = impl_->radius;
    std::vector<bool> placed(chars.size(), false);
    if (!lines.empty() && w > 0) {
        const LineRecord& first = r < 0 ? lines.back() : lines.front();
        const double h0 = first.height;
        // Every line spans the same angle; the outermost one keeps its full
        // length W on the arc, so no character runs past the arc's end.
        double radius = std::abs(r) * w / M_PI;
        const double span = 180.0 / std::abs(r);
        const double k = radius * std::cos(qDegreesToRadians(span / 2));
        const QPointF centre = r > 0 ? QPointF(w / 2, h0 + k) : QPointF(w / 2, h - h0 - k);
        const double startAngle = r > 0 ? 90 + span / 2 : 270 - span / 2;
        const double sweep = r > 0 ? -span : span;

        const int count = int(lines.size());
        for (int step = 0; step < count; ++step) {
            const int index = r > 0 ? step : count - 1 - step;
            const LineRecord& line = lines[index];
            const int end = index + 1 < count ? lines[index + 1].start : n - 1;
            const QRectF arc = squareAround(centre, radius);
            if (line.start < end) {
                QPainterPath path;
                path.arcMoveTo(arc, startAngle);
                path.arcTo(arc, startAngle, sweep);
                double offset = 0;
                if (!(line.alignment & (Qt::AlignLeft | Qt::AlignJustify))) {
                    const double length = radius * M_PI * span / 180;
                    offset = line.alignment & Qt::AlignRight ? length - w : (length - w) / 2;
                }
                for (int i = line.start; i < end; ++i) {
                    CharDescr& descr = chars[i];
                    if (!hasArea(descr.rect))
                        continue;
                    const double t = path.percentAtLength(descr.rect.x() + descr.rect.width() / 2 + offset);
                    descr.transform = findTransform(path, t, descr.rect);
                    placed[i] = true;
                    united |= descr.transform.mapRect(descr.rect);
                }
            }
            if (r > 0) {
                if (step + 1 < count)
                    radius -= lines[index + 1].height;
            } else {
                radius -= line.height;
            }
        }
    }

    const QPointF topLeft = united.topLeft();
    if (!topLeft.isNull()) {
        const QTransform shift = QTransform::fromTranslate(-topLeft.x(), -topLeft.y());
        for (size_t i = 0; i < chars.size(); ++i)
            if (placed[i])
                chars[i].transform *= shift;
        united.moveTopLeft(QPointF(0, 0));
    }

    const bool changed = hasArea(impl_->bounds) && !fuzzyEqual(impl_->bounds, united);
    impl_->bounds = united;
    if (changed)
        emit geometryChanged();
}

void ArcTextPainter::paint(QPainter* painter) {
    std::lock_guard<std::recursive_mutex> guard(impl_->lock);
    if (!painter || !impl_->document)
        return;
    if (!impl_->pictureValid) {
        QPicture picture;
        QPainter recorder(&picture);
        impl_->record(&recorder);
        recorder.end();
        impl_->picture = picture;
        impl_->pictureValid = true;
    }
    painter->drawPicture(QPointF(0, 0), impl_->picture);
}

void ArcTextPainter::Impl::record(QPainter* painter) {
    painting = true;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const bool wasBlocked = layout->blockSignals(true);

    for (size_t i = 0; i < chars.size(); ++i) {
        const CharDescr& descr = chars[i];
        if (!hasArea(descr.rect))
            continue;
        const int position = int(i);
        highlighter->setCurrentVisibleChar(position);
        highlighter->rehighlight();
        painter->setTransform(descr.transform);
        const QTextBlock block = document->findBlock(position);
        if (!block.isValid() || !block.layout())
            continue;
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        if (!line.isValid())
            continue;
        QTextLayout::FormatRange selection;
        selection.start = position - block.position();
        selection.length = 1;
        line.draw(painter, descr.origin, &selection);
    }

    highlighter->setCurrentVisibleChar(-1);
    highlighter->rehighlight();
    layout->blockSignals(wasBlocked);
    painting = false;
}

QTransform findTransform(QPainterPath& path, double percent, QRectF rect) {
    const QPointF p = path.pointAtPercent(percent);
    const double angle = path.angleAtPercent(percent);
    const QPointF bottomCentre(rect.x() + rect.width() / 2, rect.y() + rect.height());
    return QTransform()
        .translate(p.x(), p.y())
        .rotate(-angle)
        .translate(-p.x(), -p.y())
        .translate(p.x() - bottomCentre.x(), p.y() - bottomCentre.y());
}
