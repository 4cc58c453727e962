/*
 * Builds the platform's sign-in, account and conflict dialogs out of UI objects on a canvas kept
 * for each sorting order. An Open method first calls Frame, which destroys the dialog open before
 * and makes the dim and the card, then wraps the caller's answer with Once and gives copies of
 * that one wrapper to the buttons. Wording goes through SdkTexts::Get, which asks the game's
 * source before it uses the English fallback. The canvas layers, the text source and the open
 * dialog live in function-local statics without a lock, so the calls belong on one thread.
 */
#include "platform/sdk/SdkDialogs.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/StaticState.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::sdk {

namespace {

// The platform's own look: the game's cream and brown, with the sleepiness blue as its brand colour.
const Color kBrand = Color::FromHex(0x7E9CFF);
const Color kBrandDark = Color::FromHex(0x5A72D8);
const Color kCream = Color::FromHex(0xFFF4E6);
const Color kBrown = Color::FromHex(0x5A4636);
const Color kMuted = Color::FromHex(0x9A8676);
const Color kTeal = Color::FromHex(0x5ED1C1);
const Color kPink = Color::FromHex(0xFF9EBB);

// The canvas root for each sorting order. An entry can outlive its object, for example when the
// object is destroyed, so Layer checks it before use and fills the same slot again.
std::map<int, Ref<GameObject>>& Layers() {
    static std::map<int, Ref<GameObject>> layers;
    return layers;
}

// The game's text lookup. An empty function means that none is set and the English fallbacks
// apply.
SdkTexts::Source& TextSource() {
    static SdkTexts::Source source;
    return source;
}
// Nobody reads the flag; its initialiser is there to register the reset. The reset empties the
// source, so a lookup function of an earlier run, with whatever it captured, is not called
// afterwards.
[[maybe_unused]] const bool kTextsReset =
    StaticState::Register("engine::sdk::SdkTexts", [] { SdkTexts::SetSource(nullptr); });

// The dialog open now, so a second one replaces it rather than stacking.
Ref<GameObject>& OpenDialog() {
    static Ref<GameObject> open;
    return open;
}

// Anchors and pivot all sit in the middle, so centre is the offset from the parent's middle, with
// y growing upwards. On a card 640 high the badge at 640 / 2 - 70 = 250 has its middle 70 below
// the top edge.
GameObject* Child(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return go;
}

// Gives go an image drawn at its own size, so size must match the rect go was made with. A pill
// ignores radius, which is why its callers pass 0.
Image* Shape(GameObject* go, glm::vec2 size, float radius, const Color& fill, std::optional<Color> outline,
             bool shadow, bool pill = false) {
    ShapeStyle style;
    style.fill = fill;
    // The bottom colour leans 4 % towards brown for a faint gradient. Alpha is set back to the
    // fill's own, since the blend is meant for the colour alone.
    style.fillBottom = Color::Lerp(fill, kBrown, 0.04f).WithAlpha(fill.a);
    if (outline) {
        style.outline = *outline;
        style.outlineWidth = 4;
    }
    if (shadow) style.shadow = ShapeShadow{};
    auto* img = go->AddComponent<Image>();
    // The raster takes whole pixels; a fraction in size is cut off.
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    img->SetSprite(pill ? ShapeRaster::Pill(go->Name(), w, h, style)
                        : ShapeRaster::RoundedRect(go->Name(), w, h, radius, style));
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 centre,
            glm::vec2 size, int fontSize, const Color& color, bool bold = false) {
    auto* t = Child(parent, name, centre, size)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetBold(bold);
    t->SetAlignment(TextAnchor::MiddleCenter);
    // A label lies on top of its button or field. As a raycast target it could take the touch
    // meant for the control below.
    t->SetRaycastTarget(false);
    return t;
}

// A filled button has the colour as its face, with white outlined text. An unfilled one is white
// with brown text and shows the colour only in its border, which marks it as the quieter choice.
Button* PillButton(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 centre,
                   glm::vec2 size, const Color& fill, bool filled, std::function<void()> onClick) {
    auto* go = Child(parent, name, centre, size);
    Shape(go, size, 0, filled ? fill : Color::White(), Color::Lerp(fill, kBrown, 0.25f), true, true);
    auto* button = go->AddComponent<Button>();
    Text* label = Label(go, "Label", text, {0, 0}, size, 40, filled ? Color::White() : kBrown, true);
    if (filled) label->SetOutline(Color::Lerp(fill, kBrown, 0.45f), 3);
    button->onClick().AddListener([onClick = std::move(onClick)] { onClick(); });
    return button;
}

// Runs the answer once and takes the dialog away; later clicks of the same dialog do nothing.
template <class T>
std::function<void(T)> Once(GameObject* dialog, std::function<void(T)> answer) {
    // Every button of a dialog holds its own copy of the returned function. The answer sits behind
    // a shared pointer so that all copies see it being used up. An empty answer counts as already
    // given, so callers must pass a real one.
    auto shared = std::make_shared<std::function<void(T)>>(std::move(answer));
    Ref<GameObject> ref(dialog);
    return [shared, ref](T value) {
        if (!*shared) return;
        // The answer is taken out and the shared slot cleared before anything else runs. If the
        // answer opens another dialog or triggers this function again, the second call finds the
        // slot empty and returns.
        auto fn = std::move(*shared);
        *shared = nullptr;
        // The reference may be empty by now: the sign-in dialog is already replaced when the
        // account prompt answers on its behalf.
        if (GameObject* go = ref.Get()) Destroy(go);
        fn(std::move(value));
    };
}

// The dim that swallows every touch below, and the white card in the middle.
GameObject* Frame(const std::string& name, glm::vec2 size, GameObject** card) {
    // The old dialog is only destroyed; its answer is not called here. OpenSignIn relies on this
    // when its account prompt takes the place of the sign-in dialog.
    if (GameObject* old = OpenDialog().Get()) Destroy(old);
    GameObject* layer = SdkCanvas::Layer(SdkCanvas::DialogOrder);
    auto* dialog = GameObject::Create(name, layer);
    auto* rt = dialog->AddComponent<RectTransform>();
    // Anchors in opposite corners with no extra size stretch the dialog over the whole layer,
    // whatever the screen's shape.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* dim = dialog->AddComponent<Image>();
    dim->SetColor(Color{0.16f, 0.11f, 0.08f, 0.6f});
    dim->SetRaycastTarget(true);
    *card = Child(dialog, "Card", {0, 0}, size);
    Shape(*card, size, 28, kCream, kBrandDark.WithAlpha(0.6f), true);
    // The platform's badge above the title, so the player sees whose dialog this is.
    auto* badge = Child(*card, "Badge", {0, size.y / 2 - 70}, {300, 64});
    Shape(badge, {300, 64}, 0, kBrand, std::nullopt, false, true);
    Label(badge, "Label", SdkTexts::Get("sdk_platform_name", "ZYVO ACCOUNT"), {0, 0}, {300, 64}, 30,
          Color::White(), true);
    OpenDialog().Reset(dialog);
    return dialog;
}

// The face's middle is 64 in from the right and the top edge: on a card of 880 by 640 that is
// (376, 256).
void CloseButton(GameObject* card, glm::vec2 cardSize, std::function<void()> onClick) {
    auto* go = Child(card, "Close", {cardSize.x / 2 - 64, cardSize.y / 2 - 64}, {84, 84});
    SdkCanvas::CloseFace(go);
    go->AddComponent<Button>()->onClick().AddListener([onClick = std::move(onClick)] { onClick(); });
}

// The provider as the player knows it.
std::string DisplayName(ProviderType provider) {
    // Only this provider's key name differs from what is shown; the others use their key as it is.
    return provider == ProviderType::GooglePlayGames ? "Google Play Games" : ProviderName(provider);
}

}  // namespace

// An image already on go is reused, so calling this twice changes the sprite instead of adding a
// second image.
void SdkCanvas::CloseFace(GameObject* go) {
    auto* image = go->GetComponent<Image>();
    if (!image) image = go->AddComponent<Image>();
    image->SetSprite(SpriteRegistry::Get(CloseSpriteName));
    image->SetPreserveAspect(true);
}

GameObject* SdkCanvas::Layer(int sortingOrder) {
    Ref<GameObject>& slot = Layers()[sortingOrder];
    // A root marked for destruction can still be reached through the reference. It is treated as
    // gone, or a new dialog would be attached to it and vanish with it.
    if (GameObject* existing = slot.Get(); existing && !existing->IsPendingDestroy()) return existing;
    auto* root = GameObject::Create("SdkCanvas" + std::to_string(sortingOrder));
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Card sizes in this code are in these units. The widest card, 960, leaves 60 free on each
    // side of 1080.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0);
    DontDestroyOnLoad(root);
    slot.Reset(root);
    return root;
}

// Passing nullptr gives an empty function and so brings the English fallbacks back.
void SdkTexts::SetSource(Source source) {
    TextSource() = std::move(source);
}

// An empty text from the source counts as missing, so an unfinished table entry shows the fallback
// rather than a blank label.
std::string SdkTexts::Get(const std::string& key, const std::string& fallback, const std::string& arg) {
    std::string text = fallback;
    if (TextSource())
        if (auto found = TextSource()(key); found && !found->empty()) text = *found;
    // Only the first "{0}" is replaced: "Sign in with {0}" and "Google Play Games" give "Sign in
    // with Google Play Games". Without an arg the mark is simply removed.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// A dialog waiting to be destroyed counts as closed, so this is already false while the answer of
// a dialog runs.
bool SdkDialogs::IsOpen() {
    GameObject* open = OpenDialog().Get();
    return open && !open->IsPendingDestroy();
}

// Trims both ends, copies up to the limit, then trims the end again, because the cut can fall just
// after a space. Typing 31 letters, a space and one more letter makes 33 characters: the cut keeps
// 32, and the last trim leaves the 31 letters.
std::optional<std::string> SdkDialogs::CleanAccountName(const std::string& typed) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t begin = 0, end = typed.size();
    while (begin < end && isSpace(static_cast<unsigned char>(typed[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(typed[end - 1]))) --end;
    std::string out;
    // Counts characters, not bytes: in UTF-8 a name at the limit of 32 can take up to 128 bytes.
    int characters = 0;
    for (size_t i = begin; i < end; ++i) {
        const auto c = static_cast<unsigned char>(typed[i]);
        // A control character inside the name refuses the whole name instead of being dropped. A
        // tab at either end was trimmed before and does no harm; one between two letters gives
        // none.
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        // A character is a lead byte with its continuation bytes; the cut never splits one.
        if ((c & 0xC0) != 0x80 && ++characters > MaxAccountNameLength) break;
        out += static_cast<char>(c);
    }
    while (!out.empty() && isSpace(static_cast<unsigned char>(out.back()))) out.pop_back();
    if (out.empty()) return std::nullopt;
    return out;
}

void SdkDialogs::OpenSignIn(const std::vector<ProviderType>& providers,
                            std::function<void(SignInChoice)> answer) {
    // The height grows by one 140 step per provider, the same step the buttons move down by. With
    // two providers it is 720: the title is at 200, the message at 130, the device button at 10
    // and the providers at -130 and -270. The last button ends at -328, 32 above the card's edge.
    const glm::vec2 size{880, 440.f + 140.f * static_cast<float>(providers.size())};
    GameObject* card = nullptr;
    GameObject* dialog = Frame("SdkSignInDialog", size, &card);
    auto done = Once<SignInChoice>(dialog, std::move(answer));
    float y = size.y / 2 - 160;
    Label(card, "Title", SdkTexts::Get("sdk_sign_in_title", "Sign in to play"), {0, y}, {780, 70}, 52, kBrown,
          true);
    y -= 70;
    Label(card, "Message", SdkTexts::Get("sdk_sign_in_message", "Keep your pet safe on every device."),
          {0, y}, {780, 60}, 32, kMuted);
    y -= 120;
    PillButton(card, "ContinueOnDevice", SdkTexts::Get("sdk_sign_in_device", "Continue on this device"),
               {0, y}, {720, 116}, kTeal, true, [done] {
                   done(SignInChoice{SignInChoice::Kind::Device, {}, {}});
               });
    for (ProviderType provider : providers) {
        y -= 140;
        const std::string name = DisplayName(provider);
        PillButton(card, "Provider" + ProviderName(provider),
                   SdkTexts::Get("sdk_sign_in_with", "Sign in with {0}", name), {0, y}, {720, 116}, kBrand,
                   false, [done, provider] {
                       // The answer is not used up yet. The prompt's callback keeps a copy of
                       // done, which stays usable after the sign-in dialog is destroyed.
                       OpenAccountPrompt(provider, [done, provider](std::optional<std::string> account) {
                           // The prompt replaced this dialog; its cancel is the sign-in's cancel.
                           if (!account) return done(SignInChoice{SignInChoice::Kind::Cancel, provider, {}});
                           done(SignInChoice{SignInChoice::Kind::Provider, provider, *account});
                       });
                   });
    }
    // A default choice has the kind Cancel.
    CloseButton(card, size, [done] { done(SignInChoice{}); });
}

// The caller gets either a cleaned name or none for a cancel. An unusable name is no answer: it
// leaves the dialog open for another try.
void SdkDialogs::OpenAccountPrompt(ProviderType provider,
                                   std::function<void(std::optional<std::string>)> answer) {
    const glm::vec2 size{880, 640};
    GameObject* card = nullptr;
    GameObject* dialog = Frame("SdkAccountDialog", size, &card);
    auto done = Once<std::optional<std::string>>(dialog, std::move(answer));
    const std::string name = DisplayName(provider);
    Label(card, "Title", SdkTexts::Get("sdk_account_title", "{0} account", name), {0, 150}, {780, 70}, 52,
          kBrown, true);
    Label(card, "Message", SdkTexts::Get("sdk_account_message", "Enter the name of your account."), {0, 80},
          {780, 60}, 32, kMuted);
    auto* fieldObject = Child(card, "AccountName", {0, -20}, {720, 110});
    Shape(fieldObject, {720, 110}, 24, Color::White(), kBrand, false);
    auto* field = fieldObject->AddComponent<InputField>();
    // Text and placeholder fill the same rect; the input field is given both below and decides
    // which one shows.
    Text* text = Label(fieldObject, "Text", "", {0, 0}, {660, 90}, 40, kBrown);
    text->SetAlignment(TextAnchor::MiddleLeft);
    Text* placeholder =
        Label(fieldObject, "Placeholder", SdkTexts::Get("sdk_account_placeholder", "Account name"), {0, 0},
              {660, 90}, 40, kMuted.WithAlpha(0.7f));
    placeholder->SetAlignment(TextAnchor::MiddleLeft);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    // Limits the typing only. Confirm still cleans the name, which also trims it and refuses
    // control characters.
    field->SetCharacterLimit(MaxAccountNameLength);
    Text* hint = Label(card, "Hint", "", {0, -100}, {780, 44}, 28, Color::FromHex(0xFF5A5F));
    // The button's listener keeps references instead of raw pointers, so it can tell when the
    // field or the hint no longer exists.
    Ref<InputField> fieldRef(field);
    Ref<Text> hintRef(hint);
    PillButton(card, "Cancel", SdkTexts::Get("sdk_cancel", "Cancel"), {-190, -210}, {340, 110}, kBrand, false,
               [done] { done(std::nullopt); });
    PillButton(card, "Confirm", SdkTexts::Get("sdk_continue", "Continue"), {190, -210}, {340, 110}, kBrand,
               true, [done, fieldRef, hintRef] {
                   InputField* f = fieldRef.Get();
                   // A missing field is handled like an unusable name.
                   auto cleaned = f ? CleanAccountName(f->GetText()) : std::nullopt;
                   if (!cleaned) {
                       // Nothing usable typed: the dialog stays and says why.
                       if (Text* h = hintRef.Get())
                           h->SetText(SdkTexts::Get("sdk_account_invalid", "Please enter an account name."));
                       return;
                   }
                   done(cleaned);
               });
    CloseButton(card, size, [done] { done(std::nullopt); });
}

void SdkDialogs::OpenConflict(const DialogPlayer& current, const std::optional<DialogPlayer>& other,
                              const std::optional<ConflictPreview>& preview,
                              std::function<void(ConflictChoice)> answer) {
    const glm::vec2 size{960, 1080};
    GameObject* card = nullptr;
    GameObject* dialog = Frame("SdkConflictDialog", size, &card);
    auto done = Once<ConflictChoice>(dialog, std::move(answer));
    Label(card, "Title", SdkTexts::Get("sdk_conflict_title", "This account is already in use"), {0, 380},
          {860, 70}, 48, kBrown, true);
    auto* message =
        Label(card, "Message",
              SdkTexts::Get("sdk_conflict_message",
                            "It belongs to another player. Which player\nshould this device play?"),
              {0, 290}, {860, 110}, 32, kMuted);
    message->SetLineSpacing(1.1f);

    // Builds one half of the card. It captures by reference, which is fine because it is called
    // only within this method and never stored.
    const auto side = [&](const std::string& name, float x, const std::string& heading, const Color& accent,
                          const DialogPlayer* player, const ConflictPreview* entries) {
        // With centres at -225 and 225 the boxes, 420 wide, span -435 to -15 and 15 to 435: a gap
        // of 30 between them, inside the card's half width of 480.
        auto* box = Child(card, name, {x, 20}, {420, 400});
        Shape(box, {420, 400}, 28, Color::White(), accent, true);
        Label(box, "Heading", heading, {0, 150}, {380, 50}, 32, Color::Lerp(accent, kBrown, 0.35f), true);
        Label(box, "Name", player ? player->name : SdkTexts::Get("sdk_conflict_unknown", "Another player"),
              {0, 90}, {380, 56}, 38, kBrown, true);
        Label(box, "Id", player ? "ID " + std::to_string(player->playerId) : "", {0, 40}, {380, 40}, 26,
              kMuted);
        // Rows sit at -30, -86 and -142 and the box ends at -200, so three rows of height 48 fit.
        // A fourth at -198 would cross the edge.
        float y = -30;
        if (entries)
            for (const auto& [label, value] : entries->Entries()) {
                // Label and value rects overlap by 120 in the middle of the box. Aligning one left
                // and the other right keeps short texts apart.
                Text* l = Label(box, "Entry" + label, label, {-60, y}, {240, 48}, 32, kMuted);
                l->SetAlignment(TextAnchor::MiddleLeft);
                Text* v = Label(box, "Value" + label, value, {60, y}, {240, 48}, 34, kBrown, true);
                v->SetAlignment(TextAnchor::MiddleRight);
                y -= 56;
            }
    };
    side("CurrentPlayer", -225, SdkTexts::Get("sdk_conflict_current", "This device"), kTeal, &current,
         nullptr);
    side("OtherPlayer", 225, SdkTexts::Get("sdk_conflict_other", "Account's player"), kPink,
         other ? &*other : nullptr, preview ? &*preview : nullptr);
    PillButton(card, "Keep", SdkTexts::Get("sdk_conflict_keep", "Keep this device's player"), {0, -300},
               {760, 110}, kTeal, false, [done] { done(ConflictChoice::Keep); });
    PillButton(card, "Switch", SdkTexts::Get("sdk_conflict_switch", "Switch to the account's player"),
               {0, -430}, {760, 110}, kPink, true, [done] { done(ConflictChoice::Switch); });
    CloseButton(card, size, [done] { done(ConflictChoice::Keep); });
}

}  // namespace engine::sdk
