#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <Protocols/DefaultProtocol/DefaultProtocolEvents.h>
#include <basekit/Exception.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stdexcept>

using Korvel::App::DefaultProtocol;
using Korvel::App::DefaultProtocolEvents;

namespace {

// Every call as "Operation(value)", list entries joined by "|".
class Journal final : public DefaultProtocolEvents {
public:
    void OnRequestAvailability(const QString& v) override { Note("OnRequestAvailability", v); }
    void OnAvailableState(const QString& v) override { Note("OnAvailableState", v); }
    void OnNewApplication(const QString& v) override { Note("OnNewApplication", v); }
    void OnApplicationQuit(const QString& v) override { Note("OnApplicationQuit", v); }
    void OnOpenProject(const QString& v) override { Note("OnOpenProject", v); }
    void OnAddFiles(const QStringList& v) override { Note("OnAddFiles", v.join('|') + QString("#%1").arg(v.size())); }
    void OnChangedLocale(const QString& v) override { Note("OnChangedLocale", v); }
    void OnStartFrom(const QString& v) override { Note("OnStartFrom", v); }
    void OnErrorMessage(const QByteArray& v) override { Note("OnErrorMessage", QString::fromUtf8(v)); }
    void OnPrepareToCapture(const QString& v) override { Note("OnPrepareToCapture", v); }
    void OnSwitchPresetsTab(const QString& v) override { Note("OnSwitchPresetsTab", v); }

    QStringList calls;
    std::function<void()> action;

private:
    void Note(const QString& operation, const QString& value) {
        calls.append(operation + "(" + value + ")");
        if (action)
            action();
    }
};

// Counts the parse error lines logged while it lives.
class ParseErrorLines final : public google::LogSink {
public:
    ParseErrorLines() { google::AddLogSink(this); }
    ~ParseErrorLines() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override {
        const std::string text(message, length);
        std::lock_guard<std::mutex> lock(mutex_);
        if (severity == google::GLOG_ERROR && text.find("Cannot parsing command (command, message) ") != std::string::npos)
            ++count_;
    }
    int Count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;  // protects count_
    int count_ = 0;
};

struct MessageCase {
    const char* name;
    QByteArray message;
    QString call;
    int errorLines;
};

TEST(DefaultProtocol, RecognizesMessagesAndTellsTheirCallbacks) {
    const MessageCase cases[] = {
        {"start from", "<START_FROM:x>", "OnStartFrom(x)", 0},
        {"empty value", "<START_FROM:>", "OnStartFrom()", 0},
        {"locale", "<LOCALES_CHANGED:de_DE>", "OnChangedLocale(de_DE)", 0},
        {"availability request", "<REQUEST_AVAILABILITY:capture>", "OnRequestAvailability(capture)", 0},
        {"available", "<AVAILABLE_STATE:capture>", "OnAvailableState(capture)", 0},
        {"prepare to capture", "<PREPARE_TO_CAPTURE:capture>", "OnPrepareToCapture(capture)", 0},
        {"preset tab", "<SWITCH_PRESET_TAB:titles>", "OnSwitchPresetsTab(titles)", 0},
        {"value with ':' and '>'", "<OPEN_PROJECT:/a/b:c>d>", "OnOpenProject(/a/b:c>d)", 0},
        {"UTF-8 value", "<OPEN_PROJECT:/h\xC3\xA9/\xE2\x82\xAC.rmpj>",
         QString::fromUtf8("OnOpenProject(/h\xC3\xA9/\xE2\x82\xAC.rmpj)"), 0},
        {"files with an empty entry", "<ADD_FILES:/a;;/b>", "OnAddFiles(/a||/b#3)", 0},
        {"no files", "<ADD_FILES:>", "OnAddFiles(#1)", 0},
        {"cut at a zero byte", QByteArray("<START_FROM:x>\0tail", 19), "OnStartFrom(x)", 0},
        {"space before", " <START_FROM:x>", "OnErrorMessage( <START_FROM:x>)", 1},
        {"space after", "<START_FROM:x> ", "OnErrorMessage(<START_FROM:x> )", 1},
        {"line feed inside", "<START_FROM:a\nb>", "OnErrorMessage(<START_FROM:a\nb>)", 1},
        {"carriage return inside", "<START_FROM:a\rb>", "OnErrorMessage(<START_FROM:a\rb>)", 1},
        {"no end", "<START_FROM:x", "OnErrorMessage(<START_FROM:x)", 1},
        {"no separator", "<START_FROM>", "OnErrorMessage(<START_FROM>)", 1},
        {"lower-case command", "<start_from:x>", "OnErrorMessage(<start_from:x>)", 0},
        {"no frame at all", "hello", "OnErrorMessage(hello)", 0},
        {"empty", "", "OnErrorMessage()", 0},
        {"unknown command", "<QUIT:now>", "OnErrorMessage(<QUIT:now>)", 0},
        {"command token inside a value", "<ADD_FILES:/tmp/<START_FROM:q>", "OnAddFiles(/tmp/<START_FROM:q#1)", 1},
        {"earlier command wins", "<LOCALES_CHANGED:<OPEN_PROJECT:p>>", "OnChangedLocale(<OPEN_PROJECT:p>)", 0},
        {"two commands in a row", "<OPEN_PROJECT:p><START_FROM:x>", "OnOpenProject(p><START_FROM:x)", 1},
    };
    for (const MessageCase& c : cases) {
        DefaultProtocol protocol;
        Journal journal;
        protocol.RegisterEventHandler(&journal);
        ParseErrorLines errors;
        protocol.ParseMessageAndExecCallBack(c.message);
        EXPECT_EQ(journal.calls, QStringList{c.call}) << c.name;
        EXPECT_EQ(errors.Count(), c.errorLines) << c.name;
    }
}

TEST(DefaultProtocol, BuildsWhatItRecognizes) {
    const DefaultProtocol protocol;
    const std::pair<QByteArray, QString> cases[] = {
        {protocol.OpenProject("/Users/a/b.rmpj"), "OnOpenProject(/Users/a/b.rmpj)"},
        {protocol.AddFiles({"/a", "", "/b"}), "OnAddFiles(/a|/b#2)"},
        {protocol.ChangeLocale("fr_FR"), "OnChangedLocale(fr_FR)"},
        {protocol.StartFrom("capture"), "OnStartFrom(capture)"},
        {protocol.RequestAvailability("editor"), "OnRequestAvailability(editor)"},
        {protocol.AvailableState("editor"), "OnAvailableState(editor)"},
        {protocol.PrepareToStartCapture("editor"), "OnPrepareToCapture(editor)"},
        {protocol.SwitchPresetTab("tab"), "OnSwitchPresetsTab(tab)"},
    };
    EXPECT_EQ(cases[0].first, "<OPEN_PROJECT:/Users/a/b.rmpj>");
    EXPECT_EQ(cases[1].first, "<ADD_FILES:/a;/b>");
    for (const auto& [message, call] : cases) {
        DefaultProtocol receiver;
        Journal journal;
        receiver.RegisterEventHandler(&journal);
        receiver.ParseMessageAndExecCallBack(message);
        EXPECT_EQ(journal.calls, QStringList{call}) << message.toStdString();
    }
    EXPECT_EQ(protocol.AddFiles({}), "<ADD_FILES:>");
    EXPECT_EQ(protocol.AddFiles({"", ""}), "<ADD_FILES:>");
}

TEST(DefaultProtocol, RefusesAFilePathHoldingASemicolon) {
    const DefaultProtocol protocol;
    try {
        protocol.AddFiles({"/a", "/x;y"});
        FAIL() << "no exception";
    } catch (const Korvel::Exception& error) {
        EXPECT_NE(std::string(error.what()).find("/x;y"), std::string::npos) << error.what();
    }
}

TEST(DefaultProtocol, TellsEveryHandlerOnceInRegistrationOrder) {
    DefaultProtocol protocol;
    QStringList order;
    Journal first, second;
    first.action = [&] { order << "first"; };
    second.action = [&] { order << "second"; };
    protocol.RegisterEventHandler(&second);
    protocol.RegisterEventHandler(&first);
    protocol.RegisterEventHandler(&second);
    protocol.RegisterEventHandler(nullptr);
    protocol.NewApplication("capture");
    protocol.ApplicationQuit("capture");
    EXPECT_EQ(order, (QStringList{"second", "first", "second", "first"}));
    EXPECT_EQ(first.calls, (QStringList{"OnNewApplication(capture)", "OnApplicationQuit(capture)"}));
    protocol.UnregisterEventHandler(&second);
    protocol.UnregisterEventHandler(nullptr);
    protocol.ParseMessageAndExecCallBack("<START_FROM:x>");
    EXPECT_EQ(second.calls.size(), 2);
    EXPECT_EQ(first.calls.size(), 3);
}

TEST(DefaultProtocol, HandlersChangedInsideACallbackTakeEffectFromTheNextMessage) {
    DefaultProtocol protocol;
    Journal leaving, staying, joining;
    leaving.action = [&] {
        protocol.UnregisterEventHandler(&leaving);
        protocol.RegisterEventHandler(&joining);
    };
    protocol.RegisterEventHandler(&leaving);
    protocol.RegisterEventHandler(&staying);
    protocol.ParseMessageAndExecCallBack("<START_FROM:1>");
    EXPECT_EQ(leaving.calls, QStringList{"OnStartFrom(1)"});
    EXPECT_EQ(staying.calls, QStringList{"OnStartFrom(1)"});
    EXPECT_TRUE(joining.calls.isEmpty());
    protocol.ParseMessageAndExecCallBack("<START_FROM:2>");
    EXPECT_EQ(leaving.calls.size(), 1);
    EXPECT_EQ(staying.calls, (QStringList{"OnStartFrom(1)", "OnStartFrom(2)"}));
    EXPECT_EQ(joining.calls, QStringList{"OnStartFrom(2)"});
}

TEST(DefaultProtocol, AHandlersExceptionEndsTheDispatchAndReachesTheCaller) {
    DefaultProtocol protocol;
    Journal throwing, after;
    throwing.action = [] { throw std::runtime_error("handler failed"); };
    protocol.RegisterEventHandler(&throwing);
    protocol.RegisterEventHandler(&after);
    EXPECT_THROW(protocol.ParseMessageAndExecCallBack("<OPEN_PROJECT:p>"), std::runtime_error);
    EXPECT_THROW(protocol.NewApplication("x"), std::runtime_error);
    EXPECT_TRUE(after.calls.isEmpty());
}

}  // namespace
