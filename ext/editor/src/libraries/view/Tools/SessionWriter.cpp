#include "SessionWriter.h"

SessionWriter::SessionWriter(std::string agentName) : PubSub::Agent(std::move(agentName)) {}

void SessionWriter::commit(const Editor::Object* session, const std::function<void(Editor::Object&)>& edit) {
    if (!session)
        return;
    // Followed only for the request: the tool hears the change through its
    // own view of the session.
    observe(session);
    {
        auto chain = change(session);
        edit(*chain);
    }
    forget(session);
}
