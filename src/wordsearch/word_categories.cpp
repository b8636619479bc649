/*
 * Builds the menu of puzzle categories for an interface language from one table of translations.
 * wordCategories picks the table row by language code, makes a category for each topic with the
 * levels from textLevels, and adds the space category, whose levels carry the row's own word
 * lists. Topics, titles, lists and grid sizes are matched by position alone, so an entry moved in
 * one array must move in the others too.
 */
#include "wordsearch/word_categories.h"

#include <array>
#include <string>

namespace pairs {
namespace {

// These end the name of a topic's text and are the same in every language. The titles in
// Language::names follow this order, with one more at the end.
constexpr std::array<const char*, 8> kTopics = {"animals", "food",   "sports",    "jobs",
                                                "home",    "nature", "transport", "clothes"};

struct Language {
    const char* code;
    std::array<const char*, 9> names;  // the topics in order, then space
    // One list per entry of kSpaceSizes. A word has to fit its grid's side as gridLetters folds
    // it: MILCHSTRAẞE is 11 letters here but 12 with SS, just right for the 12 × 12 grid.
    std::array<std::vector<std::u32string>, 5> space;
};

const std::array<int32_t, 5> kSpaceSizes = {6, 7, 8, 10, 12};

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid. English has to stay first, because wordCategories falls back on the front row.
const std::vector<Language>& languages() {
    static const std::vector<Language> all = {
        {"en",
         {"Animals", "Food", "Sports", "Jobs", "Home", "Nature", "Transport", "Clothes", "Space"},
         {{{U"SUN", U"MOON", U"STAR", U"MARS"},
           {U"EARTH", U"VENUS", U"COMET", U"ORBIT", U"ROCKET"},
           {U"PLANET", U"SATURN", U"URANUS", U"GALAXY", U"METEOR", U"JUPITER"},
           {U"NEPTUNE", U"MERCURY", U"ASTEROID", U"TELESCOPE", U"SATELLITE", U"ECLIPSE", U"NEBULA"},
           {U"ASTRONAUT", U"SPACESHIP", U"UNIVERSE", U"GRAVITY", U"SUPERNOVA", U"CRATER", U"LAUNCH",
            U"COSMOS"}}}},
        {"es",
         {"Animales", "Comida", "Deportes", "Oficios", "Casa", "Naturaleza", "Transporte", "Ropa",
          "Espacio"},
         {{{U"SOL", U"LUNA", U"MARTE", U"ÓRBITA"},
           {U"TIERRA", U"VENUS", U"COHETE", U"COMETA", U"METEORO"},
           {U"PLANETA", U"SATURNO", U"URANO", U"GALAXIA", U"ESTRELLA", U"JÚPITER"},
           {U"NEPTUNO", U"MERCURIO", U"ASTEROIDE", U"TELESCOPIO", U"SATÉLITE", U"ECLIPSE",
            U"NEBULOSA"},
           {U"ASTRONAUTA", U"UNIVERSO", U"GRAVEDAD", U"SUPERNOVA", U"CRÁTER", U"COSMOS",
            U"CONSTELACIÓN", U"LANZAMIENTO"}}}},
        {"fr",
         {"Animaux", "Nourriture", "Sports", "Métiers", "Maison", "Nature", "Transports",
          "Vêtements", "Espace"},
         {{{U"SOLEIL", U"LUNE", U"MARS", U"ÉTOILE"},
           {U"TERRE", U"VÉNUS", U"COMÈTE", U"ORBITE", U"FUSÉE"},
           {U"PLANÈTE", U"SATURNE", U"URANUS", U"GALAXIE", U"MÉTÉORE", U"JUPITER"},
           {U"NEPTUNE", U"MERCURE", U"ASTÉROÏDE", U"TÉLESCOPE", U"SATELLITE", U"ÉCLIPSE",
            U"NÉBULEUSE"},
           {U"ASTRONAUTE", U"UNIVERS", U"GRAVITÉ", U"SUPERNOVA", U"CRATÈRE", U"COSMOS", U"VAISSEAU",
            U"SCAPHANDRE"}}}},
        {"de",
         {"Tiere", "Essen", "Sport", "Berufe", "Zuhause", "Natur", "Verkehr", "Kleidung",
          "Weltraum"},
         {{{U"SONNE", U"MOND", U"STERN", U"MARS"},
           {U"ERDE", U"VENUS", U"KOMET", U"RAKETE", U"ORBIT"},
           {U"PLANET", U"SATURN", U"URANUS", U"GALAXIE", U"JUPITER", U"METEOR"},
           {U"NEPTUN", U"MERKUR", U"ASTEROID", U"TELESKOP", U"SATELLIT", U"FINSTERNIS", U"KRATER"},
           {U"ASTRONAUT", U"RAUMSCHIFF", U"UNIVERSUM", U"SCHWERKRAFT", U"SUPERNOVA", U"KOSMOS",
            U"MILCHSTRAẞE", U"RAUMFÄHRE"}}}},
        {"it",
         {"Animali", "Cibo", "Sport", "Mestieri", "Casa", "Natura", "Trasporti", "Vestiti",
          "Spazio"},
         {{{U"SOLE", U"LUNA", U"MARTE", U"STELLA"},
           {U"TERRA", U"VENERE", U"COMETA", U"ORBITA", U"RAZZO"},
           {U"PIANETA", U"SATURNO", U"URANO", U"GALASSIA", U"METEORA", U"GIOVE"},
           {U"NETTUNO", U"MERCURIO", U"ASTEROIDE", U"TELESCOPIO", U"SATELLITE", U"ECLISSI",
            U"NEBULOSA"},
           {U"ASTRONAUTA", U"UNIVERSO", U"GRAVITÀ", U"SUPERNOVA", U"CRATERE", U"COSMO",
            U"ASTRONAVE", U"LANCIO"}}}},
        {"pt",
         {"Animais", "Comida", "Esportes", "Profissões", "Casa", "Natureza", "Transporte", "Roupas",
          "Espaço"},
         {{{U"SOL", U"LUA", U"MARTE", U"ÓRBITA"},
           {U"TERRA", U"VÊNUS", U"COMETA", U"FOGUETE", U"ESTRELA"},
           {U"PLANETA", U"SATURNO", U"URANO", U"GALAXIA", U"METEORO", U"JÚPITER"},
           {U"NETUNO", U"MERCÚRIO", U"ASTEROIDE", U"TELESCÓPIO", U"SATÉLITE", U"ECLIPSE",
            U"NEBULOSA"},
           {U"ASTRONAUTA", U"UNIVERSO", U"GRAVIDADE", U"SUPERNOVA", U"CRATERA", U"COSMOS",
            U"CONSTELAÇÃO", U"ESPAÇONAVE"}}}},
    };
    return all;
}

}  // namespace

std::vector<wordPuzzle> textLevels() {
    std::vector<wordPuzzle> levels;
    // Sizes 6 to 12 give seven levels: the first asks for 6 - 2 = 4 words, the last for 12 - 2 =
    // 10.
    for (int32_t size = 6; size <= 12; ++size) levels.push_back({size, {}, size - 2});
    return levels;
}

std::vector<category> wordCategories(std::string_view language) {
    const Language* chosen = &languages().front();
    // Codes are compared whole and by case: "ES" or "es-MX" matches no row and gets English.
    for (const Language& l : languages())
        if (language == l.code) chosen = &l;
    std::vector<category> out;
    // For "es" and i = 1 this gives the title Comida and the text name wordsearch_es_food.
    for (size_t i = 0; i < kTopics.size(); ++i)
        out.push_back({chosen->names[i],
                       "wordsearch_" + std::string(chosen->code) + "_" + kTopics[i], textLevels()});
    category space{chosen->names.back(), "", {}};
    // The word count is the list's own length, so a level asks for every word listed: in English,
    // 4 words at 6 × 6 and 8 at 12 × 12.
    for (size_t level = 0; level < kSpaceSizes.size(); ++level)
        space.wordPuzzles.push_back({kSpaceSizes[level], chosen->space[level],
                                     static_cast<int32_t>(chosen->space[level].size())});
    out.push_back(std::move(space));
    return out;
}

}  // namespace pairs
