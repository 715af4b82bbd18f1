// A bus member in a process of its own, for tests that need several
// processes. Arguments: context name, client name, flags (optional).
// Standard input, one command a line: "say <to> <payload>" ("*" for every
// member), "members". Standard output, one event a line: "said <id>",
// "members <name>,<name>", "joined <name>", "quit <name>",
// "message <from> <payload>", "result <id> <code>".
#include <Ziveva/Context.h>
#include <Ziveva/Listener.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <iostream>
#include <string>
#include <unistd.h>

namespace {

void Print(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

class Printer final : public Korvel::Ziveva::Listener {
public:
    void OnMessage(const QString& from, const QByteArray& what) override {
        Print("message " + from + " " + QString::fromUtf8(what));
    }
    void OnResult(long long msgId, Korvel::Ziveva::ErrorCode errorCode, const QString&) override {
        Print(QString("result %1 %2").arg(msgId).arg(int(errorCode)));
    }
    void OnNewMember(const QString& name) override { Print("joined " + name); }
    void OnMemberQuit(const QString& name) override { Print("quit " + name); }
};

void Run(Korvel::Ziveva::Context& context, const QString& line) {
    const QStringList words = line.split(' ');
    if (words.value(0) == "say" && words.size() >= 3) {
        const QByteArray payload = words.mid(2).join(' ').toUtf8();
        const auto id = words[1] == "*" ? context.Say(payload) : context.Say(words[1], payload);
        Print(QString("said %1").arg(id));
    } else if (words.value(0) == "members") {
        Print("members " + context.Members().join(','));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3)
        return 2;
    auto printer = std::make_shared<Printer>();
    Korvel::Ziveva::Context context(argv[1], argv[2], printer, argc > 3 ? std::stoi(argv[3]) : 0);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[4096];
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof(bytes));
        if (count <= 0) {
            input.setEnabled(false);
            application.quit();
            return;
        }
        pending.append(bytes, int(count));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            Run(context, QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    });
    return application.exec();
}
