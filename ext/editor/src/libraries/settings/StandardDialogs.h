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
    // A file name that does not end in `defaultSuffix` (no dot), when given,
    // gets it added before the dialog asks whether to replace an existing
    // file; the folders of the path do not count.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, QString* selectedFilter, QFileDialog::Options options,
                                   const QString& defaultSuffix = QString());
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                        QFileDialog::Options options);
};

}  // namespace Korvel::Gui
