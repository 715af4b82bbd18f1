#include "settings/StandardDialogs.h"

namespace Korvel::Gui {

QStringList StandardDialogs::getOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                              const QString& filter, QString* selectedFilter,
                                              QFileDialog::Options options) {
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter, selectedFilter, options);
}

QString StandardDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                         const QString& filter, QString* selectedFilter,
                                         QFileDialog::Options options) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, selectedFilter, options);
}

QString StandardDialogs::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                         const QString& filter, QString* selectedFilter,
                                         QFileDialog::Options options) {
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, selectedFilter, options);
}

QString StandardDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                              QFileDialog::Options options) {
    return QFileDialog::getExistingDirectory(parent, caption, folder, options);
}

}  // namespace Korvel::Gui
