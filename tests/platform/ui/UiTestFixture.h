/*
 * Shared base for the UI tests: it builds an engine without a real display, a canvas and an event
 * system, and offers input and box helpers on top. A derived fixture calls UiTest::SetUp() before
 * its own work, because the canvas pointer is null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "support/UiBox.h"

// A 540x960 headless engine with one canvas whose units are screen pixels, an event system, and
// helpers to place boxes by their bottom-left corner.
class UiTest : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so engine has to stay declared before input,
    // which is built from it.
    UiTest() : engine(std::make_unique<engine::HeadlessRenderer>(540, 960)), input(engine) {}
    void SetUp() override {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override { engine::Screen::Reset(); }

    static engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Rect r) {
        return testing_support::UiBox(parent, name, r);
    }
    static engine::Image* Panel(engine::GameObject* parent, const std::string& name, engine::Rect r,
                                engine::Color c = engine::Color::White()) {
        auto* image = Box(parent, name, r)->AddComponent<engine::Image>();
        image->SetColor(c);
        return image;
    }

    // Shares its name with the namespace; lookup before :: considers only namespaces and types, so
    // engine::Canvas still resolves.
    testing_support::TestEngine engine;
    testing_support::TestInput input;
    engine::GameObject* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};
