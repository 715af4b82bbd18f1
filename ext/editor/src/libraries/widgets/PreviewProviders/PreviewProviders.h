#pragma once

#include "PreviewProvider.h"

#include <interface/Effect/Object.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Object.h>

// The player's previews of collection items and pan-and-zoom presets.

class TransitionPreviewProvider : public PreviewProvider<Transition::Object> {
public:
    explicit TransitionPreviewProvider(QObject* parent = nullptr);
    using PreviewProvider<Transition::Object>::setTarget;
};

class TitlePreviewProvider : public PreviewProvider<Overlay::Preset> {
public:
    explicit TitlePreviewProvider(QObject* parent = nullptr);
};

class CalloutPreviewProvider : public PreviewProvider<Overlay::Preset> {
public:
    explicit CalloutPreviewProvider(QObject* parent = nullptr);
};

class EffectPreviewProvider : public PreviewProvider<Effect::Object> {
public:
    explicit EffectPreviewProvider(QObject* parent = nullptr);
    using PreviewProvider<Effect::Object>::setTarget;
};

class ImportPreviewProvider : public PreviewProvider<Import::Object> {
public:
    explicit ImportPreviewProvider(QObject* parent = nullptr);
};

class PanZoomPreviewProvider : public PreviewProvider<Envelope::Transformation> {
public:
    explicit PanZoomPreviewProvider(QObject* parent = nullptr);
    using PreviewProvider<Envelope::Transformation>::setTarget;
};
