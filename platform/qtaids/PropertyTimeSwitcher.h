#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <vector>

namespace Korvel::Util {

// Sets one property of its parent object from a clock: inside a range of
// times [from, to) the range's value, outside every range the default. The
// range set last wins where ranges overlap. The property is written only when
// the value to show changes, and not at all before the first time arrives.
class PropertyTimeSwitcher : public QObject {
    Q_OBJECT
public:
    PropertyTimeSwitcher(const QByteArray& property, const QVariant& defaultValue, QObject* parent);

    void setRange(int from, int to, const QVariant& value);

    // The value the property takes at `time`.
    QVariant valueAt(int time) const;

public slots:
    void setCurrentTime(int time);

private:
    struct Range {
        int from;
        int to;
        QVariant value;
    };

    QByteArray property_;
    QVariant defaultValue_;
    std::vector<Range> ranges_;
    QVariant written_;  // the value last written; invalid before the first
};

}  // namespace Korvel::Util
