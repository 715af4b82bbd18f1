#include "view/Wizards/FilmMaker/AudioThemeHeader.h"

#include "view/Wizards/FilmMaker/AudioItemWidgets.h"
#include "view/Wizards/FilmMaker/AudioListDelegate.h"
#include "view/Wizards/FilmMaker/SimpleAudioListModel.h"

#include <widgets/KLabel.h>

#include <qtaids/HoverGroup.h>
#include <qtaids/WidgetStyle.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

namespace FilmMaker {

void Ui_AudioThemeHeader::setupUi(QFrame* header) {
    if (header->objectName().isEmpty())
        header->setObjectName(QStringLiteral("AudioThemeHeader"));
    header->resize(503, 196);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    header->setMinimumSize(0, 0);
    header->setMaximumSize(16777215, 16777215);
    header->setWindowTitle(QString());
    header->setFrameShape(QFrame::NoFrame);
    header->setLineWidth(0);
    verticalLayout = new QVBoxLayout(header);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(-1, -1, 12, -1);
    name = new KLabel(header);
    name->setObjectName(QStringLiteral("name"));
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(name);
    indicator = new QLabel(header);
    indicator->setObjectName(QStringLiteral("indicator"));
    indicator->setMinimumSize(0, 0);
    indicator->setMaximumSize(16777215, 16777215);
    indicator->setProperty("styleHint", QStringLiteral("up"));
    horizontalLayout->addWidget(indicator);
    verticalLayout->addLayout(horizontalLayout);
    listView = new QListView(header);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    listView->setFrameShape(QFrame::NoFrame);
    listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    listView->setResizeMode(QListView::Adjust);
    verticalLayout->addWidget(listView);
}

AudioThemeHeader::AudioThemeHeader(QAbstractListModel* model, QWidget* parent)
    : AbstractItemWidget(parent), ui_(std::make_unique<Ui_AudioThemeHeader>()), model_(model) {
    ui_->setupUi(this);
    ui_->listView->setModel(model);
    ui_->listView->setItemDelegate(new AudioListDelegate(new ThemeWidgetFactory, this));
    ui_->listView->setFixedHeight(0);
    QListView* list = ui_->listView;
    connect(model, &QAbstractItemModel::rowsInserted, this, [list, model](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            list->openPersistentEditor(model->index(row, 0));
    });
    auto* hover = new Korvel::Util::HoverGroup(this);
    hover->addItem(this);
    hover->addItem(ui_->indicator);
}

AudioThemeHeader::~AudioThemeHeader() = default;

void AudioThemeHeader::setExpanded(bool expand) {
    if (expand == expanded_)
        return;
    int height = 0;
    if (expand)
        for (int row = 0; row < model_->rowCount(); ++row)
            height += ui_->listView->sizeHintForRow(row);
    ui_->listView->setFixedHeight(height);
    expanded_ = expand;
    adjustSize();
    emit sizeHintChanged(currentIndex_);
}

void AudioThemeHeader::updateView(const QModelIndex& index) {
    currentIndex_ = index;
    ui_->name->setOriginalText(index.data(Qt::DisplayRole).toString());
    const bool expand = index.data(SimpleAudioListModel::ExpandedRole).toBool();
    setExpanded(expand);
    Korvel::Util::ApplyWidgetStyle(ui_->indicator, expand ? QStringLiteral("up") : QStringLiteral("down"),
                                   "styleHint");
    emit sizeHintChanged(index);
}

void AudioThemeHeader::showEvent(QShowEvent* event) {
    updateView(currentIndex_);
    AbstractItemWidget::showEvent(event);
}

}  // namespace FilmMaker
