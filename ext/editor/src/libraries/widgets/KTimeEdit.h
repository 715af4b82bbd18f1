#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QTimeEdit>

// A time field that types in overwrite mode, steps each section by its own
// unit without wrapping past midnight, picks the shortest lossless display
// format from a list, takes the wheel only while focused and reports
// Return and Enter. Reads the dynamic property "forceMaxtimeFormat".
class KTimeEdit : public QTimeEdit {
    Q_OBJECT
    Q_PROPERTY(QString styleTag READ styleTag WRITE setStyleTag)
    Q_PROPERTY(QStringList displayFormatList READ displayFormatList WRITE setDisplayFormatList)

public:
    explicit KTimeEdit(QWidget* parent = nullptr);

    // Limits the time to the minimum and maximum times.
    void setTime(const QTime& time);

    int mSecStep() const { return msecStep_; }
    void setMSecStep(int step) { msecStep_ = step; }

    // "shrinkWidth" makes the field as wide as its text.
    QString styleTag() const { return styleTag_; }
    void setStyleTag(const QString& tag);
    QStringList displayFormatList() const { return displayFormats_; }
    void setDisplayFormatList(const QStringList& formats);

    void stepBy(int steps) override;

public slots:
    void updateStyle();

signals:
    void EnterPressed();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTime bounded(const QTime& time) const;
    // Reads a typed text, limits it and sets it; false when unreadable.
    bool applyText(const QString& text);

    QString styleTag_;
    QStringList displayFormats_;
    int msecStep_ = 1;
};
