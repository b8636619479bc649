/*
 * Turns parsed steps into the picture jobs of a Catalogue: single pictures, localised rows and
 * numbered emoji faces. addStyles has to run before the other two, because settle looks up each
 * job's style in c.styles. A bad step is reported and skipped or passed over, so one run can list
 * several mistakes, and the function then returns false. The catalogue keeps pointers to steps, so
 * the vectors passed in must outlive it and stay unchanged.
 */
#include "catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// atoi gives 0 for a word that is not a number, so the test for positive values rejects it too.
// `w` and `h` may have been overwritten even when the result is false.
bool parseSize(const Step& s, size_t first, int& w, int& h) {
    if (s.args.size() < first + 2) return false;
    w = std::atoi(s.args[first].c_str());
    h = std::atoi(s.args[first + 1].c_str());
    return w > 0 && h > 0;
}

// Fills the size from the picture's words, or else from its style's.
bool settle(PictureJob& job, const Catalogue& c) {
    if (!job.style.empty()) {
        auto it = c.styles.find(job.style);
        if (it == c.styles.end()) {
            report(job.where, "no style named '" + job.style + "'");
            return false;
        }
        // A picture's own size wins; the style's is read only when the picture gave none. A style
        // without a size leaves both at zero, and the next check reports it.
        if (job.w == 0) parseSize(*it->second, 1, job.w, job.h);
    }
    if (job.w <= 0 || job.h <= 0) {
        report(job.where, job.name + ": no size (give W H here or in its style)");
        return false;
    }
    return true;
}

// These two options steer the catalogue itself, so they are not passed on as drawing parameters.
Params withoutStyle(const std::map<std::string, std::string>& opts) {
    Params p = opts;
    p.erase("style");
    p.erase("prefix");
    return p;
}

std::string styleOf(const Step& s) {
    return s.opts.count("style") ? s.opts.at("style") : "";
}

}  // namespace

bool addStyles(const std::vector<Step>& steps, Catalogue& c) {
    bool ok = true;
    for (const Step& s : steps) {
        if (s.op != "style") continue;
        int w = 0, h = 0;
        // The size may be left out, but a second word demands both numbers: "style card 64" is
        // refused. The values are only checked here; settle reads them again from the stored step.
        if (s.args.empty() || (s.args.size() > 1 && !parseSize(s, 1, w, h))) {
            report(s.where, "expected: style NAME [W H] key=default… {");
            // On a repeated name emplace changes nothing, so the first definition stays in force.
            ok = false;
        } else if (!c.styles.emplace(s.args[0], &s).second) {
            report(s.where, "style '" + s.args[0] + "' is defined twice");
            ok = false;
        }
    }
    return ok;
}

bool addPictures(const std::vector<Step>& steps, Catalogue& c) {
    bool ok = true;
    for (const Step& s : steps) {
        if (s.op == "style") continue;
        if (s.op == "picture") {
            PictureJob job;
            job.where = s.where;
            if (s.args.empty() || (s.args.size() > 1 && !parseSize(s, 1, job.w, job.h))) {
                report(s.where, "expected: picture NAME [W H] [style=S] key=value… [{]");
                ok = false;
                continue;
            }
            job.name = s.args[0];
            job.style = styleOf(s);
            job.own = &s;
            job.params = withoutStyle(s.opts);
            if (!settle(job, c))
                ok = false;
            else
                c.pictures.push_back(job);
        } else if (s.op == "localised") {
            if (s.args.size() != 1 || styleOf(s).empty()) {
                report(s.where, "expected: localised BASE style=S key=value… {");
                ok = false;
                continue;
            }
            for (const Step& row : s.body) {
                if (row.args.size() != 1) {
                    report(row.where, "expected: CODE \"label\" key=value…");
                    ok = false;
                    continue;
                }
                PictureJob job;
                job.where = row.where;
                // The row's code is appended to the base name: base "title_" and row "de" give
                // "title_de".
                job.name = s.args[0] + row.op;
                job.style = styleOf(s);
                job.params = withoutStyle(s.opts);
                // The order decides who wins: a row's options replace those of the whole block,
                // and the label goes in last, so a `label=` option cannot displace it.
                for (const auto& [k, v] : row.opts) job.params[k] = v;
                job.params["label"] = row.args[0];
                if (!settle(job, c))
                    ok = false;
                else
                    c.pictures.push_back(job);
            }
        } else if (s.op != "faces") {
            // `faces` steps are passed over in silence here, since addFaces deals with them.
            report(s.where, "expected style, picture, localised or faces, not '" + s.op + "'");
            ok = false;
        }
    }
    return ok;
}

bool addFaces(const std::vector<Step>& steps, Catalogue& c) {
    bool ok = true;
    for (const Step& s : steps) {
        // Unlike addPictures, this accepts no other kind of step, so the caller has to pass
        // `faces` steps only.
        if (s.op != "faces" || styleOf(s).empty()) {
            report(s.where, "expected: faces style=S prefix=P {");
            ok = false;
            continue;
        }
        std::string prefix = s.opts.count("prefix") ? s.opts.at("prefix") : "face_";
        // Starts afresh for each block, so an emoji may appear again in another block.
        std::set<std::string> seen;
        for (const Step& row : s.body) {
            if (!seen.insert(row.op).second) {
                report(row.where, "emoji " + row.op + " is listed twice");
                ok = false;
            }
            char number[8];
            // The number is the face's index in c.faces and runs on across blocks: with seven
            // faces stored, the next is "face_07". A row that settle refuses uses up no number.
            std::snprintf(number, sizeof number, "%02zu", c.faces.size());
            PictureJob job;
            job.where = row.where;
            job.name = prefix + number;
            job.style = styleOf(s);
            job.params = withoutStyle(s.opts);
            for (const auto& [k, v] : row.opts) job.params[k] = v;
            job.params["emoji"] = row.op;
            if (!settle(job, c)) {
                ok = false;
                continue;
            }
            c.pictures.push_back(job);
            c.faces.push_back(job.name);
        }
    }
    return ok;
}
