#include "StatisticsSupport.h"

#include <logic/Statistics/Controller.h>
#include <settings/Settings.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>

namespace StatisticsTest {

namespace {

const QString path = QStringLiteral("/usage");

bool lifecycle(const std::string& name) {
    return name.rfind("APP_", 0) == 0;
}

}  // namespace

Bench::Bench() {
    server.call([](TestHttpServer& s) { s.answer(path, TestHttpServer::Answer{}); });
    sandbox.customize(QStringLiteral("TrackerAddress"), server.url(path).toString());
}

Bench::~Bench() {
    stop();
}

void Bench::consent(bool allowed) {
    Settings::setSendStatistics(allowed);
}

void Bench::start() {
    controller = std::make_unique<Statistics::Controller>();
}

void Bench::stop() {
    controller.reset();
}

std::vector<Event> Bench::events() {
    std::vector<Event> all;
    for (const QByteArray& body : server.bodies())
        for (const QJsonValue& value : QJsonDocument::fromJson(body).object().value("events").toArray()) {
            const QJsonObject object = value.toObject();
            Event event{object.value("event").toString().toStdString(), {}};
            const QJsonObject parameters = object.value("parameters").toObject();
            for (auto it = parameters.begin(); it != parameters.end(); ++it)
                event.parameters[it.key().toStdString()] = it.value().toString().toStdString();
            all.push_back(event);
        }
    return all;
}

std::vector<std::string> Bench::names() {
    std::vector<std::string> all;
    for (const Event& event : events())
        all.push_back(event.name);
    return all;
}

std::vector<Event> Bench::usage() {
    std::vector<Event> all = events();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Event& e) { return lifecycle(e.name); }), all.end());
    return all;
}

}  // namespace StatisticsTest
