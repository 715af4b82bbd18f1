#pragma once

#include <view/Tools/AbstractSceneEffectTool.h>

#include <interface/Effect/ChromaKey.h>
#include <interface/Statistics/BroadcastingHelper.h>

#include <memory>

class Ui_ChromaKeyControlPanel;

// The chroma key panel: the key colour, picked from the player's picture of
// the clip without its keying, and the key's four settings. Every change is
// written to the clip as one chroma key; switching the tool off reports the
// key last applied, once.
class ChromaKeyControlEditor : public AbstractSceneEffectTool {
    Q_OBJECT
public:
    explicit ChromaKeyControlEditor(QWidget* parent = nullptr);
    ~ChromaKeyControlEditor() override;

    void retranslate() override;

    // True when `key` equals the key last loaded or applied; otherwise that
    // copy becomes a copy of `key` (or nothing).
    bool validateCache(const Effect::ChromaKey* key) const;

    static bool isEqual(const Effect::ChromaKey& a, const Effect::ChromaKey& b);

public slots:
    void load() override;
    void apply() override;
    void reset() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui_ChromaKeyControlPanel> ui;
    mutable std::unique_ptr<Effect::ChromaKey> currentKey;
    bool pickOnLoad = true;
    Statistics::BroadcastingHelper<Effect::ChromaKey> broadcaster;
};
