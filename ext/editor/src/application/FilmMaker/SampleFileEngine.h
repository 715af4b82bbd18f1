#pragma once

#include "FilmMaker/ThemeAudioImpl.h"

#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>

#include <interface/Media/View.h>
#include <interface/Timeline/Details/ClipViewBase.h>
#include <interface/Types/String.h>

namespace FilmMaker {

// Opens the file of one theme sample and, once it has opened or failed,
// wraps it in a clip of its own that belongs to no timeline.
class AudioPage::ThemeAudioImpl::FileEngine : public Media::View<Media::File>,
                                              public Timeline::Details::ClipViewBase {
public:
    FileEngine(ThemeAudioImpl& theme, const Import::Object* sample);
    // Removes the clip and has the file removed.
    ~FileEngine() override;

    // The sample's row; makes its clip on first use.
    SimpleAudioListModel::Description description();

    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;

private:
    using Media::View<Media::File>::fileOpened;
    using Media::View<Media::File>::fileFailed;

    ThemeAudioImpl& theme_;
    const Import::Object* sample_;
    Media::File* file_;
    Types::String path_;
    Types::String fileName_;
    Timeline::Clip* clip_ = nullptr;
};

}  // namespace FilmMaker
