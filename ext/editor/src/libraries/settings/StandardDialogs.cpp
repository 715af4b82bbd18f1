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
                                         QFileDialog::Options options, const QString& defaultSuffix) {
    if (defaultSuffix.isEmpty())
        return QFileDialog::getSaveFileName(parent, caption, folder, filter, selectedFilter, options);
    // The static chooser has no default suffix.
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(options);
    dialog.setDefaultSuffix(defaultSuffix);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

QString StandardDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                              QFileDialog::Options options) {
    return QFileDialog::getExistingDirectory(parent, caption, folder, options);
}

}  // namespace Korvel::Gui
