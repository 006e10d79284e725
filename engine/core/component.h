#pragma once

#include <string>

#include "base/ref.h"

namespace loom {

class Node;

// A behaviour attached to a node by name. Its update runs inside the owner's
// update (Node::update), so it steps only while the owner's update is scheduled.
class Component : public Ref {
public:
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Node* getOwner() const { return owner_; }

    virtual void update(float dt);
    virtual void onAdd();
    virtual void onRemove();

protected:
    Component() = default;
    ~Component() override = default;

private:
    friend class Node;
    std::string name_;
    Node* owner_ = nullptr;
};

}  // namespace loom
