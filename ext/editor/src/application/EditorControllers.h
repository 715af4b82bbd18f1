#pragma once

#include <memory>

class QObject;

// Every model controller of the editor, built in one fixed order and
// destroyed in exactly the reverse order. They meet only through the
// dispatcher; the program reaches three of them for their busy signals.
class EditorControllers {
public:
    EditorControllers();
    ~EditorControllers();

    EditorControllers(const EditorControllers&) = delete;
    EditorControllers& operator=(const EditorControllers&) = delete;

    QObject* taskController() const;
    QObject* mediaController() const;
    QObject* playbackController() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
