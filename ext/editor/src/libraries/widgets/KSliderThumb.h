#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QToolButton>

#include <limits>
#include <memory>

class KMagnet;
class KSlider;

// A draggable, selectable marker of one value on a KSlider. Created and
// owned by its slider (KSlider::addThumb).
class KSliderThumb : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString styleTag READ styleTag WRITE setStyleTag)
    Q_PROPERTY(bool isSelectable READ isSelectable WRITE setSelectable)
    Q_PROPERTY(bool isDraggable READ isDraggable WRITE setDraggable)
    Q_PROPERTY(int pointOffset READ pointOffset WRITE setPointOffset)
    Q_PROPERTY(int parentMargin READ parentMargin WRITE setParentMargin)
    Q_PROPERTY(int zOrder READ zOrder WRITE setZOrder)

public:
    explicit KSliderThumb(KSlider* slider);
    ~KSliderThumb() override;

    int value() const { return value_; }
    // Limits the value to the slider's range, then to the thumb's own
    // limits (the maximum wins when they cross), and moves the thumb.
    void setValue(int value);

    int minimum() const { return minimum_; }
    void setMinimum(int minimum);
    int maximum() const { return maximum_; }
    void setMaximum(int maximum);

    // The thumb's magnet, created on first use at the current value.
    KMagnet* magnet();

    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    QString styleTag() const { return styleTag_; }
    void setStyleTag(const QString& tag);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    bool isDraggable() const { return draggable_; }
    void setDraggable(bool on) { draggable_ = on; }
    int pointOffset() const { return pointOffset_; }
    void setPointOffset(int offset);
    int parentMargin() const { return parentMargin_; }
    void setParentMargin(int margin);
    int zOrder() const { return zOrder_; }
    void setZOrder(int order);

    // Whether a press on the groove may move this thumb, and whether the
    // wheel and the arrow keys step it.
    bool isPositionable() const { return positionable_; }
    void setPositionable(bool on) { positionable_ = on; }
    bool hasWheelStepping() const { return wheelStepping_; }
    void setWheelStepping(bool on) { wheelStepping_ = on; }
    bool hasKeyStepping() const { return keyStepping_; }
    void setKeyStepping(bool on) { keyStepping_ = on; }

    void repolish();
    void relayout();

signals:
    void valueChanged(int value);
    void dragStarted();
    void dragFinished();
    // A wheel or key step: the wheel delta, or +-120 for a key.
    void stepped(int factor);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class KSlider;  // forwards its wheel and key input

    // Runs the tool button's own handling with the checked state kept.
    template <class Handler>
    void keepingCheckedState(Handler handler);

    KSlider* slider_;
    std::unique_ptr<KMagnet> magnet_;
    int value_;
    int minimum_ = std::numeric_limits<int>::min();
    int maximum_ = std::numeric_limits<int>::max();
    QPoint pressPoint_{-1, -1};
    bool pressed_ = false;
    bool dragging_ = false;
    bool positionable_ = true;
    bool wheelStepping_ = true;
    bool keyStepping_ = true;
    QString name_;
    QString styleTag_;
    bool selectable_ = true;
    bool draggable_ = true;
    int pointOffset_ = 7;
    int parentMargin_ = 0;
    int zOrder_ = 0;
};
