/*
 * Builds the advert screens once and from then on copies the ad service's state onto them.
 * installAdOverlay creates the objects with most of their labels empty, and update() supplies the
 * words, sizes, countdown and visibility each time it runs. Control goes the other way through the
 * buttons and the back key: they only call the service, and the screen follows at the next
 * update(). Nothing here decides when an advert starts or ends.
 */
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

const Color kInk{0.13f, 0.14f, 0.18f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kBadge = Color::rgba8(255, 196, 0);
// Wide enough for the tag's words in each language at its full size.
constexpr float kBadgeWidth = 420;

// Both anchors sit at one point, so `size` is the element's real size and `offset` runs from that
// point to the pivot.
Object& element(Object& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    Object& o = parent.engine().createObject(name, &parent);
    o.rect().setAnchor(anchor);
    o.rect().pivot = pivot;
    o.rect().anchoredPosition = offset;
    o.rect().sizeDelta = size;
    return o;
}

// A full-screen layer: it covers a landscape window's sides too.
Object& filling(Object& parent, const char* name, Color color) {
    Object& o = parent.engine().createObject(name, &parent);
    o.rect().stretch();
    auto& image = o.addComponent<engine::Image>();
    image.color = color;
    image.coversWindow = true;
    return o;
}

engine::Text& text(Object& o, std::string value, float size, Color color, bool bold = false) {
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(value);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    return t;
}

// The yellow "Test ad" tag a test-mode advert carries in its corner.
void badge(Object& parent, AdOverlay& overlay, Vec2 anchor, Vec2 pivot, Vec2 offset, float scale) {
    Object& tag =
        element(parent, "AdBadge", anchor, pivot, offset, {kBadgeWidth * scale, 64 * scale});
    tag.addComponent<engine::Image>().color = kBadge;
    Object& label = parent.engine().createObject("Text", &tag);
    label.rect().stretch(16 * scale, 0, 16 * scale, 0);
    // Left empty here; update() writes the words into each label collected in `badges`.
    overlay.badges.emplace_back(text(label, "", 32 * scale, kInk, true));
}

// `pattern` with its first `{key}` replaced by `value`.
std::string filled(std::string pattern, std::string_view key, const std::string& value) {
    // A pattern without the key is returned as it is, so a translation may leave the number out.
    if (auto at = pattern.find(key); at != std::string::npos)
        pattern.replace(at, key.size(), value);
    return pattern;
}

void show(engine::Ref<engine::Text>& label, const std::string& words) {
    // Writes only when the words differ, because update() calls this for the same labels over and
    // over. A label that is not there is passed over.
    if (label && label->text != words) label->text = words;
}

// Anchored and pivoted at the parent's top right corner, so negative offsets move it inwards. A
// caller that needs to change the caption later passes `label` to receive its text; otherwise the
// caption stays as given.
engine::Button& button(Object& parent, const char* name, Vec2 offset, Vec2 size,
                       const char* caption, float fontSize, Color color, Color ink,
                       engine::Ref<engine::Text>* label = nullptr) {
    Object& b = element(parent, name, {1, 1}, {1, 1}, offset, size);
    b.addComponent<engine::Image>().color = color;
    b.addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.6f};
    Object& words = parent.engine().createObject("Text", &b);
    words.rect().stretch(20, 0, 20, 0);
    engine::Text& t = text(words, caption, fontSize, ink, true);
    if (label) *label = t;
    return b.addComponent<engine::Button>();
}

void buildBanner(Object& root, AdOverlay& overlay) {
    // A starting size only: update() sets the service's size, and the edge of the screen, whenever
    // a banner shows.
    Object& strip = element(root, "AdBanner", {0.5f, 0}, {0.5f, 0}, {}, {1080, 150});
    strip.addComponent<engine::Image>().color = Color::rgba8(246, 247, 250);
    Object& edge = element(strip, "AdBannerEdge", {0.5f, 1}, {0.5f, 1}, {}, {0, 4});
    // Anchored to both ends of the strip's top edge, so the width of 0 means no difference from
    // the strip's width and the line follows when the strip is resized.
    edge.rect().setAnchors({0, 1}, {1, 1});
    edge.addComponent<engine::Image>().color = Color::rgba8(200, 204, 214);
    badge(strip, overlay, {0, 0.5f}, {0, 0.5f}, {24, 0}, 1);
    Object& message = root.engine().createObject("AdBannerText", &strip);
    // The left inset clears the tag, which starts at 24 and is 420 wide: 24 + 420 + 26 = 470
    // leaves a gap of 26.
    message.rect().stretch(24 + kBadgeWidth + 26, 10, 24, 10);
    auto& t = text(message, "", 40, kInk);
    t.alignment = engine::TextAlign::middleLeft;
    overlay.banner = strip;
    overlay.bannerText = t;
}

void buildInterstitial(Object& root, AdOverlay& overlay, LocalAdService& service) {
    Object& screen = filling(root, "AdInterstitial", Color::rgba8(28, 33, 48));
    Object& card = element(screen, "AdCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {860, 860});
    card.addComponent<engine::Image>().color = Color::rgba8(64, 120, 220);
    badge(card, overlay, {0, 1}, {0, 1}, {32, -32}, 1.2f);
    Object& title = element(card, "AdTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {780, 200});
    overlay.interstitialTitle = text(title, "", 110, kWhite, true);
    Object& note = element(card, "AdNote", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {780, 160});
    overlay.interstitialNote = text(note, "", 44, {1, 1, 1, 0.85f});
    // The listener only tells the service. update() hides the screen once the service no longer
    // reports the interstitial as showing.
    button(screen, "AdClose", {-36, -36}, {150, 150}, "✕", 84, {0, 0, 0, 0.55f}, kWhite)
        .addListener([&service] { service.closeInterstitial(); });
    screen.setActive(false);
    overlay.interstitial = screen;
}

void buildVideo(Object& root, AdOverlay& overlay, LocalAdService& service) {
    Object& screen = filling(root, "AdVideo", Color::rgba8(8, 8, 12));
    badge(screen, overlay, {0, 1}, {0, 1}, {36, -48}, 1.2f);
    Object& play = element(screen, "AdPlay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {360, 360});
    play.addComponent<engine::Image>().color = Color::rgba8(40, 44, 60);
    Object& arrow = root.engine().createObject("Text", &play);
    arrow.rect().stretch();
    text(arrow, "▶", 200, kWhite);
    Object& title = element(screen, "AdTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {900, 120});
    overlay.videoTitle = text(title, "", 80, kWhite, true);
    Object& left =
        element(screen, "AdCountdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {900, 100});
    overlay.countdown = text(left, "", 56, Color::rgba8(255, 210, 90));
    Object& track = element(screen, "AdTrack", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 16});
    // Spans the bottom edge of the screen, 16 units high.
    track.rect().setAnchors({0, 0}, {1, 0});
    track.addComponent<engine::Image>().color = {1, 1, 1, 0.2f};
    // Has no size of its own: update() moves its right anchor along the track, and the anchors
    // alone give it its width and height.
    Object& bar = element(track, "AdProgress", {0, 0}, {0, 0}, {}, {0, 0});
    bar.addComponent<engine::Image>().color = kBadge;
    overlay.progress = bar.rect();
    // A thumb's height on the smallest phone.
    button(screen, "AdSkip", {-36, -36}, {420, 150}, "", 56, {1, 1, 1, 0.16f}, kWhite,
           &overlay.skip)
        .addListener([&service] { service.skipVideo(); });
    // Hidden until update() sees a video playing; its switch from inactive to active also marks
    // the start of a new video there.
    screen.setActive(false);
    overlay.video = screen;
}

}  // namespace

void AdOverlay::update() {
    if (!service) return;
    // Built once and used whenever the game gives no texts.
    static const AdTexts english;
    const AdTexts& words = texts ? *texts : english;
    for (auto& label : badges) show(label, words.badge);
    show(interstitialTitle, words.interstitialTitle);
    show(interstitialNote, words.interstitialNote);
    show(videoTitle, words.video);
    show(skip, words.skip);
    if (banner) {
        const bool shown = service->bannerShowing();
        // The active state is compared first, so setActive is called only on a change.
        if (banner->activeSelf() != shown) banner->setActive(shown);
        if (shown) {
            const AdSize size = service->bannerSize();
            const bool top = service->bannerPosition() == AdPosition::top;
            auto& r = banner->rect();
            // Anchor and pivot move together, so the strip lies against the inside of the chosen
            // edge whatever its height.
            r.setAnchor({0.5f, top ? 1.0f : 0.0f});
            r.pivot = {0.5f, top ? 1.0f : 0.0f};
            r.sizeDelta = {static_cast<float>(size.width), static_cast<float>(size.height)};
            // The size it is drawn at, in the screen's pixels: what a real banner would fill.
            // No-break spaces: the size never splits across lines.
            const float pixels = engine().pixelsPerUnit();
            // Canvas units to whole pixels, rounded to the nearest: at 0.5 pixels per unit, a 1080
            // by 150 banner is announced as 540 × 75.
            auto drawn = [&](int units) { return std::to_string(std::lround(units * pixels)); };
            const std::string shownSize = drawn(size.width) + "\u00A0×\u00A0" + drawn(size.height);
            show(bannerText, filled(words.banner, "{size}", shownSize));
        }
    }
    if (interstitial && interstitial->activeSelf() != service->interstitialShowing())
        interstitial->setActive(service->interstitialShowing());
    if (video) {
        const bool playing = service->videoShowing();
        const float left = service->videoSecondsLeft();
        // The first update that finds a video playing while its screen is still inactive takes the
        // time left as the full length. This has to come before setActive below, or the start of
        // the video would go unnoticed and the bar would keep the previous length.
        if (playing && !video->activeSelf()) videoLength_ = left;
        if (video->activeSelf() != playing) video->setActive(playing);
        if (playing) {
            // Rounded up, so a started second still counts: 4.2 s left shows 5, and 4.0 shows 4.
            const int seconds = static_cast<int>(std::ceil(left));
            show(countdown, filled(words.countdown, "{seconds}", std::to_string(seconds)));
            if (progress) {
                // The share already played: with a length of 5 s and 2 s left, 1 - 2 / 5 = 0.6. A
                // length of zero counts as fully played, which avoids a division by zero.
                const float done = videoLength_ > 0 ? 1 - left / videoLength_ : 1;
                progress->setAnchors({0, 0}, {std::clamp(done, 0.0f, 1.0f), 1});
            }
        }
    }
}

engine::Object& installAdOverlay(engine::Engine& engine, LocalAdService& service,
                                 const AdTexts* texts) {
    Object& root = engine.createObject("AdOverlay");
    root.rect().centreColumn(engine::Engine::kCanvasWidth);
    auto& overlay = root.addComponent<AdOverlay>();
    // Set before the builders run, and read by update(), which does nothing without it.
    overlay.service = &service;
    overlay.texts = texts;
    buildBanner(root, overlay);
    buildInterstitial(root, overlay, service);
    buildVideo(root, overlay, service);
    // buildBanner leaves its strip active, unlike the other two builders, so it is hidden here
    // until the service has a banner to show.
    overlay.banner->setActive(false);
    engine.addInputFilter([&service, alive = engine::ObjectRef(root)](engine::InputFrame& input) {
        // The key is consumed only when the service had an advert to close or skip; otherwise it
        // passes on to the scene. Once the overlay's root is gone, the service is not asked at
        // all.
        if (input.back && alive && service.pressBack()) input.back = false;
    });
    engine.keepAcrossLoads(root);
    engine.setSortOrder(root, 1000);
    return root;
}

}  // namespace platform
