/*
 * Finds the first registered generator whose name matches the first argument and returns its exit
 * code.
 */
#include "app/generate.h"

#include <ostream>

#include "app/modules.h"

namespace app {

int generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string known;
    for (const pairs::Module& module : gameModules())
        for (const pairs::Generator& generator : module.generators) {
            // With no arguments nothing matches, so front() and begin() + 1 stay valid.
            if (!args.empty() && generator.name == args.front())
                return generator.run({args.begin() + 1, args.end()}, out, err);
            // Names "a" and "b" become "a, b".
            known += (known.empty() ? "" : ", ") + generator.name;
        }
    err << "pairs: --generate needs one of: " << (known.empty() ? "(none in this build)" : known)
        << '\n';
    return 2;
}

}  // namespace app
