#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Report/Object.h>

namespace Types {
class String;
}

// The messages for the user: each a title and a text, routed by the report
// channel; the main window shows them as alert boxes.
namespace Report {

namespace Details {

// The texts belong to the publisher and are valid only while the message is
// delivered.
class Text : public Message::Types::Notification<Object> {
public:
    Text(const Types::String* title, const Types::String* text)
        : Notification(Reporter::globalReport()), title(title), text(text) {}

    const Types::String* title;
    const Types::String* text;
};

}  // namespace Details

// A notice; sent by Reporter::inform.
class Info : public Details::Text {
public:
    using Text::Text;
};

// Declared beside the others for their receivers; nothing sends it.
class Warning : public Details::Text {
public:
    using Text::Text;
};

// A failure; sent by Reporter::fault.
class Error : public Details::Text {
public:
    using Text::Text;
};

}  // namespace Report
