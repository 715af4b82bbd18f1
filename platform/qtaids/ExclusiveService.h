#pragma once

#include <QtCore/QObject>

#include <memory>

class ExclusiveClient;

// Something that one ExclusiveClient at a time may hold (an editing scene,
// an edit area). Clients attach to it and take it in turn; the service only
// keeps track of who is attached and who holds it. GUI thread only.
class ExclusiveService : public QObject {
    Q_OBJECT
public:
    explicit ExclusiveService(QObject* parent = nullptr);
    ~ExclusiveService() override;

    // The client holding the service, or null.
    ExclusiveClient* holder() const;
    // The clients attached to the service, in the order they came.
    QList<ExclusiveClient*> clients() const;

signals:
    // The service went to `holder`, or to nobody (null).
    void holderChanged(ExclusiveClient* holder);

private:
    friend class ExclusiveClient;
    void attach(ExclusiveClient* client);
    void detach(ExclusiveClient* client);
    void setHolder(ExclusiveClient* client);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
