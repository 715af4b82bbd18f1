#pragma once

#include <QtWidgets/QLabel>

namespace Korvel::Gui {

// A label that shows its original text shortened with an ellipsis to the
// width it has.
class ExtendedLabel : public QLabel {
public:
    explicit ExtendedLabel(QWidget* parent = nullptr);

    void SetOriginalText(const QString& text);
    const QString& OriginalText() const { return original_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString original_;
};

}  // namespace Korvel::Gui
