#pragma once

#include <QtWidgets/QWidget>

#include <memory>

// The Acceleration page of the preferences: a box per hardware accelerator
// of video coding that the machine has, disabled where the engine cannot
// use it, showing whether the coder policies allow all, some or none of
// its coders. The changes of the boxes reach the engine's policies and the
// settings only through store(), which the preferences call on OK.
class AccelerationSettingsWidget : public QWidget {
    Q_OBJECT

public:
    explicit AccelerationSettingsWidget(QWidget* parent = nullptr);
    ~AccelerationSettingsWidget() override;

    // Whether a row of an accelerator is shown.
    bool available() const;
    // Switches the accelerated coders of every changed box on or off in the
    // engine's encoder and decoder policies, stores both and installs them.
    // Nothing when no box changed.
    void store();

public slots:
    void markAccelerationAsDirty(QWidget* box);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
