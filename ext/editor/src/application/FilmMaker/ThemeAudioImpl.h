#pragma once

#include "FilmMaker/AudioPage.h"

#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtGui/QStandardItemModel>

#include <map>
#include <memory>
#include <string>

namespace Import {
class Object;
}

namespace FilmMaker {

// The theme music of the audio page: the sample music of the imports
// collection in one collapsible list per category. Samples that are not on
// disk are downloaded one at a time, one of each category first; a sample
// on disk is opened and wrapped in a clip of its own before it can be
// played. A sample whose download fails, is given up, or whose file fails
// to open keeps a disabled row.
class AudioPage::ThemeAudioImpl : public QObject {
public:
    class SamplesDownloadView;
    class FileEngine;

    explicit ThemeAudioImpl(AudioPage& page);
    ~ThemeAudioImpl() override;

    void loadCategories();
    void loadAudioSamples();
    // Creates the sample's file engine unless it has one.
    void openSample(const Import::Object* sample);
    // Replaces the sample's row by the one its engine describes.
    void loadInModel(const Import::Object* sample);
    // The sample's file will not come: its row stops loading and is disabled.
    void markUnavailable(const Import::Object* sample);
    void updateListViewHeight();

    const QStandardItemModel& categories() const { return categoriesModel_; }
    // The list of a category key; null for an unknown key.
    SimpleAudioListModel* categoryModel(const std::string& category) const;
    SamplesDownloadView& downloads() const { return *downloadView_; }

private:
    void categoryClicked(const QModelIndex& index);

    AudioPage& page_;
    QStandardItemModel categoriesModel_;
    std::map<const Import::Object*, std::unique_ptr<FileEngine>> engines_;
    std::map<std::string, SimpleAudioListModel*> categoryModels_;
    std::map<const Import::Object*, QPersistentModelIndex> sampleRows_;
    std::unique_ptr<SamplesDownloadView> downloadView_;
};

}  // namespace FilmMaker
