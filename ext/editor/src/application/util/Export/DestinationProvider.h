#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QComboBox;

namespace Export {

// The output folder of the export dialog: fills its editable folder box with
// the default export folder and the folders used before, checks that a file
// can be made in the chosen one (making it when needed), remembers a used
// folder and opens a folder chooser. Owns no widget; GUI thread only.
class DestinationProvider : public QObject {
    Q_OBJECT

public:
    explicit DestinationProvider(QObject* parent = nullptr);

    // Ignores null.
    void setComboBox(QComboBox* comboBox);
    // The box's text as a clean path, a leading "~" as the home folder;
    // empty without a box.
    QString path() const;
    // Makes sure the folder exists and takes files; empty on success, else
    // the message for the user. A relative folder is refused. Folders it made are removed again when the
    // check fails; folders that were there stay.
    QString createPath();
    void load();
    // Puts the current folder first in the history and stores it.
    void commit();

public slots:
    void browse();

private:
    QStringList folders_;
    QComboBox* comboBox_ = nullptr;
};

}  // namespace Export
