#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>

namespace Korvel::Util {

// Fetches one file at a time over HTTP(S) into a local path. The body is
// written to a temporary file beside the target, which replaces the target
// only when the whole body has arrived; an interrupted, failed or cancelled
// transfer leaves the target as it was. Redirects are followed only to
// http(s) addresses and never from https to http. GUI thread only.
class DownloadManager : public QObject {
    Q_OBJECT

public:
    // Completion codes besides the QNetworkReply errors (all non-zero).
    enum Code { Complete = 0, FileError = -1, Incomplete = -2, RefusedAddress = -3 };

    explicit DownloadManager(QObject* parent = nullptr);
    // Drops a running transfer without a signal; its temporary file goes.
    ~DownloadManager() override;

    // True for an absolute http or https address with a host.
    static bool isWebAddress(const QUrl& url);

    // Starts fetching `url` into `target`, creating the target's folder; a
    // running transfer is cancelled first. A refused address or a target
    // that cannot be written completes with an error from the event loop.
    void download(const QUrl& url, const QString& target);
    // Stops the running transfer, which completes with an error.
    void cancel();

signals:
    // The share of the body received so far, 0 to 1, when its size is known.
    void progress(double fraction);
    // code 0: the file is in place at `path`; otherwise nothing was written there.
    void downloadComplete(int code, QUrl url, QString path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Util
