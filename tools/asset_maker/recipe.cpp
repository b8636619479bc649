/*
 * Parses recipe text into a tree of steps, one line at a time. Each line is split into words,
 * which become an operation, positional arguments and options, while a stack of open blocks
 * decides which list receives the step. Parsing stops at the first error, which is reported with
 * its source and line number.
 */
#include "recipe.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

namespace {

struct Word {
    std::string text;
    // Marks a word that began with a quote, so that "{", "}" or "a=b" in quotes is taken as plain
    // text and not as syntax.
    bool quotedStart = false;
};

bool isKeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Splits a line into words; quotes group, backslash escapes inside quotes, a word starting
// with "#" ends the line (inside a word it is part of a colour such as fill=#ffffff).
bool splitWords(const std::string& line, std::vector<Word>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Word w;
        w.quotedStart = c == '"';
        // Quotes may also open inside a word: key="two words" stays one word and still counts as
        // an option, since it did not start with a quote.
        bool quoted = false;
        while (i < line.size()) {
            c = line[i];
            if (quoted) {
                // A backslash that ends the line has nothing to escape, so it is kept as text and
                // the quote is then found unclosed.
                if (c == '\\' && i + 1 < line.size()) {
                    w.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (c == '"')
                    quoted = false;
                else
                    w.text += c;
                ++i;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') break;
            if (c == '"')
                quoted = true;
            else
                w.text += c;
            ++i;
        }
        if (quoted) {
            error = "unclosed quote";
            return false;
        }
        // An empty pair of quotes still adds a word, which allows empty arguments.
        words.push_back(w);
    }
    return true;
}

}  // namespace

void report(const std::string& where, const std::string& message) {
    // One lock shared by all calls keeps messages from different threads from mixing within a
    // line.
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    std::cerr << "asset_maker: " << where << ": " << message << "\n";
}

// Appends to `steps`, and on failure leaves there what was parsed before the error.
bool parseRecipe(const std::string& text, const std::string& source, std::vector<Step>& steps) {
    // The last entry is the list now being filled and the first is the caller's. openedAt holds
    // one entry fewer, as the top level has no opening line.
    std::vector<std::vector<Step>*> open{&steps};
    std::vector<std::string> openedAt;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string where = source + ":" + std::to_string(number);
        std::vector<Word> words;
        std::string error;
        if (!splitWords(line, words, error)) {
            report(where, error);
            return false;
        }
        if (words.empty()) continue;
        if (words.size() == 1 && words[0].text == "}" && !words[0].quotedStart) {
            if (open.size() == 1) {
                report(where, "\"}\" without an open block");
                return false;
            }
            open.pop_back();
            openedAt.pop_back();
            continue;
        }
        bool opens = !words.back().quotedStart && words.back().text == "{";
        if (opens) words.pop_back();
        if (words.empty()) {
            report(where, "a block needs an operation before \"{\"");
            return false;
        }
        Step step;
        step.where = where;
        step.op = words[0].text;
        for (size_t k = 1; k < words.size(); ++k) {
            const Word& w = words[k];
            size_t eq = w.text.find('=');
            // An option needs a plain name before its first "=". So "k=a=b" sets k to "a=b", while
            // "=5" and "a-b=1" stay arguments. A repeated key keeps its last value.
            bool isOpt = !w.quotedStart && eq != std::string::npos && eq > 0;
            for (size_t c = 0; isOpt && c < eq; ++c) isOpt = isKeyChar(w.text[c]);
            if (isOpt)
                step.opts[w.text.substr(0, eq)] = w.text.substr(eq + 1);
            else
                step.args.push_back(w.text);
        }
        open.back()->push_back(step);
        if (opens) {
            // The address is taken from the stored step, not the local one. It stays valid because
            // the parent list cannot grow, and so cannot reallocate, until this block is closed.
            open.push_back(&open.back()->back().body);
            openedAt.push_back(where);
        }
    }
    if (open.size() > 1) {
        report(openedAt.back(), "block is never closed with \"}\"");
        return false;
    }
    return true;
}

bool readRecipe(const std::string& path, std::vector<Step>& steps) {
    // Binary mode leaves line endings untouched; splitWords skips the "\r" of Windows files as a
    // blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report(path, "cannot read the file");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseRecipe(buffer.str(), path, steps);
}
