#pragma once

#include <QtCore/QString>

namespace Download::Details {

class Reporter;

// Fetches remote files one at a time, in the order asked, each into the
// location named with it, and reports through the reporter on the GUI
// thread. An address is fetched once however often it is asked for while it
// is queued or running. A "file:" address is copied, not fetched: its
// callers vouch for it.
class Downloader {
public:
    // The reporter must outlive the downloader.
    explicit Downloader(Reporter* reporter);
    // Drops queued and running downloads without a report.
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void download(const QString& url, const QString& location);
    // A queued download is dropped without a report; a running one stops
    // and is reported failed.
    void cancel(const QString& url);

private:
    class Impl;
    Impl* impl_;
};

}  // namespace Download::Details
