#include "FilmMaker/SampleFileEngine.h"

#include "FilmMaker/AudioDescription.h"

#include <interface/Import/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>

#include <QtCore/QFileInfo>

namespace FilmMaker {

AudioPage::ThemeAudioImpl::FileEngine::FileEngine(ThemeAudioImpl& theme, const Import::Object* sample)
    : PubSub::Agent("FileEngine"),
      theme_(theme),
      sample_(sample),
      file_(new Media::File),
      path_(QString::fromStdString(sample->location)) {
    file_->path = &path_;
    file_->isOpening = true;
    Media::View<Media::File>::doAdd(file_, false);
}

AudioPage::ThemeAudioImpl::FileEngine::~FileEngine() {
    if (clip_)
        Message::View<Timeline::Clip>::doRemove(clip_);
    const Media::File* file = clip_ && clip_->file ? clip_->file : file_;
    if (fileIsObserved(file))
        Media::View<Media::File>::doRemove(file);
    delete clip_;
}

SimpleAudioListModel::Description AudioPage::ThemeAudioImpl::FileEngine::description() {
    const Media::File* file = fileIsObserved(file_) ? file_ : nullptr;
    fileName_ = Types::String(file && file->path ? QFileInfo(*file->path).fileName() : QString());
    if (!clip_) {
        clip_ = new Timeline::Clip;
        clip_->type = Timeline::Clip::Audio;
        clip_->file = file;
        clip_->name = &fileName_;
        Message::View<Timeline::Clip>::doAdd(clip_, true);
    }
    SimpleAudioListModel::Description row = createDescription(clip_);
    row.category = QString::fromStdString(sample_->category);
    return row;
}

void AudioPage::ThemeAudioImpl::FileEngine::fileOpened(const Media::File*) { theme_.loadInModel(sample_); }

void AudioPage::ThemeAudioImpl::FileEngine::fileFailed(const Media::File*) { theme_.loadInModel(sample_); }

}  // namespace FilmMaker
