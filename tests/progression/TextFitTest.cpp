/*
 * Checks that the game's localized texts fit the boxes they are drawn in, whatever the language.
 * The test opens the popups one after another, then walks the text objects and works out which
 * keys each one shows, either from its own key or by matching its English text back to the table.
 * Each pair of text and key is then laid out once per language, with overflows gathered into one
 * report. At the end the keys laid out are compared with the table, so a key that is neither drawn
 * nor listed as not drawn yet fails the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "core/Localize.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizationDataSO.h"
#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "services/ServicePopups.h"
#include "ui/PopupManager.h"
#include "ui/Toast.h"

namespace {

using Localization::Languages;

// The keys a toast shows; the pill is the same for all of them.
const std::vector<std::string> kToastKeys = {
    "not_enough_coin",
    "not_enough_gem",
    "complete_buy_toast",
    "purchase_success_item",
    "cant_evolve",
    "charlv_max",
    "char_evolution_finish_ment",
    "got_char",
    "all_complete_noti",
    "coming_soon",
    "NoFill",
};

// Every placeholder takes a wide value: the widest a count or a price shows.
std::string WithWideValues(const std::string& text) {
    // Matches a number in braces with an optional format after a colon, such as {0} or {1:N0}.
    // Static, so the pattern is compiled once and not for every text in every language.
    static const std::regex placeholder(R"(\{[0-9]+(:[^}]*)?\})");
    return std::regex_replace(text, placeholder, "8,888,888");
}

// Lays out each text that shows a key, in its own box, in every language, as the painter would
// draw it: wrapped and shrunk to no less than 70% of its size, it must fit.
class TextFitTest : public screenshots::ScreenshotTest {
protected:
    TextFitTest() : ScreenshotTest("textfit") {}
    void SetUp() override {
        LoadIngameAfterTheFirstRun();
        // The language is switched per text below, so the run's own language must not hold it.
        Localization::Localize::SetRunLanguage(std::nullopt);
    }

    // One pairing of a text object with a key it may show. The same object appears in several
    // boxes when several keys fit it. The pointer does not own the text, so the scene and popups
    // must stay alive until the last box is checked.
    struct Box {
        std::string where;
        std::string key;
        engine::Text* text;
    };

    // A line for each language in which the text does not fit its box.
    void ExpectFits(const Box& box, std::ostringstream& overflows) {
        auto* rt = engine::RectTransform::Of(box.text->GetGameObject());
        auto* canvas = box.text->GetGameObject()->GetComponentInParent<engine::Canvas>();
        // A failed ASSERT returns from this helper only, so the test goes on with the next box.
        // Without a rect or a canvas there is no size or scale to lay the text out with.
        ASSERT_NE(rt, nullptr) << box.where;
        ASSERT_NE(canvas, nullptr) << box.where;
        const float scale = canvas->ScaleFactor();
        const engine::Rect rect = rt->Rect();
        // Taken once, before the language changes, so every language is measured against the same
        // box.
        const engine::TextBox size = engine::TextBoxFor(*box.text, rect, scale);
        auto* localize = Localization::Localize::Instance();
        for (int l = 0; l < Localization::kLanguageCount; ++l) {
            const auto language = static_cast<Languages>(l);
            localize->SetCurrentLanguage(language);
            // Built anew for each language: the fitted size and wrap width are written into the
            // request further down, and a text shrunk for one language must not start out smaller
            // in the next.
            engine::TextRequest r = engine::TextRequestFor(*box.text, rect, scale);
            r.text = WithWideValues(localize->GetValue(box.key));
            // A language without an entry here keeps the family that the text itself asks for.
            if (auto face = localize->languageFontAssets.find(language);
                face != localize->languageFontAssets.end())
                r.family = face->second;
            // First the raster picks a size and a box width for this text, shrinking it no further
            // than kSmallestTextScale. Only then is the result checked, so a text that merely
            // needs shrinking is not reported.
            const engine::TextRaster::Fitting fit =
                raster.Fit(r, size.width, size.height, size.maxWidth, engine::kSmallestTextScale);
            r.pixelSize = fit.pixelSize;
            // A wrap width of zero or less is left alone. A wrapping text has to wrap at the width
            // the fit settled on, or the check below would break its lines at other places than
            // the fit did.
            if (r.wrapWidth > 0) r.wrapWidth = fit.boxWidth;
            if (!raster.Fits(r, fit.boxWidth, size.height)) {
                // Measured only for the report, to tell how far the text runs over and whether a
                // word had to be broken.
                const engine::TextRaster::Extent e = raster.Measure(r);
                overflows << "  " << Localization::LanguageName(language) << " " << box.key << " in "
                          << box.where << " (box " << fit.boxWidth << "x" << size.height << ", needs "
                          << e.width << "x" << e.height << (e.brokeWord ? ", a word cut" : "") << "): \""
                          << r.text << "\"\n";
            }
        }
    }

    // Must be declared before the raster: members are built in order of declaration, and the
    // raster is constructed from this cache.
    engine::FontCache fonts;
    engine::TextRaster raster{fonts};
};

// The keys no built scene or popup draws yet (other layers' popups, texts set only while something
// happens): listed so that a key drawn later leaves the list and is laid out instead.
const std::set<std::string> kKeysNotDrawnYet = {
    // The mini games' popups: their layer's screenshot tests check these texts in their boxes.
    "football_enemy_win",
    "football_player_win",
    "minigame_best_score",
    "minigame_coins",
    "minigame_game_over",
    "minigame_list_title",
    "minigame_other_game",
    "minigame_score",
    "unable_play_desc",
    "unable_play_title",
    "Acornrat",
    "Bear",
    "Bee",
    "Butterfly",
    "Catnoraeng",
    "Catsamsaek",
    "Catsiamese",
    "Cheese",
    "Dove",
    "Eggplant",
    "FennecFox",
    "Magpie",
    "Onion",
    "Pigeon",
    "PinkRabbit",
    "Puppy",
    "Reaper",
    "Sparrow",
    "already_use_coupon",
    "ask_dont_delete_info",
    "ask_subject",
    "avoid_poops_game",
    "bathroom_sea",
    "bathroom_tile",
    "bathtub_classic",
    "bathtub_clawfoot",
    "bathtub_wood",
    "bed_bunny",
    "bed_canopy",
    "bed_classic",
    "bed_star",
    "bedroom_cozy",
    "bedroom_starry",
    "bug_report_email_invalid",
    "bug_report_empty_content",
    "bug_report_empty_content_and_email",
    "bug_report_empty_email",
    "bug_report_error",
    "bug_report_sending",
    "bug_report_success",
    "buy_customizing_item",
    "cloud_feature_guest",
    "cloud_load_fail",
    "cloud_load_success",
    "cloud_save_fail",
    "cloud_save_success",
    "common_ok",
    "completeinfo2",
    "cookie_tower",
    "costume_backpack",
    "costume_boots",
    "costume_cap",
    "costume_coat",
    "costume_crown",
    "costume_flower",
    "costume_glasses",
    "costume_kimono",
    "costume_ribbon",
    "costume_scarf",
    "costume_sneakers",
    "costume_socks",
    "costume_strawhat",
    "costume_sunglasses",
    "costume_tophat",
    "costume_tshirt",
    "cushion_cloud",
    "cushion_heart",
    "cushion_round",
    "cushion_star",
    "decorate_notReached",
    "disconnect_account",
    "evo_ready",
    "evo_tap_to_evolve",
    "floor_checker",
    "floor_mint_tile",
    "floor_oak",
    "floor_rose_rug",
    "football_game",
    "fridge_double",
    "fridge_retro",
    "fridge_white",
    "get_char_now",
    "go_to_store",
    "hidenseek_exit",
    "hidenseek_fail_ment",
    "hidenseek_find_ment",
    "hidenseek_game",
    "hidenseek_pause",
    "hidenseek_request_ment",
    "hidenseek_resume",
    "hidenseek_start",
    "hidenseek_success_ment",
    "incorrect_coupon_number",
    "island_open_ment",
    "island_open_ok",
    "island_open_title",
    "kitchen_cottage",
    "kitchen_lemon_tile",
    "lamp_floor",
    "lamp_lantern",
    "lamp_moon",
    "lamp_mushroom",
    "landmark_beach",
    "landmark_beach_talk",
    "landmark_castle",
    "landmark_castle_talk",
    "landmark_ferris",
    "landmark_ferris_talk",
    "landmark_fountain",
    "landmark_fountain_talk",
    "landmark_hut",
    "landmark_hut_talk",
    "landmark_moai",
    "landmark_moai_talk",
    "landmark_ship",
    "landmark_ship_talk",
    "landmark_shrine",
    "landmark_shrine_talk",
    "landmark_tower",
    "landmark_tower_talk",
    "landmark_volcano",
    "landmark_volcano_talk",
    "matching_game",
    "minigame_exit",
    "money_particle_text",
    "must_keep_account",
    "offline_reward_desc",
    "offline_reward_title",
    "pairing_cards_game",
    "player_delete_confirm",
    "player_delete_fail",
    "player_delete_success",
    "please_check_internet",
    "please_input_coupon_number",
    "please_update",
    "please_wait_game",
    "plz_evolve",
    "props_books",
    "props_clock",
    "props_guitar",
    "props_plant",
    "props_teddy",
    "reduce_sleep_time",
    "retry",
    "round",
    "sdk_account_invalid",
    "sdk_account_message",
    "sdk_account_placeholder",
    "sdk_account_title",
    "sdk_ad_hint",
    "sdk_ad_title",
    "sdk_cancel",
    "sdk_conflict_current",
    "sdk_conflict_keep",
    "sdk_conflict_message",
    "sdk_conflict_other",
    "sdk_conflict_switch",
    "sdk_conflict_title",
    "sdk_conflict_unknown",
    "sdk_continue",
    "sdk_platform_name",
    "sdk_sign_in_device",
    "sdk_sign_in_message",
    "sdk_sign_in_title",
    "sdk_sign_in_with",
    "share",
    "sink_classic",
    "sink_marble",
    "sink_wood",
    "skip",
    "table_cafe",
    "table_picnic",
    "table_round",
    "title_name",
    "title_version",
    "toilet_golden",
    "toilet_pastel",
    "toilet_white",
    "tutorial_cheese_careme",
    "tutorial_cheese_cheer",
    "tutorial_cheese_cold",
    "tutorial_cheese_cozy",
    "tutorial_cheese_excited",
    "tutorial_cheese_hi",
    "tutorial_cheese_hungry",
    "tutorial_cheese_ready",
    "tutorial_cheese_stinky",
    "tutorial_cheese_tired",
    "tutorial_cheese_touch",
    "tutorial_ment_bathtub",
    "tutorial_ment_food",
    "tutorial_ment_golivingroom",
    "tutorial_ment_growth",
    "tutorial_ment_kitchen",
    "tutorial_ment_lightoff",
    "tutorial_ment_lvup",
    "tutorial_ment_reward",
    "tutorial_ment_skipsleep",
    "tutorial_ment_toilet",
    "tutorial_ment_touchpet",
    "wait_update",
    "wall_cream",
    "wall_lavender_flower",
    "wall_mint_stripe",
    "wall_peach_dots",
    "wall_sky_cloud",
    "write_content_here",
};

// The keys whose English text a shown text is: every key of a text showing the key itself, and the
// keys a text set by code says in English, placeholders and all.
class KeysOfTexts {
public:
    // Sorts the table into two groups: texts without placeholders, looked up by equality, and
    // texts with placeholders, each turned into a pattern. Only the English column is read, so the
    // lookup works only on texts that are showing English.
    explicit KeysOfTexts(const Localization::LocalizationDataSO& table) {
        static const std::regex placeholder(R"(\{[0-9]+(:[^}]*)?\})");
        static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
        for (const auto& [key, row] : table.dataDic) {
            // A row without English text gives nothing to recognise a shown text by, and its key
            // cannot be found through this class.
            if (row.english.empty()) continue;
            if (!std::regex_search(row.english, placeholder)) {
                exact_.emplace(row.english, key);
                continue;
            }
            // The template with its placeholders as "anything", the rest taken literally.
            std::string pattern;
            // The pair {-1, 0} makes the iterator give the text before a match, then the match
            // itself, in turn. "Lv. {0}" yields "Lv. " and "{0}", which become the pattern "Lv\.
            // .+". The first piece is always literal, and is empty when the text opens with a
            // placeholder, so the alternating flag stays in step.
            std::sregex_token_iterator it(row.english.begin(), row.english.end(), placeholder, {-1, 0});
            for (bool literal = true; it != std::sregex_token_iterator(); ++it, literal = !literal)
                pattern += literal ? std::regex_replace(it->str(), special, "\\$&") : std::string(".+");
            templates_.push_back({std::regex(pattern), key});
        }
    }
    // Returns every key the shown text could stand for, or none when it matches nothing in the
    // table. Two keys may share their English text and still differ in other languages, so all of
    // them are returned and each gets laid out.
    std::vector<std::string> Of(const std::string& shown) const {
        std::vector<std::string> keys;
        auto [from, to] = exact_.equal_range(shown);
        for (auto it = from; it != to; ++it) keys.push_back(it->second);
        // Templates are tried only when no exact text matched, since a loose one could also accept
        // a text that is already known. A template has to match the whole text, not a part of it.
        if (keys.empty())
            for (const auto& [pattern, key] : templates_)
                if (std::regex_match(shown, pattern)) keys.push_back(key);
        return keys;
    }

private:
    // From English text to key. A multimap, because keys with the same English text must not
    // replace one another.
    std::multimap<std::string, std::string> exact_;
    std::vector<std::pair<std::regex, std::string>> templates_;
};

TEST_P(TextFitTest, EveryKeyedTextFitsItsBoxInEveryLanguage) {
    // The popups this game builds, each opened once so their texts are set.
    auto* popups = PopupManager::Instance();
    // From here on each popup is opened and given a frame before the next one. A popup that was
    // never opened leaves its texts out of the scan below, and its keys would then be reported as
    // neither drawn nor listed.
    GameManager::Instance()->ShowGameExitPopup();
    engine->RunFrames(1);
    popups->ShowShop();
    engine->RunFrames(1);
    popups->ShowEvolutionTree();
    engine->RunFrames(1);
    popups->ShowSelectLanguage();
    engine->RunFrames(1);
    // The settings popup and the bug-report form, which the platform-services layer owns.
    static services::ServicePopups servicePopups;
    // The registry is given a plain address. Static storage keeps that address valid after the
    // test body returns, while the fixture is still being torn down. It has to be registered
    // before the option and bug-report popups are asked for.
    core::Services::Register<ui::IServicePopups>(&servicePopups);
    popups->ShowOption();
    engine->RunFrames(1);
    popups->ShowBugReport();
    engine->RunFrames(1);
    popups->ShowGetFoodEvent({"food_apple", "food_fish", "food_cake"}, {1, 2, 3});
    engine->RunFrames(1);
    popups->ShowPlayerLevel();
    engine->RunFrames(1);
    popups->ShowCharInfo();
    engine->RunFrames(1);
    // Two levels at once: the level-up popup offers the first (coins and gems).
    auto& player = Data::StaticData::Player();
    if (player.GetLevel() < 1) {
        player.Init();
        player.OnLoaded();
    }
    player.AddExp(80 + 125);
    // The rewards must belong to the same level the popup is opened for, so both come from the
    // player's current level. A null popup stops the test, as its texts would be missing from the
    // scan.
    ASSERT_NE(popups->ShowLevelUpEvent(player.GetLevel(), player.GetLevelRewards(player.GetLevel())),
              nullptr);
    engine->RunFrames(1);
    popups->ShowDailyMission();
    engine->RunFrames(1);
    popups->ShowAttendanceCheck();
    engine->RunFrames(1);

    auto* localize = Localization::Localize::Instance();
    ASSERT_NE(localize->localizationDataSO, nullptr);
    const KeysOfTexts keysOf(*localize->localizationDataSO);
    std::vector<Box> boxes;
    std::set<std::string> drawn;
    // This scan has to come before any call to ExpectFits: that helper switches the current
    // language, while unkeyed texts are recognised by their English wording.
    for (auto* text : engine::FindObjectsOfType<engine::Text>(true)) {
        std::vector<std::string> keys;
        // A text with its own key is trusted over what it shows, so its wording is not searched
        // for. Otherwise the wording is looked up, and a text that is empty or unknown to the
        // table, such as a bare number, gives no key and no box.
        if (auto* keyed = text->GetGameObject()->GetComponent<Localization::LocalizeText>();
            keyed && !keyed->key.empty())
            keys.push_back(keyed->key);
        else if (!text->GetText().empty())
            keys = keysOf.Of(text->GetText());
        for (const std::string& key : keys) {
            boxes.push_back({text->GetGameObject()->Name(), key, text});
            drawn.insert(key);
        }
    }
    ASSERT_FALSE(boxes.empty()) << "the in-game scene shows keyed texts";
    ASSERT_FALSE(popups->ToastPool().empty());
    // Toast texts are set only while a toast is open, so the scan above cannot be relied on to
    // find them. The first pill of the pool stands for all of them and is paired with each toast
    // key.
    engine::Text* pill = popups->ToastPool().front()->textMessage.Get();
    ASSERT_NE(pill, nullptr);
    for (const std::string& key : kToastKeys) {
        boxes.push_back({"the toast", key, pill});
        drawn.insert(key);
    }

    std::ostringstream overflows;
    // All boxes are checked before anything is reported, so one run names every text that
    // overflows, in every language.
    for (const Box& box : boxes) ExpectFits(box, overflows);
    EXPECT_TRUE(overflows.str().empty()) << "texts that run out of their box:\n" << overflows.str();

    // Every key is laid out above or waits on the list; none is both.
    std::ostringstream unlisted, listedButDrawn;
    // The loop goes over the table, so a newly added key fails here until it is either drawn by
    // something opened above or put on the list.
    for (const auto& [key, row] : localize->localizationDataSO->dataDic) {
        const bool listed = kKeysNotDrawnYet.count(key) > 0;
        // Printed quoted, indented and with a comma, in the form of an entry of kKeysNotDrawnYet.
        if (!drawn.count(key) && !listed) unlisted << "    \"" << key << "\",\n";
        if (drawn.count(key) && listed) listedButDrawn << " " << key;
    }
    EXPECT_TRUE(unlisted.str().empty()) << "keys neither drawn nor listed as not drawn yet:\n"
                                        << unlisted.str();
    EXPECT_TRUE(listedButDrawn.str().empty())
        << "keys drawn now, to take off the list:" << listedButDrawn.str();
}

INSTANTIATE_TEST_SUITE_P(English, TextFitTest,
                         ::testing::Values(screenshots::Language{Languages::English, "en"}));

}  // namespace
