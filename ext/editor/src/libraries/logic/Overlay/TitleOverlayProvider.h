#pragma once

#include <QtCore/QStringList>

#include <map>

class QString;
class ScriptDescription;

// The title script catalogue: binds the script identifiers that presets name
// to the scripts, and the role names to the animation roles. The one
// provider of the process fills both tables on its first use; afterwards
// they are only read, from any thread.
class TitleOverlayProvider {
public:
    // Built on the first call, by one caller while any other waits; a failed
    // construction is tried again on the next call.
    static TitleOverlayProvider* instance();

    // Identifiers and role names in ascending order.
    QStringList scripts() const;
    QStringList standardRoles() const;
    // The script roles the script offers; empty for an unknown identifier.
    QStringList availableScriptRoles(const QString& script) const;

    // Names are shown as they are: these return their argument.
    QString scriptLocalized(const QString& script) const;
    QString scriptRoleLocalized(const QString& role) const;
    QString standardRoleLocalized(const QString& role) const;

private:
    TitleOverlayProvider();

    const std::map<QString, ScriptDescription>* scriptMap_;
};
