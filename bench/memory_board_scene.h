// The largest memory board (9 x 8 tiles) with its labels, as the draw and start-up benchmarks
// draw it: tinted tile, back picture and face picture per tile.
#pragma once

#include <cstdio>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"

namespace bench {

// Builds a fixed board scene from code, the same on each call, so that runs can be compared.
// buildMemoryBoard takes just the engine, which lets it be registered as a scene builder; it lays
// out a line and four labels around a grid of 72 tiles. addLabel makes each label and hands back
// its Text rather than its object, so the builder finds the object again by name to place it.
// Label names must therefore stay distinct.
inline engine::Text& addLabel(engine::Engine& e, engine::Object& parent, const char* name,
                              std::string text, engine::Vec2 anchor, engine::Vec2 size,
                              float fontSize, bool bold = false) {
    engine::Object& o = e.createObject(name, &parent);
    o.rect().setAnchor(anchor);
    o.rect().sizeDelta = size;
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.bold = bold;
    t.color = engine::Color::rgba8(40, 40, 70);
    return t;
}

inline void buildMemoryBoard(engine::Engine& e) {
    using engine::Color;
    using engine::Image;
    e.camera().backgroundColor = Color::rgba8(0x8a, 0xd4, 0xec);
    engine::Object& canvas = e.createObject("Canvas");
    canvas.rect().stretch();

    engine::Object& line = e.createObject("linea", &canvas);
    // Anchored to both ends of the top edge, so a sizeDelta of 0 across means full width, and 24
    // is the height. Positions count upwards, so -300 lies below the top.
    line.rect().setAnchors({0, 1}, {1, 1});
    line.rect().sizeDelta = {0, 24};
    line.rect().anchoredPosition = {0, -300};
    line.addComponent<Image>().picture = e.picture("linea_nivel4");

    addLabel(e, canvas, "nivelLabel", "Nivel 4 · Très difficile", {0.5f, 1}, {1000, 100}, 64, true)
        .shrinkToFit = true;
    e.find("nivelLabel")->rect().anchoredPosition = {0, -120};
    addLabel(e, canvas, "timerLabel", "01:42", {0.25f, 1}, {400, 80}, 56);
    e.find("timerLabel")->rect().anchoredPosition = {0, -230};
    addLabel(e, canvas, "movesLabel", "Movimientos: 36", {0.75f, 1}, {400, 80}, 44);
    e.find("movesLabel")->rect().anchoredPosition = {0, -230};
    addLabel(e, canvas, "recordLabel", "Récord: 00:58 — «Größte Fläche»", {0.5f, 0}, {1000, 80},
             40);
    e.find("recordLabel")->rect().anchoredPosition = {0, 160};

    engine::Object& board = e.createObject("Board", &canvas);
    board.rect().stretch(30, 260, 30, 340);
    auto& grid = board.addComponent<engine::GridLayout>();
    // 72 tiles in 9 columns give 8 rows: 9 × 110 + 8 × 5 = 1030 units wide and 8 × 140 + 7 × 12 =
    // 1204 high.
    grid.columns = 9;
    grid.cellSize = {110, 140};
    grid.spacing = {5, 12};
    grid.alignX = grid.alignY = 0.5f;
    const Color tints[4] = {Color::rgba8(255, 214, 120), Color::rgba8(170, 220, 255),
                            Color::rgba8(200, 255, 190), Color::rgba8(255, 190, 210)};
    for (int i = 0; i < 72; ++i) {
        engine::Object& cell = e.createObject(std::to_string(i), &board);
        auto& tile = cell.addComponent<Image>();
        tile.picture = e.picture("rounded");
        // 9 columns leave a remainder of 1 over 4 tints, so each row starts one tint further on
        // and the colours run in diagonals.
        tile.color = tints[i % 4];
        tile.sliceBorder = 24;
        tile.sliceScale = 0.5f;
        engine::Object& back = e.createObject("back", &cell);
        back.rect().stretch(6, 6, 6, 6);
        back.addComponent<Image>().picture = e.picture("fondo_nivel4");
        engine::Object& face = e.createObject("face", &cell);
        // Inset by 12 against the back's 6: in a 110 × 140 cell the back is 98 × 128 and the face
        // 86 × 116.
        face.rect().stretch(12, 12, 12, 12);
        auto& faceImage = face.addComponent<Image>();
        // Neighbours share a face: tiles 0 and 1 use pair 0, tiles 70 and 71 use pair 35. Numbers
        // below 10 get a leading zero, so pair 7 is face_07 and pair 12 is face_12.
        const int pair = i / 2;
        faceImage.picture = e.picture((pair < 10 ? "face_0" : "face_") + std::to_string(pair));
        faceImage.preserveAspect = true;
        // Every third tile from 0 on hides its face: 24 hidden, 48 shown.
        face.setActive(i % 3 != 0);  // some turned, some face down
    }
}

}  // namespace bench
