#include <titlelayer/TitleItem.h>

#include <titlelayer/ArcTextPainter.h>
#include <titlelayer/TitleFont.h>

#include <scenebase/CachedDrawer.h>
#include <scenebase/CommonDPI.h>
#include <scenebase/DrawContext.h>
#include <sceneframes/DrawUtils.h>
#include <sceneframes/StylingObject.h>

#include <QtCore/QPointer>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

const int kCacheTypeId = qRegisterMetaType<CacheType>("CacheType");

// The image text is measured against: at least one pixel, since an empty
// image has no resolution and would give every font a size of 0.
QImage measuringImage(const QSizeF& size) {
    QImage image(std::max(1, int(size.width())), std::max(1, int(size.height())), QImage::Format_ARGB32);
    applyCommonDPI(image);
    return image;
}

}  // namespace

struct TitleItem::Impl {
    bool modified = false;
    bool highlighted = false;
    bool readOnly = false;
    QTextCharFormat currentFormat;
    QPointer<StylingObject> stylingObject;
    QImage paintDevice;
    std::unique_ptr<ArcTextPainter> arcPainter;
    std::unique_ptr<CachedDrawer> drawer;
    QPointer<QTextDocument> document;  // the document whose layout measures against paintDevice
    // What boundingRect answers: the scene files the item under it, so it
    // changes only in updateBounds.
    QRectF bounds;
};

TitleItem::TitleItem(const QSizeF& size, QTextDocument* document, QGraphicsItem* parent)
    : QGraphicsTextItem(parent), impl_(std::make_unique<Impl>()) {
    Q_UNUSED(kCacheTypeId);
    impl_->paintDevice = measuringImage(size);
    if (document)
        setDocument(document);
    else
        this->document()->setDefaultFont(defaultTitleFont());
    QTextDocument* doc = this->document();
    impl_->document = doc;

    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        impl_->modified = true;
        if (impl_->drawer)
            impl_->drawer->invalidate();
        updateCurrentCharFormat();
    });

    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    layout->setPaintDevice(&impl_->paintDevice);
    layout->setProperty("cursorWidth", 8);
    setDefaultTextColor(Qt::gray);
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &TitleItem::updateBounds);
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &TitleItem::geometryChanged);
    // A selection made by code turns bent text straight.
    connect(textControl(), SIGNAL(selectionChanged()), this, SLOT(updateBounds()));

    setFlags(ItemIsFocusable | ItemIsMovable | ItemIsSelectable);
    setEditable(false, QPointF());

    impl_->drawer = std::make_unique<CachedDrawer>([this](DrawContext* context) {
        QGraphicsTextItem::paint(context->painter(), context->option(), context->widget());
    });
    connect(impl_->drawer.get(), &CachedDrawer::paintNeeded, this, [this] { update(); });
    setAcceptHoverEvents(true);
}

TitleItem::~TitleItem() {
    if (impl_->document) {
        disconnect(impl_->document, nullptr, this, nullptr);
        disconnect(impl_->document->documentLayout(), nullptr, this, nullptr);
        // A document given by the caller may outlive the item and its image.
        impl_->document->documentLayout()->setPaintDevice(nullptr);
    }
    impl_->arcPainter.reset();
}

bool TitleItem::isEditable() const { return textInteractionFlags() == Qt::TextEditorInteraction; }

void TitleItem::setEditable(bool editable, QPointF pos) {
    const bool enter = editable && !impl_->readOnly;
    const bool geometryWillChange = enter != isEditable() && impl_->arcPainter;
    if (enter) {
        setTextInteractionFlags(Qt::TextEditorInteraction);
        setFocus(Qt::MouseFocusReason);
        setSelected(true);
        impl_->modified = false;
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setPos(pos);
        QGraphicsTextItem::mousePressEvent(&press);
        updateCurrentCharFormat();
    } else {
        setTextInteractionFlags(Qt::NoTextInteraction);
        clearFocus();
        clearSelection();
        updateCurrentCharFormat();
    }
    updateBounds();
    if (geometryWillChange)
        emit geometryChanged();
}

void TitleItem::setReadOnly(bool readOnly) {
    if (readOnly == impl_->readOnly)
        return;
    impl_->readOnly = readOnly;
    if (readOnly)
        setEditable(false, QPointF());
}

bool TitleItem::isReadOnly() const { return impl_->readOnly; }

QObject* TitleItem::textControl() const {
    const QList<QObject*> children = findChildren<QObject*>();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [](QObject* child) { return child->inherits("QWidgetTextControl"); });
    return found == children.end() ? nullptr : *found;
}

void TitleItem::setAcceptRichText(bool accept) {
    if (QObject* control = textControl())
        control->setProperty("acceptRichText", accept);
}

bool TitleItem::acceptRichText() const {
    const QObject* control = textControl();
    return control ? control->property("acceptRichText").toBool() : true;
}

QTextCharFormat TitleItem::currentCharFormat() const {
    if (isEditable())
        return textCursor().charFormat();
    if (QTextDocument* doc = document())
        return QTextCursor(doc).charFormat();
    return QTextCharFormat();
}

void TitleItem::updateCurrentCharFormat() {
    const QTextCharFormat format = currentCharFormat();
    if (format == impl_->currentFormat)
        return;
    impl_->currentFormat = format;
    emit currentCharFormatChanged(format);
}

void TitleItem::clearSelection() {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void TitleItem::setSize(QSizeF size) { setTextWidth(size.width()); }

void TitleItem::setArcRadius(double radius) {
    std::unique_ptr<ArcTextPainter> painter;
    if (ArcTextPainter::isRadiusValid(radius))
        painter = std::make_unique<ArcTextPainter>(document(), radius);
    impl_->arcPainter = std::move(painter);
    if (ArcTextPainter* arc = impl_->arcPainter.get()) {
        connect(arc, &ArcTextPainter::geometryChanged, this, &TitleItem::geometryChanged);
        // Made after the painter's own, these run once it has laid the text out again.
        QTextDocument* doc = document();
        connect(doc, &QTextDocument::contentsChanged, arc, [this] { updateBounds(); });
        connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, arc,
                [this] { updateBounds(); });
    }
    updateBounds();
}

double TitleItem::arcRadius() const { return impl_->arcPainter ? impl_->arcPainter->arcRadius() : 0.0; }

bool TitleItem::paintOnArcRequired() const {
    if (!impl_->arcPainter || isEditable())
        return false;
    const QTextCursor cursor = textCursor();
    return cursor.isNull() || !cursor.hasSelection();
}

CacheType TitleItem::cacheType() const { return impl_->drawer->cacheType(); }

void TitleItem::setCacheType(CacheType type) { impl_->drawer->setCacheType(type); }

void TitleItem::setStylingObject(StylingObject* styling) { impl_->stylingObject = styling; }

QString TitleItem::toHtmlEx() const { return toHtml(); }

void TitleItem::setHighlight(bool value) {
    impl_->highlighted = value;
    if (!value)
        clearSelection();
    update();
}

void TitleItem::updateBounds() {
    const QRectF shown = paintOnArcRequired() ? impl_->arcPainter->boundingRect() : QGraphicsTextItem::boundingRect();
    if (shown == impl_->bounds)
        return;
    prepareGeometryChange();
    impl_->bounds = shown;
}

QRectF TitleItem::boundingRect() const { return impl_->bounds; }

void TitleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    if (paintOnArcRequired()) {
        painter->save();
        // Text without a colour of its own takes the item's, as straight text does.
        painter->setPen(defaultTextColor());
        impl_->arcPainter->paint(painter);
        painter->restore();
    } else {
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        DrawContextText context(painter, boundingRect(), sceneTransform(), &plain, widget);
        impl_->drawer->paint(&context);
    }
    if ((option->state & QStyle::State_MouseOver) && !(option->state & QStyle::State_Selected))
        DrawUtils::paintFrame(painter, boundingRect(), impl_->stylingObject.data(), true);
}

void TitleItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsTextItem::mousePressEvent(event);
    updateCurrentCharFormat();
}

void TitleItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsTextItem::mouseMoveEvent(event);
    updateCurrentCharFormat();
}

void TitleItem::keyPressEvent(QKeyEvent* event) {
    QGraphicsTextItem::keyPressEvent(event);
    updateCurrentCharFormat();
}

void TitleItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    setEditable(true, event->pos());
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void TitleItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsTextItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !(flags() & ItemIsMovable))
        return;
    const QPointF moved = event->scenePos() - event->buttonDownScenePos(Qt::LeftButton);
    if (std::abs(moved.x()) > 1e-12 || std::abs(moved.y()) > 1e-12)
        emit itemMoved();
}

void TitleItem::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason && scene() && scene()->hasFocus())
        setEditable(false, QPointF());
    if (impl_->modified) {
        impl_->modified = false;
        emit contentEdited();
    }
    QGraphicsTextItem::focusOutEvent(event);
}

void TitleItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    QGraphicsTextItem::hoverEnterEvent(event);
    update();
}

void TitleItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    QGraphicsTextItem::hoverLeaveEvent(event);
    update();
}
