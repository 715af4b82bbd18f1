#include "usagehub/GeneralKorvelTracker.h"

#include "usagehub/ApplicationTrackerFactory.h"
#include "usagehub/EventSender.h"
#include "usagehub/IDataFiller.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtNetwork/QHostAddress>

#include <glog/logging.h>

#include <vector>

namespace Korvel::Tracking {

const char* const GeneralKorvelTracker::APP_FIRST_START = "APP_FIRST_START";
const char* const GeneralKorvelTracker::APP_EVERY_START = "APP_EVERY_START";
const char* const GeneralKorvelTracker::APP_EXIT = "APP_EXIT";
const char* const GeneralKorvelTracker::APP_FAILED = "APP_FAILED";
const char* const GeneralKorvelTracker::SID = "SID";

namespace {

// Milliseconds the shutdown waits for the last events.
constexpr int shutdownWait = 3000;

// Events leave encrypted, or stay on this machine.
bool usable(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    return address.scheme() == QLatin1String("http") && QHostAddress(address.host()).isLoopback();
}

QJsonObject toJson(const std::map<std::string, std::string>& map) {
    QJsonObject object;
    for (const auto& [key, value] : map)
        object.insert(QString::fromStdString(key), QString::fromStdString(value));
    return object;
}

}  // namespace

struct GeneralKorvelTracker::Impl {
    std::map<std::string, std::vector<std::shared_ptr<IDataFiller>>> fillers;
    std::map<std::string, std::string> session;
    std::string version;
    std::string module;
    std::unique_ptr<EventSender> sender;
};

GeneralKorvelTracker::GeneralKorvelTracker() : impl_(std::make_unique<Impl>()) {}

GeneralKorvelTracker::~GeneralKorvelTracker() = default;

void GeneralKorvelTracker::RegisterFiller(const std::string& event, const std::shared_ptr<IDataFiller>& filler) {
    if (filler)
        impl_->fillers[event].push_back(filler);
}

void GeneralKorvelTracker::Initialize(const std::string& initializer, const std::string& version,
                                      const std::string& module) {
    impl_->version = version;
    impl_->module = module;
    const QUrl address(QString::fromStdString(initializer), QUrl::StrictMode);
    if (!usable(address)) {
        LOG(INFO) << "No usable address is configured for usage events; none are sent";
        return;
    }
    impl_->sender = std::make_unique<EventSender>(address, EventSender::Options());
}

void GeneralKorvelTracker::TrackEvent(const std::string& event, const std::map<std::string, std::string>& parameters) {
    if (!impl_->sender)
        return;
    std::map<std::string, std::string> completed = parameters;
    const auto fillers = impl_->fillers.find(event);
    if (fillers != impl_->fillers.end())
        for (const auto& filler : fillers->second)
            filler->appendParams(completed);
    impl_->sender->post(QJsonObject{
        {QStringLiteral("event"), QString::fromStdString(event)},
        {QStringLiteral("parameters"), toJson(completed)},
        {QStringLiteral("session"), toJson(impl_->session)},
        {QStringLiteral("version"), QString::fromStdString(impl_->version)},
        {QStringLiteral("module"), QString::fromStdString(impl_->module)},
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
    });
}

void GeneralKorvelTracker::SetSessionParameters(const std::map<std::string, std::string>& parameters) {
    impl_->session = parameters;
}

void GeneralKorvelTracker::Shutdown() {
    if (impl_->sender && !impl_->sender->flush(shutdownWait))
        LOG(WARNING) << impl_->sender->queued() << " usage events were not delivered before the exit";
    impl_->sender.reset();
    ApplicationTrackerFactory::RemoveWrapper(this);
}

}  // namespace Korvel::Tracking
