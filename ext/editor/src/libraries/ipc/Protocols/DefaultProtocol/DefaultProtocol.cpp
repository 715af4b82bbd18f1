#include <Protocols/DefaultProtocol/DefaultProtocol.h>

#include <Protocols/DefaultProtocol/DefaultProtocolEvents.h>
#include <Ziveva/PeerChecks.h>
#include <basekit/EventHandlerList.h>
#include <basekit/Exception.h>

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::App {

class DefaultProtocol::Handlers : public Core::EventHandlerList<DefaultProtocolEvents, Core::SyncExecutePolicy> {};

const QString DefaultProtocol::BEGIN_COMMAND = QStringLiteral("<");
const QString DefaultProtocol::SEPARATOR_COMMAND_VALUE = QStringLiteral(":");
const QString DefaultProtocol::END_COMMAND = QStringLiteral(">");

const QString DefaultProtocol::OPEN_PROJECT = QStringLiteral("OPEN_PROJECT");
const QString DefaultProtocol::ADD_FILES = QStringLiteral("ADD_FILES");
const QString DefaultProtocol::LOCALES_CHANGED = QStringLiteral("LOCALES_CHANGED");
const QString DefaultProtocol::START_FROM = QStringLiteral("START_FROM");
const QString DefaultProtocol::REQUEST_AVAILABILITY = QStringLiteral("REQUEST_AVAILABILITY");
const QString DefaultProtocol::AVAILABLE_STATE = QStringLiteral("AVAILABLE_STATE");
const QString DefaultProtocol::REQUEST_PREPARE_TO_CAPTURE = QStringLiteral("PREPARE_TO_CAPTURE");
const QString DefaultProtocol::REQUEST_SWITCH_PRESET_TAB = QStringLiteral("SWITCH_PRESET_TAB");

namespace {

QByteArray BuildMessage(const QString& command, const QString& value) {
    return (DefaultProtocol::BEGIN_COMMAND + command + DefaultProtocol::SEPARATOR_COMMAND_VALUE + value +
            DefaultProtocol::END_COMMAND)
        .toUtf8();
}

// Whether `message` is the command `command` framed whole, the same as a full
// match of "<command:(.*)>" where the dot takes any byte but a line break;
// sets `value` when it is.
bool ParsingMessage(const QString& command, const QByteArray& message, QString& value) {
    const QByteArray opening = (DefaultProtocol::BEGIN_COMMAND + command).toUtf8();
    if (!message.contains(opening))
        return false;
    try {
        const QByteArray text = message.left(message.indexOf('\0') < 0 ? message.size() : message.indexOf('\0'));
        const QByteArray prefix = opening + DefaultProtocol::SEPARATOR_COMMAND_VALUE.toUtf8();
        const QByteArray suffix = DefaultProtocol::END_COMMAND.toUtf8();
        const bool framed = text.size() >= prefix.size() + suffix.size() && text.startsWith(prefix) &&
                            text.endsWith(suffix);
        const QByteArray captured = framed ? text.mid(prefix.size(), text.size() - prefix.size() - suffix.size()) : QByteArray();
        if (!framed || captured.contains('\n') || captured.contains('\r'))
            throw std::runtime_error("Not correct command ( " + message.toStdString() + " )");
        value = QString::fromUtf8(captured);
        return true;
    } catch (const std::exception&) {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": "
                   << "Cannot parsing command (command, message) " << command.toStdString() << " , "
                   << Ziveva::ForLog(message);
        return false;
    }
}

using HandlerList = Core::EventHandlerList<DefaultProtocolEvents, Core::SyncExecutePolicy>;
// Tells every handler a recognized command's value.
using Tell = void (*)(HandlerList& handlers, const QString& value);

template <void (DefaultProtocolEvents::*Operation)(const QString&)>
void TellText(HandlerList& handlers, const QString& value) {
    handlers.PerformForEachEventHandler([&](DefaultProtocolEvents* handler) { (handler->*Operation)(value); });
}

void TellFiles(HandlerList& handlers, const QString& value) {
    const QStringList files = value.split(';');
    handlers.PerformForEachEventHandler([&](DefaultProtocolEvents* handler) { handler->OnAddFiles(files); });
}

}  // namespace

DefaultProtocol::DefaultProtocol() : handlers_(std::make_unique<Handlers>()) {}

DefaultProtocol::~DefaultProtocol() = default;

void DefaultProtocol::RegisterEventHandler(DefaultProtocolEvents* handler) {
    handlers_->RegisterEventHandler(handler);
}

void DefaultProtocol::UnregisterEventHandler(DefaultProtocolEvents* handler) {
    handlers_->UnregisterEventHandler(handler);
}

QByteArray DefaultProtocol::OpenProject(const QString& path) const {
    return BuildMessage(OPEN_PROJECT, path);
}

QByteArray DefaultProtocol::AddFiles(const QStringList& files) const {
    QStringList entries;
    for (const QString& file : files) {
        if (file.contains(';'))
            KORVEL_THROW(Korvel::Exception(), "Can't send the file path \"" + file.toStdString() +
                                                  "\": a path holding \";\" would arrive as two paths");
        if (!file.isEmpty())
            entries.append(file);
    }
    return BuildMessage(ADD_FILES, entries.join(';'));
}

QByteArray DefaultProtocol::ChangeLocale(const QString& locale) const {
    return BuildMessage(LOCALES_CHANGED, locale);
}

QByteArray DefaultProtocol::StartFrom(const QString& connectId) const {
    return BuildMessage(START_FROM, connectId);
}

QByteArray DefaultProtocol::RequestAvailability(const QString& connectId) const {
    return BuildMessage(REQUEST_AVAILABILITY, connectId);
}

QByteArray DefaultProtocol::AvailableState(const QString& connectId) const {
    return BuildMessage(AVAILABLE_STATE, connectId);
}

QByteArray DefaultProtocol::PrepareToStartCapture(const QString& connectId) const {
    return BuildMessage(REQUEST_PREPARE_TO_CAPTURE, connectId);
}

QByteArray DefaultProtocol::SwitchPresetTab(const QString& tab) const {
    return BuildMessage(REQUEST_SWITCH_PRESET_TAB, tab);
}

void DefaultProtocol::ParseMessageAndExecCallBack(const QByteArray& message) {
    VLOG(30) << "Protocol message: " << Ziveva::ForLog(message);
    static const std::pair<const QString*, Tell> commands[] = {
        {&LOCALES_CHANGED, &TellText<&DefaultProtocolEvents::OnChangedLocale>},
        {&START_FROM, &TellText<&DefaultProtocolEvents::OnStartFrom>},
        {&REQUEST_AVAILABILITY, &TellText<&DefaultProtocolEvents::OnRequestAvailability>},
        {&AVAILABLE_STATE, &TellText<&DefaultProtocolEvents::OnAvailableState>},
        {&OPEN_PROJECT, &TellText<&DefaultProtocolEvents::OnOpenProject>},
        {&ADD_FILES, &TellFiles},
        {&REQUEST_PREPARE_TO_CAPTURE, &TellText<&DefaultProtocolEvents::OnPrepareToCapture>},
        {&REQUEST_SWITCH_PRESET_TAB, &TellText<&DefaultProtocolEvents::OnSwitchPresetsTab>},
    };
    QString value;
    for (const auto& [command, tell] : commands) {
        if (ParsingMessage(*command, message, value))
            return tell(*handlers_, value);
    }
    handlers_->PerformForEachEventHandler([&](DefaultProtocolEvents* handler) { handler->OnErrorMessage(message); });
}

void DefaultProtocol::NewApplication(const QString& name) {
    handlers_->PerformForEachEventHandler([&](DefaultProtocolEvents* handler) { handler->OnNewApplication(name); });
}

void DefaultProtocol::ApplicationQuit(const QString& name) {
    handlers_->PerformForEachEventHandler([&](DefaultProtocolEvents* handler) { handler->OnApplicationQuit(name); });
}

}  // namespace Korvel::App
