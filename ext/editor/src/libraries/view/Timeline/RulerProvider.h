#pragma once

#include <interface/Ruler/View.h>

#include <QtCore/QObject>

#include <memory>

// Makes the ruler object that the timeline's ruler and scene share, hands
// it to the owner of ruler objects, and takes it back when it goes.
class RulerProvider : public QObject, public Ruler::View {
public:
    explicit RulerProvider(QObject* parent);
    ~RulerProvider() override;

    const Ruler::Object* ruler() const { return object.get(); }

private:
    std::unique_ptr<Ruler::Object> object;
};
