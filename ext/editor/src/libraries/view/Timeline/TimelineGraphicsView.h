#pragma once

#include "view/Timeline/TimelineStyle.h"

#include <QtWidgets/QGraphicsView>

#include <memory>

namespace Korvel::Util::QtRAII {
class CursorGuard;
}

// The view of the timeline scene and the holder of the timeline's look:
// every style value is a property that the application style sheet sets.
// Besides, the middle button pans the content, Ctrl with the wheel asks for
// a zoom step, and the horizontal scroll step is finer than the default.
class TimelineGraphicsView : public QGraphicsView, public TimelineStyle {
    Q_OBJECT
    Q_PROPERTY(QColor sceneBackground READ sceneBackground WRITE setSceneBackground)
    Q_PROPERTY(float iconScaleFactor READ iconScaleFactor WRITE setIconScaleFactor)
    Q_PROPERTY(QString invitationPixmapTpl READ invitationPixmapTpl WRITE setInvitationPixmapTpl)
    Q_PROPERTY(QColor vDelimiterLineColor READ vDelimiterLineColor WRITE setVDelimiterLineColor)
    Q_PROPERTY(QColor hDelimiterColor READ hDelimiterColor WRITE setHDelimiterColor)
    Q_PROPERTY(QColor hDelimiterBorderColor READ hDelimiterBorderColor WRITE setHDelimiterBorderColor)
    Q_PROPERTY(QColor videoClipNormalBg READ videoClipNormalBg WRITE setVideoClipNormalBg)
    Q_PROPERTY(QColor videoClipHoverBg READ videoClipHoverBg WRITE setVideoClipHoverBg)
    Q_PROPERTY(QColor videoClipPressedBg READ videoClipPressedBg WRITE setVideoClipPressedBg)
    Q_PROPERTY(QColor videoClipSelectedBg READ videoClipSelectedBg WRITE setVideoClipSelectedBg)
    Q_PROPERTY(QColor videoClipMutedBg READ videoClipMutedBg WRITE setVideoClipMutedBg)
    Q_PROPERTY(QColor videoClipMutedFontColor READ videoClipMutedFontColor WRITE setVideoClipMutedFontColor)
    Q_PROPERTY(QColor pipClipNormalBg READ pipClipNormalBg WRITE setPipClipNormalBg)
    Q_PROPERTY(QColor pipClipHoverBg READ pipClipHoverBg WRITE setPipClipHoverBg)
    Q_PROPERTY(QColor pipClipPressedBg READ pipClipPressedBg WRITE setPipClipPressedBg)
    Q_PROPERTY(QColor pipClipSelectedBg READ pipClipSelectedBg WRITE setPipClipSelectedBg)
    Q_PROPERTY(QColor pipClipMutedBg READ pipClipMutedBg WRITE setPipClipMutedBg)
    Q_PROPERTY(QColor nativePipClipNormalBg READ nativePipClipNormalBg WRITE setNativePipClipNormalBg)
    Q_PROPERTY(QColor nativePipClipHoverBg READ nativePipClipHoverBg WRITE setNativePipClipHoverBg)
    Q_PROPERTY(QColor nativePipClipPressedBg READ nativePipClipPressedBg WRITE setNativePipClipPressedBg)
    Q_PROPERTY(QColor nativePipClipSelectedBg READ nativePipClipSelectedBg WRITE setNativePipClipSelectedBg)
    Q_PROPERTY(QColor nativePipClipMutedBg READ nativePipClipMutedBg WRITE setNativePipClipMutedBg)
    Q_PROPERTY(QColor nativePipClipMutedFontColor READ nativePipClipMutedFontColor WRITE setNativePipClipMutedFontColor)
    Q_PROPERTY(QColor nativeClipNormalBg READ nativeClipNormalBg WRITE setNativeClipNormalBg)
    Q_PROPERTY(QColor nativeClipHoverBg READ nativeClipHoverBg WRITE setNativeClipHoverBg)
    Q_PROPERTY(QColor nativeClipPressedBg READ nativeClipPressedBg WRITE setNativeClipPressedBg)
    Q_PROPERTY(QColor nativeClipSelectedBg READ nativeClipSelectedBg WRITE setNativeClipSelectedBg)
    Q_PROPERTY(QColor nativeClipMutedBg READ nativeClipMutedBg WRITE setNativeClipMutedBg)
    Q_PROPERTY(QColor nativeClipMutedFontColor READ nativeClipMutedFontColor WRITE setNativeClipMutedFontColor)
    Q_PROPERTY(QColor titleClipNormalBg READ titleClipNormalBg WRITE setTitleClipNormalBg)
    Q_PROPERTY(QColor titleClipHoverBg READ titleClipHoverBg WRITE setTitleClipHoverBg)
    Q_PROPERTY(QColor titleClipPressedBg READ titleClipPressedBg WRITE setTitleClipPressedBg)
    Q_PROPERTY(QColor titleClipSelectedBg READ titleClipSelectedBg WRITE setTitleClipSelectedBg)
    Q_PROPERTY(QColor titleClipMutedBg READ titleClipMutedBg WRITE setTitleClipMutedBg)
    Q_PROPERTY(QColor titleClipMutedFontColor READ titleClipMutedFontColor WRITE setTitleClipMutedFontColor)
    Q_PROPERTY(QColor overlayClipNormalBg READ overlayClipNormalBg WRITE setOverlayClipNormalBg)
    Q_PROPERTY(QColor overlayClipHoverBg READ overlayClipHoverBg WRITE setOverlayClipHoverBg)
    Q_PROPERTY(QColor overlayClipPressedBg READ overlayClipPressedBg WRITE setOverlayClipPressedBg)
    Q_PROPERTY(QColor overlayClipSelectedBg READ overlayClipSelectedBg WRITE setOverlayClipSelectedBg)
    Q_PROPERTY(QColor overlayClipMutedBg READ overlayClipMutedBg WRITE setOverlayClipMutedBg)
    Q_PROPERTY(QColor overlayClipMutedFontColor READ overlayClipMutedFontColor WRITE setOverlayClipMutedFontColor)
    Q_PROPERTY(QColor audioClipNormalBg READ audioClipNormalBg WRITE setAudioClipNormalBg)
    Q_PROPERTY(QColor audioClipHoverBg READ audioClipHoverBg WRITE setAudioClipHoverBg)
    Q_PROPERTY(QColor audioClipPressedBg READ audioClipPressedBg WRITE setAudioClipPressedBg)
    Q_PROPERTY(QColor audioClipSelectedBg READ audioClipSelectedBg WRITE setAudioClipSelectedBg)
    Q_PROPERTY(QColor audioClipMutedBg READ audioClipMutedBg WRITE setAudioClipMutedBg)
    Q_PROPERTY(QColor audioClipMutedFontColor READ audioClipMutedFontColor WRITE setAudioClipMutedFontColor)
    Q_PROPERTY(QPixmap leftResizeHandle READ leftResizeHandle WRITE setLeftResizeHandle)
    Q_PROPERTY(QPixmap leftResizeHandleSmall READ leftResizeHandleSmall WRITE setLeftResizeHandleSmall)
    Q_PROPERTY(QPixmap leftResizeHandlePip READ leftResizeHandlePip WRITE setLeftResizeHandlePip)
    Q_PROPERTY(QPixmap rightResizeHandle READ rightResizeHandle WRITE setRightResizeHandle)
    Q_PROPERTY(QPixmap rightResizeHandleSmall READ rightResizeHandleSmall WRITE setRightResizeHandleSmall)
    Q_PROPERTY(QPixmap rightResizeHandlePip READ rightResizeHandlePip WRITE setRightResizeHandlePip)
    Q_PROPERTY(QColor clipBorderColor READ clipBorderColor WRITE setClipBorderColor)
    Q_PROPERTY(QPixmap audioClipBrokenIcon READ audioClipBrokenIcon WRITE setAudioClipBrokenIcon)
    Q_PROPERTY(QPixmap videoBrokenPreview READ videoBrokenPreview WRITE setVideoBrokenPreview)
    Q_PROPERTY(QColor videoPreviewOutline READ videoPreviewOutline WRITE setVideoPreviewOutline)
    Q_PROPERTY(QColor videoPreviewMutedOutline READ videoPreviewMutedOutline WRITE setVideoPreviewMutedOutline)
    Q_PROPERTY(QColor pipPreviewOutline READ pipPreviewOutline WRITE setPipPreviewOutline)
    Q_PROPERTY(QColor pipPreviewMutedOutline READ pipPreviewMutedOutline WRITE setPipPreviewMutedOutline)
    Q_PROPERTY(int audioHeaderHeight READ audioHeaderHeight WRITE setAudioHeaderHeight)
    Q_PROPERTY(int videoHeaderHeight READ videoHeaderHeight WRITE setVideoHeaderHeight)
    Q_PROPERTY(int titleHeaderHeight READ titleHeaderHeight WRITE setTitleHeaderHeight)
    Q_PROPERTY(int audioClipHeight READ audioClipHeight WRITE setAudioClipHeight)
    Q_PROPERTY(int videoClipHeight READ videoClipHeight WRITE setVideoClipHeight)
    Q_PROPERTY(int titleClipHeight READ titleClipHeight WRITE setTitleClipHeight)
    Q_PROPERTY(int nativeAudioVertOffset READ nativeAudioVertOffset WRITE setNativeAudioVertOffset)
    Q_PROPERTY(int sceneBeginPadding READ sceneBeginPadding WRITE setSceneBeginPadding)
    Q_PROPERTY(int invitationIndent READ invitationIndent WRITE setInvitationIndent)
    Q_PROPERTY(int leftContentIndent READ leftContentIndent WRITE setLeftContentIndent)
    Q_PROPERTY(int topContentIndent READ topContentIndent WRITE setTopContentIndent)
    Q_PROPERTY(int bottomContentIndent READ bottomContentIndent WRITE setBottomContentIndent)
    Q_PROPERTY(int rightContentIndent READ rightContentIndent WRITE setRightContentIndent)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QFont textFont READ textFont WRITE setTextFont)
    Q_PROPERTY(QColor audioLinkColor READ audioLinkColor WRITE setAudioLinkColor)
    Q_PROPERTY(QColor nativeLinkColor READ nativeLinkColor WRITE setNativeLinkColor)
    Q_PROPERTY(QColor titleLinkColor READ titleLinkColor WRITE setTitleLinkColor)
    Q_PROPERTY(QColor overlayLinkColor READ overlayLinkColor WRITE setOverlayLinkColor)
    Q_PROPERTY(QColor pipLinkColor READ pipLinkColor WRITE setPipLinkColor)
    Q_PROPERTY(int paintedRectVertIndent READ paintedRectVertIndent WRITE setPaintedRectVertIndent)
    Q_PROPERTY(int paintedRectHorIndent READ paintedRectHorIndent WRITE setPaintedRectHorIndent)
    Q_PROPERTY(QColor markerBackgroundColor READ markerBackgroundColor WRITE setMarkerBackgroundColor)
    Q_PROPERTY(QColor placeholderBorderColor READ placeholderBorderColor WRITE setPlaceholderBorderColor)
    Q_PROPERTY(QColor rectangleSelectionAreaColor READ rectangleSelectionAreaColor WRITE setRectangleSelectionAreaColor)
    Q_PROPERTY(QPixmap transitionIcon READ transitionIcon WRITE setTransitionIcon)
    Q_PROPERTY(QColor leftSideTransitionAreaColor READ leftSideTransitionAreaColor WRITE setLeftSideTransitionAreaColor)
    Q_PROPERTY(QColor rightSideTransitionAreaColor READ rightSideTransitionAreaColor WRITE setRightSideTransitionAreaColor)
    Q_PROPERTY(QColor transitionRectStrokeColor READ transitionRectStrokeColor WRITE setTransitionRectStrokeColor)
    Q_PROPERTY(int mouseAnchorArea READ mouseAnchorArea WRITE setMouseAnchorArea)
    Q_PROPERTY(int multiTrackLevelHeight READ multiTrackLevelHeight WRITE setMultiTrackLevelHeight)
    Q_PROPERTY(int pipTrackLevelHeight READ pipTrackLevelHeight WRITE setPipTrackLevelHeight)
    Q_PROPERTY(QColor placeholderLineColor READ placeholderLineColor WRITE setPlaceholderLineColor)
    Q_PROPERTY(int placeholderLineWidth READ placeholderLineWidth WRITE setPlaceholderLineWidth)
    Q_PROPERTY(int autoscrollSpeed READ autoscrollSpeed WRITE setAutoscrollSpeed)
    Q_PROPERTY(int autoscrollMargin READ autoscrollMargin WRITE setAutoscrollMargin)
    Q_PROPERTY(int autoscrollDropMargin READ autoscrollDropMargin WRITE setAutoscrollDropMargin)
    Q_PROPERTY(QPixmap effectsPixmapNormal READ effectsPixmapNormal WRITE setEffectsPixmapNormal)
    Q_PROPERTY(QPixmap effectsPixmapHover READ effectsPixmapHover WRITE setEffectsPixmapHover)
    Q_PROPERTY(QPixmap lostStabFileIndicatorPixmap READ lostStabFileIndicatorPixmap WRITE setLostStabFileIndicatorPixmap)
    Q_PROPERTY(QColor fakeAudioClipBg READ fakeAudioClipBg WRITE setFakeAudioClipBg)
    Q_PROPERTY(int audioPreviewHeight READ audioPreviewHeight WRITE setAudioPreviewHeight)
    Q_PROPERTY(int audioPreviewBarWidth READ audioPreviewBarWidth WRITE setAudioPreviewBarWidth)
    Q_PROPERTY(QColor audioPreviewColor READ audioPreviewColor WRITE setAudioPreviewColor)
    Q_PROPERTY(QColor audioPreviewDisabledColor READ audioPreviewDisabledColor WRITE setAudioPreviewDisabledColor)
    Q_PROPERTY(QColor audioWaveformColor READ audioWaveformColor WRITE setAudioWaveformColor)
    Q_PROPERTY(QColor audioWaveformMutedColor READ audioWaveformMutedColor WRITE setAudioWaveformMutedColor)
    Q_PROPERTY(QColor nativeAudioWaveformColor READ nativeAudioWaveformColor WRITE setNativeAudioWaveformColor)
    Q_PROPERTY(QColor nativeMutedAudioWaveformColor READ nativeMutedAudioWaveformColor WRITE setNativeMutedAudioWaveformColor)
    Q_PROPERTY(QColor nativePipAudioWaveformColor READ nativePipAudioWaveformColor WRITE setNativePipAudioWaveformColor)
    Q_PROPERTY(QColor nativePipAudioWaveformMutedColor READ nativePipAudioWaveformMutedColor WRITE setNativePipAudioWaveformMutedColor)
    Q_PROPERTY(QPixmap reverseIcon READ reverseIcon WRITE setReverseIcon)
    Q_PROPERTY(QPixmap titleClipIcon READ titleClipIcon WRITE setTitleClipIcon)
    Q_PROPERTY(QPixmap titleClipMutedIcon READ titleClipMutedIcon WRITE setTitleClipMutedIcon)
    Q_PROPERTY(QPixmap calloutClipIcon READ calloutClipIcon WRITE setCalloutClipIcon)
    Q_PROPERTY(QPixmap calloutClipMutedIcon READ calloutClipMutedIcon WRITE setCalloutClipMutedIcon)
    Q_PROPERTY(QPixmap stickerClipIcon READ stickerClipIcon WRITE setStickerClipIcon)
    Q_PROPERTY(QPixmap stickerClipMutedIcon READ stickerClipMutedIcon WRITE setStickerClipMutedIcon)
    Q_PROPERTY(QString hideButtonStyle READ hideButtonStyle WRITE setHideButtonStyle)
    Q_PROPERTY(QString muteButtonStyle READ muteButtonStyle WRITE setMuteButtonStyle)
    Q_PROPERTY(QString emptyItemStyle READ emptyItemStyle WRITE setEmptyItemStyle)
    Q_PROPERTY(QString titleHeaderStyle READ titleHeaderStyle WRITE setTitleHeaderStyle)
    Q_PROPERTY(QString pipHeaderStyle READ pipHeaderStyle WRITE setPipHeaderStyle)
    Q_PROPERTY(QString primaryHeaderStyle READ primaryHeaderStyle WRITE setPrimaryHeaderStyle)
    Q_PROPERTY(QString linkedAudioHeaderStyle READ linkedAudioHeaderStyle WRITE setLinkedAudioHeaderStyle)
    Q_PROPERTY(QString freeAudioHeaderStyle READ freeAudioHeaderStyle WRITE setFreeAudioHeaderStyle)
    Q_PROPERTY(int primaryVideoEnvelopeMargin READ primaryVideoEnvelopeMargin WRITE setPrimaryVideoEnvelopeMargin)
    Q_PROPERTY(int envelopeMargin READ envelopeMargin WRITE setEnvelopeMargin)
    Q_PROPERTY(QPixmap envelopeHandleVideo READ envelopeHandleVideo WRITE setEnvelopeHandleVideo)
    Q_PROPERTY(QPixmap envelopeHandleAudio READ envelopeHandleAudio WRITE setEnvelopeHandleAudio)
    Q_PROPERTY(QPixmap envelopeHandlePip READ envelopeHandlePip WRITE setEnvelopeHandlePip)
    Q_PROPERTY(QPixmap envelopeHandleTitle READ envelopeHandleTitle WRITE setEnvelopeHandleTitle)
    Q_PROPERTY(QPixmap envelopeHandleOverlay READ envelopeHandleOverlay WRITE setEnvelopeHandleOverlay)
    Q_PROPERTY(QPixmap envelopeHandleActive READ envelopeHandleActive WRITE setEnvelopeHandleActive)
    Q_PROPERTY(QPixmap envelopeArrowActive READ envelopeArrowActive WRITE setEnvelopeArrowActive)
    Q_PROPERTY(QPixmap envelopeArrowVideo READ envelopeArrowVideo WRITE setEnvelopeArrowVideo)
    Q_PROPERTY(QPixmap envelopeArrowVideoMuted READ envelopeArrowVideoMuted WRITE setEnvelopeArrowVideoMuted)
    Q_PROPERTY(QPixmap envelopeArrowOverlay READ envelopeArrowOverlay WRITE setEnvelopeArrowOverlay)
    Q_PROPERTY(QPixmap envelopeArrowOverlayMuted READ envelopeArrowOverlayMuted WRITE setEnvelopeArrowOverlayMuted)
    Q_PROPERTY(QPixmap envelopeArrowPip READ envelopeArrowPip WRITE setEnvelopeArrowPip)
    Q_PROPERTY(QPixmap envelopeArrowPipMuted READ envelopeArrowPipMuted WRITE setEnvelopeArrowPipMuted)
    Q_PROPERTY(QPixmap envelopeArrowTitle READ envelopeArrowTitle WRITE setEnvelopeArrowTitle)
    Q_PROPERTY(QPixmap envelopeArrowTitleMuted READ envelopeArrowTitleMuted WRITE setEnvelopeArrowTitleMuted)
    Q_PROPERTY(QColor envelopeColorActive READ envelopeColorActive WRITE setEnvelopeColorActive)
    Q_PROPERTY(QColor envelopeColorAudio READ envelopeColorAudio WRITE setEnvelopeColorAudio)
    Q_PROPERTY(QColor envelopeColorAudioMuted READ envelopeColorAudioMuted WRITE setEnvelopeColorAudioMuted)
    Q_PROPERTY(QColor envelopeColorVideo READ envelopeColorVideo WRITE setEnvelopeColorVideo)
    Q_PROPERTY(QColor envelopeColorVideoMuted READ envelopeColorVideoMuted WRITE setEnvelopeColorVideoMuted)
    Q_PROPERTY(QColor envelopeColorOverlay READ envelopeColorOverlay WRITE setEnvelopeColorOverlay)
    Q_PROPERTY(QColor envelopeColorOverlayMuted READ envelopeColorOverlayMuted WRITE setEnvelopeColorOverlayMuted)
    Q_PROPERTY(QColor envelopeColorPip READ envelopeColorPip WRITE setEnvelopeColorPip)
    Q_PROPERTY(QColor envelopeColorPipMuted READ envelopeColorPipMuted WRITE setEnvelopeColorPipMuted)
    Q_PROPERTY(QColor envelopeColorTitle READ envelopeColorTitle WRITE setEnvelopeColorTitle)
    Q_PROPERTY(QColor envelopeColorTitleMuted READ envelopeColorTitleMuted WRITE setEnvelopeColorTitleMuted)
    Q_PROPERTY(int envelopeWidth READ envelopeWidth WRITE setEnvelopeWidth)
public:
    explicit TimelineGraphicsView(QWidget* parent);
    ~TimelineGraphicsView() override;

    QColor sceneBackground() const override;
    float iconScaleFactor() const override;
    QPixmap invitationPixmap() const override;
    QColor vDelimiterLineColor() const override;
    QColor hDelimiterColor() const override;
    QColor hDelimiterBorderColor() const override;
    QColor videoClipNormalBg() const override;
    QColor videoClipHoverBg() const override;
    QColor videoClipPressedBg() const override;
    QColor videoClipSelectedBg() const override;
    QColor videoClipMutedBg() const override;
    QColor videoClipMutedFontColor() const override;
    QColor pipClipNormalBg() const override;
    QColor pipClipHoverBg() const override;
    QColor pipClipPressedBg() const override;
    QColor pipClipSelectedBg() const override;
    QColor pipClipMutedBg() const override;
    QColor nativePipClipNormalBg() const override;
    QColor nativePipClipHoverBg() const override;
    QColor nativePipClipPressedBg() const override;
    QColor nativePipClipSelectedBg() const override;
    QColor nativePipClipMutedBg() const override;
    QColor nativePipClipMutedFontColor() const override;
    QColor nativeClipNormalBg() const override;
    QColor nativeClipHoverBg() const override;
    QColor nativeClipPressedBg() const override;
    QColor nativeClipSelectedBg() const override;
    QColor nativeClipMutedBg() const override;
    QColor nativeClipMutedFontColor() const override;
    QColor audioClipNormalBg() const override;
    QColor audioClipHoverBg() const override;
    QColor audioClipPressedBg() const override;
    QColor audioClipSelectedBg() const override;
    QColor audioClipMutedBg() const override;
    QColor audioClipMutedFontColor() const override;
    QColor titleClipNormalBg() const override;
    QColor titleClipHoverBg() const override;
    QColor titleClipPressedBg() const override;
    QColor titleClipSelectedBg() const override;
    QColor titleClipMutedBg() const override;
    QColor titleClipMutedFontColor() const override;
    QColor overlayClipNormalBg() const override;
    QColor overlayClipHoverBg() const override;
    QColor overlayClipPressedBg() const override;
    QColor overlayClipSelectedBg() const override;
    QColor overlayClipMutedBg() const override;
    QColor overlayClipMutedFontColor() const override;
    QPixmap leftResizeHandle() const override;
    QPixmap leftResizeHandleSmall() const override;
    QPixmap leftResizeHandlePip() const override;
    QPixmap rightResizeHandle() const override;
    QPixmap rightResizeHandleSmall() const override;
    QPixmap rightResizeHandlePip() const override;
    QColor clipBorderColor() const override;
    QPixmap audioClipBrokenIcon() const override;
    QPixmap videoBrokenPreview() const override;
    QColor videoPreviewOutline() const override;
    QColor videoPreviewMutedOutline() const override;
    QColor pipPreviewOutline() const override;
    QColor pipPreviewMutedOutline() const override;
    QPixmap titleClipIcon() const override;
    QPixmap titleClipMutedIcon() const override;
    QPixmap calloutClipIcon() const override;
    QPixmap calloutClipMutedIcon() const override;
    QPixmap stickerClipIcon() const override;
    QPixmap stickerClipMutedIcon() const override;
    int audioHeaderHeight() const override;
    int videoHeaderHeight() const override;
    int titleHeaderHeight() const override;
    int audioClipHeight() const override;
    int videoClipHeight() const override;
    int titleClipHeight() const override;
    int nativeAudioVertOffset() const override;
    int sceneBeginPadding() const override;
    int invitationIndent() const override;
    int leftContentIndent() const override;
    int topContentIndent() const override;
    int bottomContentIndent() const override;
    int rightContentIndent() const override;
    QColor fontColor() const override;
    QFont textFont() const override;
    QColor audioLinkColor() const override;
    QColor nativeLinkColor() const override;
    QColor titleLinkColor() const override;
    QColor overlayLinkColor() const override;
    QColor pipLinkColor() const override;
    int paintedRectVertIndent() const override;
    int paintedRectHorIndent() const override;
    QColor markerBackgroundColor() const override;
    QColor placeholderBorderColor() const override;
    QColor rectangleSelectionAreaColor() const override;
    QPixmap transitionIcon() const override;
    QColor leftSideTransitionAreaColor() const override;
    QColor rightSideTransitionAreaColor() const override;
    QColor transitionRectStrokeColor() const override;
    int mouseAnchorArea() const override;
    int multiTrackLevelHeight() const override;
    int pipTrackLevelHeight() const override;
    QColor placeholderLineColor() const override;
    int placeholderLineWidth() const override;
    int autoscrollSpeed() const override;
    int autoscrollMargin() const override;
    int autoscrollDropMargin() const override;
    QPixmap effectsPixmapNormal() const override;
    QPixmap effectsPixmapHover() const override;
    QPixmap lostStabFileIndicatorPixmap() const override;
    QColor fakeAudioClipBg() const override;
    int audioPreviewHeight() const override;
    int audioPreviewBarWidth() const override;
    QColor audioPreviewColor() const override;
    QColor audioPreviewDisabledColor() const override;
    QColor audioWaveformColor() const override;
    QColor audioWaveformMutedColor() const override;
    QColor nativeAudioWaveformColor() const override;
    QColor nativeMutedAudioWaveformColor() const override;
    QColor nativePipAudioWaveformColor() const override;
    QColor nativePipAudioWaveformMutedColor() const override;
    QPixmap reverseIcon() const override;
    QString hideButtonStyle() const override;
    QString muteButtonStyle() const override;
    QString emptyItemStyle() const override;
    QString titleHeaderStyle() const override;
    QString pipHeaderStyle() const override;
    QString primaryHeaderStyle() const override;
    QString linkedAudioHeaderStyle() const override;
    QString freeAudioHeaderStyle() const override;
    int primaryVideoEnvelopeMargin() const override;
    int envelopeMargin() const override;
    QPixmap envelopeHandleVideo() const override;
    QPixmap envelopeHandleAudio() const override;
    QPixmap envelopeHandlePip() const override;
    QPixmap envelopeHandleTitle() const override;
    QPixmap envelopeHandleOverlay() const override;
    QPixmap envelopeHandleActive() const override;
    QPixmap envelopeArrowActive() const override;
    QPixmap envelopeArrowVideo() const override;
    QPixmap envelopeArrowVideoMuted() const override;
    QPixmap envelopeArrowOverlay() const override;
    QPixmap envelopeArrowOverlayMuted() const override;
    QPixmap envelopeArrowPip() const override;
    QPixmap envelopeArrowPipMuted() const override;
    QPixmap envelopeArrowTitle() const override;
    QPixmap envelopeArrowTitleMuted() const override;
    QColor envelopeColorActive() const override;
    QColor envelopeColorAudio() const override;
    QColor envelopeColorAudioMuted() const override;
    QColor envelopeColorVideo() const override;
    QColor envelopeColorVideoMuted() const override;
    QColor envelopeColorOverlay() const override;
    QColor envelopeColorOverlayMuted() const override;
    QColor envelopeColorPip() const override;
    QColor envelopeColorPipMuted() const override;
    QColor envelopeColorTitle() const override;
    QColor envelopeColorTitleMuted() const override;
    int envelopeWidth() const override;
    QString invitationPixmapTpl() const;
    // The style values: each setter only stores its value.
    void setSceneBackground(const QColor& value);
    void setIconScaleFactor(float value);
    void setInvitationPixmapTpl(const QString& value);
    void setVDelimiterLineColor(const QColor& value);
    void setHDelimiterColor(const QColor& value);
    void setHDelimiterBorderColor(const QColor& value);
    void setVideoClipNormalBg(const QColor& value);
    void setVideoClipHoverBg(const QColor& value);
    void setVideoClipPressedBg(const QColor& value);
    void setVideoClipSelectedBg(const QColor& value);
    void setVideoClipMutedBg(const QColor& value);
    void setVideoClipMutedFontColor(const QColor& value);
    void setPipClipNormalBg(const QColor& value);
    void setPipClipHoverBg(const QColor& value);
    void setPipClipPressedBg(const QColor& value);
    void setPipClipSelectedBg(const QColor& value);
    void setPipClipMutedBg(const QColor& value);
    void setNativePipClipNormalBg(const QColor& value);
    void setNativePipClipHoverBg(const QColor& value);
    void setNativePipClipPressedBg(const QColor& value);
    void setNativePipClipSelectedBg(const QColor& value);
    void setNativePipClipMutedBg(const QColor& value);
    void setNativePipClipMutedFontColor(const QColor& value);
    void setNativeClipNormalBg(const QColor& value);
    void setNativeClipHoverBg(const QColor& value);
    void setNativeClipPressedBg(const QColor& value);
    void setNativeClipSelectedBg(const QColor& value);
    void setNativeClipMutedBg(const QColor& value);
    void setNativeClipMutedFontColor(const QColor& value);
    void setTitleClipNormalBg(const QColor& value);
    void setTitleClipHoverBg(const QColor& value);
    void setTitleClipPressedBg(const QColor& value);
    void setTitleClipSelectedBg(const QColor& value);
    void setTitleClipMutedBg(const QColor& value);
    void setTitleClipMutedFontColor(const QColor& value);
    void setOverlayClipNormalBg(const QColor& value);
    void setOverlayClipHoverBg(const QColor& value);
    void setOverlayClipPressedBg(const QColor& value);
    void setOverlayClipSelectedBg(const QColor& value);
    void setOverlayClipMutedBg(const QColor& value);
    void setOverlayClipMutedFontColor(const QColor& value);
    void setAudioClipNormalBg(const QColor& value);
    void setAudioClipHoverBg(const QColor& value);
    void setAudioClipPressedBg(const QColor& value);
    void setAudioClipSelectedBg(const QColor& value);
    void setAudioClipMutedBg(const QColor& value);
    void setAudioClipMutedFontColor(const QColor& value);
    void setLeftResizeHandle(const QPixmap& value);
    void setLeftResizeHandleSmall(const QPixmap& value);
    void setLeftResizeHandlePip(const QPixmap& value);
    void setRightResizeHandle(const QPixmap& value);
    void setRightResizeHandleSmall(const QPixmap& value);
    void setRightResizeHandlePip(const QPixmap& value);
    void setClipBorderColor(const QColor& value);
    void setAudioClipBrokenIcon(const QPixmap& value);
    void setVideoBrokenPreview(const QPixmap& value);
    void setVideoPreviewOutline(const QColor& value);
    void setVideoPreviewMutedOutline(const QColor& value);
    void setPipPreviewOutline(const QColor& value);
    void setPipPreviewMutedOutline(const QColor& value);
    void setAudioHeaderHeight(int value);
    void setVideoHeaderHeight(int value);
    void setTitleHeaderHeight(int value);
    void setAudioClipHeight(int value);
    void setVideoClipHeight(int value);
    void setTitleClipHeight(int value);
    void setNativeAudioVertOffset(int value);
    void setSceneBeginPadding(int value);
    void setInvitationIndent(int value);
    void setLeftContentIndent(int value);
    void setTopContentIndent(int value);
    void setBottomContentIndent(int value);
    void setRightContentIndent(int value);
    void setFontColor(const QColor& value);
    void setTextFont(const QFont& value);
    void setAudioLinkColor(const QColor& value);
    void setNativeLinkColor(const QColor& value);
    void setTitleLinkColor(const QColor& value);
    void setOverlayLinkColor(const QColor& value);
    void setPipLinkColor(const QColor& value);
    void setPaintedRectVertIndent(int value);
    void setPaintedRectHorIndent(int value);
    void setMarkerBackgroundColor(const QColor& value);
    void setPlaceholderBorderColor(const QColor& value);
    void setRectangleSelectionAreaColor(const QColor& value);
    void setTransitionIcon(const QPixmap& value);
    void setLeftSideTransitionAreaColor(const QColor& value);
    void setRightSideTransitionAreaColor(const QColor& value);
    void setTransitionRectStrokeColor(const QColor& value);
    void setMouseAnchorArea(int value);
    void setMultiTrackLevelHeight(int value);
    void setPipTrackLevelHeight(int value);
    void setPlaceholderLineColor(const QColor& value);
    void setPlaceholderLineWidth(int value);
    void setAutoscrollSpeed(int value);
    void setAutoscrollMargin(int value);
    void setAutoscrollDropMargin(int value);
    void setEffectsPixmapNormal(const QPixmap& value);
    void setEffectsPixmapHover(const QPixmap& value);
    void setLostStabFileIndicatorPixmap(const QPixmap& value);
    void setFakeAudioClipBg(const QColor& value);
    void setAudioPreviewHeight(int value);
    void setAudioPreviewBarWidth(int value);
    void setAudioPreviewColor(const QColor& value);
    void setAudioPreviewDisabledColor(const QColor& value);
    void setAudioWaveformColor(const QColor& value);
    void setAudioWaveformMutedColor(const QColor& value);
    void setNativeAudioWaveformColor(const QColor& value);
    void setNativeMutedAudioWaveformColor(const QColor& value);
    void setNativePipAudioWaveformColor(const QColor& value);
    void setNativePipAudioWaveformMutedColor(const QColor& value);
    void setReverseIcon(const QPixmap& value);
    void setTitleClipIcon(const QPixmap& value);
    void setTitleClipMutedIcon(const QPixmap& value);
    void setCalloutClipIcon(const QPixmap& value);
    void setCalloutClipMutedIcon(const QPixmap& value);
    void setStickerClipIcon(const QPixmap& value);
    void setStickerClipMutedIcon(const QPixmap& value);
    void setHideButtonStyle(const QString& value);
    void setMuteButtonStyle(const QString& value);
    void setEmptyItemStyle(const QString& value);
    void setTitleHeaderStyle(const QString& value);
    void setPipHeaderStyle(const QString& value);
    void setPrimaryHeaderStyle(const QString& value);
    void setLinkedAudioHeaderStyle(const QString& value);
    void setFreeAudioHeaderStyle(const QString& value);
    void setPrimaryVideoEnvelopeMargin(int value);
    void setEnvelopeMargin(int value);
    void setEnvelopeHandleVideo(const QPixmap& value);
    void setEnvelopeHandleAudio(const QPixmap& value);
    void setEnvelopeHandlePip(const QPixmap& value);
    void setEnvelopeHandleTitle(const QPixmap& value);
    void setEnvelopeHandleOverlay(const QPixmap& value);
    void setEnvelopeHandleActive(const QPixmap& value);
    void setEnvelopeArrowActive(const QPixmap& value);
    void setEnvelopeArrowVideo(const QPixmap& value);
    void setEnvelopeArrowVideoMuted(const QPixmap& value);
    void setEnvelopeArrowOverlay(const QPixmap& value);
    void setEnvelopeArrowOverlayMuted(const QPixmap& value);
    void setEnvelopeArrowPip(const QPixmap& value);
    void setEnvelopeArrowPipMuted(const QPixmap& value);
    void setEnvelopeArrowTitle(const QPixmap& value);
    void setEnvelopeArrowTitleMuted(const QPixmap& value);
    void setEnvelopeColorActive(const QColor& value);
    void setEnvelopeColorAudio(const QColor& value);
    void setEnvelopeColorAudioMuted(const QColor& value);
    void setEnvelopeColorVideo(const QColor& value);
    void setEnvelopeColorVideoMuted(const QColor& value);
    void setEnvelopeColorOverlay(const QColor& value);
    void setEnvelopeColorOverlayMuted(const QColor& value);
    void setEnvelopeColorPip(const QColor& value);
    void setEnvelopeColorPipMuted(const QColor& value);
    void setEnvelopeColorTitle(const QColor& value);
    void setEnvelopeColorTitleMuted(const QColor& value);
    void setEnvelopeWidth(int value);
    // An arrow key steps from clip to clip; false for any other key.
    bool stepByKey(int key);

signals:
    void focusRequested();
    void scaleChanged(int diff);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Values;

    void storeMousePosition(const QPointF& position);

    std::unique_ptr<Values> values;
    // The override cursor of a running middle-button pan.
    std::unique_ptr<Korvel::Util::QtRAII::CursorGuard> panCursor;
    QPoint lastMousePosition;
};
