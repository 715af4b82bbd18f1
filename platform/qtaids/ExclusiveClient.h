#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class ExclusiveService;

// A claim on an ExclusiveService. Attaching to a service tells the clients
// already there (otherClientAppeared); use() takes the service from whoever
// held it (that client gets intercepted()); finalize() gives it back and
// reports released(). Every signal is delivered before the call that caused
// it returns. GUI thread only.
class ExclusiveClient : public QObject {
    Q_OBJECT
public:
    // `service` may be null and given later with setService.
    explicit ExclusiveClient(ExclusiveService* service, QObject* parent = nullptr);
    ~ExclusiveClient() override;

    ExclusiveService* service() const;
    // Moves to another service; a hold on the previous one is given up first
    // (with released()).
    void setService(ExclusiveService* service);

    // True while this client holds its service.
    bool isInUse() const;

    // Takes the service; the client that held it gets intercepted().
    // Nothing without a service or when already held.
    void use();

    // Ends the current hold on this client's service, whoever has it: this
    // client gets released(), another holder intercepted().
    void breakAll();

public slots:
    // Gives the service back; released() follows. Nothing when not held.
    void finalize();

signals:
    void intercepted();
    void otherClientAppeared();
    void released();

private:
    friend class ExclusiveService;
    void forgetService();

    QPointer<ExclusiveService> service_;
};
