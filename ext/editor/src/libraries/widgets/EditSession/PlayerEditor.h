#pragma once

#include "ChainedEditor.h"

class ExclusiveClient;
class ExclusiveService;

// Couples the session's hold on the player to the hold of the editor before
// it: losing the outer hold gives up the player, giving up the player gives
// up the outer hold. The end of the session gives up both.
class PlayerEditor : public ChainedEditor {
    Q_OBJECT
public:
    PlayerEditor(AbstractEditor& source, const Editor::Object* session, ExclusiveClient* outerClient);

    void setPlayerService(ExclusiveService* service);
    ExclusiveClient* playerClient();
    const ExclusiveClient* playerClient() const;

private slots:
    void onEnded() override;

private:
    ExclusiveClient* playerClient_;
    QPointer<ExclusiveClient> outerClient_;
};
