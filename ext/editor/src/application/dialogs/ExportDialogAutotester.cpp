#include "dialogs/ExportDialogAutotester.h"

#include "dialogs/ExportDialogImpl.h"

#include <util/Export/PresetProvider.h>
#include <widgets/KComboBox.h>

#include <interface/Types/String.h>

#include <glog/logging.h>

#include <QtCore/QFileInfo>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QRadioButton>

ExportDialog::Autotester::Autotester(ExportDialog* dialog)
    : PubSub::Agent("ExportDialog::Autotester"), dialog_(dialog) {
    observeAll();
}

bool ExportDialog::Autotester::running() const { return !objects.empty(); }

void ExportDialog::Autotester::setExportSettings(const Autotest::Object* object) {
    setPreset(object);
    setProjectSettings(object);
    setOutputFile(object->outputFile ? QString(*object->outputFile) : QString());
}

void ExportDialog::Autotester::startExport(const Autotest::Object*) {
    dialog_->accept();
    // A refused export leaves its reason in the log.
    if (const QString error = dialog_->impl_->form.error->text(); !error.isEmpty())
        LOG(ERROR) << "Self-test export refused: " << error.toStdString();
}

void ExportDialog::Autotester::setPreset(const Autotest::Object* object) {
    if (!object->preset)
        return;
    const QString wanted = *object->preset;
    Export::PresetProvider& presets = *dialog_->impl_->presets;
    QListView* list = dialog_->impl_->form.presetList;
    for (const std::string& tag : presets.tags()) {
        presets.selectTag(tag);
        QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(Export::PresetProvider::IdRole).toString() == wanted) {
                list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select);
                return;
            }
        }
    }
}

void ExportDialog::Autotester::setProjectSettings(const Autotest::Object* object) {
    if (const Timeline::Object* timeline = dialog_->timeline()) {
        auto chain = dialog_->timelineChange(timeline);
        if (object->projectWidth && object->projectHeight) {
            chain->width = object->projectWidth;
            chain->height = object->projectHeight;
        }
        if (object->frameRateN && object->frameRateD) {
            chain->frameRateN = object->frameRateN;
            chain->frameRateD = object->frameRateD;
        }
        if (object->sampleRate)
            chain->sampleRate = object->sampleRate;
        chain->resizeMode = object->resizeMode;
    }
    const Ui_ExportDialog& form = dialog_->impl_->form;
    QRadioButton* const qualities[] = {form.qualityGood, form.qualityBetter, form.qualityBest};
    const int quality = static_cast<int>(object->quality);
    if (quality >= 0 && quality < 3)
        qualities[quality]->toggle();
}

void ExportDialog::Autotester::setOutputFile(const QString& path) {
    const Ui_ExportDialog& form = dialog_->impl_->form;
    form.titleLineEdit->setText(QFileInfo(path).fileName());
    form.destination->setCurrentText(QFileInfo(path).path());
}
