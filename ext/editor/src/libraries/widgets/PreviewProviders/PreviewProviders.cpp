#include "PreviewProviders.h"

#include <interface/Timeline/Clip.h>
#include <settings/Folders.h>

TransitionPreviewProvider::TransitionPreviewProvider(QObject* parent)
    : PubSub::Agent("TransitionPreviewProvider"),
      PreviewProvider(parent, {Settings::transitionPreviewImageAPath(), Settings::transitionPreviewImageBPath()}, 2000) {}

TitlePreviewProvider::TitlePreviewProvider(QObject* parent)
    : PubSub::Agent("TitlePreviewProvider"),
      PreviewProvider(parent, {Settings::titlePreviewImagePath()}, Timeline::Clip::DEFAULT_TITLE_CLIP_DURATION) {}

CalloutPreviewProvider::CalloutPreviewProvider(QObject* parent)
    : PubSub::Agent("CalloutPreviewProvider"),
      PreviewProvider(parent, {Settings::calloutPreviewImagePath()}, Timeline::Clip::DEFAULT_CALLOUT_CLIP_DURATION) {}

EffectPreviewProvider::EffectPreviewProvider(QObject* parent)
    : PubSub::Agent("EffectPreviewProvider"), PreviewProvider(parent, {Settings::effectPreviewImagePath()}, 4000) {}

ImportPreviewProvider::ImportPreviewProvider(QObject* parent)
    : PubSub::Agent("ImportPreviewProvider"), PreviewProvider(parent, {Settings::audioPreviewImagePath()}, 4000) {}

PanZoomPreviewProvider::PanZoomPreviewProvider(QObject* parent)
    : PubSub::Agent("PanZoomPreviewProvider"), PreviewProvider(parent, {Settings::panZoomPreviewImagePath()}, 2000) {}
