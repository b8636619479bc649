#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pairs {

// `pairs --generate wordsearch N --size K --words FILE [--count W] [--directions LIST]
// [--seed S]`: prints N grids, each as K lines of K capitals, then one line per word, "WORD
// ROW COL ROW COL" (its first and last letter, counted from 0 at the top left), then a blank
// line. Words in FILE are separated by spaces or line breaks; with --count each grid draws W
// of those that fit, otherwise it takes them all. LIST is "all" or names joined by commas
// (up, up-right, right, down-right, down, down-left, left, up-left). Fillers are A–Z and
// every other letter the words use. Exit 0; 2 for a bad argument (one line on `err`); 1 when
// a grid cannot be made.
int generateWordSearch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pairs
