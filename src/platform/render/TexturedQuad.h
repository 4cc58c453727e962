#pragma once
#include <SDL2/SDL_render.h>

namespace engine {

// Draws a textured quad of one colour: corners bottom-left, top-left, top-right, bottom-right in
// screen pixels (y down), each with its texture coordinate. An upright quad whose texture runs along
// its sides (mirrored or not) is one copy; any other is drawn as triangles small enough for the
// software renderer, whose fixed-point triangle blitter overflows on large textures or large areas.
void DrawTexturedQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&corners)[4]);

// How many cells a side of a quad of this screen area is cut into so that no triangle overflows the
// software blitter for a texture of this largest side.
int TexturedQuadCellsPerSide(float screenArea, int textureExtent);

}  // namespace engine
