#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>

class QWidget;

namespace Korvel::Gui {

// The standard modal file and folder choosers. Each returns what the user
// chose, or an empty answer when cancelled.
class StandardDialogs {
public:
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                        const QString& filter, QString* selectedFilter,
                                        QFileDialog::Options options);
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, QString* selectedFilter, QFileDialog::Options options);
    // A name typed without extension gets `defaultSuffix` (no dot), when
    // given, before the dialog asks whether to replace an existing file.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, QString* selectedFilter, QFileDialog::Options options,
                                   const QString& defaultSuffix = QString());
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                        QFileDialog::Options options);
};

}  // namespace Korvel::Gui
