#pragma once

#include "dialogs/ExportDialog.h"
#include "dialogs/ExportDialogAutotester.h"
#include "dialogs/ExportDialogForm.h"

#include <interface/Export/Quality.h>

#include <QtCore/QPointer>
#include <QtGui/QValidator>

#include <memory>

class QButtonGroup;
class SharingWidget;

namespace Export {
class DestinationProvider;
class PresetProvider;
struct Preset;
}  // namespace Export

// What the dialog holds besides its Qt children's tree.
struct ExportDialog::Impl {
    // The bit rates of the preset for the project, and its length.
    struct Figures {
        long long low = 0;
        long long high = 0;
        long long seconds = 0;

        long long lowSize() const { return seconds * low / 8; }
        long long highSize() const { return seconds * high / 8; }
    };

    Ui_ExportDialog form;
    Export::PresetProvider* presets = nullptr;
    Export::DestinationProvider* destinations = nullptr;
    State::ExportState<Timeline::Object> state;
    std::unique_ptr<Autotester> autotester;
    QButtonGroup* buttons = nullptr;
    SharingWidget* sharing = nullptr;
    QPointer<QValidator> validator;

    Figures figures(const Timeline::Object* timeline, const Media::Video* video, const Media::Audio* audio) const;
    // The output path of the name and folder typed now.
    QString outputFile(const Export::Preset& preset) const;
    Export::Quality checkedQuality() const;
};
