#pragma once
#include "platform/engine/Screen.h"

namespace ui {

// A minimised window is 0 by 0: the layout helpers then keep what they last laid out instead of
// dividing by nothing.
inline bool WindowHasArea() {
    return engine::Screen::Width() > 0 && engine::Screen::Height() > 0;
}

}  // namespace ui
