#pragma once

#include "view/Timeline/Items/ClipItem.h"

// The item of a voice-over while it is being recorded: no clip stands
// behind it; the scene grows it with the recording and shows the elapsed
// time and the file's name as its text.
class TimelineScene::FakeAudioClipItem : public TimelineScene::ClipItem,
                                         public TimelineScene::BaseItem<TimelineScene::FakeAudioClipItem> {
public:
    FakeAudioClipItem();

    const QString& text() const { return text_; }
    void setText(const QString& text);

    int height() const override { return 48; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QColor normalBgColor() const override;

private:
    QString text_;
};
