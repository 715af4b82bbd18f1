#pragma once

// The export dialog over the program's presets and a generated composition
// of 2 s with sound, following a project timeline of 160x120 at 25 fps
// that holds a video and an audio clip. Output goes to a sandbox folder.

#include "ExportDialogDriver.h"
#include "ExportTestSupport.h"

#include <dialogs/ExportDialog.h>

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

class QLineEdit;
class QWidget;

namespace ExportDialogTests {

class ExportDialogFixture : public testing::Test {
protected:
    ExportDialogFixture();
    ~ExportDialogFixture() override;

    // The dialog, made and shown on the first call, following the timeline.
    ExportDialog& dialog();
    // The dialog's widget of that name, before a namesake on the sharing
    // page; fails the test when there is none.
    template <class W>
    W* child(const char* name) {
        const QList<W*> widgets = dialog().findChildren<W*>(QString::fromLatin1(name));
        EXPECT_FALSE(widgets.isEmpty()) << name;
        for (W* widget : widgets)
            if (!onSharingPage(widget))
                return widget;
        return widgets.value(0);
    }
    static bool onSharingPage(const QObject* widget);
    QString text(const char* label);

    // Clicks and typing as a user does them (ExportDialogDriver.h).
    static void click(QWidget* widget) { ExportDialogTests::click(widget); }
    static void type(QLineEdit* field, const QString& text) { ExportDialogTests::type(field, text); }
    // Fills in the name and the folder.
    void fillIn(const QString& name, const QString& folder) { ExportDialogTests::fillIn(dialog(), name, folder); }
    // Chooses the tab by its navigation button, then the preset by a click
    // on its row; false when the tab has no such preset.
    bool choose(const char* tabButton, const QString& preset) {
        return ExportDialogTests::choose(dialog(), tabButton, preset);
    }
    // Clicks Export and returns once the export, and the result dialog
    // that comes up (accepted at once), are over.
    void exportNow();
    // Runs `run`, accepting each result dialog that comes up meanwhile.
    void answeringResults(const std::function<void()>& run);

    // A path in the output folder.
    QString output(const QString& name) const;

    ExportTests::Resources resources;
    ExportTests::Scene scene;
    Timeline::Clip videoClip;
    Timeline::Clip audioClip;
    Timeline::Object timeline;
    QString folder;
    // The titles of the result dialogs shown, in order.
    QStringList results;

private:
    void answerResult();

    std::unique_ptr<ExportDialog> dialog_;
    QTimer resultWatch_;
    QPointer<QWidget> answered_;
};

}  // namespace ExportDialogTests
