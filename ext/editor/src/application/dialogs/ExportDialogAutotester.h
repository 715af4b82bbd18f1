#pragma once

#include "dialogs/ExportDialog.h"

#include <interface/Autotest/View.h>

class QString;

// The export dialog's side of the scripted self-test: sets the preset, the
// project's format, the quality and the output file of the test, and starts
// the export. Follows every test description there is.
class ExportDialog::Autotester : public Autotest::View {
public:
    explicit Autotester(ExportDialog* dialog);

    // Whether a test description is followed.
    bool running() const;

    void setExportSettings(const Autotest::Object* object) override;
    void startExport(const Autotest::Object* object) override;

private:
    void setPreset(const Autotest::Object* object);
    void setProjectSettings(const Autotest::Object* object);
    void setOutputFile(const QString& path);

    ExportDialog* dialog_;
};
