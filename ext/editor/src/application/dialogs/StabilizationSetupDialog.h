#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QLabel;
class StabilizationSetupWidget;
class Ui_StabilizationSetupDialog;

namespace Device {
class EmbeddedPlayerHelper;
template <class M>
class Output;
}  // namespace Device
namespace Media {
class Video;
}
namespace Stabilization {
class Object;
}

// The stabilization window: the parameters beside the editor's own player,
// borrowed for the dialog's lifetime, under an original/stabilized switch.
// Without a lent player it opens without one. GUI thread only.
class StabilizationSetupDialog : public QDialog {
    Q_OBJECT

public:
    // `output` (not owned) is the video output whose player is borrowed.
    StabilizationSetupDialog(const Device::Output<Media::Video>* output, QWidget* parent);
    // Gives the player back.
    ~StabilizationSetupDialog() override;

    void setStabilization(Stabilization::Object* settings, bool isNew);
    // Shows `text` over the middle of the player, whole; the first text stays.
    void showStabilizePrompt(const QString& text);
    void hideStabilizePrompt();

public slots:
    // Sets the switch without a request coming back.
    void previewModeChanged(bool stabilized);
    void reject() override;

signals:
    void stabilizationStart();
    void stabilizationSave();
    void stabilizationCancel();
    void previewModeChangeRequested(bool stabilized);

protected:
    void showEvent(QShowEvent* event) override;
    // Keeps the prompt in the middle of the player as the player's size changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The prompt at the size of its text, bounded by the player, in the
    // player's middle.
    void placePrompt();

    std::unique_ptr<Ui_StabilizationSetupDialog> ui;
    StabilizationSetupWidget* setupWidget;
    std::unique_ptr<Device::EmbeddedPlayerHelper> playerHelper;
    // The lent player; null when none came or its owner deleted it.
    QPointer<QWidget> player;
    QLabel* promptLabel = nullptr;
};
