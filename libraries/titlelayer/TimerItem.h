#pragma once

#include <titlelayer/TitleItem.h>

#include <QtGui/QColor>
#include <QtCore/QString>

// The text element of a timer title: a title item over a filled background
// that carries the timer's settings and writes them after its HTML as a
// comment, so that they travel with the title's text.
class TITLELAYER_EXPORT TimerItem : public TitleItem {
    Q_OBJECT
public:
    struct TITLELAYER_EXPORT Settings {
        int startTime = 0;  // clock value at the title's start, ms
        QString format = QStringLiteral("hh:mm:ss:zzz");  // a QTime display format
        bool reverse = false;  // counts down
        QColor backgroundColor = QColor(0, 0, 0, 255);

        // The settings comment:
        // "<!-- start-time:S; format:F; background-color:C; reverse:R; -->"
        // with C the colour's 0xAARRGGBB value in decimal. A format that
        // holds ";" or "-->" goes percent-encoded (every byte of its UTF-8
        // but letters, digits, '.', '_', '~' and ':') under the key
        // "encoded-format" instead, so that it can neither split the fields
        // nor end the comment; every other format is written as it is.
        QString toString() const;

        // Reads the first settings comment found in `html` (up to the last
        // "-->" after it) into these settings; false, with the settings
        // unchanged, when there is none or it has fewer than four fields.
        // A value that does not read as a number gives 0; the format is
        // decoded only under the key "encoded-format".
        bool parse(const QString& html);
    };

    TimerItem(const QSizeF& size, QTextDocument* document, QGraphicsItem* parent);
    ~TimerItem() override;

    Settings settings() const;
    // Takes effect at the next paint and the next toHtmlEx; the text is the
    // caller's to write.
    void setSettings(const Settings& settings);

    // The document's HTML followed by the settings comment.
    QString toHtmlEx() const override;

    // Fills the bounding rectangle with the background colour at its own
    // alpha, whatever the painter's opacity, then paints the text.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Settings settings_;
};
