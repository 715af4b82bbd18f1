#pragma once

#include <handlers/AbstractHandler.h>
#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>

// Opens the first project file of a drop.
class ProjectHandler : public AbstractHandler, public PubSub::Publisher<Command::OpenProject> {
public:
    explicit ProjectHandler(QObject* parent);

    void handleDragEnterEvent(QDragEnterEvent* event) override;
    void handleDragMoveEvent(QDragMoveEvent* event) override;
    void handleDropEvent(QDropEvent* event) override;
};
