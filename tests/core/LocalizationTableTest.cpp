/*
 * Checks the shipped text table against its expected columns, the format step, and the keys that
 * the sources and data tables ask for. The file is read and parsed once for the suite, and the
 * tests work on the raw text, the parsed JSON or a map from key to cells. Keys are gathered from a
 * fixed list, from a regex scan of the sources and from columns of the data tables, then looked up
 * in that map. Two plain tests at the end check the helpers for braces and for scanning, since the
 * table tests rely on both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CompositeFormat.h"
#include "core/data/tables/CharacterType.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The text table that ships with the game must hold every key the game asks for, in all twelve
// languages, and every text must survive the composite format step each visible text goes through.

const std::vector<std::string> kColumns = {"key",        "english",    "korean", "japanese", "spanish",
                                           "chinese_CN", "chinese_TW", "french", "german",   "vietnamese",
                                           "indonesian", "filipino",   "arabic"};

// Keys the game shows that a plain look at the sources cannot see: keys handed around as values
// (the shortage messages, the popups' default buttons, ad fail reasons), texts set on scene objects
// and the flows' message keys. A key leaves this list only when the game stops using it.
const std::vector<std::string> kKeysTheGameUses = {
    // start-up, title and leaving
    "title_name",
    "title_version",
    "please_update",
    "please_check_internet",
    "retry",
    "game_exit",
    // shared popups and labels
    "yes",
    "no",
    "confirm",
    "skip",
    "max",
    "round",
    "reward_get",
    "levelup_ui",
    "money_particle_text",
    // money
    "not_enough_coin",
    "not_enough_gem",
    "go_to_store",
    "complete_buy_toast",
    "purchase_success_item",
    "buy_customizing_item",
    "decorate_notReached",
    "decorate_title",
    "decorate_select",
    "decorate_selected",
    // evolution and the collection
    "cant_evolve",
    "charlv_max",
    "plz_evolve",
    "get_char_now",
    "got_char",
    "char_evolution_finish_ment",
    "all_complete_noti",
    "completeinfo",
    "completeinfo2",
    // sleep and mini games
    "reduce_sleep_time",
    "please_wait_game",
    "minigame_exit",
    "hidenseek_success_ment",
    "hidenseek_fail_ment",
    "matching_game",
    "cookie_tower",
    "pairing_cards_game",
    "football_game",
    "hidenseek_game",
    "avoid_poops_game",
    // advertisement fail reason with a player-facing text
    "NoFill",
    // settings, accounts, cloud, coupons, support mail
    "cloud_feature_guest",
    "cloud_save_success",
    "cloud_save_fail",
    "cloud_load_success",
    "cloud_load_fail",
    "disconnect_account",
    "must_keep_account",
    "player_delete_confirm",
    "player_delete_success",
    "player_delete_fail",
    "wait_update",
    "already_use_coupon",
    "incorrect_coupon_number",
    "option_coupon",
    "please_input_coupon_number",
    "ask_subject",
    "write_content_here",
    "ask_dont_delete_info",
    // bug report form
    "bug_report",
    "bug_report_email_placeholder",
    "bug_report_placeholder",
    "bug_report_empty_content_and_email",
    "bug_report_empty_content",
    "bug_report_empty_email",
    "bug_report_email_invalid",
    "bug_report_sending",
    "bug_report_success",
    "bug_report_error",
    // first-run tutorial
    "tutorial_cheese_hi",
    "tutorial_cheese_careme",
    "tutorial_cheese_cold",
    "tutorial_cheese_cozy",
    "tutorial_cheese_touch",
    "tutorial_cheese_hungry",
    "tutorial_cheese_stinky",
    "tutorial_cheese_tired",
    "tutorial_cheese_ready",
    "tutorial_cheese_excited",
    "tutorial_cheese_cheer",
    "tutorial_ment_touchpet",
    "tutorial_ment_kitchen",
    "tutorial_ment_food",
    "tutorial_ment_bathtub",
    "tutorial_ment_toilet",
    "tutorial_ment_lightoff",
    "tutorial_ment_skipsleep",
    "tutorial_ment_golivingroom",
    "tutorial_ment_growth",
    "tutorial_ment_lvup",
    "tutorial_ment_reward",
    // settings and language popup labels
    "option_title",
    "option_bgm",
    "option_sfx",
    "option_language",
    "option_push",
    "option_ask",
    "option_cloud_save",
    "option_cloud_load",
    "option_player_delete",
    "language_english",
    "language_korean",
    "language_japanese",
    "language_spanish",
    "language_chinese_CN",
    "language_chinese_TW",
    "language_french",
    "language_german",
    "language_vietnamese",
    "language_indonesian",
    "language_filipino",
    "language_arabic",
};

// The directory comes from a macro set at build time, so the tests do not depend on the working
// directory.
fs::path AssetsDir() {
    return fs::path(TIBBELOT_DEFAULT_ASSETS_DIR);
}
// Expects src to sit next to the assets directory, under the same parent.
fs::path SourceDir() {
    return AssetsDir().parent_path() / "src";
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    // Throwing makes an unreadable file fail the test instead of passing as an empty text.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Why a text would not pass the format step cleanly: only "{n}" items and doubled braces are
// allowed. The item numbers found are added to `items`.
std::optional<std::string> BraceProblem(const std::string& text, std::set<int>* items = nullptr) {
    // Walks the text once. A doubled brace is skipped as a pair, so in "{{0}}" the 0 is plain text
    // and no item is recorded.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            // A closing brace that belongs to an item never gets here, because the item branch
            // below moves past it.
            return "lone '}' at " + std::to_string(i);
        }
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        // j runs over the digits. For "{12}" at i = 0 it stops at 3, the closing brace, and the
        // two characters from position 1 give item 12.
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        // The three conditions catch, in order, no digits as in "{}", a text that ends too soon as
        // in "{0", and anything else after the number as in "{0:n0}".
        if (j == i + 1 || j >= text.size() || text[j] != '}')
            return "'{' at " + std::to_string(i) + " opens no {n} item (write a literal brace doubled)";
        // Items found before a later problem stay in the set, so it is only complete when no
        // problem is returned.
        if (items) items->insert(std::stoi(text.substr(i + 1, j - i - 1)));
        // Continues behind the item's closing brace, which would otherwise be reported as a lone
        // one.
        i = j;
    }
    return std::nullopt;
}

// A key together with the place that asks for it, so that a missing row can be traced back from
// the failure message.
struct KeyUse {
    std::string key;
    std::string where;  // file:line
};

// String literals the sources hand to the localisation calls (including a LocalizeText made with its
// key), and constants named as text keys.
std::vector<KeyUse> ScanKeyUses(const std::string& source, const std::string& fileName) {
    // Matches a listed call followed by an opening parenthesis or brace and a string literal; the
    // optional '>' lets AddComponent<LocalizeText>("...") match too. A key passed as a variable
    // has no literal and is not found, which is why the fixed key list exists. Literals containing
    // a backslash are left out.
    static const std::regex call(
        R"(\b(?:ToLocalize|ToLocalizeWith|TryLocalize|LocalizeText|SetKey|SetLocalizeKey|SetTextKey)\s*>?\s*[({]\s*"([^"\\]*)\")");
    // Matches a name that contains one of these parts and is given a literal by '=', '{' or '(',
    // such as kExitTextKey = "game_exit".
    static const std::regex constant(
        R"(\b\w*(?:TextKey|LocKey|LocalizeKey|LocalizationKey|textKey|locKey|localizeKey|localizationKey)\w*\s*(?:=|\{|\()\s*"([^"\\]*)\")");
    std::vector<KeyUse> uses;
    // The patterns run one after the other over the whole source, so the result lists calls first
    // and constants second, not in file order.
    for (const auto* re : {&call, &constant}) {
        for (auto it = std::sregex_iterator(source.begin(), source.end(), *re); it != std::sregex_iterator();
             ++it) {
            // Takes the position of the captured key, not of the whole match, so a call broken
            // over two lines is reported at the line holding the literal.
            const auto offset = static_cast<std::size_t>(it->position(1));
            const auto line =
                1 + std::count(source.begin(), source.begin() + static_cast<long>(offset), '\n');
            uses.push_back({(*it)[1].str(), fileName + ":" + std::to_string(line)});
        }
    }
    return uses;
}

// Loads the table once for the suite. The tests only read the shared pointers, so they can run in
// any order.
class LocalizationTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The order matters: the text is read from the path, and the table is parsed from the
        // text.
        path_ = new fs::path(AssetsDir() / "data" / "Localization.json");
        text_ = new std::string(ReadFile(*path_));
        table_ = new json(json::parse(*text_));
    }
    static void TearDownTestSuite() {
        delete path_;
        delete text_;
        delete table_;
    }

    // key -> row; a broken row fails the structure test, here it is just skipped.
    static std::map<std::string, std::vector<std::string>> Rows() {
        std::map<std::string, std::vector<std::string>> rows;
        for (const auto& row : (*table_)["rows"]) {
            if (!row.is_array() || row.empty() || !row[0].is_string()) continue;
            std::vector<std::string> cells;
            // A cell that is not text becomes an empty string instead of being dropped, so the
            // later cells keep their column numbers.
            for (const auto& cell : row) cells.push_back(cell.is_string() ? cell.get<std::string>() : "");
            // emplace keeps the first row when a key appears twice; the structure test reports the
            // duplicate.
            rows.emplace(cells[0], cells);
        }
        return rows;
    }

    // Reports every missing key in one run, with the place that uses it, instead of stopping at
    // the first.
    static void ExpectKeysPresent(const std::vector<KeyUse>& uses) {
        const auto rows = Rows();
        for (const auto& use : uses)
            EXPECT_TRUE(rows.count(use.key)) << "\"" << use.key << "\" (" << use.where << ") has no row";
    }

    static inline fs::path* path_ = nullptr;
    static inline std::string* text_ = nullptr;
    static inline json* table_ = nullptr;
};

TEST_F(LocalizationTableTest, HasTheColumnsAndOneCompleteRowPerLine) {
    // Checked first because operator[] on this non-const JSON object would add a missing member as
    // null.
    ASSERT_TRUE(table_->contains("columns") && table_->contains("rows"));
    // Order counts as well as content: the other tests find a language by its position in
    // kColumns.
    EXPECT_EQ((*table_)["columns"].get<std::vector<std::string>>(), kColumns);
    const auto& rows = (*table_)["rows"];
    ASSERT_TRUE(rows.is_array());
    ASSERT_FALSE(rows.empty());

    std::set<std::string> keys;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        ASSERT_TRUE(row.is_array()) << "row " << r << " is not an array";
        // A missing or non-text key is read as empty, so a second such row also shows up as a
        // duplicate.
        const std::string key = !row.empty() && row[0].is_string() ? row[0].get<std::string>() : "";
        EXPECT_EQ(row.size(), kColumns.size()) << "row " << r << " \"" << key << "\"";
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key \"" << key << "\"";
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A cell made only of spaces, tabs or line breaks counts as empty.
            const bool filled = row[c].is_string() &&
                                row[c].get<std::string>().find_first_not_of(" \t\r\n") != std::string::npos;
            EXPECT_TRUE(filled) << "\"" << key << "\" has an empty or non-text "
                                << (c < kColumns.size() ? kColumns[c] : "extra") << " cell";
        }
    }

    // A translator reads the file by line: every row sits on a line of its own.
    std::size_t rowLines = 0;
    // Counts in the raw text, because parsing throws the line breaks away.
    std::istringstream lines(*text_);
    // A row counts only if its line begins with [" in the first column, so an indented row, or a
    // second row on the same line, makes the totals differ.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[\"", 0) == 0) ++rowLines;
    EXPECT_EQ(rowLines, rows.size()) << "rows must be written one per line";
}

TEST_F(LocalizationTableTest, EveryTextFormatsAndKeepsTheEnglishPlaceholders) {
    // Ten values cover items {0} to {9}; the content does not matter, only that formatting does
    // not throw.
    const std::vector<std::string> args(10, "x");
    for (const auto& [key, cells] : Rows()) {
        std::set<int> english;
        // Only the items are wanted here. The returned problem is dropped because the loop below
        // starts at column 1 and checks the English text itself.
        if (cells.size() > 1) BraceProblem(cells[1], &english);
        // Starts after the key and stops at the shorter of the row and the column list; a wrong
        // row length is the structure test's business.
        for (std::size_t c = 1; c < cells.size() && c < kColumns.size(); ++c) {
            std::set<int> items;
            const auto problem = BraceProblem(cells[c], &items);
            EXPECT_FALSE(problem) << "\"" << key << "\" " << kColumns[c] << ": " << problem.value_or("");
            // After a brace problem the items may be incomplete, so the checks below would only
            // add misleading failures.
            if (problem) continue;
            EXPECT_NO_THROW(core::FormatComposite(cells[c], args)) << "\"" << key << "\" " << kColumns[c];
            // Sets are compared, so a translation may reorder or repeat items: "{1} of {0}" agrees
            // with a text that has {0} first.
            EXPECT_EQ(items, english)
                << "\"" << key << "\" " << kColumns[c] << " uses other placeholders than the English text";
        }
    }
}

// Joins the fixed list with the keys found in the sources, then checks them together. The list
// covers keys the scan cannot see, and the scan picks up new literal uses without a change here.
TEST_F(LocalizationTableTest, HoldsEveryKeyTheSourcesAndTheGameUse) {
    std::vector<KeyUse> uses;
    for (const auto& key : kKeysTheGameUses) uses.push_back({key, "game key list"});

    const fs::path src = SourceDir();
    // Stops here if the directory is missing, since the recursive iterator would throw on it.
    ASSERT_TRUE(fs::is_directory(src)) << src;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
        // The path relative to src keeps the place shown in a failure short and the same on any
        // machine.
        auto found = ScanKeyUses(ReadFile(entry.path()), fs::relative(entry.path(), src).string());
        uses.insert(uses.end(), found.begin(), found.end());
    }
    ExpectKeysPresent(uses);
}

TEST_F(LocalizationTableTest, HoldsEveryKeyTheDataTablesAndSpeciesUse) {
    std::vector<KeyUse> uses;
    std::set<std::string> goalTexts;  // mission descriptions: their text shows the goal as {0}
    // Throws when a file does not parse or has no "rows" member, so a broken data table fails the
    // test.
    const auto tableRows = [](const std::string& name) {
        return json::parse(ReadFile(AssetsDir() / "data" / name)).at("rows");
    };

    // Any "...String" column of a data table names a text of this table (nameString, descString).
    for (const auto& entry : fs::directory_iterator(AssetsDir() / "data")) {
        const std::string name = entry.path().filename().string();
        // The text table itself is left out: it is what the keys are checked against.
        if (entry.path().extension() != ".json" || name == "Localization.json") continue;
        for (const auto& row : tableRows(name)) {
            if (!row.is_object()) continue;
            for (const auto& [column, value] : row.items()) {
                // The name must be longer than the suffix: "nameString" has 10 characters and is
                // compared from position 4, while a column called just "String" is ignored.
                if (column.size() <= 6 || column.compare(column.size() - 6, 6, "String") != 0) continue;
                ASSERT_TRUE(value.is_string()) << name << " " << column;
                uses.push_back({value.get<std::string>(), name + " " + column});
                // Descriptions are also kept apart, because their texts have to pass the {0} check
                // at the end.
                if (column == "descString") goalTexts.insert(value.get<std::string>());
            }
        }
    }
    // In these two tables the key column itself names a text, so the suffix rule above would not
    // find it.
    for (const auto& row : tableRows("FoodInfo.json")) uses.push_back({row.at("key"), "FoodInfo.json key"});
    for (const auto& row : tableRows("Stat.json")) uses.push_back({row.at("key"), "Stat.json key"});
    for (const auto name : kCharacterTypeNames) uses.push_back({std::string(name), "species name"});
    // Without this, a renamed description column would leave the set empty and the goal check
    // would pass without looking at anything.
    ASSERT_FALSE(goalTexts.empty());
    ExpectKeysPresent(uses);

    const auto rows = Rows();
    for (const auto& key : goalTexts) {
        // A missing row has been reported just above, and at() would throw for it.
        if (!rows.count(key)) continue;
        for (std::size_t c = 1; c < rows.at(key).size(); ++c)
            EXPECT_NE(rows.at(key)[c].find("{0}"), std::string::npos)
                << "\"" << key << "\" " << kColumns[c] << " does not show the goal {0}";
    }
}

// The checks above are only as good as these two helpers.
// Texts a reader caught as wrong for their language or at odds with the rest of the table: the pet
// is the player's little friend (not "you", not a plain friend), it speaks casually, a room item has
// one name everywhere and a country's own word is used.
TEST_F(LocalizationTableTest, MendedTextsReadAsTheirLanguageSpeaks) {
    // One expected text, found by its key and the column name of its language.
    struct Case {
        const char* key;
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"decorate_selected", "arabic", "في مكانه"},
        {"hint_drag_soap", "vietnamese", "Xoa xà phòng lên bạn nhỏ nhé!"},
        {"hint_press_touch", "vietnamese", "Chạm để giúp bạn nhỏ nhé!"},
        {"evo_view_desc", "chinese_CN", "要让小伙伴怎样成长呢？"},
        {"evo_view_desc", "chinese_TW", "要讓小夥伴怎樣成長呢？"},
        {"evo_new_friend", "chinese_CN", "新小伙伴"},
        {"evo_new_friend", "chinese_TW", "新小夥伴"},
        {"evo_tree_title", "chinese_CN", "小伙伴图鉴"},
        {"evo_tree_title", "chinese_TW", "小夥伴圖鑑"},
        {"hint_drag_soap", "chinese_CN", "用肥皂给小伙伴擦一擦！"},
        {"hint_drag_soap", "chinese_TW", "用肥皂幫小夥伴擦一擦！"},
        {"hint_press_touch", "chinese_CN", "点击帮助你的小伙伴！"},
        {"hint_press_touch", "chinese_TW", "點擊幫助你的小夥伴！"},
        {"hint_wash_me", "korean", "씻고 싶어!"},
        {"tutorial_ment_toilet", "spanish", "¡Ahora toca el inodoro!"},
        {"food_donut", "spanish", "Rosquilla"},
        {"shop_title", "german", "Shop"},
        {"go_to_store", "german", "Du hast nicht genug Münzen oder Edelsteine. Zum Shop gehen?"},
        {"sdk_ad_title", "filipino", "Patalastas"},
        {"props_books", "english", "Bookshelf"},
        {"ad_label", "english", "Ad"},
        {"ad_label", "japanese", "広告"},
        {"ad_label", "filipino", "Patalastas"},
    };
    const auto rows = Rows();
    for (const auto& c : cases) {
        // Turns the language name into a cell index. An unknown name gives kColumns.size(), which
        // the next line rejects.
        const auto column = std::find(kColumns.begin(), kColumns.end(), c.language) - kColumns.begin();
        ASSERT_LT(static_cast<std::size_t>(column), kColumns.size()) << c.language;
        const auto row = rows.find(c.key);
        ASSERT_NE(row, rows.end()) << c.key;
        // Guards the cell access below against a row that is too short to reach this language.
        ASSERT_LT(static_cast<std::size_t>(column), row->second.size()) << c.key;
        EXPECT_EQ(row->second[column], c.text) << c.key << " in " << c.language;
    }
    // The pet is the same little friend in every Chinese text.
    for (const auto& [key, cells] : rows) {
        // rfind with position 0 can only match at the start, so this keeps the keys beginning with
        // evo_ or hint_ and skips the others.
        if (key.rfind("evo_", 0) != 0 && key.rfind("hint_", 0) != 0) continue;
        // Cells 5 and 6 are chinese_CN and chinese_TW, counted from the key at 0 as in kColumns.
        EXPECT_EQ(cells[5].find("朋友"), std::string::npos) << key << " in chinese_CN: " << cells[5];
        EXPECT_EQ(cells[6].find("朋友"), std::string::npos) << key << " in chinese_TW: " << cells[6];
    }
}

TEST(LocalizationTableCheckTest, BraceProblemAcceptsOnlyItemsAndDoubledBraces) {
    struct Case {
        const char* text;
        bool ok;
        std::set<int> items;
    };
    const Case cases[] = {
        {"Feed {0} times", true, {0}},   {"{1} of {0}", true, {0, 1}}, {"{{0}} literal", true, {}},
        {"a {{ b }} c", true, {}},       {"no braces", true, {}},      {"open {0", false, {}},
        {"lone } brace", false, {}},     {"lone { brace", false, {}},  {"{} empty", false, {}},
        {"{0:n0} formatted", false, {}}, {"trailing {", false, {}},
    };
    for (const auto& c : cases) {
        std::set<int> items;
        EXPECT_EQ(!BraceProblem(c.text, &items).has_value(), c.ok) << c.text;
        // Items are compared only for good texts, because a rejected text may have recorded some
        // before the problem was met.
        if (c.ok) {
            EXPECT_EQ(items, c.items) << c.text;
        }
    }
}

TEST(LocalizationTableCheckTest, ScanFindsCallArgumentsAndKeyConstants) {
    // The first five lines each hold one key in a different form, including a space before the
    // literal and a template call. The last two must yield nothing: one passes a variable, the
    // other hands a literal to a function that is not listed.
    const std::string source =
        "auto a = Localization::Extend::ToLocalize(\"got_char\");\n"
        "if (Extend::TryLocalize( \"NoFill\", text)) {}\n"
        "text.SetKey(\"skip\");\n"
        "go->AddComponent<Localization::LocalizeText>(\"title_name\");\n"
        "constexpr const char* kExitTextKey = \"game_exit\";\n"
        "auto b = ToLocalize(key);\n"
        "save(\"PlayerSaveData\");\n";
    std::set<std::string> keys;
    for (const auto& use : ScanKeyUses(source, "f.cpp")) keys.insert(use.key);
    EXPECT_EQ(keys, (std::set<std::string>{"got_char", "NoFill", "skip", "title_name", "game_exit"}));
    EXPECT_EQ(ScanKeyUses("\n\nToLocalize(\"yes\")", "f.cpp").at(0).where, "f.cpp:3");
}

}  // namespace
