#include "FilmMaker/ThemeAudioImpl.h"

#include "FilmMaker/PlaybackController.h"
#include "FilmMaker/SampleFileEngine.h"
#include "FilmMaker/SamplesDownloadView.h"

#include <view/Wizards/FilmMaker/AudioListDelegate.h>
#include <view/Wizards/FilmMaker/AudioThemeHeader.h>
#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Import/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <QtCore/QFileInfo>
#include <QtWidgets/QListView>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <deque>

namespace FilmMaker {

AudioPage::ThemeAudioImpl::ThemeAudioImpl(AudioPage& page)
    : page_(page), downloadView_(std::make_unique<SamplesDownloadView>(this)) {
    connect(page.ui->themeListView, &QListView::clicked, this, &ThemeAudioImpl::categoryClicked);
    loadCategories();
    loadAudioSamples();
}

AudioPage::ThemeAudioImpl::~ThemeAudioImpl() {
    downloadView_->stopAll();
    engines_.clear();
    downloadView_.reset();
}

SimpleAudioListModel* AudioPage::ThemeAudioImpl::categoryModel(const std::string& category) const {
    const auto found = categoryModels_.find(category);
    return found == categoryModels_.end() ? nullptr : found->second;
}

void AudioPage::ThemeAudioImpl::loadCategories() {
    QListView* list = page_.ui->themeListView;
    list->setItemDelegate(nullptr);
    int row = 0;
    for (const std::string& key : Configuration::wuAudioCategoriesOrder) {
        auto* model = new SimpleAudioListModel(this);
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this, model](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                    page_.handleIndex(topLeft, model, roles);
                },
                Qt::DirectConnection);
        categoryModels_[key] = model;
        list->setItemDelegateForRow(row++, new AudioListDelegate(new AudioThemeHeaderFactory(model), this));
    }
    page_.ui->themedStackedWidget->setCurrentWidget(page_.ui->themeListPage);
    list->setModel(&categoriesModel_);
    for (const std::string& key : Configuration::wuAudioCategoriesOrder)
        categoriesModel_.appendRow(new QStandardItem(QString(Translator::translate(key))));
    for (int at = 0; at < categoriesModel_.rowCount(); ++at)
        list->openPersistentEditor(categoriesModel_.index(at, 0));
}

void AudioPage::ThemeAudioImpl::loadAudioSamples() {
    std::deque<const Import::Object*> missing;
    for (const Import::Object* sample : EditorCollection::ItemFetcher<Import::Object>().fetchItems(
             EditorCollection::CollectionID::IMPORTS, "sample_music")) {
        SimpleAudioListModel* model = categoryModel(sample->category);
        // Samples without a category, or of one the page does not show, are not listed.
        if (!model)
            continue;
        SimpleAudioListModel::Description row;
        row.name = Translator::translate(sample->tag);
        row.path = QString::fromStdString(sample->location);
        row.category = QString::fromStdString(sample->category);
        row.loading = true;
        model->addItem(row);
        sampleRows_[sample] = QPersistentModelIndex(model->index(model->rowCount() - 1, 0));
        if (QFileInfo::exists(row.path))
            openSample(sample);
        else
            missing.push_back(sample);
    }
    if (!missing.empty()) {
        // One sample of each category first: the last missing one of each.
        std::map<std::string, const Import::Object*> representatives;
        for (const Import::Object* sample : missing)
            representatives[sample->category] = sample;
        const auto isRepresentative = [&representatives](const Import::Object* sample) {
            return representatives.at(sample->category) == sample;
        };
        auto front = missing.begin();
        auto back = missing.end();
        while (true) {
            front = std::find_if_not(front, back, isRepresentative);
            if (front == back)
                break;
            auto last = std::find_if(std::make_reverse_iterator(back), std::make_reverse_iterator(front),
                                     isRepresentative);
            if (last == std::make_reverse_iterator(front))
                break;
            back = std::prev(last.base());
            std::iter_swap(front, back);
        }
        downloadView_->loadSamples(missing);
    }
    if (categoriesModel_.rowCount() > 0)
        categoriesModel_.setData(categoriesModel_.index(0, 0), true, SimpleAudioListModel::ExpandedRole);
    updateListViewHeight();
    page_.ui->themeListView->scrollToTop();
}

void AudioPage::ThemeAudioImpl::categoryClicked(const QModelIndex& index) {
    if (page_.playingModel != page_.addedModel())
        page_.playbackController->stop();
    const bool expand = !index.data(SimpleAudioListModel::ExpandedRole).toBool();
    for (int row = 0; row < categoriesModel_.rowCount(); ++row)
        categoriesModel_.setData(categoriesModel_.index(row, 0), row == index.row() && expand,
                                 SimpleAudioListModel::ExpandedRole);
    updateListViewHeight();
}

void AudioPage::ThemeAudioImpl::updateListViewHeight() {
    QListView* list = page_.ui->themeListView;
    // The border that the look draws around the rows counts too: a list a
    // pixel short of its rows scrolls a whole header out of view.
    list->ensurePolished();
    int height = 2 * list->frameWidth();
    for (int row = 0; row < categoriesModel_.rowCount(); ++row)
        height += list->sizeHintForRow(row);
    list->setFixedHeight(height);
}

void AudioPage::ThemeAudioImpl::openSample(const Import::Object* sample) {
    if (engines_.count(sample))
        return;
    // Inserted before the file is asked for: an answer may come at once.
    auto& engine = engines_[sample];
    engine = std::make_unique<FileEngine>(*this, sample);
}

void AudioPage::ThemeAudioImpl::loadInModel(const Import::Object* sample) {
    const auto row = sampleRows_.find(sample);
    const auto engine = engines_.find(sample);
    if (row == sampleRows_.end() || !row->second.isValid() || engine == engines_.end() || !engine->second)
        return;
    if (SimpleAudioListModel* model = categoryModel(sample->category))
        model->changeItem(engine->second->description(), row->second.row());
}

void AudioPage::ThemeAudioImpl::markUnavailable(const Import::Object* sample) {
    const auto row = sampleRows_.find(sample);
    SimpleAudioListModel* model = categoryModel(sample->category);
    if (row == sampleRows_.end() || !row->second.isValid() || !model)
        return;
    SimpleAudioListModel::Description disabled = model->item(row->second.row());
    disabled.loading = false;
    disabled.enabled = false;
    model->changeItem(disabled, row->second.row());
}

}  // namespace FilmMaker
