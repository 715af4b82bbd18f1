#include "LookCheck.h"

#include "SelectionMarks.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtCore/QHash>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

namespace TestSupport {

namespace {

// Qt's own classes, told by the library their meta-objects live in: their
// properties are Qt's business, not the style sheet's.
bool isQtClass(const QMetaObject* meta) {
    Dl_info info;
    return dladdr(meta, &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, "libQt5");
}

bool namesPicture(const QByteArray& property) {
    const QByteArray name = property.toLower();
    return name.contains("icon") || name.contains("pixmap") || name.contains("image") || name.contains("picture") ||
           name.contains("gif");
}

bool loads(const QString& path) {
    QImageReader reader(path);
    return reader.canRead();
}

void checkProperties(const QWidget* widget, QStringList& faults) {
    for (const QMetaObject* meta = widget->metaObject(); meta && !isQtClass(meta); meta = meta->superClass()) {
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QVariant value = property.read(widget);
            const QString where = objectPath(widget) + QStringLiteral(": ") + QLatin1String(property.name());
            switch (static_cast<int>(property.userType())) {
            case QMetaType::QColor:
                if (!value.value<QColor>().isValid())
                    faults << where + QStringLiteral(" is an invalid colour");
                break;
            case QMetaType::QPixmap:
                if (value.value<QPixmap>().isNull())
                    faults << where + QStringLiteral(" is no picture");
                break;
            case QMetaType::QIcon:
                if (value.value<QIcon>().isNull())
                    faults << where + QStringLiteral(" is no picture");
                break;
            case QMetaType::QImage:
                if (value.value<QImage>().isNull())
                    faults << where + QStringLiteral(" is no picture");
                break;
            case QMetaType::QString:
                // A template names its pictures through a picture property
                // of its own, which this walk checks.
                if (namesPicture(property.name()) && !value.toString().contains(QLatin1Char('%')) &&
                    !loads(value.toString()))
                    faults << where + QStringLiteral(" names no picture (\"%1\")").arg(value.toString());
                break;
            default:
                break;
            }
        }
    }
}

// Whether the button shows text or a picture: a picture of the style sheet
// changes its look from the look of an empty button.
bool showsPicture(QAbstractButton* button) {
    // A check box or radio button shows its indicator, its text often
    // standing in a label beside it.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        return true;
    if (!button->text().isEmpty() || !button->icon().isNull())
        return true;
    const QImage own = button->grab().toImage();
    return differingPixels(own, withoutPicture(button)) > own.width() * own.height() / 50;
}

// The smallest rectangle holding the picture's pixels that show.
QRect paintedArea(const QImage& picture) {
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

// The button as it looks with a clear picture of `size` in place of its own.
QImage withClearPicture(QToolButton* button, const QSize& size) {
    const QIcon icon = button->icon();
    QPixmap clear(size);
    clear.fill(Qt::transparent);
    button->setIcon(QIcon(clear));
    const QImage bare = button->grab().toImage();
    button->setIcon(icon);
    return bare;
}

// A tool button that shows its picture draws it at least at half its size
// in each direction: padding or a border that leaves it no room shrinks it,
// down to a dot. What it draws is where it differs from itself with a clear
// picture of the same size in place of its own.
void checkToolButtonPicture(QToolButton* button, QStringList& faults) {
    const QIcon icon = button->icon();
    Qt::ToolButtonStyle style = button->toolButtonStyle();
    if (style == Qt::ToolButtonFollowStyle)
        style = static_cast<Qt::ToolButtonStyle>(
            button->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, button));
    if (icon.isNull() || style == Qt::ToolButtonTextOnly)
        return;
    const QSize size = icon.actualSize(button->iconSize());
    const QRect own = paintedArea(icon.pixmap(size).toImage());
    if (own.isEmpty())
        return;
    const QImage shown = button->grab().toImage();
    const QImage bare = withClearPicture(button, size);
    const QSizeF drawn = QSizeF(differingArea(shown, bare).size()) / shown.devicePixelRatio();
    if (drawn.width() * 2 < own.width() || drawn.height() * 2 < own.height())
        faults << objectPath(button) + QStringLiteral(": its picture is drawn at %1 x %2 of its %3 x %4")
                                           .arg(drawn.width())
                                           .arg(drawn.height())
                                           .arg(own.width())
                                           .arg(own.height());
}

QString className(const QGraphicsItem& item) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(item).name(), nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 ? name.get() : typeid(item).name());
}

// Top-level items of one class that overlap their siblings of that class.
void checkTiles(const QGraphicsView* view, QStringList& faults) {
    const QGraphicsScene* scene = view->scene();
    if (!scene)
        return;
    QList<QGraphicsItem*> tiles;
    for (QGraphicsItem* item : scene->items())
        // A line is no tile.
        if (!item->parentItem() && item->isVisible() && item->boundingRect().width() > 1 &&
            item->boundingRect().height() > 1)
            tiles << item;
    for (int i = 0; i < tiles.size(); ++i)
        for (int j = i + 1; j < tiles.size(); ++j) {
            if (typeid(*tiles[i]) != typeid(*tiles[j]))
                continue;
            const QRectF both = tiles[i]->sceneBoundingRect() & tiles[j]->sceneBoundingRect();
            if (both.width() >= 1 && both.height() >= 1)
                faults << objectPath(view) + QStringLiteral(": %5 tiles at (%1, %2) and (%3, %4) overlap")
                                                .arg(tiles[i]->pos().x())
                                                .arg(tiles[i]->pos().y())
                                                .arg(tiles[j]->pos().x())
                                                .arg(tiles[j]->pos().y())
                                                .arg(className(*tiles[i]));
        }
    // The tiles' own buttons and marks: a shown child of no size shows nothing.
    for (QGraphicsItem* tile : tiles)
        for (QGraphicsItem* child : tile->childItems())
            if (child->isVisible() && child->boundingRect().isEmpty() && child->toGraphicsObject())
                faults << objectPath(view) + QStringLiteral(": a %1 on the tile at (%2, %3) is shown at no size")
                                                .arg(QLatin1String(child->toGraphicsObject()->metaObject()->className()))
                                                .arg(tile->pos().x())
                                                .arg(tile->pos().y());
}

// A panel folded away on purpose has no room to grow: it and what it holds
// show nothing until it unfolds.
bool collapsed(const QWidget* widget, const QWidget* window) {
    for (; widget && widget != window; widget = widget->parentWidget())
        if (widget->maximumWidth() == 0 || widget->maximumHeight() == 0)
            return true;
    return false;
}


// What a person reads on the widget: a label's or a button's plain text,
// the whole of it where the widget keeps it apart from what it shows.
QString fullText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return QString();
        const QString original = label->property("originalText").toString();
        return original.isEmpty() ? label->text() : original;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString(button->text()).remove(QLatin1Char('&'));
    return QString();
}

bool textOrButton(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget);
}

// Whether the layout places the widget. A main window's layout counts no
// items: its items are read until there is none.
bool inLayout(QLayout* layout, const QWidget* widget) {
    if (layout->menuBar() == widget)
        return true;
    for (int i = 0; QLayoutItem* item = layout->itemAt(i); ++i)
        if (item->widget() == widget || (item->layout() && inLayout(item->layout(), widget)))
            return true;
    return false;
}

// Whether the layout of the widget's parent places it.
bool laidOut(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && inLayout(parent->layout(), widget);
}

// Whether the program places the widget by hand (a note, a prompt, a
// callout): Qt's own compound widgets place their parts by rules of their
// own, and a scroll area moves what it shows.
bool placedByHand(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow() || laidOut(widget))
        return false;
    const QMetaObject* meta = parent->metaObject();
    if (isQtClass(meta) && meta != &QWidget::staticMetaObject && meta != &QFrame::staticMetaObject)
        return false;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    return !area || area->viewport() != parent;
}

// Sibling buttons and labels of one layout that the layout squeezed over
// each other, and those that stick out of the widget holding them, so that
// part of their text is cut away; widgets placed by hand are checked apart.
void checkCrowding(const QWidget* parent, QStringList& faults) {
    if (!parent->layout())
        return;
    QList<const QWidget*> shown;
    for (const QObject* child : parent->children())
        if (child->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(child);
            if (!widget->isWindow() && widget->isVisible() && textOrButton(widget) && !widget->size().isEmpty() &&
                inLayout(parent->layout(), widget))
                shown << widget;
        }
    for (int i = 0; i < shown.size(); ++i) {
        const QRect inside = shown[i]->geometry() & parent->rect();
        if (inside != shown[i]->geometry() && !fullText(shown[i]).trimmed().isEmpty())
            faults << objectPath(shown[i]) + QStringLiteral(": sticks out of its parent (%1 of %2 x %3 shown)")
                                                 .arg(QStringLiteral("%1 x %2").arg(inside.width()).arg(inside.height()))
                                                 .arg(shown[i]->width())
                                                 .arg(shown[i]->height());
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << objectPath(shown[i]) + QStringLiteral(" and ") + objectPath(shown[j]) +
                              QStringLiteral(" overlap");
    }
}

// Sibling widgets placed by hand that cover each other, and texts placed by
// hand that stick out of the widget holding them although it has room for
// them. A widget that covers the whole of its parent is a shade meant to lie
// over the rest.
void checkHandPlaced(const QWidget* parent, QStringList& faults) {
    QList<const QWidget*> placed;
    for (const QObject* child : parent->children())
        if (child->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(child);
            if (widget->isVisible() && !widget->size().isEmpty() && placedByHand(widget) &&
                !widget->geometry().contains(parent->rect()))
                placed << widget;
        }
    for (int i = 0; i < placed.size(); ++i) {
        const QRect geometry = placed[i]->geometry();
        const QRect inside = geometry & parent->rect();
        if (inside != geometry && textOrButton(placed[i]) && !fullText(placed[i]).trimmed().isEmpty() &&
            geometry.width() <= parent->width() && geometry.height() <= parent->height())
            faults << objectPath(placed[i]) + QStringLiteral(": sticks out of its parent (%1 x %2 of %3 x %4 shown)")
                                                  .arg(inside.width())
                                                  .arg(inside.height())
                                                  .arg(geometry.width())
                                                  .arg(geometry.height());
        for (int j = i + 1; j < placed.size(); ++j)
            if (geometry.intersects(placed[j]->geometry()))
                faults << objectPath(placed[i]) + QStringLiteral(" and ") + objectPath(placed[j]) +
                              QStringLiteral(" overlap");
    }
}

// The text without the marks that embed it in a writing direction.
QString withoutDirectionMarks(QString text) {
    for (const QChar mark : {QChar(0x200E), QChar(0x200F), QChar(0x202A), QChar(0x202B), QChar(0x202C), QChar(0x202D),
                             QChar(0x202E)})
        text.remove(mark);
    return text;
}

// The room of the row the widget stands in: its parent's width less the
// widths of the buttons and labels beside it.
int rowRoom(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    int used = 0;
    for (const QObject* child : parent->children())
        if (child != widget && child->isWidgetType()) {
            const auto* other = static_cast<const QWidget*>(child);
            if (!other->isWindow() && other->isVisible() && textOrButton(other) &&
                other->geometry().bottom() >= widget->geometry().top() &&
                other->geometry().top() <= widget->geometry().bottom())
                used += other->width();
        }
    return parent->contentsRect().width() - used;
}

// A text shown cut (elided, wider or lower than its widget) although there
// is room for the whole of it: in the row its layout gives it beside its
// neighbours, or, for a widget placed by hand, in the widget holding it;
// and a label its layout gives less than its text, which clips it.
void checkCutText(const QWidget* widget, QStringList& faults) {
    const QString text = fullText(widget);
    const bool byHand = placedByHand(widget);
    if (text.trimmed().isEmpty() || !(byHand || laidOut(widget)))
        return;
    const QWidget* parent = widget->parentWidget();
    const auto* label = qobject_cast<const QLabel*>(widget);
    const QString where = objectPath(widget) + QStringLiteral(": \"%1\" is cut to ").arg(text);
    const auto lower = [&](int shown, int high) {
        if (byHand && shown + 1 < high && parent->contentsRect().height() >= high + (widget->height() - shown))
            faults << where + QStringLiteral("%1 of its %2 pixels high though its parent has %3")
                                  .arg(shown)
                                  .arg(high)
                                  .arg(parent->contentsRect().height());
    };
    // A label that wraps has the room of its lines: it shows its text whole.
    if (label && label->wordWrap()) {
        if (withoutDirectionMarks(label->text()) != withoutDirectionMarks(text))
            faults << where + QStringLiteral("\"%1\" though it wraps").arg(label->text());
        lower(label->height(), label->heightForWidth(label->width()));
        return;
    }
    // A button that paints its own text has a size of its own making.
    if (!label && !isQtClass(widget->metaObject()))
        return;
    const QFontMetrics metrics(widget->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int needed = 0;
    for (const QString& line : lines)
        needed = std::max(needed, metrics.horizontalAdvance(line));
    const int width = label ? label->contentsRect().width() - 2 * label->margin()
                            : widget->width() - (widget->sizeHint().width() - needed);
    if (label)
        lower(label->contentsRect().height() - 2 * label->margin(), metrics.height() * lines.size());
    if (needed <= width + 1)
        return;
    // A label that shows its text whole clips it without a mark: whatever
    // the room, the reader loses its end. One that elides shows it does.
    if (label && !byHand && withoutDirectionMarks(label->text()) == withoutDirectionMarks(text)) {
        faults << where + QStringLiteral("%1 of its %2 pixels without a mark").arg(width).arg(needed);
        return;
    }
    const int room = byHand ? parent->contentsRect().width() : rowRoom(widget);
    if (room >= needed + (widget->width() - width))
        faults << where + QStringLiteral("%1 of its %2 pixels though its %3 has %4")
                              .arg(width)
                              .arg(needed)
                              .arg(byHand ? QStringLiteral("parent") : QStringLiteral("row"))
                              .arg(room);
}

double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// Colour properties that paint a text, in its ordinary state.
bool namesTextColour(const QByteArray& property) {
    const QByteArray name = property.toLower();
    if (!name.contains("text") && !name.contains("font"))
        return false;
    for (const char* state : {"hover", "pressed", "selected", "active", "alt", "disabled", "checked"})
        if (name.contains(state))
            return false;
    return true;
}

// Texts of less than 3:1 contrast against the colour painted most under
// them in the window's picture.
void checkContrast(QWidget* widget, const QWidget* window, const QImage& shot, QStringList& faults) {
    // A widget lying under another one (a shade, a note) shows the other's
    // colours; what covers it is another fault.
    const QWidget* top = window->childAt(widget->mapTo(window, widget->rect().center()));
    if (widget != window && top != widget && !widget->isAncestorOf(top))
        return;
    const qreal ratio = shot.devicePixelRatio();
    const QRect area(QRectF(QPointF(widget->mapTo(window, QPoint(0, 0))) * ratio, QSizeF(widget->size()) * ratio)
                         .toRect());
    const QColor under = mostPainted(shot, area);
    const auto check = [&](const QColor& colour, const QString& what) {
        if (!colour.isValid() || colour.alpha() == 0)
            return;
        const double value = contrast(colour, under);
        if (value < 3.0)
            faults << objectPath(widget) + QStringLiteral(": %1 %2 on %3 has a contrast of only %4:1")
                                               .arg(what, colour.name(), under.name())
                                               .arg(value, 0, 'f', 1);
    };
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (widget->isEnabled() && !fullText(widget).trimmed().isEmpty() && !(label && !label->pixmap(Qt::ReturnByValue).isNull()))
        check(widget->palette().color(widget->foregroundRole()), QStringLiteral("the text"));
    if (widget->isEnabled() && label && label->text().contains(QLatin1String("<a "), Qt::CaseInsensitive))
        check(widget->palette().color(QPalette::Link), QStringLiteral("the link"));
    for (const QMetaObject* meta = widget->metaObject(); meta && !isQtClass(meta); meta = meta->superClass())
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (static_cast<int>(property.userType()) == QMetaType::QColor && namesTextColour(property.name()))
                check(property.read(widget).value<QColor>(), QLatin1String(property.name()));
        }
}

// A window whose title is its form's key, its object or class name: the
// program's catalogue gave it no words.
void checkTitle(const QWidget* window, QStringList& faults) {
    const QString title = window->windowTitle();
    if (!title.isEmpty() &&
        (title == window->objectName() || title == QLatin1String(window->metaObject()->className())))
        faults << objectPath(window) + QStringLiteral(": the window is titled by its key \"%1\"").arg(title);
}

// A control that the program disabled and that is drawn as it is enabled:
// the user cannot tell that it takes no input.
void checkDisabledLook(QWidget* widget, QStringList& faults) {
    const QWidget* parent = widget->parentWidget();
    if (!qobject_cast<QAbstractSlider*>(widget) || widget->isEnabled() ||
        !widget->testAttribute(Qt::WA_ForceDisabled) || (parent && !parent->isEnabled()))
        return;
    const QImage disabled = widget->grab().toImage();
    widget->setEnabled(true);
    const QImage enabled = widget->grab().toImage();
    widget->setEnabled(false);
    if (differingPixels(disabled, enabled) == 0)
        faults << objectPath(widget) + QStringLiteral(": disabled, it is drawn like its enabled twin");
}

}  // namespace

QImage withoutPicture(QWidget* widget) {
    const QString sheet = widget->styleSheet();
    widget->setStyleSheet(QStringLiteral("image: none;"));
    const QImage bare = widget->grab().toImage();
    widget->setStyleSheet(sheet);
    return bare;
}

QRect differingArea(const QImage& one, const QImage& other) {
    QRect area;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.pixel(x, y) != other.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

int differingPixels(const QImage& one, const QImage& other) {
    if (one.size() != other.size())
        return one.width() * one.height();
    int differ = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differ += one.pixel(x, y) != other.pixel(x, y);
    return differ;
}

double contrast(const QColor& one, const QColor& other) {
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double pictureContrast(QToolButton* button) {
    const QImage shown = button->grab().toImage();
    const QImage bare = withClearPicture(button, button->iconSize());
    if (shown.size() != bare.size())
        return 1;
    // The colours where the picture paints.
    QHash<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != bare.pixel(x, y))
                ++counts[shown.pixel(x, y) | 0xff000000u];
    if (counts.isEmpty())
        return 1;
    const QRgb most = std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; })
                          ->first;
    return contrast(QColor::fromRgb(most), mostPainted(bare, bare.rect()));
}

QColor mostPainted(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb most = 0;
    int count = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > count) {
            most = it.key();
            count = it.value();
        }
    return QColor::fromRgb(most);
}

QString objectPath(const QObject* object) {
    QStringList names;
    for (; object; object = object->parent()) {
        names.prepend(object->objectName().isEmpty() ? QLatin1String(object->metaObject()->className())
                                                     : object->objectName());
        if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow())
            break;
    }
    return names.join(QLatin1Char('/'));
}

QStringList lookFaults(QWidget* window) {
    QStringList faults;
    checkTitle(window, faults);
    const QImage shot = window->grab().toImage();
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        if (collapsed(widget, window))
            continue;
        if (widget->width() <= 0 || widget->height() <= 0)
            faults << objectPath(widget) + QStringLiteral(": shown at %1 x %2").arg(widget->width()).arg(widget->height());
        checkProperties(widget, faults);
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !showsPicture(button))
            faults << objectPath(widget) + QStringLiteral(": a button with neither text nor picture");
        if (auto* button = qobject_cast<QToolButton*>(widget))
            checkToolButtonPicture(button, faults);
        if (auto* view = qobject_cast<QGraphicsView*>(widget)) {
            checkTiles(view, faults);
            checkSelectionMarks(view, faults);
        }
        checkCrowding(widget, faults);
        checkHandPlaced(widget, faults);
        checkCutText(widget, faults);
        checkContrast(widget, window, shot, faults);
        checkDisabledLook(widget, faults);
    }
    return faults;
}

}  // namespace TestSupport
