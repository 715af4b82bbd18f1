#include <Ziveva/ContextImpl.h>

#include <Ziveva/ClientWorker.h>
#include <Ziveva/Listener.h>
#include <Ziveva/ServerWorker.h>
#include <Ziveva/SocketName.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <glog/logging.h>

#include <chrono>
#include <climits>
#include <set>

namespace Korvel::Ziveva {

namespace {

std::mutex usedContextAndClientPairsMutex;  // protects usedContextAndClientPairs
std::set<QString> usedContextAndClientPairs;

// Ends a worker on its thread and the thread with it.
void StopWorker(QObject* worker, QThread& thread) {
    if (worker)
        worker->deleteLater();
    thread.quit();
    thread.wait();
}

}  // namespace

Context::Impl::Impl(Context* owner, const QString& contextName, const QString& clientName, int flags)
    : owner(owner),
      flags(flags),
      contextName(contextName.toUtf8()),
      clientName(clientName.toUtf8()),
      socketName(Ziveva::SocketName(contextName)) {
    qRegisterMetaType<ErrorCode>("Korvel::Ziveva::ErrorCode");
    qRegisterMetaType<MessageId>("Korvel::Ziveva::MessageId");
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { stopping = true; });
    connect(owner, &Context::GotMessage, this, [this](const QString& from, const QByteArray& what) {
        ForAllListeners([&](const std::shared_ptr<Listener>& listener) { listener->OnMessage(from, what); });
        emit Progress();
    });
    connect(owner, &Context::GotResult, this, &Impl::OnResult);
}

Context::Impl::~Impl() = default;

long long Context::Impl::SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString Context::Impl::GetContextAndClientPair() const {
    return QString::fromUtf8(contextName) + QChar(0) + QString::fromUtf8(clientName);
}

void Context::Impl::InitClient() {
    if (clientWorker) {
        emit ReadyForClient();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(usedContextAndClientPairsMutex);
        if (!usedContextAndClientPairs.insert(GetContextAndClientPair()).second) {
            LOG(ERROR) << "The context name " << contextName.constData() << " is already in use with the client name "
                       << clientName.constData();
            return;
        }
        registeredPair_ = true;
    }
    auto* worker = new ClientWorker(this);
    worker->moveToThread(&clientThread);
    clientWorker = worker;
    connect(worker, &ClientWorker::Connected, this, [this] {
        LOG(INFO) << clientName.constData() << " is ready (" << socketName.toStdString() << ")";
    });
    connect(worker, &ClientWorker::NotConnected, this, &Impl::InitServer);
    connect(worker, &ClientWorker::Disconnected, this, &Impl::InitServerAndDeferStatus);
    connect(worker, &ClientWorker::MembersChanged, this, &Impl::OnMembersChanged);
    connect(worker, &ClientWorker::GotMessage, owner, &Context::GotMessage);
    connect(worker, &ClientWorker::GotResult, owner, &Context::GotResult);
    connect(worker, &ClientWorker::Error, this, [this](const QString& errorInfo) {
        LOG(ERROR) << "[" << clientName.constData() << "] " << errorInfo.toStdString();
    });
    connect(worker, &ClientWorker::QueueChanged, this, &Impl::Progress);
    connect(this, &Impl::ReadyForClient, worker, &ClientWorker::Connect);
    connect(this, &Impl::ReadyForSending, worker, &ClientWorker::SendOutgoingMessages);
    clientThread.start();
    emit ReadyForClient();
}

void Context::Impl::InitServer() {
    if (stopping)
        return;
    LOG(INFO) << "Initializing a server on " << clientName.constData() << ": " << socketName.toStdString();
    if (flags & NoServer) {
        LOG(WARNING) << "Can't connect to a server and the NO SERVER flag is set (" << clientName.constData()
                     << "): " << (QFileInfo::exists(socketName) ? 1 : 0);
        return;
    }
    if (serverWorker) {
        serverWorker->disconnect();
        serverWorker->deleteLater();
        serverWorker = nullptr;
    }
    if (!serverThread) {
        serverThread = std::make_unique<QThread>();
        connect(serverThread.get(), &QThread::finished, this, [] { LOG(INFO) << "The server thread has finished"; },
                Qt::DirectConnection);
    }
    auto* worker = new ServerWorker(this);
    worker->moveToThread(serverThread.get());
    serverWorker = worker;
    connect(worker, &ServerWorker::Ready, this, &Impl::InitClient);
    connect(worker, &ServerWorker::Ready, this, [this] {
        LOG(INFO) << "A server has been initialized on " << clientName.constData() << " (" << socketName.toStdString()
                  << ")";
    });
    connect(worker, &ServerWorker::Error, worker, &QObject::deleteLater);
    connect(worker, &ServerWorker::Error, this, &Impl::InitClient);
    connect(this, &Impl::ReadyForServer, worker, &ServerWorker::Listen);
    serverThread->start();
    emit ReadyForServer();
}

void Context::Impl::InitServerAndDeferStatus() {
    statusDelayMs = 1000;
    sendDelayMs = 1200;
    InitServer();
}

void Context::Impl::Cleanup() {
    stopping = true;
    StopWorker(clientWorker, clientThread);
    if (serverThread)
        StopWorker(serverWorker, *serverThread);
    if (registeredPair_) {
        std::lock_guard<std::mutex> lock(usedContextAndClientPairsMutex);
        usedContextAndClientPairs.erase(GetContextAndClientPair());
        registeredPair_ = false;
    }
}

void Context::Impl::ForAllListeners(const std::function<void(std::shared_ptr<Listener>)>& call) {
    for (auto it = listeners.begin(); it != listeners.end();) {
        if (std::shared_ptr<Listener> listener = it->lock()) {
            call(listener);
            ++it;
        } else {
            it = listeners.erase(it);
        }
    }
}

void Context::Impl::OnMembersChanged(const QStringList& joined, const QStringList& quit) {
    for (const QString& name : quit) {
        emit owner->MemberQuit(name);
        ForAllListeners([&](const std::shared_ptr<Listener>& listener) { listener->OnMemberQuit(name); });
    }
    for (const QString& name : joined) {
        emit owner->MemberJoined(name);
        ForAllListeners([&](const std::shared_ptr<Listener>& listener) { listener->OnNewMember(name); });
    }
    emit ReadyForSending();
    emit Progress();
}

void Context::Impl::OnResult(MessageId msgId, ErrorCode errorCode, const QString& errorDescription) {
    ForAllListeners([&](const std::shared_ptr<Listener>& listener) {
        listener->OnResult(msgId, errorCode, errorDescription);
    });
    if (clientWorker)
        clientWorker->DecNumOfSentMessagesWithoutResults();
    emit Progress();
}

bool Context::Impl::Wait(const std::function<bool()>& condition, long long timeoutMs) {
    if (condition() || timeoutMs <= 0)
        return condition();
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &Impl::Progress, &loop, [&] {
        if (condition())
            loop.quit();
    });
    limit.start(int(std::min<long long>(timeoutMs, INT_MAX)));
    loop.exec();
    return condition();
}

bool Context::Impl::Admit(const QString& clientName, long long processId) {
    std::lock_guard<std::mutex> lock(admissionMutex_);
    return !admission_ || admission_(clientName, processId);
}

void Context::Impl::SetAdmission(Admission admission) {
    std::lock_guard<std::mutex> lock(admissionMutex_);
    admission_ = std::move(admission);
}

Context::PeerKind Context::Impl::KindOf(const QString& clientName) {
    std::lock_guard<std::mutex> lock(admissionMutex_);
    return kinds_ ? kinds_(clientName) : PeerKind();
}

void Context::Impl::SetPeerKinds(PeerKinds kinds) {
    std::lock_guard<std::mutex> lock(admissionMutex_);
    kinds_ = std::move(kinds);
}

}  // namespace Korvel::Ziveva
