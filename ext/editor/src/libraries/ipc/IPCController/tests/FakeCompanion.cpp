// A stand-in for a companion capture application, for tests. It records its
// pid, arguments and working folder, then behaves as its environment says:
//   FAKE_COMPANION_DIR         folder for the "pid" and "args" files
//   FAKE_COMPANION_CONNECT_ID  the bus name to join under; without it the
//                              program never joins and waits to be killed
//   FAKE_COMPANION_ANSWER_FROM the first availability question it answers
//                              (1 when unset)
//   FAKE_COMPANION_COMMANDS    messages, one a line, sent to the member that
//                              says START_FROM
//   FAKE_COMPANION_SERVES      when 1, it may serve the bus; otherwise it
//                              only joins a bus served by another
// It counts the availability questions it gets in the file "questions".
#include <IPCController/IPCController.h>
#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <Protocols/DefaultProtocol/DefaultProtocolEvents.h>
#include <Ziveva/Context.h>
#include <Ziveva/Listener.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <unistd.h>

namespace {

const int lifeLimitMs = 60000;

void WriteFile(const QString& folder, const QString& name, const QByteArray& content) {
    if (folder.isEmpty())
        return;
    QFile file(QDir(folder).filePath(name + QStringLiteral(".part")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(content);
    file.close();
    QFile::remove(QDir(folder).filePath(name));
    file.rename(QDir(folder).filePath(name));
}

class Companion final : public Korvel::Ziveva::Listener, public Korvel::App::DefaultProtocolEvents {
public:
    Companion() {
        protocol.RegisterEventHandler(this);
        answerFrom = qEnvironmentVariableIntValue("FAKE_COMPANION_ANSWER_FROM");
        ownId = qEnvironmentVariable("FAKE_COMPANION_CONNECT_ID");
    }

    void OnMessage(const QString&, const QByteArray& what) override { protocol.ParseMessageAndExecCallBack(what); }
    void OnResult(long long, Korvel::Ziveva::ErrorCode, const QString&) override {}
    void OnNewMember(const QString&) override {}
    void OnMemberQuit(const QString&) override {}

    void OnRequestAvailability(const QString& who) override {
        WriteFile(qEnvironmentVariable("FAKE_COMPANION_DIR"), QStringLiteral("questions"),
                  QByteArray::number(++questions));
        if (questions >= answerFrom)
            context->Say(who, protocol.AvailableState(ownId));
    }

    void OnStartFrom(const QString& who) override {
        const QString commands = qEnvironmentVariable("FAKE_COMPANION_COMMANDS");
        for (const QString& command : commands.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            context->Say(who, command.toUtf8());
    }

    Korvel::App::DefaultProtocol protocol;
    Korvel::Ziveva::Context* context = nullptr;
    QString ownId;
    int answerFrom = 1;
    int questions = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString folder = qEnvironmentVariable("FAKE_COMPANION_DIR");
    QByteArray arguments;
    for (const QString& argument : application.arguments().mid(1))
        arguments += argument.toUtf8() + '\n';
    arguments += "cwd " + QDir::currentPath().toUtf8() + '\n';
    WriteFile(folder, QStringLiteral("args"), arguments);
    WriteFile(folder, QStringLiteral("pid"), QByteArray::number(qint64(getpid())));

    QTimer::singleShot(lifeLimitMs, &application, &QCoreApplication::quit);
    auto companion = std::make_shared<Companion>();
    std::unique_ptr<Korvel::Ziveva::Context> context;
    if (!companion->ownId.isEmpty()) {
        context = std::make_unique<Korvel::Ziveva::Context>(Korvel::App::IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT, companion->ownId,
                                                            companion,
                                                            qEnvironmentVariableIntValue("FAKE_COMPANION_SERVES") == 1
                                                                ? 0
                                                                : Korvel::Ziveva::Context::NoServer);
        companion->context = context.get();
    }
    return application.exec();
}
