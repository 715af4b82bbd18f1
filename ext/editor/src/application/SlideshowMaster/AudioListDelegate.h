#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include <memory>

class AudioWidget;

// Shows every row of the music list as a persistent AudioWidget wired to
// the row's model; all rows have the size of one widget.
class AudioListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit AudioListDelegate(QObject* parent = nullptr);
    ~AudioListDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    std::unique_ptr<AudioWidget> sizeWidget;
};
