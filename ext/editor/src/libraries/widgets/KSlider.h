#pragma once

#include <QtCore/QList>
#include <QtWidgets/QSlider>

#include <memory>

class KSliderThumb;

// A slider whose own handle is hidden and replaced by named thumbs, with a
// groove painted from cached images that a hidden standard slider renders
// from style-sheet text, and highlighted value ranges. The thumb named
// "default" follows the slider's value both ways.
class KSlider : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int grooveOffset READ grooveOffset WRITE setGrooveOffset)
    Q_PROPERTY(QString grooveEmptyStyle READ grooveEmptyStyle WRITE setGrooveEmptyStyle)
    Q_PROPERTY(QString grooveNormalStyle READ grooveNormalStyle WRITE setGrooveNormalStyle)
    Q_PROPERTY(QString grooveSelectedStyle READ grooveSelectedStyle WRITE setGrooveSelectedStyle)
    Q_PROPERTY(QString grooveBorderStyle READ grooveBorderStyle WRITE setGrooveBorderStyle)
    Q_PROPERTY(QString addPageStyle READ addPageStyle WRITE setAddPageStyle)
    Q_PROPERTY(QString subPageStyle READ subPageStyle WRITE setSubPageStyle)

public:
    // A highlighted span of slider values.
    struct Range {
        int from = 0;
        int to = 0;
        bool selected = false;
        bool operator==(const Range& other) const {
            return from == other.from && to == other.to && selected == other.selected;
        }
    };

    explicit KSlider(QWidget* parent = nullptr);
    ~KSlider() override;

    // Replaces any thumb of that name; the slider owns the new thumb.
    KSliderThumb* addThumb(const QString& name);
    void removeThumb(const QString& name);
    KSliderThumb* defaultThumb() const;
    KSliderThumb* selectedThumb() const;

    // Shown at the next paint.
    void setRanges(const QList<Range>& ranges);
    QList<Range> ranges() const;

    int pointToValue(const QPoint& point) const;
    void moveThumbTo(KSliderThumb* thumb, int value);
    int correctStickValue(KSliderThumb* thumb, int value) const;
    // The selected thumb or else the default one, when positionable.
    KSliderThumb* positionableThumb() const;
    void updateThumbLayout();
    void updateThumbsValues();
    void updateBackground();

    // Other thumbs snap to the default thumb's value within `distance`
    // thousandths of the maximum while this is on.
    bool sticksToDefault() const;
    int stickDistance() const;
    void setStickToDefault(bool on, int distance);

    int grooveOffset() const;
    void setGrooveOffset(int offset);
    QString grooveEmptyStyle() const;
    void setGrooveEmptyStyle(const QString& style);
    QString grooveNormalStyle() const;
    void setGrooveNormalStyle(const QString& style);
    QString grooveSelectedStyle() const;
    void setGrooveSelectedStyle(const QString& style);
    QString grooveBorderStyle() const;
    void setGrooveBorderStyle(const QString& style);
    QString addPageStyle() const;
    void setAddPageStyle(const QString& style);
    QString subPageStyle() const;
    void setSubPageStyle(const QString& style);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void sliderChange(SliderChange change) override;

private slots:
    void thumbToggled(bool checked);
    void defaultSliderSetValue(int value);
    void defaultSliderValueChanged(int value);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
