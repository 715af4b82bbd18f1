#pragma once

#include "view/Collection/CollectionWidget.h"

class EffectScene;
class TitleScene;
class TransitionScene;

// The workspace's collection browsers; each builds its scene on its own
// view, which owns it.
class TransitionCollectionWidget : public CollectionWidget {
public:
    explicit TransitionCollectionWidget(QWidget* parent = nullptr);
    ~TransitionCollectionWidget() override;
    TransitionScene* transitionScene() const { return scene_; }

private:
    TransitionScene* scene_;
};

class TitleCollectionWidget : public CollectionWidget {
public:
    explicit TitleCollectionWidget(QWidget* parent = nullptr);
    ~TitleCollectionWidget() override;
    TitleScene* titleScene() const { return scene_; }

private:
    TitleScene* scene_;
};

class CalloutCollectionWidget : public CollectionWidget {
public:
    explicit CalloutCollectionWidget(QWidget* parent = nullptr);
    ~CalloutCollectionWidget() override;
    TitleScene* titleScene() const { return scene_; }

private:
    TitleScene* scene_;
};

class StickerCollectionWidget : public CollectionWidget {
public:
    explicit StickerCollectionWidget(QWidget* parent = nullptr);
    ~StickerCollectionWidget() override;
    TitleScene* titleScene() const { return scene_; }

private:
    TitleScene* scene_;
};

class EffectCollectionWidget : public CollectionWidget {
public:
    explicit EffectCollectionWidget(QWidget* parent = nullptr);
    ~EffectCollectionWidget() override;
    EffectScene* effectScene() const { return scene_; }

private:
    EffectScene* scene_;
};
