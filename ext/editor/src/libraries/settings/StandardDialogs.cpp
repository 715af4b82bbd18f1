#include "settings/StandardDialogs.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QLineEdit>

namespace Korvel::Gui {

namespace {

// The path with "." and the suffix added unless its file name ends in that
// suffix, in any case: "Trip v1.2" is saved as "Trip v1.2.rmpj". A folder
// is left as it is.
QString withSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir() || info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

// Gives the name typed its suffix before the dialog's own checks, so that
// it asks about replacing the file that will be written.
class SuffixedSaveDialog final : public QFileDialog {
public:
    SuffixedSaveDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                       const QString& suffix)
        : QFileDialog(parent, caption, folder, filter), suffix_(suffix) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }

    void accept() override {
        const QString typed = selectedFiles().value(0);
        const QString named = withSuffix(typed, suffix_);
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (named != typed && edit)
            edit->setText(named);
        QFileDialog::accept();
    }

private:
    const QString suffix_;
};

}  // namespace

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
    // The static chooser has no default suffix, and the dialog's own adds it
    // only when no dot stands anywhere in the path.
    SuffixedSaveDialog dialog(parent, caption, folder, filter, defaultSuffix);
    dialog.setOptions(options);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return withSuffix(dialog.selectedFiles().value(0), defaultSuffix);
}

QString StandardDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                              QFileDialog::Options options) {
    return QFileDialog::getExistingDirectory(parent, caption, folder, options);
}

}  // namespace Korvel::Gui
