#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include <memory>

namespace FilmMaker {

class IItemWidgetFactory;

// Shows every row of a music list by an item widget, kept open as a
// persistent editor, and applies the widget's queued edits to the model.
// Every row reports the size of the last widget that it saw.
class AudioListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Takes the factory over.
    AudioListDelegate(IItemWidgetFactory* factory, QObject* parent = nullptr);
    ~AudioListDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void sizeHintChangedInner(const QModelIndex& index) const;

private:
    std::unique_ptr<IItemWidgetFactory> factory_;
    mutable QSize cachedSizeHint_{-1, -1};
};

}  // namespace FilmMaker
