/*
 * Turns a parsed JSON sprite file into a list of SpriteDefinition values, checking keys and values
 * on the way. Parse first checks the file's own keys, then reads the whole palette, hands it to a
 * Reader, and lets the Reader build each sprite's tree of layers by recursion. Pivot and border
 * are read last, in Parse itself, because they belong to the sprite rather than to a layer. A
 * problem inside a sprite is thrown as a DefinitionError carrying the path of the key, and Parse
 * catches it and adds the file and sprite names. The first fault ends the whole file, so a caller
 * gets either every sprite or an exception.
 */
#include "platform/render/SpriteDefinitionParser.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// A problem inside one sprite; where names the key, e.g. "layers[1].fill".
struct DefinitionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty path stands for the sprite as a whole, so the message then goes out without a "path: "
// prefix. Call it only where Parse will catch DefinitionError, since the file name is added there.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw DefinitionError(where.empty() ? what : where + ": " + what);
}

// The top layer has an empty path, so its fill is reported as "fill", while the second layer of a
// group gives "layers[1].fill".
std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Holds nothing but the palette, and its reading methods are const, so one Reader serves every
// sprite of a file. Layer is the way in; the path passed down as "where" is used only for
// messages.
class Reader {
public:
    explicit Reader(std::map<std::string, Color> palette) : palette_(std::move(palette)) {}

    // Reads the keys common to all kinds first, then the ones that depend on the kind. Keys left
    // out keep the defaults of SpriteLayer. "top" is true only for a sprite's root, which shares
    // its JSON object with the sprite's own "pivot" and "border"; nested layers that use those are
    // refused.
    SpriteLayer Layer(const Json& j, const std::string& where, bool top) const {
        if (!j.is_object()) Fail(where, "a layer must be an object");
        // A constant with nothing to destroy: definitions are read on a worker thread, which may still be
        // parsing while an early exit runs the destructors of statics.
        static constexpr std::string_view kLayerKeys[] = {
            "size",     "offset",  "scale",  "rotation", "shape",  "glyph", "layers", "fill",
            "gradient", "outline", "shadow", "radius",   "points", "color", "bold",   "tint"};
        // Refusing unknown keys up front means a misspelt key is reported instead of quietly
        // leaving a default in place.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool allowed =
                std::find(std::begin(kLayerKeys), std::end(kLayerKeys), it.key()) != std::end(kLayerKeys) ||
                (top && (it.key() == "pivot" || it.key() == "border"));
            if (!allowed) Fail(where, "unknown key \"" + it.key() + "\"");
        }
        // Each test counts as 0 or 1, so a layer with no kind and one with two kinds fail the same
        // check.
        int kinds = int(j.contains("shape")) + int(j.contains("glyph")) + int(j.contains("layers"));
        if (kinds != 1) Fail(where, "needs exactly one of \"shape\", \"glyph\" or \"layers\"");

        SpriteLayer layer;
        if (j.contains("size")) layer.size = Size(j["size"], Join(where, "size"));
        if (j.contains("offset")) layer.offset = Vec2(j["offset"], Join(where, "offset"));
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            // A single number scales both axes alike. Negative factors pass, as they mirror the
            // layer; only zero is refused, which includes a number so small that it becomes 0 as a
            // float.
            layer.scale =
                s.is_number() ? glm::vec2(Number(s, Join(where, "scale"))) : Vec2(s, Join(where, "scale"));
            if (layer.scale.x == 0.f || layer.scale.y == 0.f) Fail(Join(where, "scale"), "must not be 0");
        }
        if (j.contains("rotation")) layer.rotation = Number(j["rotation"], Join(where, "rotation"));

        if (j.contains("fill")) layer.style.fill = ColorOf(j["fill"], Join(where, "fill"));
        if (j.contains("gradient")) {
            const Json& g = j["gradient"];
            if (!g.is_array() || g.size() != 2) Fail(Join(where, "gradient"), "must be [top, bottom]");
            // Both keys write style.fill, so accepting the two together would let the gradient
            // silently replace the plain colour.
            if (j.contains("fill")) Fail(where, "give \"fill\" or \"gradient\", not both");
            layer.style.fill = ColorOf(g[0], Join(where, "gradient[0]"));
            layer.style.fillBottom = ColorOf(g[1], Join(where, "gradient[1]"));
        }
        if (j.contains("outline")) {
            const Json& o = j["outline"];
            std::string w = Join(where, "outline");
            if (!o.is_object() || !o.contains("width") || !o.contains("color"))
                Fail(w, "must be {\"width\": px, \"color\": colour}");
            layer.style.outlineWidth = Number(o["width"], Join(w, "width"));
            if (layer.style.outlineWidth < 0) Fail(Join(w, "width"), "must not be negative");
            layer.style.outline = ColorOf(o["color"], Join(w, "color"));
        }
        if (j.contains("shadow")) layer.style.shadow = Shadow(j["shadow"], Join(where, "shadow"));

        if (j.contains("glyph")) {
            layer.kind = SpriteLayer::Kind::Glyph;
            if (!j["glyph"].is_string() || j["glyph"].get<std::string>().empty())
                Fail(Join(where, "glyph"), "must be a non-empty text");
            layer.glyph = j["glyph"].get<std::string>();
            if (j.contains("color")) layer.textColor = ColorOf(j["color"], Join(where, "color"));
            if (j.contains("bold")) {
                if (!j["bold"].is_boolean()) Fail(Join(where, "bold"), "must be true or false");
                layer.bold = j["bold"].get<bool>();
            }
            if (j.contains("tint")) layer.tint = ColorOf(j["tint"], Join(where, "tint"));
            // The style keys were already read above for every kind, so those that make no sense
            // here are refused afterwards. Outline and shadow stay allowed for a glyph.
            for (const char* k : {"fill", "gradient", "radius", "points"})
                if (j.contains(k)) Fail(where, std::string("a glyph takes no \"") + k + "\"");
        } else if (j.contains("layers")) {
            layer.kind = SpriteLayer::Kind::Group;
            const Json& ls = j["layers"];
            if (!ls.is_array() || ls.empty()) Fail(Join(where, "layers"), "must be a non-empty list");
            // Children are read in list order, which is their drawing order from the bottom up,
            // and each one extends the path, as in "layers[1].layers[0]".
            for (size_t i = 0; i < ls.size(); ++i)
                layer.layers.push_back(Layer(ls[i], Join(where, "layers[" + std::to_string(i) + "]"), false));
            // Size, offset, scale and rotation remain usable on a group; anything that paints must
            // sit on the layers inside it.
            for (const char* k :
                 {"fill", "gradient", "outline", "shadow", "radius", "points", "color", "bold", "tint"})
                if (j.contains(k)) Fail(where, std::string("a group takes no \"") + k + "\"");
        } else {
            Shape(j, where, layer);
        }
        return layer;
    }

private:
    // Fills in the kind, radius and points; Layer has already read the style and placement. The
    // kind has to be settled first, because the checks on "radius" and "points" depend on it.
    void Shape(const Json& j, const std::string& where, SpriteLayer& layer) const {
        const Json& s = j["shape"];
        // A value that is not text becomes an empty name, which matches no shape and so ends in
        // the same error as an unknown one.
        std::string name = s.is_string() ? s.get<std::string>() : "";
        if (name == "roundedRect") {
            layer.kind = SpriteLayer::Kind::RoundedRect;
        } else if (name == "ellipse" || name == "circle") {
            // "circle" is just another word for "ellipse": the box is not checked for being
            // square.
            layer.kind = SpriteLayer::Kind::Ellipse;
        } else if (name == "pill") {
            layer.kind = SpriteLayer::Kind::Pill;
        } else if (name == "polygon") {
            layer.kind = SpriteLayer::Kind::Polygon;
        } else {
            Fail(Join(where, "shape"),
                 "must be \"roundedRect\", \"ellipse\", \"circle\", \"pill\" or \"polygon\"");
        }
        if (j.contains("radius")) {
            if (layer.kind != SpriteLayer::Kind::RoundedRect)
                Fail(where, "only a roundedRect takes \"radius\"");
            layer.radius = Number(j["radius"], Join(where, "radius"));
            if (layer.radius < 0) Fail(Join(where, "radius"), "must not be negative");
        }
        if (layer.kind == SpriteLayer::Kind::Polygon) {
            std::string w = Join(where, "points");
            if (!j.contains("points")) Fail(where, "a polygon needs \"points\"");
            const Json& ps = j["points"];
            if (!ps.is_array() || ps.size() < 3) Fail(w, "needs at least three [x, y] points");
            for (size_t i = 0; i < ps.size(); ++i)
                layer.points.push_back(Vec2(ps[i], w + "[" + std::to_string(i) + "]"));
        } else if (j.contains("points")) {
            Fail(where, "only a polygon takes \"points\"");
        }
        for (const char* k : {"color", "bold", "tint"})
            if (j.contains(k)) Fail(where, std::string("a shape takes no \"") + k + "\" (use \"fill\")");
    }

    static float Number(const Json& j, const std::string& where) {
        if (!j.is_number()) Fail(where, "must be a number");
        float v = j.get<float>();
        // A value such as 1e39 is valid JSON but too large for a float and would turn into
        // infinity here.
        if (!std::isfinite(v)) Fail(where, "must be finite");
        return v;
    }

    static glm::vec2 Vec2(const Json& j, const std::string& where) {
        if (!j.is_array() || j.size() != 2) Fail(where, "must be [x, y]");
        return {Number(j[0], where + "[0]"), Number(j[1], where + "[1]")};
    }

    // One number means a square, so 64 gives 64 x 64. The range and whole-number tests run on the
    // floats before the cast, so the conversion to integers loses nothing; 12.5 fails because its
    // floor is 12.
    static glm::ivec2 Size(const Json& j, const std::string& where) {
        glm::vec2 v = j.is_number() ? glm::vec2(Number(j, where)) : Vec2(j, where);
        if (v.x < 1 || v.y < 1 || v.x > 4096 || v.y > 4096 || v.x != std::floor(v.x) ||
            v.y != std::floor(v.y))
            Fail(where, "must be whole pixels from 1 to 4096");
        return glm::ivec2(v);
    }

    Color ColorOf(const Json& j, const std::string& where) const {
        if (!j.is_string()) Fail(where, "must be a colour text");
        std::string s = j.get<std::string>();
        // Text that does not start with '#' is looked up as a palette name. Empty text goes on to
        // Hex, where the length check refuses it.
        if (!s.empty() && s[0] != '#') {
            auto it = palette_.find(s);
            if (it == palette_.end()) Fail(where, "unknown palette colour \"" + s + "\"");
            return it->second;
        }
        return Hex(s, where);
    }

    std::optional<ShapeShadow> Shadow(const Json& j, const std::string& where) const {
        // False gives the same result as leaving the key out, and true gives the defaults of
        // ShapeShadow. An object starts from those defaults too and replaces only what it names,
        // so {} means the same as true.
        if (j.is_boolean()) return j.get<bool>() ? std::optional<ShapeShadow>(ShapeShadow{}) : std::nullopt;
        if (!j.is_object()) Fail(where, "must be true, false or {\"offset\", \"blur\", \"color\"}");
        ShapeShadow s;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "offset" && it.key() != "blur" && it.key() != "color")
                Fail(where, "unknown key \"" + it.key() + "\"");
        if (j.contains("offset")) s.offset = Vec2(j["offset"], Join(where, "offset"));
        if (j.contains("blur")) s.blur = Number(j["blur"], Join(where, "blur"));
        if (s.blur < 0) Fail(Join(where, "blur"), "must not be negative");
        if (j.contains("color")) s.color = ColorOf(j["color"], Join(where, "color"));
        return s;
    }

public:
    // Static and public because Parse needs it for the palette, before there is a Reader.
    static Color Hex(const std::string& s, const std::string& where) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            Fail(where, "\"" + s + "\" is not #RRGGBB or #RRGGBBAA");
        uint32_t v = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            char c = s[i];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) Fail(where, "\"" + s + "\" is not #RRGGBB or #RRGGBBAA");
            // Each digit adds four bits, so the longest form, eight digits, exactly fills the 32
            // bits.
            v = v * 16 + static_cast<uint32_t>(d);
        }
        if (s.size() == 7) return Color::FromHex(v);
        // With alpha, the low byte is the opacity and the rest the colour: "#FF9EBB80" splits into
        // 0xFF9EBB and 0x80, which is 128 / 255, about 0.5.
        return Color::FromHex(v >> 8, static_cast<float>(v & 0xFF) / 255.f);
    }

private:
    std::map<std::string, Color> palette_;
};

}  // namespace

// Sprites come out in the order they are written, since ordered_json keeps its keys in that order.
std::vector<SpriteDefinition> SpriteDefinitionParser::Parse(const nlohmann::ordered_json& doc,
                                                            const std::string& file) {
    auto fileError = [&](const std::string& what) { return std::runtime_error(file + ": " + what); };
    if (!doc.is_object()) throw fileError("a sprite definition file must be an object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "folder" && it.key() != "palette" && it.key() != "sprites")
            throw fileError("unknown key \"" + it.key() + "\"");
    if (!doc.contains("folder") || !doc["folder"].is_string() || doc["folder"].get<std::string>().empty())
        throw fileError("needs a \"folder\" text, e.g. \"Textures/UI\"");
    if (!doc.contains("sprites") || !doc["sprites"].is_object())
        throw fileError("needs a \"sprites\" object");

    // The palette is complete before any sprite is read, so it may stand after "sprites" in the
    // file. Its entries go straight to Hex, so one palette colour cannot refer to another by name.
    std::map<std::string, Color> palette;
    if (doc.contains("palette")) {
        const Json& p = doc["palette"];
        if (!p.is_object()) throw fileError("\"palette\" must map names to colours");
        for (auto it = p.begin(); it != p.end(); ++it) {
            try {
                if (!it.value().is_string()) Fail("palette." + it.key(), "must be a colour text");
                palette[it.key()] = Reader::Hex(it.value().get<std::string>(), "palette." + it.key());
            } catch (const DefinitionError& e) {
                throw fileError(e.what());
            }
        }
    }

    Reader reader(std::move(palette));
    std::vector<SpriteDefinition> out;
    const std::string folder = doc["folder"].get<std::string>();
    const Json& sprites = doc["sprites"];
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        SpriteDefinition def;
        def.name = it.key();
        def.file = file;
        def.folder = folder;
        try {
            if (def.name.empty()) Fail("", "a sprite needs a name");
            const Json& j = it.value();
            // Size is optional for a layer, which can take its parent's box, but the root has no
            // parent and must state one.
            if (!j.is_object() || !j.contains("size")) Fail("", "needs \"size\": [width, height]");
            // This comes before pivot and border: it refuses unknown keys, and the border check
            // below needs the size it reads.
            def.root = reader.Layer(j, "", true);
            def.size = def.root.size;
            if (j.contains("pivot")) {
                const Json& p = j["pivot"];
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                    Fail("pivot", "must be [x, y], 0..1 from the bottom left");
                def.pivot = {p[0].get<float>(), p[1].get<float>()};
            }
            if (j.contains("border")) {
                const Json& b = j["border"];
                // Ends up with exactly four values, in the order left, bottom, right, top; every
                // other form of input has thrown by then. A single number is used for all four
                // sides.
                std::vector<float> v;
                if (b.is_number())
                    v.assign(4, b.get<float>());
                else if (b.is_array() && b.size() == 4)
                    for (const Json& e : b) {
                        if (!e.is_number()) Fail("border", "must be a number or [left, bottom, right, top]");
                        v.push_back(e.get<float>());
                    }
                else
                    Fail("border", "must be a number or [left, bottom, right, top]");
                def.border = {v[0], v[1], v[2], v[3]};
                // Opposite sides may meet but not overlap. For a 64 x 32 sprite a border of 16
                // passes, as 16 + 16 = 32 just fits the height, while 17 fails with 34.
                if (def.border.x < 0 || def.border.y < 0 || def.border.z < 0 || def.border.w < 0 ||
                    def.border.x + def.border.z > static_cast<float>(def.size.x) ||
                    def.border.y + def.border.w > static_cast<float>(def.size.y))
                    Fail("border", "must be non-negative and fit inside the size");
            }
        } catch (const DefinitionError& e) {
            // The full message then reads like: file: sprite "name": layers[1].fill: must be a
            // colour text.
            throw fileError("sprite \"" + def.name + "\": " + e.what());
        }
        out.push_back(std::move(def));
    }
    return out;
}

}  // namespace engine
