#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Sprite.h"

namespace engine {

// Every sprite of the game by name. Definitions come from the JSON files of a folder under the
// resource root (assets/sprites/ by default); each file lists its sprites under one resource folder
// ("Textures/UI", "Textures/Food", ...). A sprite is made on its first lookup and kept; its bitmap is drawn
// where and at the size it is shown (see SpriteRasters).
class SpriteRegistry {
public:
    static constexpr std::string_view kDefinitionDir = "sprites";

    // Replaces the definitions with those of every *.json in relDir (in file name order). Throws
    // std::runtime_error naming the file and sprite when a definition is malformed or a name repeats;
    // the definitions in place stay then.
    static void LoadDefinitions(std::string_view relDir = kDefinitionDir);

    // The sprite of that name; nullptr when none is defined (the name is logged as an error, once).
    // Reads the default definitions first when none were loaded.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    // Every sprite listed under the resource folder, in definition order; empty for an unknown folder.
    static std::vector<std::shared_ptr<Sprite>> Load(std::string_view folder);

    // Defined names, of one folder or (empty) of all, in definition order.
    static std::vector<std::string> Names(std::string_view folder = {});
    static std::vector<std::string> Folders();

    // Starts reading the default definitions on a worker thread, so the first use does not parse them
    // inside a frame. Does nothing when they are read or being read.
    static void PrefetchDefinitions();
    // Blocks until a read started by PrefetchDefinitions has ended (the process must not end under it).
    static void WaitForPrefetch();

    // Forgets definitions, sprites and reported names.
    static void Reset();
};

}  // namespace engine
