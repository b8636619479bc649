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

Object& element(Object& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    Object& o = parent.engine().createObject(name, &parent);
    o.rect().setAnchor(anchor);
    o.rect().pivot = pivot;
    o.rect().anchoredPosition = offset;
    o.rect().sizeDelta = size;
    return o;
}

// A full-screen layer: it covers a landscape window's side bars too.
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
void badge(Object& parent, Vec2 anchor, Vec2 pivot, Vec2 offset, float scale) {
    Object& tag = element(parent, "AdBadge", anchor, pivot, offset, {200 * scale, 64 * scale});
    tag.addComponent<engine::Image>().color = kBadge;
    Object& label = parent.engine().createObject("Text", &tag);
    label.rect().stretch();
    text(label, "Test ad", 36 * scale, kInk, true);
}

engine::Button& button(Object& parent, const char* name, Vec2 offset, Vec2 size,
                       const char* caption, float fontSize, Color color, Color ink) {
    Object& b = element(parent, name, {1, 1}, {1, 1}, offset, size);
    b.addComponent<engine::Image>().color = color;
    b.addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.6f};
    Object& label = parent.engine().createObject("Text", &b);
    label.rect().stretch();
    text(label, caption, fontSize, ink, true);
    return b.addComponent<engine::Button>();
}

void buildBanner(Object& root, AdOverlay& overlay) {
    Object& strip = element(root, "AdBanner", {0.5f, 0}, {0.5f, 0}, {}, {1080, 150});
    strip.addComponent<engine::Image>().color = Color::rgba8(246, 247, 250);
    Object& edge = element(strip, "AdBannerEdge", {0.5f, 1}, {0.5f, 1}, {}, {0, 4});
    edge.rect().setAnchors({0, 1}, {1, 1});
    edge.addComponent<engine::Image>().color = Color::rgba8(200, 204, 214);
    badge(strip, {0, 0.5f}, {0, 0.5f}, {24, 0}, 1);
    Object& message = root.engine().createObject("AdBannerText", &strip);
    message.rect().stretch(250, 10, 24, 10);
    auto& t = text(message, "", 40, kInk);
    t.alignment = engine::TextAlign::middleLeft;
    overlay.banner = strip;
    overlay.bannerText = t;
}

void buildInterstitial(Object& root, AdOverlay& overlay, LocalAdService& service) {
    Object& screen = filling(root, "AdInterstitial", Color::rgba8(28, 33, 48));
    Object& card = element(screen, "AdCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {860, 860});
    card.addComponent<engine::Image>().color = Color::rgba8(64, 120, 220);
    badge(card, {0, 1}, {0, 1}, {32, -32}, 1.2f);
    Object& title = element(card, "AdTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {780, 200});
    text(title, "Interstitial", 110, kWhite, true);
    Object& note = element(card, "AdNote", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {780, 160});
    text(note, "A test advert between rounds.\nClose it to see your result.", 44, {1, 1, 1, 0.85f});
    button(screen, "AdClose", {-36, -36}, {150, 150}, "✕", 84, {0, 0, 0, 0.55f}, kWhite)
        .addListener([&service] { service.closeInterstitial(); });
    screen.setActive(false);
    overlay.interstitial = screen;
}

void buildVideo(Object& root, AdOverlay& overlay, LocalAdService& service) {
    Object& screen = filling(root, "AdVideo", Color::rgba8(8, 8, 12));
    badge(screen, {0, 1}, {0, 1}, {36, -48}, 1.2f);
    Object& play = element(screen, "AdPlay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {360, 360});
    play.addComponent<engine::Image>().color = Color::rgba8(40, 44, 60);
    Object& arrow = root.engine().createObject("Text", &play);
    arrow.rect().stretch();
    text(arrow, "▶", 200, kWhite);
    Object& title = element(screen, "AdTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {900, 120});
    text(title, "Rewarded video", 80, kWhite, true);
    Object& left =
        element(screen, "AdCountdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {900, 100});
    overlay.countdown = text(left, "", 56, Color::rgba8(255, 210, 90));
    Object& track = element(screen, "AdTrack", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 16});
    track.rect().setAnchors({0, 0}, {1, 0});
    track.addComponent<engine::Image>().color = {1, 1, 1, 0.2f};
    Object& bar = element(track, "AdProgress", {0, 0}, {0, 0}, {}, {0, 0});
    bar.addComponent<engine::Image>().color = kBadge;
    overlay.progress = bar.rect();
    button(screen, "AdSkip", {-36, -36}, {300, 150}, "Skip", 60, {1, 1, 1, 0.16f}, kWhite)
        .addListener([&service] { service.skipVideo(); });
    screen.setActive(false);
    overlay.video = screen;
}

}  // namespace

void AdOverlay::update() {
    if (!service) return;
    if (banner) {
        const bool shown = service->bannerShowing();
        if (banner->activeSelf() != shown) banner->setActive(shown);
        if (shown) {
            const AdSize size = service->bannerSize();
            const bool top = service->bannerPosition() == AdPosition::top;
            auto& r = banner->rect();
            r.setAnchor({0.5f, top ? 1.0f : 0.0f});
            r.pivot = {0.5f, top ? 1.0f : 0.0f};
            r.sizeDelta = {static_cast<float>(size.width), static_cast<float>(size.height)};
            if (bannerText) {
                // What the screen shows of it, in pixels: the size a real banner would fill.
                const float pixels = engine().pixelsPerUnit();
                auto shown = [&](int units) { return std::to_string(std::lround(units * pixels)); };
                bannerText->text = "Test banner, drawn at " + shown(size.width) + " × " +
                                   shown(size.height) + " px";
            }
        }
    }
    if (interstitial && interstitial->activeSelf() != service->interstitialShowing())
        interstitial->setActive(service->interstitialShowing());
    if (video) {
        const bool playing = service->videoShowing();
        const float left = service->videoSecondsLeft();
        if (playing && !video->activeSelf()) videoLength_ = left;
        if (video->activeSelf() != playing) video->setActive(playing);
        if (playing) {
            if (countdown) {
                const int seconds = static_cast<int>(std::ceil(left));
                countdown->text = "Reward in " + std::to_string(seconds) + " s";
            }
            if (progress) {
                const float done = videoLength_ > 0 ? 1 - left / videoLength_ : 1;
                progress->setAnchors({0, 0}, {std::clamp(done, 0.0f, 1.0f), 1});
            }
        }
    }
}

engine::Object& installAdOverlay(engine::Engine& engine, LocalAdService& service) {
    Object& root = engine.createObject("AdOverlay");
    root.rect().stretch();
    auto& overlay = root.addComponent<AdOverlay>();
    overlay.service = &service;
    buildBanner(root, overlay);
    buildInterstitial(root, overlay, service);
    buildVideo(root, overlay, service);
    overlay.banner->setActive(false);
    engine.addInputFilter([&service, alive = engine::ObjectRef(root)](engine::InputFrame& input) {
        if (input.back && alive && service.pressBack()) input.back = false;
    });
    engine.keepAcrossLoads(root);
    engine.setSortOrder(root, 1000);
    return root;
}

}  // namespace platform
