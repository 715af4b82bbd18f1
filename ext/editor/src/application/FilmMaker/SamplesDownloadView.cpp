#include "FilmMaker/SamplesDownloadView.h"

#include <util/ScopedFlagInvert.h>

#include <glog/logging.h>

#include <vector>

namespace FilmMaker {

namespace {
constexpr int ended = 2;
}

AudioPage::ThemeAudioImpl::SamplesDownloadView::SamplesDownloadView(ThemeAudioImpl* theme)
    : PubSub::Agent("SamplesDownloadView"),
      theme_(theme),
      downloadScheduler_(this, &SamplesDownloadView::handleDownloaded, 0) {
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(DefaultStallLimit);
    QObject::connect(&stallTimer_, &QTimer::timeout, [this] { giveUp(); });
    Korvel::Util::ScopedFlagInvert guard(changing_);
    auto* object = new Download::Object<Import::Object>;
    doAdd(object, false);
    if (downloadIsObserved(object)) {
        download_ = object;
        return;
    }
    LOG(WARNING) << "No owner took the download object of the theme samples";
    delete object;
}

AudioPage::ThemeAudioImpl::SamplesDownloadView::~SamplesDownloadView() {
    stallTimer_.stop();
    Korvel::Util::ScopedFlagInvert guard(changing_);
    if (download_ && downloadIsObserved(download_))
        doRemove(download_);
}

void AudioPage::ThemeAudioImpl::SamplesDownloadView::edit(
    const std::function<void(Download::Object<Import::Object>&)>& change) {
    if (!download_ || !downloadIsObserved(download_))
        return;
    Download::Object<Import::Object> edited(*download_);
    change(edited);
    doChange(download_, &edited);
}

void AudioPage::ThemeAudioImpl::SamplesDownloadView::loadSamples(const std::deque<const Import::Object*>& samples) {
    queue_ = samples;
    if (queue_.empty())
        return;
    const Import::Object* first = queue_.front();
    queue_.pop_front();
    stallTimer_.start();
    edit([first](Download::Object<Import::Object>& object) { object.entries[first] = Download::Info(); });
}

void AudioPage::ThemeAudioImpl::SamplesDownloadView::downloadChanged() {
    if (changing_)
        return;
    // Any news of the transfer keeps it alive.
    if (stallTimer_.isActive())
        stallTimer_.start();
    downloadScheduler_.schedule();
}

void AudioPage::ThemeAudioImpl::SamplesDownloadView::handleDownloaded() {
    if (!download_)
        return;
    for (const auto& [sample, info] : download_->entries)
        if (info.state != ended)
            return;
    stallTimer_.stop();
    std::vector<std::pair<const Import::Object*, bool>> done;
    for (const auto& [sample, info] : download_->entries)
        done.emplace_back(sample, info.failed);
    for (const auto& [sample, failed] : done) {
        if (failed)
            theme_->markUnavailable(sample);
        else
            theme_->openSample(sample);
    }
    requestNext();
}

void AudioPage::ThemeAudioImpl::SamplesDownloadView::requestNext() {
    Korvel::Util::ScopedFlagInvert guard(changing_);
    if (queue_.empty())
        return;
    const Import::Object* next = queue_.front();
    queue_.pop_front();
    stallTimer_.start();
    edit([next](Download::Object<Import::Object>& object) {
        object.entries.clear();
        object.entries[next] = Download::Info();
    });
}

void AudioPage::ThemeAudioImpl::SamplesDownloadView::giveUp() {
    if (!download_)
        return;
    std::vector<const Import::Object*> stalled;
    for (const auto& [sample, info] : download_->entries)
        if (info.state != ended)
            stalled.push_back(sample);
    LOG(WARNING) << "Giving up " << stalled.size() << " stalled theme sample download(s)";
    for (const Import::Object* sample : stalled)
        theme_->markUnavailable(sample);
    // Ended entries are handled as usual; the stalled ones are dropped with them.
    {
        Korvel::Util::ScopedFlagInvert guard(changing_);
        edit([&stalled](Download::Object<Import::Object>& object) {
            for (const Import::Object* sample : stalled)
                object.entries.erase(sample);
        });
    }
    handleDownloaded();
}

void AudioPage::ThemeAudioImpl::SamplesDownloadView::stopAll() {
    stallTimer_.stop();
    Korvel::Util::ScopedFlagInvert guard(changing_);
    edit([](Download::Object<Import::Object>& object) { object.entries.clear(); });
}

}  // namespace FilmMaker
