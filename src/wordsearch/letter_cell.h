#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/pointer.h"

namespace pairs {

// On a letter cell: a click (Enter or Space on the highlighted letter, or a tap) chooses the
// letter as a line's start or end.
class LetterCell : public engine::ComponentOf<LetterCell>, public engine::ClickHandler {
public:
    void onPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace pairs
