#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// `pairs --generate NAME ARGS...`: runs the generator NAME that a module registered, without
// a window or the store. An unknown name is one line on `err` and exit code 2.
int generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
