#include "PlayerEditor.h"

#include <qtaids/ExclusiveClient.h>

PlayerEditor::PlayerEditor(AbstractEditor& source, const Editor::Object* session, ExclusiveClient* outerClient)
    : ChainedEditor(source, session), playerClient_(new ExclusiveClient(nullptr, this)), outerClient_(outerClient) {
    if (outerClient) {
        connect(outerClient, &ExclusiveClient::intercepted, playerClient_, &ExclusiveClient::finalize);
        connect(outerClient, &ExclusiveClient::otherClientAppeared, playerClient_, &ExclusiveClient::finalize);
        connect(playerClient_, &ExclusiveClient::released, outerClient, &ExclusiveClient::finalize);
    }
}

void PlayerEditor::setPlayerService(ExclusiveService* service) { playerClient_->setService(service); }

ExclusiveClient* PlayerEditor::playerClient() { return playerClient_; }
const ExclusiveClient* PlayerEditor::playerClient() const { return playerClient_; }

void PlayerEditor::onEnded() {
    // Through the coupling this gives up the outer hold too.
    playerClient_->finalize();
    ChainedEditor::onEnded();
}
