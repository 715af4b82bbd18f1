#pragma once

#include <interface/Command/Object.h>
#include <interface/Message/Types/Message.h>

namespace Types {
class String;
}

// The commands of the main window. Every command is routed by the channel
// object; the main window's command provider handles them all.
namespace Command {

// Opens the project file. The path belongs to the publisher and is valid
// only while the request is delivered.
class OpenProject : public Message::Types::Request<Object> {
public:
    explicit OpenProject(const Types::String* path) : Request(globalCommandObject()), path(path) {}
    const Types::String* path;
};

// Adds the media file to the project; the path as in OpenProject.
class AddFile : public Message::Types::Request<Object> {
public:
    explicit AddFile(const Types::String* path) : Request(globalCommandObject()), path(path) {}
    const Types::String* path;
};

// Starts the slideshow wizard.
class StartSlideshow : public Message::Types::Request<Object> {
public:
    StartSlideshow() : Request(globalCommandObject()) {}
};

// The workspace shows its tools page.
class ShowToolsPage : public Message::Types::Request<Object> {
public:
    ShowToolsPage() : Request(globalCommandObject()) {}
};

// Saves the window settings and toggles the minimized state.
class Minimize : public Message::Types::Request<Object> {
public:
    Minimize() : Request(globalCommandObject()) {}
};

// Shows a minimized window again, maximized when it was.
class RestoreGeometry : public Message::Types::Request<Object> {
public:
    RestoreGeometry() : Request(globalCommandObject()) {}
};

// The main window can carry commands out; publishers release what they held.
class ReadyNotification : public Message::Types::Notification<Object> {
public:
    ReadyNotification() : Notification(globalCommandObject()) {}
};

}  // namespace Command
