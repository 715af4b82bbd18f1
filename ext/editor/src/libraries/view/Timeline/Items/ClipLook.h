#pragma once

#include "view/Timeline/TimelineStyle.h"

// The style values of one kind of clip item, named by the getters of the
// timeline style that give them; a null getter gives an invalid colour, a
// null picture or 0. Each kind of clip item picks one look for its state.
struct ClipLook {
    using Color = QColor (TimelineStyle::*)() const;
    using Picture = QPixmap (TimelineStyle::*)() const;
    using Size = int (TimelineStyle::*)() const;

    Color normalBg;
    Color hoverBg;
    Color pressedBg;
    Color selectedBg;
    Color mutedBg;
    Color mutedFont;
    Color waveform;
    Color waveformMuted;
    Color link;
    Picture leftHandle;
    Picture rightHandle;
    Picture envelopeHandle;
    Picture envelopeActiveHandle;
    Picture arrow;
    Picture arrowMuted;
    Picture activeArrow;
    Color envelope;
    Color envelopeMuted;
    Color envelopeActive;
    Size cropMargin;
    Size moveMargin;
    int height;

    static QColor get(const TimelineStyle* style, Color getter) {
        return style && getter ? (style->*getter)() : QColor();
    }
    static QPixmap get(const TimelineStyle* style, Picture getter) {
        return style && getter ? (style->*getter)() : QPixmap();
    }
    static int get(const TimelineStyle* style, Size getter) { return style && getter ? (style->*getter)() : 0; }

    // The looks of the kinds.
    static const ClipLook mainVideo;
    static const ClipLook pipVideo;
    static const ClipLook otherVideo;  // a video on neither video track
    static const ClipLook title;
    static const ClipLook overlay;  // callouts and stickers
    static const ClipLook recording;
    static const ClipLook nativeAudio;     // the sound of a main-track video
    static const ClipLook nativePipAudio;  // the sound of an overlay video
    static const ClipLook freeAudio;
};
