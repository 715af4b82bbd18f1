#pragma once

#include "SettingsSandbox.h"
#include "TestHttpServer.h"

#include <logic/Download/Controller.h>

#include <interface/Import/Object.h>

#include <QtCore/QString>

#include <deque>
#include <functional>
#include <memory>

// The download controller over a fresh settings sandbox whose downloads
// folder is the import folder, and an HTTP server on 127.0.0.1 that serves
// the items.
class DownloadTestBench {
public:
    DownloadTestBench();

    // An item fetched from the server path "/<name>" into "<folder>/<name>".
    const Import::Object* item(const QString& name);
    // An item with the given address and location, as an outside package could set them.
    const Import::Object* item(const std::string& remoteUrl, const std::string& location);
    void serve(const QString& name, const TestHttpServer::Answer& answer);
    QString path(const QString& name) const;

    static QByteArray contents(const QString& path);
    // Runs the event loop until `done` holds; false after 20 s.
    static bool waitFor(const std::function<bool()>& done);

    SettingsSandbox sandbox;
    QString folder;
    TestHttpServer server;
    Download::Controller<Import::Object> controller;

private:
    std::deque<std::unique_ptr<Import::Object>> items_;
};
