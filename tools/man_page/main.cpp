// Writes the manual page pairs(6) from the table that --help prints, so the two never
// disagree.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/options.h"

namespace {

// Text as roff reads it literally: backslashes and hyphens escaped, no line taken for a
// request.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Runs after the loop, since the loop would escape the backslash of this prefix as well. \& is
    // a zero-width character, so ".conf" becomes "\&.conf" and prints unchanged instead of being
    // read as a request.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: man_page OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    // The fixed text is already roff source and bypasses roff(), so hyphens that must print
    // literally are escaped by hand, with each backslash doubled for C++.
    out << ".TH PAIRS 6 \"\" \"Pairs\" \"Games\"\n"
           ".SH NAME\n"
           "pairs \\- memory game with four levels, an endless mode and small puzzles\n"
           ".SH SYNOPSIS\n"
           ".B pairs\n"
           "[\\fIoptions\\fR]\n"
           ".br\n"
           ".B pairs \\-\\-generate\n"
           "\\fINAME ARGS...\\fR\n"
           ".SH DESCRIPTION\n"
           "Turn two cards at a time and find every pair. Four fixed levels race your best "
           "time; the extra mode is an endless chain of growing boards against the clock. "
           "The menu's Puzzles button leads to a sudoku, a word search, a sliding picture "
           "and a two\\-player tic\\-tac\\-toe.\n"
           ".PP\n"
           "Click or tap the cards, or play with the keys: the arrows or Tab move a highlight, "
           "Enter or Space presses it, Escape goes back and quits from the menu.\n"
           ".SH OPTIONS\n";
    // .TP takes the next line as the tag and the one after as its indented description, so the
    // flag and its value must share a line. An empty value leaves out the italic part; the pointer
    // itself must not be null.
    for (const app::OptionHelp& option : app::optionHelp()) {
        out << ".TP\n\\fB" << roff(option.flag) << "\\fR";
        if (*option.value) out << " \\fI" << roff(option.value) << "\\fR";
        out << "\n" << roff(option.text) << "\n";
    }
    out << ".SH FILES\n"
           ".TP\n"
           ".I ~/.local/share/pairs/\n"
           "The data folder: settings, records, progress and the events kept for analytics. "
           "One copy of the game at a time uses it.\n"
           ".TP\n"
           ".I ~/.local/share/pairs/pairs.conf\n"
           "Deployment settings, one \\fIkey\\fR = \\fIvalue\\fR a line.\n"
           ".SH EXIT STATUS\n"
           "0 when the game ends normally; 1 when it could not start or a screenshot failed; 2 "
           "when the run is refused: a wrong command line, missing assets, a data folder in "
           "use by another copy, or no display without \\fB\\-\\-headless\\fR.\n";
    // Closing first flushes the buffer, so a write that fails late, as on a full disk, still shows
    // in the check below. A file that could not be opened ends up there too, since writes to a
    // failed stream do nothing.
    out.close();
    if (!out) {
        std::cerr << "man_page: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
