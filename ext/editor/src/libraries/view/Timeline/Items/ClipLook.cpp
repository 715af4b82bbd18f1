#include "view/Timeline/Items/ClipLook.h"

using S = TimelineStyle;

// Fields in declared order: normal, hover, pressed, selected and muted
// backgrounds, muted font, waveform and muted waveform, link; trim handles,
// envelope handle and active handle, arrow, muted arrow, active arrow;
// envelope, muted envelope and active envelope colours; crop and move
// envelope margins; height.

const ClipLook ClipLook::mainVideo{
    &S::videoClipNormalBg, &S::videoClipHoverBg, &S::videoClipPressedBg, &S::videoClipSelectedBg,
    &S::videoClipMutedBg, &S::videoClipMutedFontColor, nullptr, nullptr, &S::pipLinkColor,
    &S::leftResizeHandle, &S::rightResizeHandle, &S::envelopeHandleVideo, &S::envelopeHandleActive,
    &S::envelopeArrowVideo, &S::envelopeArrowVideoMuted, &S::envelopeArrowActive,
    &S::envelopeColorVideo, &S::envelopeColorVideoMuted, &S::envelopeColorActive,
    &S::primaryVideoEnvelopeMargin, &S::primaryVideoEnvelopeMargin, 74};

const ClipLook ClipLook::otherVideo{
    &S::videoClipNormalBg, &S::videoClipHoverBg, &S::videoClipPressedBg, &S::videoClipSelectedBg,
    &S::videoClipMutedBg, &S::videoClipMutedFontColor, nullptr, nullptr, &S::pipLinkColor,
    &S::leftResizeHandle, &S::rightResizeHandle, &S::envelopeHandleVideo, &S::envelopeHandleActive,
    &S::envelopeArrowVideo, &S::envelopeArrowVideoMuted, &S::envelopeArrowActive,
    &S::envelopeColorVideo, &S::envelopeColorVideoMuted, &S::envelopeColorActive,
    &S::envelopeMargin, &S::envelopeMargin, 74};

const ClipLook ClipLook::pipVideo{
    &S::pipClipNormalBg, &S::pipClipHoverBg, &S::pipClipPressedBg, &S::pipClipSelectedBg,
    &S::pipClipMutedBg, &S::videoClipMutedFontColor, nullptr, nullptr, &S::pipLinkColor,
    &S::leftResizeHandlePip, &S::rightResizeHandlePip, &S::envelopeHandlePip, &S::envelopeHandleActive,
    &S::envelopeArrowPip, &S::envelopeArrowPipMuted, &S::envelopeArrowActive,
    &S::envelopeColorPip, &S::envelopeColorPipMuted, &S::envelopeColorActive,
    &S::envelopeMargin, &S::envelopeMargin, 48};

const ClipLook ClipLook::title{
    &S::titleClipNormalBg, &S::titleClipHoverBg, &S::titleClipPressedBg, &S::titleClipSelectedBg,
    &S::titleClipMutedBg, &S::titleClipMutedFontColor, nullptr, nullptr, &S::titleLinkColor,
    &S::leftResizeHandleSmall, &S::rightResizeHandleSmall, &S::envelopeHandleTitle, &S::envelopeHandleActive,
    &S::envelopeArrowTitle, &S::envelopeArrowTitleMuted, &S::envelopeArrowActive,
    &S::envelopeColorTitle, &S::envelopeColorTitleMuted, &S::envelopeColorActive,
    nullptr, &S::envelopeMargin, 38};

const ClipLook ClipLook::overlay{
    &S::overlayClipNormalBg, &S::overlayClipHoverBg, &S::overlayClipPressedBg, &S::overlayClipSelectedBg,
    &S::overlayClipMutedBg, &S::overlayClipMutedFontColor, nullptr, nullptr, &S::overlayLinkColor,
    &S::leftResizeHandleSmall, &S::rightResizeHandleSmall, &S::envelopeHandleOverlay, &S::envelopeHandleActive,
    &S::envelopeArrowOverlay, &S::envelopeArrowOverlayMuted, &S::envelopeArrowActive,
    &S::envelopeColorOverlay, &S::envelopeColorOverlayMuted, &S::envelopeColorActive,
    nullptr, &S::envelopeMargin, 38};

const ClipLook ClipLook::recording{
    &S::fakeAudioClipBg, &S::fakeAudioClipBg, &S::fakeAudioClipBg, &S::fakeAudioClipBg,
    nullptr, &S::fontColor, nullptr, nullptr, &S::audioLinkColor,
    nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,
    nullptr, nullptr, 48};

const ClipLook ClipLook::nativeAudio{
    &S::nativeClipNormalBg, &S::nativeClipHoverBg, &S::nativeClipPressedBg, &S::nativeClipSelectedBg,
    &S::nativeClipMutedBg, &S::nativeClipMutedFontColor, &S::nativeAudioWaveformColor,
    &S::nativeMutedAudioWaveformColor, &S::nativeLinkColor,
    &S::leftResizeHandlePip, &S::rightResizeHandlePip, &S::envelopeHandleAudio, &S::envelopeHandleActive,
    nullptr, nullptr, nullptr,
    &S::envelopeColorAudio, &S::envelopeColorAudioMuted, &S::envelopeColorActive,
    nullptr, nullptr, 48};

const ClipLook ClipLook::nativePipAudio{
    &S::nativePipClipNormalBg, &S::nativePipClipHoverBg, &S::nativePipClipPressedBg, &S::nativePipClipSelectedBg,
    &S::nativePipClipMutedBg, &S::nativePipClipMutedFontColor, &S::nativePipAudioWaveformColor,
    &S::nativePipAudioWaveformMutedColor, &S::nativeLinkColor,
    &S::leftResizeHandlePip, &S::rightResizeHandlePip, &S::envelopeHandleAudio, &S::envelopeHandleActive,
    nullptr, nullptr, nullptr,
    &S::envelopeColorAudio, &S::envelopeColorAudioMuted, &S::envelopeColorActive,
    nullptr, nullptr, 48};

const ClipLook ClipLook::freeAudio{
    &S::audioClipNormalBg, &S::audioClipHoverBg, &S::audioClipPressedBg, &S::audioClipSelectedBg,
    &S::audioClipMutedBg, &S::audioClipMutedFontColor, &S::audioWaveformColor, &S::audioWaveformMutedColor,
    &S::audioLinkColor,
    &S::leftResizeHandlePip, &S::rightResizeHandlePip, &S::envelopeHandleAudio, &S::envelopeHandleActive,
    nullptr, nullptr, nullptr,
    &S::envelopeColorAudio, &S::envelopeColorAudioMuted, &S::envelopeColorActive,
    nullptr, nullptr, 48};
