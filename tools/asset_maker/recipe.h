// Recipe files: one step per line, `word word key=value …`, a line ending in "{" opens a block
// that a line "}" closes, a word starting with "#" is a comment, double quotes keep spaces in a
// word.
#pragma once

#include <map>
#include <string>
#include <vector>

// One line of a recipe with the lines of its block, if it opens one.
struct Step {
    std::string op;
    std::vector<std::string> args;
    std::map<std::string, std::string> opts;
    std::vector<Step> body;
    std::string where;  // "file:line", for messages
};

// Reads a whole recipe file into its top-level steps; false after printing the first error.
bool readRecipe(const std::string& path, std::vector<Step>& steps);

// Parses recipe text (named `source` in messages); false after printing the first error.
bool parseRecipe(const std::string& text, const std::string& source, std::vector<Step>& steps);

// Prints "asset_maker: <where>: <message>" on the error stream.
void report(const std::string& where, const std::string& message);
