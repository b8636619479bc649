// Draws picture recipes: shapes, text, emoji, repeats, clips and styles with $parameters.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fonts.h"
#include "image.h"
#include "recipe.h"

using Params = std::map<std::string, std::string>;

class Painter {
public:
    // `styles` maps a style name to its `style NAME W H key=default… {` step.
    Painter(FontBook& fonts, const std::map<std::string, const Step*>& styles);

    // Draws `steps` onto `canvas` with `params` replacing "$name"; false after printing the
    // step that could not be drawn.
    bool draw(const std::vector<Step>& steps, const Params& params, Image& canvas);

    // The defaults of style `name` overlaid with `params`; false if there is no such style.
    bool styleParams(const std::string& name, const Params& params, Params& out) const;

private:
    struct Context {
        Params params;
        float dx = 0, dy = 0;  // offset added by enclosing repeats
        int index = 0;         // cell of the innermost repeat, picks among "a|b|c" values
        const Mask* clip = nullptr;
    };

    bool runAll(const std::vector<Step>& steps, Context& ctx, Image& canvas);
    bool run(const Step& raw, Context& ctx, Image& canvas);
    bool resolve(const Step& raw, const Context& ctx, Step& out) const;
    bool shape(const Step& s, Context& ctx, Image& canvas);
    bool text(const Step& s, Context& ctx, Image& canvas);
    bool letters(const Step& s, Context& ctx, Image& canvas);
    bool emoji(const Step& s, Context& ctx, Image& canvas);
    bool repeat(const Step& s, Context& ctx, Image& canvas);
    bool clip(const Step& s, Context& ctx, Image& canvas);
    bool move(const Step& s, Context& ctx, Image& canvas);
    bool use(const Step& s, Context& ctx, Image& canvas);
    const Image* emojiPicture(const std::string& codes, const Step& s);

    FontBook& fonts_;
    const std::map<std::string, const Step*>& styles_;
    std::map<std::string, Image> emojiCache_;
};
