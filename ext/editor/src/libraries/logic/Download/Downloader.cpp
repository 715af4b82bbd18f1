#include "logic/Download/Downloader.h"

#include "logic/Download/FileCopy.h"
#include "logic/Download/Reporter.h"

#include <qtfetcher/DownloadManager.h>

#include <glog/logging.h>

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

namespace Download::Details {

class Downloader::Impl : public QObject {
public:
    explicit Impl(Reporter* reporter) : reporter_(reporter), manager_(new Korvel::Util::DownloadManager(this)) {
        connect(manager_, &Korvel::Util::DownloadManager::downloadComplete, this, &Impl::completed);
        connect(manager_, &Korvel::Util::DownloadManager::progress, this, &Impl::progress);
    }

    void download(const QString& url, const QString& location) {
        const auto known = locationByUrl_.constFind(url);
        if (known != locationByUrl_.constEnd()) {
            if (*known != location)
                LOG(WARNING) << "Download of " << url.toStdString() << " into " << location.toStdString()
                             << " ignored: it already goes into " << known->toStdString();
            return;
        }
        locationByUrl_.insert(url, location);
        queue_.append(url);
        downloadNext();
    }

    void cancel(const QString& url) {
        if (queue_.removeAll(url) > 0)
            locationByUrl_.remove(url);
        else if (!current_.isEmpty() && current_ == url)
            manager_->cancel();
    }

private:
    void downloadNext() {
        if (!current_.isEmpty() || queue_.isEmpty())
            return;
        current_ = queue_.takeFirst();
        const QUrl address(current_, QUrl::TolerantMode);
        if (!address.isLocalFile()) {
            manager_->download(address, locationByUrl_.value(current_));
            return;
        }
        // A file of the program's own is copied; it ends from the event
        // loop, as a transfer does.
        const bool copied = copyFile(address.toLocalFile(), locationByUrl_.value(current_));
        QTimer::singleShot(0, this, [this, copied] {
            completed(copied ? Korvel::Util::DownloadManager::Complete : Korvel::Util::DownloadManager::FileError);
        });
    }

    void progress(double fraction) {
        if (!current_.isEmpty())
            reporter_->progress(current_, fraction);
    }

    void completed(int code) {
        const QString url = current_;
        const QString location = locationByUrl_.take(url);
        current_.clear();
        if (code == Korvel::Util::DownloadManager::Complete)
            reporter_->finished(url, location);
        else
            reporter_->failed(url);
        // In the next turn: cancels that follow this one in the same turn (a
        // stop of everything) remove their queued addresses before any starts.
        QTimer::singleShot(0, this, [this] { downloadNext(); });
    }

    Reporter* reporter_;
    Korvel::Util::DownloadManager* manager_;
    QMap<QString, QString> locationByUrl_;
    // Addresses waiting to start, first in first out.
    QStringList queue_;
    // The running download's address; empty while none runs.
    QString current_;
};

Downloader::Downloader(Reporter* reporter) : impl_(new Impl(reporter)) {}

Downloader::~Downloader() { delete impl_; }

void Downloader::download(const QString& url, const QString& location) { impl_->download(url, location); }

void Downloader::cancel(const QString& url) { impl_->cancel(url); }

}  // namespace Download::Details
