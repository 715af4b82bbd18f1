#pragma once

#include <interface/Editor/Details/ObjectViewBase.h>

#include <functional>
#include <string>

// Asks the owner of a tool's editing session for one change of it.
class SessionWriter : public Editor::Details::ObjectViewBase {
public:
    explicit SessionWriter(std::string agentName);

    // One change request: `edit` works on a copy of the session. Nothing
    // for a null session.
    void commit(const Editor::Object* session, const std::function<void(Editor::Object&)>& edit);
};
