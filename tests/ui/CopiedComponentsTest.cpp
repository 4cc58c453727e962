/*
 * Checks that a component copied along with its object tree refers to the parts inside the copy
 * and not to those of the template. A table holds one entry per component: a function that builds
 * it on a root, and one that compares the copy with that root. The single test walks the table,
 * and for each entry starts an engine, makes an inactive root, builds on it, instantiates it and
 * hands both objects to the check. Another component is covered by adding an entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pet/CharacterActions.h"
#include "pet/FaceController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/world/SpriteRenderer.h"
#include "support/TestEngine.h"
#include "ui/LoadingAnimation.h"
#include "ui/PopupInput.h"
#include "ui/widgets/GoActivator.h"

using namespace engine;

namespace {

// A component that Instantiate copies inside its template: the copy must drive its own parts.
struct CopyCase {
    // Goes into the trace of the shared loop, so a failed check tells which entry it came from.
    const char* name;
    // Puts the component and its parts on the (inactive) template root.
    std::function<void(GameObject* root)> build;
    // Checks the copy against the template.
    std::function<void(GameObject* original, GameObject* copy)> check;
};

// The name given here is the one the checks pass to Find on the copy, so it has to match there and
// be unique under the root.
GameObject* Part(GameObject* root, const char* name) {
    return GameObject::Create(name, root);
}

const CopyCase kCases[] = {
    {"the input popup keeps its dim image",
     [](GameObject* root) {
         root->AddComponent<PopupInput>()->m_ImageDim.Reset(Part(root, "Dim")->AddComponent<Image>());
     },
     [](GameObject* original, GameObject* copy) {
         auto* popup = copy->GetComponent<PopupInput>();
         // A pointer still aimed at the template's image would not be null either, so identity
         // with the copy's own Dim is what counts.
         ASSERT_EQ(popup->m_ImageDim.Get(), copy->Find("Dim")->GetComponent<Image>());
         popup->SetDim(false);
         EXPECT_FALSE(copy->Find("Dim")->ActiveSelf());
         EXPECT_TRUE(original->Find("Dim")->ActiveSelf()) << "the template's dim stays";
     }},
    {"the loading animation keeps its group",
     [](GameObject* root) {
         root->AddComponent<LoadingAnimation>()->group.Reset(
             Part(root, "Clouds")->AddComponent<CanvasGroup>());
     },
     [](GameObject*, GameObject* copy) {
         EXPECT_EQ(copy->GetComponent<LoadingAnimation>()->group.Get(),
                   copy->Find("Clouds")->GetComponent<CanvasGroup>());
     }},
    {"the face points at its own eyes and mouth",
     [](GameObject* root) {
         auto* face = root->AddComponent<FaceController>();
         face->eyesRenderer.Reset(Part(root, "Eyes")->AddComponent<SpriteRenderer>());
         face->mouthRenderer.Reset(Part(root, "Mouth")->AddComponent<SpriteRenderer>());
     },
     [](GameObject*, GameObject* copy) {
         auto* face = copy->GetComponent<FaceController>();
         EXPECT_EQ(face->eyesRenderer.Get(), copy->Find("Eyes")->GetComponent<SpriteRenderer>());
         EXPECT_EQ(face->mouthRenderer.Get(), copy->Find("Mouth")->GetComponent<SpriteRenderer>());
     }},
    {"the activator toggles its own children",
     [](GameObject* root) {
         auto* activator = root->AddComponent<GoActivator>();
         activator->activationGroup.emplace_back(Part(root, "A"));
         activator->activationGroup.emplace_back(Part(root, "B"));
     },
     [](GameObject* original, GameObject* copy) {
         // Index 1 is B, the second one added, so A goes off. Had the copy kept the template's
         // children, its own A would stay on and the template's A would go off.
         copy->GetComponent<GoActivator>()->Activate(1);
         EXPECT_FALSE(copy->Find("A")->ActiveSelf());
         EXPECT_TRUE(copy->Find("B")->ActiveSelf());
         EXPECT_TRUE(original->Find("A")->ActiveSelf()) << "the template's children stay as they were";
         EXPECT_TRUE(original->Find("B")->ActiveSelf());
     }},
    {"the pet's motions move its own model",
     [](GameObject* root) {
         root->AddComponent<CharacterActions>()->SetMotionTarget(Part(root, "Model")->GetTransform());
     },
     [](GameObject*, GameObject* copy) {
         EXPECT_EQ(copy->GetComponent<CharacterActions>()->MotionTarget(),
                   copy->Find("Model")->GetTransform());
     }},
};

TEST(CopiedComponentsTest, ACopyDrivesItsOwnParts) {
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine engine;
        GameObject* root = GameObject::Create("Template");
        root->SetActive(false);  // nothing wakes: only the copy is under test
        c.build(root);
        GameObject* copy = Instantiate(root);
        // The checks use the copy without testing it, so a null has to end the test here.
        ASSERT_NE(copy, nullptr);
        c.check(root, copy);
    }
}

}  // namespace
