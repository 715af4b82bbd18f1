#include "view/Wizards/FilmMaker/AudioListDelegate.h"

#include "view/Wizards/FilmMaker/AbstractItemWidget.h"

namespace FilmMaker {

AudioListDelegate::AudioListDelegate(IItemWidgetFactory* factory, QObject* parent)
    : QStyledItemDelegate(parent), factory_(factory) {
    connect(this, SIGNAL(sizeHintChangedInner(QModelIndex)), this, SIGNAL(sizeHintChanged(QModelIndex)));
}

AudioListDelegate::~AudioListDelegate() = default;

QWidget* AudioListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    AbstractItemWidget* widget = factory_->createItemWidget(parent);
    connect(widget, &AbstractItemWidget::commitDataRequested, this, &AudioListDelegate::commitData);
    connect(widget, &AbstractItemWidget::sizeHintChanged, this, &AudioListDelegate::sizeHintChanged);
    cachedSizeHint_ = widget->sizeHint();
    emit sizeHintChangedInner(index);
    return widget;
}

void AudioListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* widget = qobject_cast<AbstractItemWidget*>(editor);
    if (!index.isValid() || !widget)
        return;
    widget->updateView(index);
    cachedSizeHint_ = widget->sizeHint();
    emit sizeHintChangedInner(index);
}

void AudioListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* widget = qobject_cast<AbstractItemWidget*>(editor);
    if (!widget)
        return;
    // Each edit may make the page react before the next one runs.
    for (const AbstractItemWidget::Edit& edit : widget->takeEdits())
        edit(model, index);
}

void AudioListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    cachedSizeHint_ = editor->sizeHint();
}

QSize AudioListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (cachedSizeHint_ == QSize(0, 0))
        cachedSizeHint_ = QStyledItemDelegate::sizeHint(option, index);
    return cachedSizeHint_;
}

}  // namespace FilmMaker
