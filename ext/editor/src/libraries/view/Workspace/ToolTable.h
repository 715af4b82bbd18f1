#pragma once

#include "Tool.h"

#include <QtCore/QString>

#include <functional>
#include <map>

class QWidget;
class ToolPanel;

// The factories of the toolset's panels by tool id. An entry without a
// factory names a tool whose panel this build does not have: the toolset
// leaves it out.
class ToolTable {
public:
    using Factory = std::function<ToolPanel*(QWidget* parent)>;
    struct Entry {
        Tool value;
        Factory make;
    };

    // The program's panels.
    static ToolTable standard();

    void set(const QString& id, Entry entry);
    // Throws std::out_of_range for an id the table does not know.
    const Entry& entry(const QString& id) const;

private:
    std::map<QString, Entry> entries_;
};
