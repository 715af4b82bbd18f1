#pragma once

#include <QtWidgets/QFrame>

#include <deque>
#include <functional>

class QAbstractItemModel;
class QModelIndex;

namespace FilmMaker {

// The base of the item widgets of the film maker's music lists: a widget
// queues its edits of the row and asks the delegate to apply them.
class AbstractItemWidget : public QFrame {
    Q_OBJECT

public:
    using Edit = std::function<void(QAbstractItemModel*, const QModelIndex&)>;

    explicit AbstractItemWidget(QWidget* parent = nullptr);
    // Discards pending edits.
    ~AbstractItemWidget() override;

    // Refreshes the widget from its row.
    virtual void updateView(const QModelIndex& index) = 0;

    // Hands the queued edits over and empties the queue.
    std::deque<Edit> takeEdits();

signals:
    void commitDataRequested(QWidget* widget);
    void sizeHintChanged(const QModelIndex& index);

protected:
    // Queues an edit and asks for it to be applied.
    void queueEdit(Edit edit);

private:
    std::deque<Edit> edits_;
};

// Makes the item widget of one row of a list.
class IItemWidgetFactory {
public:
    virtual ~IItemWidgetFactory() = default;
    // A new widget that the caller owns.
    virtual AbstractItemWidget* createItemWidget(QWidget* parent) = 0;
};

}  // namespace FilmMaker
