#pragma once

#include "FilmMaker/ThemeAudioImpl.h"

#include <interface/Download/Object.h>
#include <interface/Download/View.h>
#include <interface/Import/Object.h>
#include <util/Scheduler.h>

#include <QtCore/QTimer>

#include <deque>

namespace FilmMaker {

// The download queue of the theme samples: one download object whose map
// holds the one sample being fetched. When it has ended, finished samples
// are opened, failed ones disabled, and the next sample is asked for. A
// transfer that reports nothing for the stall limit is given up.
class AudioPage::ThemeAudioImpl::SamplesDownloadView : public Download::View<Import::Object> {
public:
    static constexpr int DefaultStallLimit = 30000;

    explicit SamplesDownloadView(ThemeAudioImpl* theme);
    ~SamplesDownloadView() override;

    void loadSamples(const std::deque<const Import::Object*>& samples);
    void handleDownloaded();
    // Drops every requested download.
    void stopAll();
    // Milliseconds without news after which a transfer is given up.
    void setStallLimit(int milliseconds) { stallTimer_.setInterval(milliseconds); }

    const Download::Object<Import::Object>* object() const { return download_; }
    const std::deque<const Import::Object*>& queue() const { return queue_; }

private:
    void downloadChanged() override;
    // Asks for the next sample of the queue in place of every current entry.
    void requestNext();
    void giveUp();
    void edit(const std::function<void(Download::Object<Import::Object>&)>& change);

    Download::Object<Import::Object>* download_ = nullptr;
    bool changing_ = false;
    ThemeAudioImpl* theme_;
    Korvel::Util::Scheduler<SamplesDownloadView> downloadScheduler_;
    std::deque<const Import::Object*> queue_;
    QTimer stallTimer_;
};

}  // namespace FilmMaker
