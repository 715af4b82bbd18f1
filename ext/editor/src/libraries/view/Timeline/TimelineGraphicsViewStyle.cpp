#include "view/Timeline/TimelineGraphicsView.h"

#include "view/Timeline/TimelineGraphicsViewValues.h"

#include <QtCore/QCoreApplication>

QPixmap TimelineGraphicsView::invitationPixmap() const {
    if (values->invitationPixmapTpl.isEmpty())
        return QPixmap();
    // Each translation may name a picture of its own.
    const QString locale = QCoreApplication::translate("TimelineGraphicsView", "currentLocale");
    return QPixmap(values->invitationPixmapTpl.arg(locale, 0, QLatin1Char(' ')));
}

QColor TimelineGraphicsView::sceneBackground() const {
    return values->sceneBackground;
}

void TimelineGraphicsView::setSceneBackground(const QColor& value) {
    values->sceneBackground = value;
}

float TimelineGraphicsView::iconScaleFactor() const {
    return values->iconScaleFactor;
}

void TimelineGraphicsView::setIconScaleFactor(float value) {
    values->iconScaleFactor = value;
}

QString TimelineGraphicsView::invitationPixmapTpl() const {
    return values->invitationPixmapTpl;
}

void TimelineGraphicsView::setInvitationPixmapTpl(const QString& value) {
    values->invitationPixmapTpl = value;
}

QColor TimelineGraphicsView::vDelimiterLineColor() const {
    return values->vDelimiterLineColor;
}

void TimelineGraphicsView::setVDelimiterLineColor(const QColor& value) {
    values->vDelimiterLineColor = value;
}

QColor TimelineGraphicsView::hDelimiterColor() const {
    return values->hDelimiterColor;
}

void TimelineGraphicsView::setHDelimiterColor(const QColor& value) {
    values->hDelimiterColor = value;
}

QColor TimelineGraphicsView::hDelimiterBorderColor() const {
    return values->hDelimiterBorderColor;
}

void TimelineGraphicsView::setHDelimiterBorderColor(const QColor& value) {
    values->hDelimiterBorderColor = value;
}

QColor TimelineGraphicsView::videoClipNormalBg() const {
    return values->videoClipNormalBg;
}

void TimelineGraphicsView::setVideoClipNormalBg(const QColor& value) {
    values->videoClipNormalBg = value;
}

QColor TimelineGraphicsView::videoClipHoverBg() const {
    return values->videoClipHoverBg;
}

void TimelineGraphicsView::setVideoClipHoverBg(const QColor& value) {
    values->videoClipHoverBg = value;
}

QColor TimelineGraphicsView::videoClipPressedBg() const {
    return values->videoClipPressedBg;
}

void TimelineGraphicsView::setVideoClipPressedBg(const QColor& value) {
    values->videoClipPressedBg = value;
}

QColor TimelineGraphicsView::videoClipSelectedBg() const {
    return values->videoClipSelectedBg;
}

void TimelineGraphicsView::setVideoClipSelectedBg(const QColor& value) {
    values->videoClipSelectedBg = value;
}

QColor TimelineGraphicsView::videoClipMutedBg() const {
    return values->videoClipMutedBg;
}

void TimelineGraphicsView::setVideoClipMutedBg(const QColor& value) {
    values->videoClipMutedBg = value;
}

QColor TimelineGraphicsView::videoClipMutedFontColor() const {
    return values->videoClipMutedFontColor;
}

void TimelineGraphicsView::setVideoClipMutedFontColor(const QColor& value) {
    values->videoClipMutedFontColor = value;
}

QColor TimelineGraphicsView::pipClipNormalBg() const {
    return values->pipClipNormalBg;
}

void TimelineGraphicsView::setPipClipNormalBg(const QColor& value) {
    values->pipClipNormalBg = value;
}

QColor TimelineGraphicsView::pipClipHoverBg() const {
    return values->pipClipHoverBg;
}

void TimelineGraphicsView::setPipClipHoverBg(const QColor& value) {
    values->pipClipHoverBg = value;
}

QColor TimelineGraphicsView::pipClipPressedBg() const {
    return values->pipClipPressedBg;
}

void TimelineGraphicsView::setPipClipPressedBg(const QColor& value) {
    values->pipClipPressedBg = value;
}

QColor TimelineGraphicsView::pipClipSelectedBg() const {
    return values->pipClipSelectedBg;
}

void TimelineGraphicsView::setPipClipSelectedBg(const QColor& value) {
    values->pipClipSelectedBg = value;
}

QColor TimelineGraphicsView::pipClipMutedBg() const {
    return values->pipClipMutedBg;
}

void TimelineGraphicsView::setPipClipMutedBg(const QColor& value) {
    values->pipClipMutedBg = value;
}

QColor TimelineGraphicsView::nativePipClipNormalBg() const {
    return values->nativePipClipNormalBg;
}

void TimelineGraphicsView::setNativePipClipNormalBg(const QColor& value) {
    values->nativePipClipNormalBg = value;
}

QColor TimelineGraphicsView::nativePipClipHoverBg() const {
    return values->nativePipClipHoverBg;
}

void TimelineGraphicsView::setNativePipClipHoverBg(const QColor& value) {
    values->nativePipClipHoverBg = value;
}

QColor TimelineGraphicsView::nativePipClipPressedBg() const {
    return values->nativePipClipPressedBg;
}

void TimelineGraphicsView::setNativePipClipPressedBg(const QColor& value) {
    values->nativePipClipPressedBg = value;
}

QColor TimelineGraphicsView::nativePipClipSelectedBg() const {
    return values->nativePipClipSelectedBg;
}

void TimelineGraphicsView::setNativePipClipSelectedBg(const QColor& value) {
    values->nativePipClipSelectedBg = value;
}

QColor TimelineGraphicsView::nativePipClipMutedBg() const {
    return values->nativePipClipMutedBg;
}

void TimelineGraphicsView::setNativePipClipMutedBg(const QColor& value) {
    values->nativePipClipMutedBg = value;
}

QColor TimelineGraphicsView::nativePipClipMutedFontColor() const {
    return values->nativePipClipMutedFontColor;
}

void TimelineGraphicsView::setNativePipClipMutedFontColor(const QColor& value) {
    values->nativePipClipMutedFontColor = value;
}

QColor TimelineGraphicsView::nativeClipNormalBg() const {
    return values->nativeClipNormalBg;
}

void TimelineGraphicsView::setNativeClipNormalBg(const QColor& value) {
    values->nativeClipNormalBg = value;
}

QColor TimelineGraphicsView::nativeClipHoverBg() const {
    return values->nativeClipHoverBg;
}

void TimelineGraphicsView::setNativeClipHoverBg(const QColor& value) {
    values->nativeClipHoverBg = value;
}

QColor TimelineGraphicsView::nativeClipPressedBg() const {
    return values->nativeClipPressedBg;
}

void TimelineGraphicsView::setNativeClipPressedBg(const QColor& value) {
    values->nativeClipPressedBg = value;
}

QColor TimelineGraphicsView::nativeClipSelectedBg() const {
    return values->nativeClipSelectedBg;
}

void TimelineGraphicsView::setNativeClipSelectedBg(const QColor& value) {
    values->nativeClipSelectedBg = value;
}

QColor TimelineGraphicsView::nativeClipMutedBg() const {
    return values->nativeClipMutedBg;
}

void TimelineGraphicsView::setNativeClipMutedBg(const QColor& value) {
    values->nativeClipMutedBg = value;
}

QColor TimelineGraphicsView::nativeClipMutedFontColor() const {
    return values->nativeClipMutedFontColor;
}

void TimelineGraphicsView::setNativeClipMutedFontColor(const QColor& value) {
    values->nativeClipMutedFontColor = value;
}

QColor TimelineGraphicsView::titleClipNormalBg() const {
    return values->titleClipNormalBg;
}

void TimelineGraphicsView::setTitleClipNormalBg(const QColor& value) {
    values->titleClipNormalBg = value;
}

QColor TimelineGraphicsView::titleClipHoverBg() const {
    return values->titleClipHoverBg;
}

void TimelineGraphicsView::setTitleClipHoverBg(const QColor& value) {
    values->titleClipHoverBg = value;
}

QColor TimelineGraphicsView::titleClipPressedBg() const {
    return values->titleClipPressedBg;
}

void TimelineGraphicsView::setTitleClipPressedBg(const QColor& value) {
    values->titleClipPressedBg = value;
}

QColor TimelineGraphicsView::titleClipSelectedBg() const {
    return values->titleClipSelectedBg;
}

void TimelineGraphicsView::setTitleClipSelectedBg(const QColor& value) {
    values->titleClipSelectedBg = value;
}

QColor TimelineGraphicsView::titleClipMutedBg() const {
    return values->titleClipMutedBg;
}

void TimelineGraphicsView::setTitleClipMutedBg(const QColor& value) {
    values->titleClipMutedBg = value;
}

QColor TimelineGraphicsView::titleClipMutedFontColor() const {
    return values->titleClipMutedFontColor;
}

void TimelineGraphicsView::setTitleClipMutedFontColor(const QColor& value) {
    values->titleClipMutedFontColor = value;
}

QColor TimelineGraphicsView::overlayClipNormalBg() const {
    return values->overlayClipNormalBg;
}

void TimelineGraphicsView::setOverlayClipNormalBg(const QColor& value) {
    values->overlayClipNormalBg = value;
}

QColor TimelineGraphicsView::overlayClipHoverBg() const {
    return values->overlayClipHoverBg;
}

void TimelineGraphicsView::setOverlayClipHoverBg(const QColor& value) {
    values->overlayClipHoverBg = value;
}

QColor TimelineGraphicsView::overlayClipPressedBg() const {
    return values->overlayClipPressedBg;
}

void TimelineGraphicsView::setOverlayClipPressedBg(const QColor& value) {
    values->overlayClipPressedBg = value;
}

QColor TimelineGraphicsView::overlayClipSelectedBg() const {
    return values->overlayClipSelectedBg;
}

void TimelineGraphicsView::setOverlayClipSelectedBg(const QColor& value) {
    values->overlayClipSelectedBg = value;
}

QColor TimelineGraphicsView::overlayClipMutedBg() const {
    return values->overlayClipMutedBg;
}

void TimelineGraphicsView::setOverlayClipMutedBg(const QColor& value) {
    values->overlayClipMutedBg = value;
}

QColor TimelineGraphicsView::overlayClipMutedFontColor() const {
    return values->overlayClipMutedFontColor;
}

void TimelineGraphicsView::setOverlayClipMutedFontColor(const QColor& value) {
    values->overlayClipMutedFontColor = value;
}

QColor TimelineGraphicsView::audioClipNormalBg() const {
    return values->audioClipNormalBg;
}

void TimelineGraphicsView::setAudioClipNormalBg(const QColor& value) {
    values->audioClipNormalBg = value;
}

QColor TimelineGraphicsView::audioClipHoverBg() const {
    return values->audioClipHoverBg;
}

void TimelineGraphicsView::setAudioClipHoverBg(const QColor& value) {
    values->audioClipHoverBg = value;
}

QColor TimelineGraphicsView::audioClipPressedBg() const {
    return values->audioClipPressedBg;
}

void TimelineGraphicsView::setAudioClipPressedBg(const QColor& value) {
    values->audioClipPressedBg = value;
}

QColor TimelineGraphicsView::audioClipSelectedBg() const {
    return values->audioClipSelectedBg;
}

void TimelineGraphicsView::setAudioClipSelectedBg(const QColor& value) {
    values->audioClipSelectedBg = value;
}

QColor TimelineGraphicsView::audioClipMutedBg() const {
    return values->audioClipMutedBg;
}

void TimelineGraphicsView::setAudioClipMutedBg(const QColor& value) {
    values->audioClipMutedBg = value;
}

QColor TimelineGraphicsView::audioClipMutedFontColor() const {
    return values->audioClipMutedFontColor;
}

void TimelineGraphicsView::setAudioClipMutedFontColor(const QColor& value) {
    values->audioClipMutedFontColor = value;
}

QPixmap TimelineGraphicsView::leftResizeHandle() const {
    return values->leftResizeHandle;
}

void TimelineGraphicsView::setLeftResizeHandle(const QPixmap& value) {
    values->leftResizeHandle = value;
}

QPixmap TimelineGraphicsView::leftResizeHandleSmall() const {
    return values->leftResizeHandleSmall;
}

void TimelineGraphicsView::setLeftResizeHandleSmall(const QPixmap& value) {
    values->leftResizeHandleSmall = value;
}

QPixmap TimelineGraphicsView::leftResizeHandlePip() const {
    return values->leftResizeHandlePip;
}

void TimelineGraphicsView::setLeftResizeHandlePip(const QPixmap& value) {
    values->leftResizeHandlePip = value;
}

QPixmap TimelineGraphicsView::rightResizeHandle() const {
    return values->rightResizeHandle;
}

void TimelineGraphicsView::setRightResizeHandle(const QPixmap& value) {
    values->rightResizeHandle = value;
}

QPixmap TimelineGraphicsView::rightResizeHandleSmall() const {
    return values->rightResizeHandleSmall;
}

void TimelineGraphicsView::setRightResizeHandleSmall(const QPixmap& value) {
    values->rightResizeHandleSmall = value;
}

QPixmap TimelineGraphicsView::rightResizeHandlePip() const {
    return values->rightResizeHandlePip;
}

void TimelineGraphicsView::setRightResizeHandlePip(const QPixmap& value) {
    values->rightResizeHandlePip = value;
}

QColor TimelineGraphicsView::clipBorderColor() const {
    return values->clipBorderColor;
}

void TimelineGraphicsView::setClipBorderColor(const QColor& value) {
    values->clipBorderColor = value;
}

QPixmap TimelineGraphicsView::audioClipBrokenIcon() const {
    return values->audioClipBrokenIcon;
}

void TimelineGraphicsView::setAudioClipBrokenIcon(const QPixmap& value) {
    values->audioClipBrokenIcon = value;
}

QPixmap TimelineGraphicsView::videoBrokenPreview() const {
    return values->videoBrokenPreview;
}

void TimelineGraphicsView::setVideoBrokenPreview(const QPixmap& value) {
    values->videoBrokenPreview = value;
}

QColor TimelineGraphicsView::videoPreviewOutline() const {
    return values->videoPreviewOutline;
}

void TimelineGraphicsView::setVideoPreviewOutline(const QColor& value) {
    values->videoPreviewOutline = value;
}

QColor TimelineGraphicsView::videoPreviewMutedOutline() const {
    return values->videoPreviewMutedOutline;
}

void TimelineGraphicsView::setVideoPreviewMutedOutline(const QColor& value) {
    values->videoPreviewMutedOutline = value;
}

QColor TimelineGraphicsView::pipPreviewOutline() const {
    return values->pipPreviewOutline;
}

void TimelineGraphicsView::setPipPreviewOutline(const QColor& value) {
    values->pipPreviewOutline = value;
}

QColor TimelineGraphicsView::pipPreviewMutedOutline() const {
    return values->pipPreviewMutedOutline;
}

void TimelineGraphicsView::setPipPreviewMutedOutline(const QColor& value) {
    values->pipPreviewMutedOutline = value;
}

int TimelineGraphicsView::audioHeaderHeight() const {
    return values->audioHeaderHeight;
}

void TimelineGraphicsView::setAudioHeaderHeight(int value) {
    values->audioHeaderHeight = value;
}

int TimelineGraphicsView::videoHeaderHeight() const {
    return values->videoHeaderHeight;
}

void TimelineGraphicsView::setVideoHeaderHeight(int value) {
    values->videoHeaderHeight = value;
}

int TimelineGraphicsView::titleHeaderHeight() const {
    return values->titleHeaderHeight;
}

void TimelineGraphicsView::setTitleHeaderHeight(int value) {
    values->titleHeaderHeight = value;
}

int TimelineGraphicsView::audioClipHeight() const {
    return values->audioClipHeight;
}

void TimelineGraphicsView::setAudioClipHeight(int value) {
    values->audioClipHeight = value;
}

int TimelineGraphicsView::videoClipHeight() const {
    return values->videoClipHeight;
}

void TimelineGraphicsView::setVideoClipHeight(int value) {
    values->videoClipHeight = value;
}

int TimelineGraphicsView::titleClipHeight() const {
    return values->titleClipHeight;
}

void TimelineGraphicsView::setTitleClipHeight(int value) {
    values->titleClipHeight = value;
}

int TimelineGraphicsView::nativeAudioVertOffset() const {
    return values->nativeAudioVertOffset;
}

void TimelineGraphicsView::setNativeAudioVertOffset(int value) {
    values->nativeAudioVertOffset = value;
}

int TimelineGraphicsView::sceneBeginPadding() const {
    return values->sceneBeginPadding;
}

void TimelineGraphicsView::setSceneBeginPadding(int value) {
    values->sceneBeginPadding = value;
}

int TimelineGraphicsView::invitationIndent() const {
    return values->invitationIndent;
}

void TimelineGraphicsView::setInvitationIndent(int value) {
    values->invitationIndent = value;
}

int TimelineGraphicsView::leftContentIndent() const {
    return values->leftContentIndent;
}

void TimelineGraphicsView::setLeftContentIndent(int value) {
    values->leftContentIndent = value;
}

int TimelineGraphicsView::topContentIndent() const {
    return values->topContentIndent;
}

void TimelineGraphicsView::setTopContentIndent(int value) {
    values->topContentIndent = value;
}

int TimelineGraphicsView::bottomContentIndent() const {
    return values->bottomContentIndent;
}

void TimelineGraphicsView::setBottomContentIndent(int value) {
    values->bottomContentIndent = value;
}

int TimelineGraphicsView::rightContentIndent() const {
    return values->rightContentIndent;
}

void TimelineGraphicsView::setRightContentIndent(int value) {
    values->rightContentIndent = value;
}

QColor TimelineGraphicsView::fontColor() const {
    return values->fontColor;
}

void TimelineGraphicsView::setFontColor(const QColor& value) {
    values->fontColor = value;
}

QFont TimelineGraphicsView::textFont() const {
    return values->textFont;
}

void TimelineGraphicsView::setTextFont(const QFont& value) {
    values->textFont = value;
}

QColor TimelineGraphicsView::audioLinkColor() const {
    return values->audioLinkColor;
}

void TimelineGraphicsView::setAudioLinkColor(const QColor& value) {
    values->audioLinkColor = value;
}

QColor TimelineGraphicsView::nativeLinkColor() const {
    return values->nativeLinkColor;
}

void TimelineGraphicsView::setNativeLinkColor(const QColor& value) {
    values->nativeLinkColor = value;
}

QColor TimelineGraphicsView::titleLinkColor() const {
    return values->titleLinkColor;
}

void TimelineGraphicsView::setTitleLinkColor(const QColor& value) {
    values->titleLinkColor = value;
}

QColor TimelineGraphicsView::overlayLinkColor() const {
    return values->overlayLinkColor;
}

void TimelineGraphicsView::setOverlayLinkColor(const QColor& value) {
    values->overlayLinkColor = value;
}

QColor TimelineGraphicsView::pipLinkColor() const {
    return values->pipLinkColor;
}

void TimelineGraphicsView::setPipLinkColor(const QColor& value) {
    values->pipLinkColor = value;
}

int TimelineGraphicsView::paintedRectVertIndent() const {
    return values->paintedRectVertIndent;
}

void TimelineGraphicsView::setPaintedRectVertIndent(int value) {
    values->paintedRectVertIndent = value;
}

int TimelineGraphicsView::paintedRectHorIndent() const {
    return values->paintedRectHorIndent;
}

void TimelineGraphicsView::setPaintedRectHorIndent(int value) {
    values->paintedRectHorIndent = value;
}

QColor TimelineGraphicsView::markerBackgroundColor() const {
    return values->markerBackgroundColor;
}

void TimelineGraphicsView::setMarkerBackgroundColor(const QColor& value) {
    values->markerBackgroundColor = value;
}

QColor TimelineGraphicsView::placeholderBorderColor() const {
    return values->placeholderBorderColor;
}

void TimelineGraphicsView::setPlaceholderBorderColor(const QColor& value) {
    values->placeholderBorderColor = value;
}

QColor TimelineGraphicsView::rectangleSelectionAreaColor() const {
    return values->rectangleSelectionAreaColor;
}

void TimelineGraphicsView::setRectangleSelectionAreaColor(const QColor& value) {
    values->rectangleSelectionAreaColor = value;
}

QPixmap TimelineGraphicsView::transitionIcon() const {
    return values->transitionIcon;
}

void TimelineGraphicsView::setTransitionIcon(const QPixmap& value) {
    values->transitionIcon = value;
}

QColor TimelineGraphicsView::leftSideTransitionAreaColor() const {
    return values->leftSideTransitionAreaColor;
}

void TimelineGraphicsView::setLeftSideTransitionAreaColor(const QColor& value) {
    values->leftSideTransitionAreaColor = value;
}

QColor TimelineGraphicsView::rightSideTransitionAreaColor() const {
    return values->rightSideTransitionAreaColor;
}

void TimelineGraphicsView::setRightSideTransitionAreaColor(const QColor& value) {
    values->rightSideTransitionAreaColor = value;
}

QColor TimelineGraphicsView::transitionRectStrokeColor() const {
    return values->transitionRectStrokeColor;
}

void TimelineGraphicsView::setTransitionRectStrokeColor(const QColor& value) {
    values->transitionRectStrokeColor = value;
}

int TimelineGraphicsView::mouseAnchorArea() const {
    return values->mouseAnchorArea;
}

void TimelineGraphicsView::setMouseAnchorArea(int value) {
    values->mouseAnchorArea = value;
}

int TimelineGraphicsView::multiTrackLevelHeight() const {
    return values->multiTrackLevelHeight;
}

void TimelineGraphicsView::setMultiTrackLevelHeight(int value) {
    values->multiTrackLevelHeight = value;
}

int TimelineGraphicsView::pipTrackLevelHeight() const {
    return values->pipTrackLevelHeight;
}

void TimelineGraphicsView::setPipTrackLevelHeight(int value) {
    values->pipTrackLevelHeight = value;
}

QColor TimelineGraphicsView::placeholderLineColor() const {
    return values->placeholderLineColor;
}

void TimelineGraphicsView::setPlaceholderLineColor(const QColor& value) {
    values->placeholderLineColor = value;
}

int TimelineGraphicsView::placeholderLineWidth() const {
    return values->placeholderLineWidth;
}

void TimelineGraphicsView::setPlaceholderLineWidth(int value) {
    values->placeholderLineWidth = value;
}

int TimelineGraphicsView::autoscrollSpeed() const {
    return values->autoscrollSpeed;
}

void TimelineGraphicsView::setAutoscrollSpeed(int value) {
    values->autoscrollSpeed = value;
}

int TimelineGraphicsView::autoscrollMargin() const {
    return values->autoscrollMargin;
}

void TimelineGraphicsView::setAutoscrollMargin(int value) {
    values->autoscrollMargin = value;
}

int TimelineGraphicsView::autoscrollDropMargin() const {
    return values->autoscrollDropMargin;
}

void TimelineGraphicsView::setAutoscrollDropMargin(int value) {
    values->autoscrollDropMargin = value;
}

QPixmap TimelineGraphicsView::effectsPixmapNormal() const {
    return values->effectsPixmapNormal;
}

void TimelineGraphicsView::setEffectsPixmapNormal(const QPixmap& value) {
    values->effectsPixmapNormal = value;
}

QPixmap TimelineGraphicsView::effectsPixmapHover() const {
    return values->effectsPixmapHover;
}

void TimelineGraphicsView::setEffectsPixmapHover(const QPixmap& value) {
    values->effectsPixmapHover = value;
}

QPixmap TimelineGraphicsView::lostStabFileIndicatorPixmap() const {
    return values->lostStabFileIndicatorPixmap;
}

void TimelineGraphicsView::setLostStabFileIndicatorPixmap(const QPixmap& value) {
    values->lostStabFileIndicatorPixmap = value;
}

QColor TimelineGraphicsView::fakeAudioClipBg() const {
    return values->fakeAudioClipBg;
}

void TimelineGraphicsView::setFakeAudioClipBg(const QColor& value) {
    values->fakeAudioClipBg = value;
}

int TimelineGraphicsView::audioPreviewHeight() const {
    return values->audioPreviewHeight;
}

void TimelineGraphicsView::setAudioPreviewHeight(int value) {
    values->audioPreviewHeight = value;
}

int TimelineGraphicsView::audioPreviewBarWidth() const {
    return values->audioPreviewBarWidth;
}

void TimelineGraphicsView::setAudioPreviewBarWidth(int value) {
    values->audioPreviewBarWidth = value;
}

QColor TimelineGraphicsView::audioPreviewColor() const {
    return values->audioPreviewColor;
}

void TimelineGraphicsView::setAudioPreviewColor(const QColor& value) {
    values->audioPreviewColor = value;
}

QColor TimelineGraphicsView::audioPreviewDisabledColor() const {
    return values->audioPreviewDisabledColor;
}

void TimelineGraphicsView::setAudioPreviewDisabledColor(const QColor& value) {
    values->audioPreviewDisabledColor = value;
}

QColor TimelineGraphicsView::audioWaveformColor() const {
    return values->audioWaveformColor;
}

void TimelineGraphicsView::setAudioWaveformColor(const QColor& value) {
    values->audioWaveformColor = value;
}

QColor TimelineGraphicsView::audioWaveformMutedColor() const {
    return values->audioWaveformMutedColor;
}

void TimelineGraphicsView::setAudioWaveformMutedColor(const QColor& value) {
    values->audioWaveformMutedColor = value;
}

QColor TimelineGraphicsView::nativeAudioWaveformColor() const {
    return values->nativeAudioWaveformColor;
}

void TimelineGraphicsView::setNativeAudioWaveformColor(const QColor& value) {
    values->nativeAudioWaveformColor = value;
}

QColor TimelineGraphicsView::nativeMutedAudioWaveformColor() const {
    return values->nativeMutedAudioWaveformColor;
}

void TimelineGraphicsView::setNativeMutedAudioWaveformColor(const QColor& value) {
    values->nativeMutedAudioWaveformColor = value;
}

QColor TimelineGraphicsView::nativePipAudioWaveformColor() const {
    return values->nativePipAudioWaveformColor;
}

void TimelineGraphicsView::setNativePipAudioWaveformColor(const QColor& value) {
    values->nativePipAudioWaveformColor = value;
}

QColor TimelineGraphicsView::nativePipAudioWaveformMutedColor() const {
    return values->nativePipAudioWaveformMutedColor;
}

void TimelineGraphicsView::setNativePipAudioWaveformMutedColor(const QColor& value) {
    values->nativePipAudioWaveformMutedColor = value;
}

QPixmap TimelineGraphicsView::reverseIcon() const {
    return values->reverseIcon;
}

void TimelineGraphicsView::setReverseIcon(const QPixmap& value) {
    values->reverseIcon = value;
}

QPixmap TimelineGraphicsView::titleClipIcon() const {
    return values->titleClipIcon;
}

void TimelineGraphicsView::setTitleClipIcon(const QPixmap& value) {
    values->titleClipIcon = value;
}

QPixmap TimelineGraphicsView::titleClipMutedIcon() const {
    return values->titleClipMutedIcon;
}

void TimelineGraphicsView::setTitleClipMutedIcon(const QPixmap& value) {
    values->titleClipMutedIcon = value;
}

QPixmap TimelineGraphicsView::calloutClipIcon() const {
    return values->calloutClipIcon;
}

void TimelineGraphicsView::setCalloutClipIcon(const QPixmap& value) {
    values->calloutClipIcon = value;
}

QPixmap TimelineGraphicsView::calloutClipMutedIcon() const {
    return values->calloutClipMutedIcon;
}

void TimelineGraphicsView::setCalloutClipMutedIcon(const QPixmap& value) {
    values->calloutClipMutedIcon = value;
}

QPixmap TimelineGraphicsView::stickerClipIcon() const {
    return values->stickerClipIcon;
}

void TimelineGraphicsView::setStickerClipIcon(const QPixmap& value) {
    values->stickerClipIcon = value;
}

QPixmap TimelineGraphicsView::stickerClipMutedIcon() const {
    return values->stickerClipMutedIcon;
}

void TimelineGraphicsView::setStickerClipMutedIcon(const QPixmap& value) {
    values->stickerClipMutedIcon = value;
}

QString TimelineGraphicsView::hideButtonStyle() const {
    return values->hideButtonStyle;
}

void TimelineGraphicsView::setHideButtonStyle(const QString& value) {
    values->hideButtonStyle = value;
}

QString TimelineGraphicsView::muteButtonStyle() const {
    return values->muteButtonStyle;
}

void TimelineGraphicsView::setMuteButtonStyle(const QString& value) {
    values->muteButtonStyle = value;
}

QString TimelineGraphicsView::emptyItemStyle() const {
    return values->emptyItemStyle;
}

void TimelineGraphicsView::setEmptyItemStyle(const QString& value) {
    values->emptyItemStyle = value;
}

QString TimelineGraphicsView::titleHeaderStyle() const {
    return values->titleHeaderStyle;
}

void TimelineGraphicsView::setTitleHeaderStyle(const QString& value) {
    values->titleHeaderStyle = value;
}

QString TimelineGraphicsView::pipHeaderStyle() const {
    return values->pipHeaderStyle;
}

void TimelineGraphicsView::setPipHeaderStyle(const QString& value) {
    values->pipHeaderStyle = value;
}

QString TimelineGraphicsView::primaryHeaderStyle() const {
    return values->primaryHeaderStyle;
}

void TimelineGraphicsView::setPrimaryHeaderStyle(const QString& value) {
    values->primaryHeaderStyle = value;
}

QString TimelineGraphicsView::linkedAudioHeaderStyle() const {
    return values->linkedAudioHeaderStyle;
}

void TimelineGraphicsView::setLinkedAudioHeaderStyle(const QString& value) {
    values->linkedAudioHeaderStyle = value;
}

QString TimelineGraphicsView::freeAudioHeaderStyle() const {
    return values->freeAudioHeaderStyle;
}

void TimelineGraphicsView::setFreeAudioHeaderStyle(const QString& value) {
    values->freeAudioHeaderStyle = value;
}

int TimelineGraphicsView::primaryVideoEnvelopeMargin() const {
    return values->primaryVideoEnvelopeMargin;
}

void TimelineGraphicsView::setPrimaryVideoEnvelopeMargin(int value) {
    values->primaryVideoEnvelopeMargin = value;
}

int TimelineGraphicsView::envelopeMargin() const {
    return values->envelopeMargin;
}

void TimelineGraphicsView::setEnvelopeMargin(int value) {
    values->envelopeMargin = value;
}

QPixmap TimelineGraphicsView::envelopeHandleVideo() const {
    return values->envelopeHandleVideo;
}

void TimelineGraphicsView::setEnvelopeHandleVideo(const QPixmap& value) {
    values->envelopeHandleVideo = value;
}

QPixmap TimelineGraphicsView::envelopeHandleAudio() const {
    return values->envelopeHandleAudio;
}

void TimelineGraphicsView::setEnvelopeHandleAudio(const QPixmap& value) {
    values->envelopeHandleAudio = value;
}

QPixmap TimelineGraphicsView::envelopeHandlePip() const {
    return values->envelopeHandlePip;
}

void TimelineGraphicsView::setEnvelopeHandlePip(const QPixmap& value) {
    values->envelopeHandlePip = value;
}

QPixmap TimelineGraphicsView::envelopeHandleTitle() const {
    return values->envelopeHandleTitle;
}

void TimelineGraphicsView::setEnvelopeHandleTitle(const QPixmap& value) {
    values->envelopeHandleTitle = value;
}

QPixmap TimelineGraphicsView::envelopeHandleOverlay() const {
    return values->envelopeHandleOverlay;
}

void TimelineGraphicsView::setEnvelopeHandleOverlay(const QPixmap& value) {
    values->envelopeHandleOverlay = value;
}

QPixmap TimelineGraphicsView::envelopeHandleActive() const {
    return values->envelopeHandleActive;
}

void TimelineGraphicsView::setEnvelopeHandleActive(const QPixmap& value) {
    values->envelopeHandleActive = value;
}

QPixmap TimelineGraphicsView::envelopeArrowActive() const {
    return values->envelopeArrowActive;
}

void TimelineGraphicsView::setEnvelopeArrowActive(const QPixmap& value) {
    values->envelopeArrowActive = value;
}

QPixmap TimelineGraphicsView::envelopeArrowVideo() const {
    return values->envelopeArrowVideo;
}

void TimelineGraphicsView::setEnvelopeArrowVideo(const QPixmap& value) {
    values->envelopeArrowVideo = value;
}

QPixmap TimelineGraphicsView::envelopeArrowVideoMuted() const {
    return values->envelopeArrowVideoMuted;
}

void TimelineGraphicsView::setEnvelopeArrowVideoMuted(const QPixmap& value) {
    values->envelopeArrowVideoMuted = value;
}

QPixmap TimelineGraphicsView::envelopeArrowOverlay() const {
    return values->envelopeArrowOverlay;
}

void TimelineGraphicsView::setEnvelopeArrowOverlay(const QPixmap& value) {
    values->envelopeArrowOverlay = value;
}

QPixmap TimelineGraphicsView::envelopeArrowOverlayMuted() const {
    return values->envelopeArrowOverlayMuted;
}

void TimelineGraphicsView::setEnvelopeArrowOverlayMuted(const QPixmap& value) {
    values->envelopeArrowOverlayMuted = value;
}

QPixmap TimelineGraphicsView::envelopeArrowPip() const {
    return values->envelopeArrowPip;
}

void TimelineGraphicsView::setEnvelopeArrowPip(const QPixmap& value) {
    values->envelopeArrowPip = value;
}

QPixmap TimelineGraphicsView::envelopeArrowPipMuted() const {
    return values->envelopeArrowPipMuted;
}

void TimelineGraphicsView::setEnvelopeArrowPipMuted(const QPixmap& value) {
    values->envelopeArrowPipMuted = value;
}

QPixmap TimelineGraphicsView::envelopeArrowTitle() const {
    return values->envelopeArrowTitle;
}

void TimelineGraphicsView::setEnvelopeArrowTitle(const QPixmap& value) {
    values->envelopeArrowTitle = value;
}

QPixmap TimelineGraphicsView::envelopeArrowTitleMuted() const {
    return values->envelopeArrowTitleMuted;
}

void TimelineGraphicsView::setEnvelopeArrowTitleMuted(const QPixmap& value) {
    values->envelopeArrowTitleMuted = value;
}

QColor TimelineGraphicsView::envelopeColorActive() const {
    return values->envelopeColorActive;
}

void TimelineGraphicsView::setEnvelopeColorActive(const QColor& value) {
    values->envelopeColorActive = value;
}

QColor TimelineGraphicsView::envelopeColorAudio() const {
    return values->envelopeColorAudio;
}

void TimelineGraphicsView::setEnvelopeColorAudio(const QColor& value) {
    values->envelopeColorAudio = value;
}

QColor TimelineGraphicsView::envelopeColorAudioMuted() const {
    return values->envelopeColorAudioMuted;
}

void TimelineGraphicsView::setEnvelopeColorAudioMuted(const QColor& value) {
    values->envelopeColorAudioMuted = value;
}

QColor TimelineGraphicsView::envelopeColorVideo() const {
    return values->envelopeColorVideo;
}

void TimelineGraphicsView::setEnvelopeColorVideo(const QColor& value) {
    values->envelopeColorVideo = value;
}

QColor TimelineGraphicsView::envelopeColorVideoMuted() const {
    return values->envelopeColorVideoMuted;
}

void TimelineGraphicsView::setEnvelopeColorVideoMuted(const QColor& value) {
    values->envelopeColorVideoMuted = value;
}

QColor TimelineGraphicsView::envelopeColorOverlay() const {
    return values->envelopeColorOverlay;
}

void TimelineGraphicsView::setEnvelopeColorOverlay(const QColor& value) {
    values->envelopeColorOverlay = value;
}

QColor TimelineGraphicsView::envelopeColorOverlayMuted() const {
    return values->envelopeColorOverlayMuted;
}

void TimelineGraphicsView::setEnvelopeColorOverlayMuted(const QColor& value) {
    values->envelopeColorOverlayMuted = value;
}

QColor TimelineGraphicsView::envelopeColorPip() const {
    return values->envelopeColorPip;
}

void TimelineGraphicsView::setEnvelopeColorPip(const QColor& value) {
    values->envelopeColorPip = value;
}

QColor TimelineGraphicsView::envelopeColorPipMuted() const {
    return values->envelopeColorPipMuted;
}

void TimelineGraphicsView::setEnvelopeColorPipMuted(const QColor& value) {
    values->envelopeColorPipMuted = value;
}

QColor TimelineGraphicsView::envelopeColorTitle() const {
    return values->envelopeColorTitle;
}

void TimelineGraphicsView::setEnvelopeColorTitle(const QColor& value) {
    values->envelopeColorTitle = value;
}

QColor TimelineGraphicsView::envelopeColorTitleMuted() const {
    return values->envelopeColorTitleMuted;
}

void TimelineGraphicsView::setEnvelopeColorTitleMuted(const QColor& value) {
    values->envelopeColorTitleMuted = value;
}

int TimelineGraphicsView::envelopeWidth() const {
    return values->envelopeWidth;
}

void TimelineGraphicsView::setEnvelopeWidth(int value) {
    values->envelopeWidth = value;
}
