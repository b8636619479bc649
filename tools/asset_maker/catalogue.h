// The pictures the recipes ask for, gathered from styles, pictures, localised sets and faces.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "painter.h"
#include "recipe.h"

struct PictureJob {
    std::string name;
    int w = 0, h = 0;
    std::string style;          // drawn first, if not empty
    const Step* own = nullptr;  // the picture's own lines, drawn after the style
    Params params;
    std::string where;
};

struct Catalogue {
    std::map<std::string, const Step*> styles;
    std::vector<PictureJob> pictures;
    std::vector<std::string> faces;  // tile-face picture names, in order
};

// Registers every `style NAME W H key=default… {` of a picture recipe.
bool addStyles(const std::vector<Step>& steps, Catalogue& c);

// Adds every `picture NAME [W H] [style=S] key=value…` and `localised BASE style=S … {` (rows
// `CODE "label" key=value…`) of a picture recipe; styles must already be registered.
bool addPictures(const std::vector<Step>& steps, Catalogue& c);

// Adds the rows `CODES word key=value…` of `faces style=S prefix=P … {` as P00, P01, …
bool addFaces(const std::vector<Step>& steps, Catalogue& c);
