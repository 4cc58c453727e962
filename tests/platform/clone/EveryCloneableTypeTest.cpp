#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Every object and component of a tree, with the bytes each one takes.
struct Span {
    const void* begin;
    size_t size;
    const Object* object;
};

size_t SizeOf(const Object* o) {
    if (dynamic_cast<const GameObject*>(o)) return sizeof(GameObject);
    for (const CloneableType& t : Cloneables::All())
        if (*t.type == typeid(*o)) return t.size;
    return sizeof(Component);
}

void Collect(GameObject* g, std::vector<Span>& out) {
    out.push_back({dynamic_cast<const void*>(g), SizeOf(g), g});
    for (const auto& c : g->Components())
        out.push_back({dynamic_cast<const void*>(c.get()), SizeOf(c.get()), c.get()});
    for (size_t i = 0; i < g->ChildCount(); ++i) Collect(g->GetChild(i), out);
}

bool Inside(const std::vector<Span>& tree, const Object* o) {
    for (const Span& s : tree)
        if (s.object == o) return true;
    return false;
}

// Aims a handle at an object of pool's tree that it can hold, adding one of the cloneable types
// under pool when none there fits. False when no object of any type fits (or it cannot be aimed).
bool AimInto(const CloneMap::Noted& handle, GameObject* pool) {
    if (!handle.ops->aim) return false;
    std::vector<Span> existing;
    Collect(pool, existing);
    for (const Span& s : existing)
        if (handle.ops->aim(handle.handle, const_cast<Object*>(s.object))) return true;
    for (const CloneableType& t : Cloneables::All()) {
        if (!t.addTo) continue;
        GameObject* holder = GameObject::Create(std::string("Target ") + t.name, pool);
        Component* candidate = t.addTo(holder);
        if (candidate && handle.ops->aim(handle.handle, candidate)) return true;
        DestroyImmediate(holder);
    }
    return false;
}

Component* HostComponent(GameObject* root) {
    GameObject* host = root->Find("Host");
    return host && !host->Components().empty() ? host->Components().back().get() : nullptr;
}

class EveryCloneableTypeTest : public ::testing::TestWithParam<size_t> {
protected:
    const CloneableType& Type() const { return Cloneables::All()[GetParam()]; }

    // A template holding one component of the type (inactive, so nothing wakes), and an outside tree.
    void Build() {
        outside = GameObject::Create("Outside");
        outside->SetActive(false);
        tmpl = GameObject::Create("Template");
        tmpl->SetActive(false);
        GameObject* host = GameObject::Create("Host", tmpl);
        GameObject::Create("Part", tmpl);
        original = Type().addTo(host);
    }

    testing_support::TestEngine engine;
    GameObject* outside = nullptr;
    GameObject* tmpl = nullptr;
    Component* original = nullptr;
};

// For each way of aiming (into the copied tree, outside it): a first copy shows which handles the
// type holds; they are aimed, that copy is copied again, and each handle of the second copy must point
// at the copy of its target when the target was in the tree, and at the same target otherwise. Any
// word of the second copy that still points into the first one is a reference no handle carries.
TEST_P(EveryCloneableTypeTest, CopiesPointIntoTheCopyAndKeepWhatIsOutside) {
    if (!Type().addTo) GTEST_SKIP() << Type().name << " has no default constructor";
    Build();
    ASSERT_NE(original, nullptr);
    for (bool intoTree : {true, false}) {
        SCOPED_TRACE(intoTree ? "aimed into the copied tree" : "aimed outside it");
        CloneMap first;
        GameObject* copy1 = Instantiate(tmpl, nullptr, first);
        Component* part1 = HostComponent(copy1);
        ASSERT_NE(part1, nullptr);
        EXPECT_EQ(typeid(*part1), *Type().type);

        std::vector<CloneMap::Noted> handles = first.NotedOf(part1);
        std::vector<const Object*> aimedAt;
        for (const CloneMap::Noted& h : handles) {
            if (AimInto(h, intoTree ? copy1 : outside)) {
                EXPECT_NE(h.ops->target(h.handle), nullptr);
            }
            aimedAt.push_back(h.ops->target(h.handle));
        }
        std::vector<Span> tree1;
        Collect(copy1, tree1);

        CloneMap second;
        GameObject* copy2 = Instantiate(copy1, nullptr, second);
        Component* part2 = HostComponent(copy2);
        ASSERT_NE(part2, nullptr);
        std::vector<CloneMap::Noted> copied = second.NotedOf(part2);
        ASSERT_EQ(copied.size(), handles.size()) << Type().name << ": the copy holds other handles";
        for (size_t i = 0; i < copied.size(); ++i) {
            const Object* was = aimedAt[i];
            const Object* now = copied[i].ops->target(copied[i].handle);
            if (was && Inside(tree1, was)) {
                EXPECT_EQ(now, second.Find(was))
                    << Type().name << " handle " << i << " still points into the template";
            } else {
                EXPECT_EQ(now, was) << Type().name << " handle " << i << " outside the tree changed";
            }
        }

        const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<const void*>(part2));
        for (size_t at = 0; at + sizeof(uintptr_t) <= Type().size; at += alignof(void*)) {
            uintptr_t word;
            std::memcpy(&word, bytes + at, sizeof word);
            for (const Span& s : tree1) {
                auto begin = reinterpret_cast<uintptr_t>(s.begin);
                EXPECT_FALSE(word >= begin && word < begin + s.size)
                    << Type().name << " keeps a pointer into the template's " << s.object->Name()
                    << " at byte " << at;
            }
        }
        DestroyImmediate(copy2);
        DestroyImmediate(copy1);
        for (size_t i = outside->ChildCount(); i > 0; --i) DestroyImmediate(outside->GetChild(i - 1));
    }
}

std::vector<size_t> AllTypes() {
    std::vector<size_t> all;
    for (size_t i = 0; i < Cloneables::All().size(); ++i) all.push_back(i);
    return all;
}

std::string TypeName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name = Cloneables::All()[info.param].name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryCloneableTypeTest, ::testing::ValuesIn(AllTypes()), TypeName);

}  // namespace
