#include "view/Collection/CollectionItemBase.h"

#include "view/Collection/ButtonItem.h"
#include "view/Collection/CollectionStyle.h"

#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>

namespace EditorCollection {

namespace {

enum StatusBit { Favorable = 4, Removable = 8, New = 16 };

ButtonItem* makeButton(QGraphicsItem* parent, QSize size, QPoint position, const QPixmap& normal,
                       const QPixmap& active, const QPixmap& selected) {
    auto* button = new ButtonItem(parent, size);
    button->setPixmap(QIcon::Normal, normal);
    button->setPixmap(QIcon::Active, active);
    button->setPixmap(QIcon::Selected, selected);
    button->setPos(position);
    button->setEnabled(false);
    return button;
}

}  // namespace

CollectionItemBase::CollectionItemBase(const CollectionStyle* style) : style_(style) {
    setFlag(QGraphicsItem::ItemIsSelectable);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    favoriteButton_ = makeButton(this, QSize(style->favIconWidth(), style->favIconHeight()),
                                 QPoint(style->favIconMarginH(), style->favIconMarginV()), style->favIconNormal(),
                                 style->favIconHover(), style->favIconActive());
    removeButton_ = makeButton(this, QSize(style->removeIconWidth(), style->removeIconHeight()),
                               QPoint(style->removeIconMarginH(), style->removeIconMarginV()),
                               style->removeIconNormal(), style->removeIconHover(), style->removeIconActive());
    connect(favoriteButton_, &ButtonItem::clicked, this, &CollectionItemBase::favoriteToggled);
    connect(favoriteButton_, &ButtonItem::clicked, this, &CollectionItemBase::retranslate);
    connect(removeButton_, &ButtonItem::clicked, this, &CollectionItemBase::removeRequested);
    updateSize();
}

CollectionItemBase::~CollectionItemBase() = default;

QRectF CollectionItemBase::boundingRect() const { return bounds_; }

void CollectionItemBase::updateSize() {
    const QSize size = previewSize();
    const QFont font = scene() ? scene()->font() : QFont();
    const int lines = style_->textStrings();
    const QRectF bounds(0, 0, size.width(),
                        size.height() + style_->textSpacing() + lines * QFontMetrics(font).lineSpacing());
    if (bounds == bounds_)
        return;
    prepareGeometryChange();
    bounds_ = bounds;
}

void CollectionItemBase::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize size = previewSize();
    const int pw = size.width();
    const int ph = size.height();
    if (preview_.isNull())
        painter->drawRect(QRectF(0, 0, pw, ph));
    else
        painter->drawPixmap(QRectF(0, 0, pw, ph), preview_, QRectF(preview_.rect()));

    const QPixmap badge = newItemPixmap();
    if (!badge.isNull()) {
        const int nw = newItemWidth();
        const int nh = newItemHeight();
        painter->drawPixmap(QRectF(pw - 1 - nw, ph - 1 - nh, nw + 1, nh + 1), badge, QRectF(badge.rect()));
    }

    const bool selected = option->state & QStyle::State_Selected;
    const bool hovered = option->state & QStyle::State_MouseOver;
    const QColor color = selected  ? style_->textPressedColor()
                         : hovered ? style_->textHoverColor()
                                   : style_->textNormalColor();
    painter->setPen(QPen(color));
    if (selected || hovered) {
        const qreal w = painter->pen().widthF();
        painter->drawRect(QRectF(0, 0, pw - w, ph - w));
    }

    const int lines = style_->textStrings();
    const int spacing = painter->fontMetrics().lineSpacing();
    painter->drawText(QRectF(0, ph + style_->textSpacing(), pw, lines * spacing),
                      Qt::AlignHCenter | Qt::AlignTop, displayText(painter->font(), pw, lines));
    painter->restore();
    updateButtonsVisibility();
}

QString CollectionItemBase::shownName() const {
    return displayText(scene() ? scene()->font() : QFont(), previewSize().width(), style_->textStrings());
}

QString CollectionItemBase::displayText(const QFont& font, int width, int lines) const {
    // Whole lines of the width, broken between words where a word fits and
    // anywhere where it does not; the last line takes the rest, elided at
    // its end.
    const QString text = name();
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    QStringList shown;
    int taken = 0;
    layout.beginLayout();
    for (int i = 0; i < lines - 1 && taken < text.size(); ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        shown.append(text.mid(taken, line.textLength()).trimmed());
        taken += line.textLength();
    }
    layout.endLayout();
    if (taken < text.size())
        shown.append(QFontMetrics(font).elidedText(text.mid(taken).trimmed(), Qt::ElideRight, width));
    return shown.join(QLatin1Char('\n'));
}

void CollectionItemBase::setPreview(const QPixmap& preview) {
    preview_ = preview;
    update();
}

void CollectionItemBase::setStatus(int status) {
    removeButton_->setEnabled(status & Removable);
    favoriteButton_->setEnabled(status & Favorable);
    status_ = status;
    retranslate();
    update();
}

void CollectionItemBase::setNameTag(const std::string& tag) { nameTag_ = tag; }
void CollectionItemBase::setDescriptionTag(const std::string& tag) { descriptionTag_ = tag; }
QPixmap CollectionItemBase::preview() const { return preview_; }
int CollectionItemBase::status() const { return status_; }
QString CollectionItemBase::name() const { return Translator::translate(nameTag_); }
QString CollectionItemBase::description() const { return Translator::translate(descriptionTag_); }
std::string CollectionItemBase::tag() const { return nameTag_; }
QSize CollectionItemBase::previewSize() const { return QSize(style_->previewWidth(), style_->previewHeight()); }

QPixmap CollectionItemBase::newItemPixmap() const {
    return status_ & New ? style_->newItemPixmap() : QPixmap();
}
int CollectionItemBase::newItemWidth() const { return status_ & New ? style_->newItemWidth() : 0; }
int CollectionItemBase::newItemHeight() const { return status_ & New ? style_->newItemHeight() : 0; }

void CollectionItemBase::retranslate() {
    favoriteButton_->setToolTip(favoriteButton_->isMarked()
                                    ? QCoreApplication::translate("QObject", "Remove from favorites")
                                    : QCoreApplication::translate("QObject", "Add to favorites"));
    removeButton_->setToolTip(QCoreApplication::translate("QObject", "Remove item"));
    setToolTip(description());
}

void CollectionItemBase::updateButtonsVisibility() {
    for (ButtonItem* button : {favoriteButton_, removeButton_})
        button->setVisible(button->isEnabled() && (button->isMarked() || hovered_));
}

void CollectionItemBase::setFavoriteStatus(bool favorite) {
    favoriteButton_->setMarked(favorite);
    favoriteButton_->update();
    update();
}

void CollectionItemBase::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    dragged_ = false;
    event->accept();
}

void CollectionItemBase::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (dragged_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return;
    dragged_ = true;
    // The drag runs its own event loop: the item may be gone after it.
    const QPointer<CollectionItemBase> self(this);
    emit dragRequested();
    if (self && self->scene() && self->scene()->mouseGrabberItem() == self)
        self->ungrabMouse();
}

void CollectionItemBase::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Only a release over the item, after a press that stayed a press, clicks.
    if (!dragged_ && boundingRect().contains(event->pos()))
        emit clicked();
    dragged_ = false;
    QGraphicsObject::mouseReleaseEvent(event);
}

void CollectionItemBase::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    hovered_ = true;
    QGraphicsObject::hoverEnterEvent(event);
}

void CollectionItemBase::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    hovered_ = false;
    QGraphicsObject::hoverLeaveEvent(event);
}

QVariant CollectionItemBase::itemChange(GraphicsItemChange change, const QVariant& value) {
    // An item taken off its scene has no view to measure by: the view may
    // be the one going, deleting its scene.
    if (change == ItemSceneHasChanged && value.value<QGraphicsScene*>())
        updateSize();
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace EditorCollection
