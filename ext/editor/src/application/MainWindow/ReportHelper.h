#pragma once

#include <interface/PubSub/Subscriber.h>
#include <interface/Report/Details/ProgressViewBase.h>
#include <interface/Report/Messages.h>

#include <QtCore/QObject>

#include <map>

class QWidget;

// The main window's bridge between the reports of long operations and the
// user: takes every progress object that is asked to be added and shows it
// in a modal progress window (one engine each), and shows every info,
// warning and error message in a warning box. In autotest mode it shows
// nothing and takes nothing. GUI thread only.
class ReportHelper : public Report::Details::ProgressViewBase,
                     public PubSub::Subscriber<Report::Info, Report::Warning, Report::Error>,
                     public QObject {
public:
    class ProgressEngine;

    // `parent` is the Qt parent and the window that progress windows fall
    // back to.
    explicit ReportHelper(QWidget* parent);
    // Closes the windows still open; their objects are announced removed.
    ~ReportHelper() override;

    void setAutotestMode(bool autotest);

    void notify(const Report::Info& message) override;
    void notify(const Report::Warning& message) override;
    void notify(const Report::Error& message) override;

protected:
    void addRequested(Report::Progress* progress) override;

private:
    // Forgets the engine of the object; the engine deletes itself.
    void release(const Report::Progress* progress);
    void show(const Types::String* title, const Types::String* text) const;

    // One per open progress window, by the object of its add request.
    std::map<const Report::Progress*, ProgressEngine*> engines_;
    QWidget* window_;
    bool autotest_ = false;
};
