#include "LookCheck.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QRadioButton>

#include <dlfcn.h>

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

// Top-level items of one class that overlap their siblings of that class.
void checkTiles(const QGraphicsView* view, QStringList& faults) {
    const QGraphicsScene* scene = view->scene();
    if (!scene)
        return;
    QList<QGraphicsItem*> tiles;
    for (QGraphicsItem* item : scene->items())
        if (!item->parentItem() && item->isVisible() && !item->boundingRect().isEmpty())
            tiles << item;
    for (int i = 0; i < tiles.size(); ++i)
        for (int j = i + 1; j < tiles.size(); ++j) {
            if (typeid(*tiles[i]) != typeid(*tiles[j]))
                continue;
            const QRectF both = tiles[i]->sceneBoundingRect() & tiles[j]->sceneBoundingRect();
            if (both.width() >= 1 && both.height() >= 1)
                faults << objectPath(view) + QStringLiteral(": tiles at (%1, %2) and (%3, %4) overlap")
                                                .arg(tiles[i]->pos().x())
                                                .arg(tiles[i]->pos().y())
                                                .arg(tiles[j]->pos().x())
                                                .arg(tiles[j]->pos().y());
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

}  // namespace

QImage withoutPicture(QAbstractButton* button) {
    const QString sheet = button->styleSheet();
    button->setStyleSheet(QStringLiteral("image: none;"));
    const QImage bare = button->grab().toImage();
    button->setStyleSheet(sheet);
    return bare;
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
        if (auto* view = qobject_cast<QGraphicsView*>(widget))
            checkTiles(view, faults);
    }
    return faults;
}

}  // namespace TestSupport
