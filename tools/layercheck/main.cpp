// Fails when a file includes a layer above its own. Layers are the folders under src/ (and their mirrors
// under tests/), ordered platform <- core <- pet <- ui <- services <- progression <- minigames <-
// tutorial/devtools <- app; tutorial and devtools are siblings and may not include each other.
//
// usage: tibbelot_layercheck ROOT      (ROOT holds src/ and tests/)
// Prints one line per upward include ("file:line: includes layer X above its own Y") and exits 1 when
// there is any, 0 when there is none, 2 when ROOT cannot be read.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, int>& Ranks() {
    static const std::map<std::string, int> ranks = {
        {"platform", 0},    {"core", 1},      {"pet", 2},      {"ui", 3},       {"services", 4},
        {"progression", 5}, {"minigames", 6}, {"tutorial", 7}, {"devtools", 7}, {"app", 8},
    };
    return ranks;
}

std::optional<std::string> LayerOf(const fs::path& relToTree) {
    auto it = relToTree.begin();
    if (it == relToTree.end()) return std::nullopt;
    std::string first = it->string();
    if (Ranks().count(first)) return first;
    return std::nullopt;
}

// True when a file of layer `own` may include one of layer `target`.
bool Allowed(const std::string& own, const std::string& target) {
    if (own == target) return true;
    return Ranks().at(target) < Ranks().at(own);
}

bool IsSource(const fs::path& p) {
    static const std::vector<std::string> exts = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    for (const auto& e : exts)
        if (p.extension() == e) return true;
    return false;
}

struct Tree {
    fs::path dir;  // root/src or root/tests
    bool tests = false;
};

int CheckFile(const fs::path& root, const Tree& tree, const fs::path& file) {
    const fs::path rel = fs::relative(file, tree.dir);
    auto own = LayerOf(rel);
    const bool harness = tree.tests && rel.begin() != rel.end() && rel.begin()->string() == "support";
    // The test harness serves every layer's tests: it may use platform and, to reset the core's
    // process-wide registries between tests, core.
    if (!own && harness) own = "core";
    if (!own) return 0;

    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::ifstream in(file);
    std::string line;
    int lineNo = 0, bad = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        fs::path target(m[1].str());
        // "../ui/X.h" is resolved against the including file's folder.
        if (!target.empty() && target.begin()->string() == "..") {
            const fs::path resolved = (file.parent_path() / target).lexically_normal();
            for (const auto& base : {root / "src", root / "tests"}) {
                const fs::path r = resolved.lexically_relative(base);
                if (!r.empty() && r.begin()->string() != "..") {
                    target = r;
                    break;
                }
            }
        }
        auto layer = LayerOf(target);
        if (!layer) continue;
        if (!Allowed(*own, *layer)) {
            std::cout << fs::relative(file, root).string() << ":" << lineNo << ": includes layer " << *layer
                      << " (" << m[1].str() << ") above its own layer " << *own << "\n";
            ++bad;
        }
    }
    return bad;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tibbelot_layercheck ROOT\n";
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]).lexically_normal();
    if (!fs::is_directory(root / "src")) {
        std::cerr << "tibbelot_layercheck: " << (root / "src").string() << " is not a folder\n";
        return 2;
    }
    int bad = 0, files = 0;
    for (const Tree& tree : {Tree{root / "src", false}, Tree{root / "tests", true}}) {
        std::error_code ec;
        if (!fs::is_directory(tree.dir, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(tree.dir)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            ++files;
            bad += CheckFile(root, tree, entry.path());
        }
    }
    if (bad) {
        std::cout << bad << " upward include" << (bad == 1 ? "" : "s") << " in " << files << " files\n";
        return 1;
    }
    std::cout << "no upward includes in " << files << " files\n";
    return 0;
}
