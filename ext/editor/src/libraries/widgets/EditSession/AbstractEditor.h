#pragma once

#include <QtCore/QObject>

namespace Editor {
class Object;
}

// One link of a tool's editor chain. Every editor passes the session's
// three moments on as its own signals; ended() tells that the session is
// gone (removed by the editor controller or its head destroyed), after
// which the editors hold nothing they borrowed.
class AbstractEditor : public QObject {
    Q_OBJECT
public:
    // The chain's session while it lives; null once it has ended.
    virtual const Editor::Object* session() const = 0;

signals:
    void load();
    void apply();
    void reset();
    void ended();
};
