#include "qtfetcher/DownloadManager.h"

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace Korvel::Util {

namespace {
constexpr int maximumRedirects = 10;
}

struct DownloadManager::Impl {
    QNetworkAccessManager network;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QSaveFile> file;
    QUrl url;
    QString target;
    qint64 received = 0;
    // A completion code decided before the reply ended (a write error).
    int verdict = Complete;
};

DownloadManager::DownloadManager(QObject* parent) : QObject(parent), impl_(new Impl) {}

DownloadManager::~DownloadManager() {
    if (impl_->reply) {
        impl_->reply->disconnect(this);
        impl_->reply->abort();
        delete impl_->reply;
    }
}

bool DownloadManager::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void DownloadManager::download(const QUrl& url, const QString& target) {
    cancel();
    auto completeLater = [this, url, target](int code) {
        QMetaObject::invokeMethod(
            this, [this, code, url, target] { emit downloadComplete(code, url, target); }, Qt::QueuedConnection);
    };
    if (!isWebAddress(url)) {
        LOG(WARNING) << "Download of an address that is not http(s) refused: " << url.toString().toStdString();
        completeLater(RefusedAddress);
        return;
    }
    const QFileInfo info(target);
    auto file = std::make_unique<QSaveFile>(info.absoluteFilePath());
    if (target.isEmpty() || !QDir().mkpath(info.absolutePath()) || !file->open(QIODevice::WriteOnly)) {
        LOG(WARNING) << "Cannot write the download target " << target.toStdString();
        completeLater(FileError);
        return;
    }

    impl_->file = std::move(file);
    impl_->url = url;
    impl_->target = target;
    impl_->received = 0;
    impl_->verdict = Complete;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    QNetworkReply* reply = impl_->network.get(request);
    impl_->reply = reply;

    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& next) {
        const bool lessSafe = reply->url().scheme().toLower() == QLatin1String("https") &&
                              next.scheme().toLower() != QLatin1String("https");
        if (isWebAddress(next) && !lessSafe) {
            emit reply->redirectAllowed();
            return;
        }
        LOG(WARNING) << "Redirect of a download refused: " << next.toString().toStdString();
        impl_->verdict = RefusedAddress;
        reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        const QByteArray chunk = reply->readAll();
        impl_->received += chunk.size();
        if (impl_->file->write(chunk) != chunk.size()) {
            impl_->verdict = FileError;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (total > 0)
            emit progress(double(received) / double(total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        Impl& d = *impl_;
        if (d.verdict == Complete && reply->error() == QNetworkReply::NoError) {
            const QByteArray rest = reply->readAll();
            d.received += rest.size();
            if (d.file->write(rest) != rest.size())
                d.verdict = FileError;
        }
        int code = d.verdict != Complete ? d.verdict : int(reply->error());
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (code == Complete && length.isValid() && length.toLongLong() != d.received)
            code = Incomplete;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (code == Complete && (status < 200 || status >= 300))
            code = Incomplete;
        if (code == Complete && !d.file->commit()) {
            LOG(WARNING) << "Cannot move the download into " << d.target.toStdString() << ": "
                         << d.file->errorString().toStdString();
            code = FileError;
        }
        d.file.reset();  // an uncommitted temporary file is removed
        d.reply = nullptr;
        reply->deleteLater();
        emit downloadComplete(code, d.url, d.target);
    });
}

void DownloadManager::cancel() {
    if (impl_->reply)
        impl_->reply->abort();
}

}  // namespace Korvel::Util
