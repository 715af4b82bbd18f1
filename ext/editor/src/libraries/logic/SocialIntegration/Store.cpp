#include "SocialIntegration/Store.h"

#include <qt5keychain/keychain.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QVariantMap>

#include <glog/logging.h>

namespace SocialIntegration {

namespace {

const QString ENTRY = QStringLiteral("tokens");

}  // namespace

Store::Store(const QString& service, QObject* parent) : O0AbstractStore(parent), service_(service) {
    auto* job = new QKeychain::ReadPasswordJob(service_, this);
    job->setKey(ENTRY);
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* done) {
        loaded_ = true;
        const QKeychain::Error error = done->error();
        persistent_ = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
        if (!persistent_) {
            LOG(INFO) << "No secret store is available; the video-hosting sign-in lasts for this run";
            return;
        }
        if (error == QKeychain::NoError && !changed_) {
            const QVariantMap kept =
                QJsonDocument::fromJson(static_cast<QKeychain::ReadPasswordJob*>(done)->binaryData())
                    .object()
                    .toVariantMap();
            for (auto it = kept.begin(); it != kept.end(); ++it)
                values_.insert(it.key(), it.value().toString());
        }
        if (changed_)
            save();
    });
    job->start();
}

Store::~Store() = default;

QString Store::value(const QString& key, const QString& defaultValue) { return values_.value(key, defaultValue); }

void Store::setValue(const QString& key, const QString& value) {
    if (values_.value(key) == value)
        return;
    if (value.isEmpty())
        values_.remove(key);
    else
        values_.insert(key, value);
    changed_ = true;
    if (loaded_ && persistent_)
        save();
}

void Store::save() {
    QKeychain::Job* job = nullptr;
    if (values_.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(service_, this);
    } else {
        QJsonObject object;
        for (auto it = values_.begin(); it != values_.end(); ++it)
            object.insert(it.key(), it.value());
        auto* write = new QKeychain::WritePasswordJob(service_, this);
        write->setBinaryData(QJsonDocument(object).toJson(QJsonDocument::Compact));
        job = write;
    }
    job->setKey(ENTRY);
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* done) {
        if (done->error() != QKeychain::NoError && done->error() != QKeychain::EntryNotFound) {
            persistent_ = false;
            LOG(WARNING) << "The secret store refused the video-hosting sign-in; it lasts for this run";
        }
    });
    job->start();
}

}  // namespace SocialIntegration
