#pragma once

namespace core {

// Packs colour channels (0..1) into one float: three of 8 bits, or two of 12 bits.
class Packer {
public:
    static float ToFloat(float x, float y, float z);
    static float ToFloat(float x, float y);
};

}  // namespace core

using core::Packer;
