#include "DownloadTestBench.h"

#include <settings/Settings.h>

#include <EventLoop.h>

#include <QtCore/QFile>

#include <chrono>

DownloadTestBench::DownloadTestBench() : folder(sandbox.makeFolder(QStringLiteral("downloads"))) {
    Settings::setDownloadableResourcesPath(folder);
}

const Import::Object* DownloadTestBench::item(const QString& name) {
    return item(server.url(QLatin1Char('/') + name).toString().toStdString(), path(name).toStdString());
}

const Import::Object* DownloadTestBench::item(const std::string& remoteUrl, const std::string& location) {
    auto item = std::make_unique<Import::Object>();
    item->tag = "sample_" + std::to_string(items_.size());
    item->remoteUrl = remoteUrl;
    item->location = location;
    items_.push_back(std::move(item));
    return items_.back().get();
}

void DownloadTestBench::serve(const QString& name, const TestHttpServer::Answer& answer) {
    server.answer(QLatin1Char('/') + name, answer);
}

QString DownloadTestBench::path(const QString& name) const { return folder + QLatin1Char('/') + name; }

QByteArray DownloadTestBench::contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool DownloadTestBench::waitFor(const std::function<bool()>& done) {
    return TestSupport::waitUntil(done, std::chrono::seconds(20));
}
