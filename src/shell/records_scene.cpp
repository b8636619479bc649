// The records screen: the title, then one card per level: the level's picture pinned across
// the card's edge like a ribbon (a label, not a button), and its record.
#include "game/banners.h"
#include "game/header.h"
#include "game/screen_frame.h"
#include "shell/records.h"
#include "shell/shell_scenes.h"

namespace pairs {
namespace {

// Wide enough for the longest level names ("MODALITÀ EXTRA", "MOLTO DIFFICILE") at the
// ribbons' one size, which reads in the narrowest window: five words at five sizes look untidy.
constexpr float kRibbonWidth = 420;

}  // namespace

void buildRecordsScene(engine::Engine& engine) {
    using namespace ui;
    Object& canvas = backdrop(engine);
    canvas.addComponent<Banners>();
    Object& frame = screenFrame(canvas, 1500, kBannerReserve);
    auto& fit = *frame.getComponent<ScreenFit>();
    Records& records = canvas.addComponent<Records>();

    records.botonBack = backButton(engine, frame);
    auto& title = titleImage(engine, frame, "tituloScores", "", {0, -275}, {900, 200});
    records.tituloScores = title;
    fit.spread(title.object(), 0.06f);

    Object& table = element(frame, "Table", kTop, {0, -400 - 500}, {940, 1000});
    auto& list = table.addComponent<engine::ListLayout>();
    list.spacing = 20;
    // A tall phone: taller rows, further apart, the table a little lower.
    fit.spread(table, 0.42f, 0.7f);
    engine::Ref<engine::ListLayout> rowsList(list);
    fit.whenTaller([rowsList](float extra) {
        if (rowsList) rowsList->spacing = 20 + extra * 0.025f;
    });
    struct Row {
        const char* image;
        const char* ribbon;
        engine::Ref<engine::Text>& name;
        const char* label;
        engine::Ref<engine::Text>& time;
        float height;
    };
    Row rows[] = {
        {"imagenEasy", "ribbon_easy", records.nameEasy, "TimeEasy", records.TimeEasy, 176},
        {"imagenMedium", "ribbon_medium", records.nameMedium, "TimeMedium", records.TimeMedium,
         176},
        {"imagenHard", "ribbon_hard", records.nameHard, "TimeHard", records.TimeHard, 176},
        {"imagenVeryHard", "ribbon_veryhard", records.nameVeryHard, "TimeVeryHard",
         records.TimeVeryHard, 176},
        {"imagenExtra", "ribbon_extra", records.nameExtra, "TimeExtra", records.TimeExtra, 216}};
    for (Row& r : rows) {
        engine::Image& row =
            card(engine, table, std::string("Row") + r.label, kTop, {}, {940, r.height});
        fit.spread(row.object(), 0, 0.12f);
        // The ribbon: over the card's left edge, without the card's margin around it; level, as
        // its word turned with it would lose its crisp edges.
        auto& picture = image(engine, row.object(), r.image, r.ribbon, {0, 0.5f},
                              {kRibbonWidth / 2 - 20, 0}, {kRibbonWidth, kRibbonWidth * 0.225f});
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        // Its word, live so that it reads on a small phone: on the ribbon's face, above its
        // darker base.
        auto& name = label(picture.object(), std::string("name") + (r.image + 6), "", kCentre,
                           {0, 4}, {kRibbonWidth - 60, kRibbonWidth * 0.15f}, 36, {1, 1, 1, 1});
        name.bold = true;
        name.wrap = false;
        name.minFontSize = 30;
        auto& outline = name.object().addComponent<engine::Outline>();
        outline.effectColor = {0, 0, 0, 0.3f};
        outline.effectDistance = {3, -3};
        r.name = name;
        auto& time =
            label(row.object(), r.label, "-", {1, 0.5f}, {-310, 0}, {560, r.height - 24}, 60, kInk);
        time.bold = true;
        time.alignment = engine::TextAlign::middleRight;
        time.wrap = false;  // a long score shrinks rather than breaking its line
        r.time = time;
    }
}

}  // namespace pairs
