#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QWidget>

#include <cstdlib>

// Saves a picture of a widget for a person to look at; tests never compare
// them. The folder comes from KORVEL_SCREENSHOT_DIR, else the temp folder.
inline void saveScreenshot(QWidget* widget, const QString& name) {
    const char* folder = std::getenv("KORVEL_SCREENSHOT_DIR");
    const QString dir = folder ? QString::fromLocal8Bit(folder)
                               : QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                     .filePath(QStringLiteral("widget-screenshots"));
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
