#include <titlelayer/TitleFont.h>

#include <QtGui/QFont>

QFont defaultTitleFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    return font;
}
