#pragma once

#include <QtCore/QObject>

namespace EditorCollection {

// Gives the actions of a context menu the texts of the new language: each
// action with an "id" property takes the controller's text of that id.
class Retranslator : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace EditorCollection
