#include "SlideshowMaster/AudioListDelegate.h"

#include "SlideshowMaster/AudioListModel.h"
#include "SlideshowMaster/AudioWidget.h"

AudioListDelegate::AudioListDelegate(QObject* parent)
    : QStyledItemDelegate(parent), sizeWidget(std::make_unique<AudioWidget>(QModelIndex())) {}

AudioListDelegate::~AudioListDelegate() = default;

QSize AudioListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return sizeWidget->sizeHint();
}

QWidget* AudioListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* widget = new AudioWidget(index, parent);
    if (auto* model = qobject_cast<const AudioListModel*>(index.model())) {
        auto* target = const_cast<AudioListModel*>(model);
        connect(widget, &AudioWidget::removeRequested, target, &AudioListModel::removeItem);
        connect(widget, &AudioWidget::changeRequested, target, &AudioListModel::changeItem);
    }
    return widget;
}

void AudioListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* widget = qobject_cast<AudioWidget*>(editor); widget && index.isValid())
        widget->updateView();
}
