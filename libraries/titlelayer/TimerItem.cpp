#include <titlelayer/TimerItem.h>

#include <QtGui/QPainter>

TimerItem::TimerItem(const QSizeF& size, QTextDocument* document, QGraphicsItem* parent)
    : TitleItem(size, document, parent) {}

TimerItem::~TimerItem() = default;

TimerItem::Settings TimerItem::settings() const { return settings_; }

void TimerItem::setSettings(const Settings& settings) { settings_ = settings; }

QString TimerItem::toHtmlEx() const { return TitleItem::toHtmlEx() + settings_.toString(); }

void TimerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    painter->save();
    painter->setOpacity(1.0);
    painter->fillRect(boundingRect(), settings_.backgroundColor);
    painter->restore();
    TitleItem::paint(painter, option, widget);
}
