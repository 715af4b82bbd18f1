#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtGui/QColor>

#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& value, std::ostream* os) {
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QTime& value, std::ostream* os) {
    *os << value.toString("hh:mm:ss.zzz").toStdString();
}

inline void PrintTo(const QColor& value, std::ostream* os) {
    *os << value.name(QColor::HexArgb).toStdString();
}

inline void PrintTo(const QPoint& value, std::ostream* os) {
    *os << '(' << value.x() << ", " << value.y() << ')';
}

inline void PrintTo(const QSize& value, std::ostream* os) {
    *os << value.width() << 'x' << value.height();
}
