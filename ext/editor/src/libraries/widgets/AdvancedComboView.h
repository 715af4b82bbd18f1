#pragma once

#include <QtWidgets/QListView>

class QComboBox;

// The pop-up list of a KComboBox; a wide one grows to its longest item.
class AdvancedComboView : public QListView {
public:
    AdvancedComboView(QComboBox* combo, bool wide);

    bool isWide() const { return wide_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    QStyleOptionViewItem viewOptions() const override;

private:
    QComboBox* combo_;
    bool wide_;
};
