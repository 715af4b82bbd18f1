#include "PropertyTimeSwitcher.h"

namespace Korvel::Util {

PropertyTimeSwitcher::PropertyTimeSwitcher(const QByteArray& property, const QVariant& defaultValue, QObject* parent)
    : QObject(parent), property_(property), defaultValue_(defaultValue) {}

void PropertyTimeSwitcher::setRange(int from, int to, const QVariant& value) {
    ranges_.push_back(Range{from, to, value});
}

QVariant PropertyTimeSwitcher::valueAt(int time) const {
    for (auto range = ranges_.rbegin(); range != ranges_.rend(); ++range)
        if (range->from <= time && time < range->to)
            return range->value;
    return defaultValue_;
}

void PropertyTimeSwitcher::setCurrentTime(int time) {
    QObject* target = parent();
    if (!target)
        return;
    const QVariant value = valueAt(time);
    if (written_.isValid() && value == written_)
        return;
    target->setProperty(property_.constData(), value);
    written_ = value;
}

}  // namespace Korvel::Util
