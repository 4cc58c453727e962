#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// An interface outside the component tree, and components that reach it and Component at an offset.
struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};
struct Padding {
    double bytes[3] = {1, 2, 3};
};
class Base : public Component {};
class Leaf : public Base, public Named {
public:
    std::string Name() const override { return "leaf"; }
};
class Shifted : public Padding, public Component, public Named {
public:
    std::string Name() const override { return "shifted"; }
    double First() const { return bytes[0]; }
};
class Other : public Component {};

// Lookups by a type find what a cast would, from the first lookup on, through every base and interface,
// with the pointer to the right part of the object.
TEST(ComponentLookupTest, ALookupFindsWhatACastFindsEveryTime) {
    testing_support::TestEngine engine;
    GameObject* g = GameObject::Create("G");
    auto* leaf = g->AddComponent<Leaf>();
    auto* shifted = g->AddComponent<Shifted>();
    auto* other = g->AddComponent<Other>();
    GameObject* child = GameObject::Create("Child", g);
    auto* childLeaf = child->AddComponent<Leaf>();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first lookups" : "remembered lookups");
        EXPECT_EQ(g->GetComponent<Leaf>(), leaf);
        EXPECT_EQ(g->GetComponent<Base>(), leaf);
        EXPECT_EQ(g->GetComponent<Shifted>(), shifted);
        EXPECT_EQ(g->GetComponent<Shifted>()->First(), 1);
        EXPECT_EQ(g->GetComponent<Other>(), other);
        EXPECT_EQ(g->GetComponents<Component>().size(), g->Components().size());
        std::vector<std::string> names;
        for (Named* n : g->GetComponents<Named>()) names.push_back(n->Name());
        EXPECT_EQ(names, (std::vector<std::string>{"leaf", "shifted"}));
        EXPECT_EQ(g->GetComponentsInChildren<Base>(), (std::vector<Base*>{leaf, childLeaf}));
        EXPECT_EQ(child->GetComponent<Shifted>(), nullptr);
        EXPECT_EQ(child->GetComponentInParent<Other>(), other);
    }

    DestroyImmediate(leaf);
    EXPECT_EQ(g->GetComponent<Base>(), nullptr);
    EXPECT_EQ(g->GetComponent<Named>()->Name(), "shifted");
}

}  // namespace
