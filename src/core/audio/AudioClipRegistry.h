#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Logger.h"
#include "core/audio/AudioTemplate.h"
#include "platform/device/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace core {

// What the sound registries share: find-or-create by template, the id dictionary, the missing-clip log.
// Derived names its template (TemplatePath, also the created object's name), the template's list key
// (ListKey), parses id names (ParseId) and keeps its list, returned by List().
template <class Derived, class Type, class Info>
class AudioClipRegistry : public engine::Component {
public:
    std::map<Type, Info> audioClipsDict;

    // The registered registry; else an active one in the loaded scenes; else one made from the
    // template, which survives scene loads. The dictionary is rebuilt whenever it was found or made.
    static Derived* instance() {
        if (Derived* r = _instance.Get(); r && r->GetGameObject() && !r->GetGameObject()->IsDestroyed())
            return r;
        _instance.Reset();
        if (!engine::Application::IsPlaying()) return nullptr;
        if (Derived* found = engine::FindObjectOfType<Derived>()) {
            _instance.Reset(found);
            found->BuildDictionary();
            return found;
        }
        std::vector<Info> list;
        auto entries =
            AudioTemplate::Load(Derived::TemplatePath, Derived::ListKey, [](std::string_view name) {
                auto id = Derived::ParseId(name);
                return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
            });
        if (entries)
            for (auto& [id, clip] : *entries) list.push_back(Info{static_cast<Type>(id), std::move(clip)});
        s_creating = true;
        auto* go = engine::GameObject::Create(std::string(Derived::TemplatePath));
        Derived* created = go->AddComponent<Derived>(std::move(list));
        s_creating = false;
        _instance.Reset(created);
        engine::DontDestroyOnLoad(go);
        created->BuildDictionary();
        return created;
    }

    // The entry of the id; a missing one logs "<id> audio clip is missing!" and gives nothing.
    std::optional<Info> GetAudioInfo(Type type) const {
        if (auto it = audioClipsDict.find(type); it != audioClipsDict.end()) return it->second;
        LogMissing(type, this);
        return std::nullopt;
    }

protected:
    // A registry placed in a scene registers itself when none is registered yet.
    void Awake() override {
        if (!s_creating) instance();
    }

    static std::optional<Info> Entry(Type type) {
        if (Derived* r = instance()) return r->GetAudioInfo(type);
        LogMissing(type, nullptr);
        return std::nullopt;
    }

private:
    static void LogMissing(Type type, const engine::Object* context) {
        CustomLogger::Logger::LogErrorFormat(context, "{0} audio clip is missing!", ToString(type));
    }

    // Each id may appear once; a second entry of an id is a template error and is left out.
    void BuildDictionary() {
        audioClipsDict.clear();
        for (const Info& info : static_cast<Derived*>(this)->List()) {
            if (!audioClipsDict.emplace(info.audioType, info).second)
                CustomLogger::Logger::LogError("The audio id " + ToString(info.audioType) +
                                                   " appears twice in " + std::string(Derived::TemplatePath) +
                                                   "; the second entry is ignored",
                                               this);
        }
    }

    static inline engine::Ref<Derived> _instance;
    static inline bool s_creating = false;
};

}  // namespace core
