// asset_maker RECIPES_DIR OUT_DIR [--only TEXT]
// Draws every picture and synthesises every sound the recipes describe, copies the text
// resources and lists the tile faces. Needs no display. Exits non-zero on any error.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "fonts.h"
#include "painter.h"
#include "png.h"
#include "recipe.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace {

// Sorted because directory order is unspecified, which makes the processing order repeatable. A
// folder that cannot be read gives an empty list, not an error.
std::vector<fs::path> recipeFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.is_regular_file(ec) && e.path().extension() == ".txt") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool drawPicture(Painter& painter, const Catalogue& c, const PictureJob& job, const fs::path& out) {
    Image canvas(0, 0, job.w, job.h);
    if (!job.style.empty()) {
        // The style draws with the parameters that styleParams puts in `p`, while the picture's
        // own lines get the job's parameters alone.
        Params p;
        painter.styleParams(job.style, job.params, p);
        // at() throws for an unknown style, so a job may only name styles that are in the
        // catalogue.
        if (!painter.draw(c.styles.at(job.style)->body, p, canvas)) return false;
    }
    if (job.own && !painter.draw(job.own->body, job.params, canvas)) return false;
    return savePng(canvas, (out / (job.name + ".png")).string());
}

// Draws the pictures on a few threads, each with its own painter; returns how many were made.
int drawAll(FontBook& fonts, const Catalogue& c, const std::string& only, const fs::path& out,
            bool& ok) {
    // Each fetch-and-increment hands an index to exactly one thread, so the workers share the list
    // without a lock and a slow picture does not hold up the others.
    std::atomic<size_t> next{0};
    std::atomic<int> made{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        Painter painter(fonts, c.styles);
        for (size_t k; (k = next++) < c.pictures.size();) {
            const PictureJob& job = c.pictures[k];
            if (!only.empty() && job.name.find(only) == std::string::npos) continue;
            if (drawPicture(painter, c, job, out)) {
                ++made;
            } else {
                report(job.where, "picture '" + job.name + "' was not made");
                // Recorded in an atomic because several workers may fail at once; the caller's
                // plain `ok` is touched only after all have joined.
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is
    // forced.
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < count; ++t) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
    if (failed) ok = false;
    return made;
}

// Adds to `made` only the sounds actually written in this run. With a filter the set is therefore
// partial, which matters to main when it removes old files.
bool makeSounds(const fs::path& recipe, const fs::path& out, const std::string& only,
                std::set<std::string>& made) {
    std::vector<Step> steps;
    if (!readRecipe(recipe.string(), steps)) return false;
    bool ok = true;
    for (const Step& s : steps) {
        if (s.op != "sound" || s.args.size() != 1) {
            report(s.where, "expected: sound NAME length=S [peak=P] {");
            ok = false;
            continue;
        }
        if (!only.empty() && s.args[0].find(only) == std::string::npos) continue;
        Samples samples;
        if (synthesise(s, samples) && writeWav((out / (s.args[0] + ".wav")).string(), samples)) {
            made.insert(s.args[0]);
        } else {
            ok = false;
        }
    }
    return ok;
}

// Deletes files with `extension` in `dir` that the recipes no longer make.
void removeStale(const fs::path& dir, const std::string& extension,
                 const std::set<std::string>& keep) {
    // Compares bare file names without extension against `keep`, so that set must name everything
    // worth keeping. Files with another extension, such as sizes.txt among the pictures, are left
    // alone.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const fs::path& p = e.path();
        if (p.extension() == extension && !keep.count(p.stem().string())) fs::remove(p, ec);
    }
}

bool copyTexts(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Picks up only the .txt files directly in the folder, and stops at the first one that cannot
    // be copied.
    for (const fs::path& p : recipeFiles(from)) {
        fs::copy_file(p, to / p.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            report(p.string(), "cannot copy: " + ec.message());
            return false;
        }
    }
    return true;
}

// Width and height from a PNG file's header; false when it is not a PNG.
bool pngSize(const fs::path& file, int& width, int& height) {
    // 24 bytes are enough: the 8-byte signature, the 4-byte length and 4-byte type of the first
    // chunk, then width at 16 and height at 20. A shorter file fails the read.
    unsigned char header[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header)) return false;
    // PNG stores integers with the high byte first, so the bytes 0, 0, 1, 0 read as 256.
    auto big = [&](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    width = big(16);
    height = big(20);
    return true;
}

// The size of every picture in `dir`, so that the game lays out a screen without opening
// each picture it shows. Written once the pictures are, whichever were drawn this time.
bool writePictureSizes(const fs::path& dir, const fs::path& path) {
    std::vector<std::string> lines;
    std::error_code ec;
    // Lists what is on disk, not the catalogue, so a run limited by --only still records the
    // pictures from earlier runs. A .png without a valid header is left out.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        int width = 0, height = 0;
        if (e.path().extension() == ".png" && pngSize(e.path(), width, height))
            lines.push_back(e.path().stem().string() + " " + std::to_string(width) + " " +
                            std::to_string(height));
    }
    std::sort(lines.begin(), lines.end());
    std::ofstream f(path);
    for (const std::string& line : lines) f << line << "\n";
    if (!f) report(path.string(), "cannot write the file");
    return static_cast<bool>(f);
}

// Keeps the catalogue's order, unlike the sorted size list, because the position of a face in the
// list carries meaning.
bool writeFaceList(const std::vector<std::string>& faces, const fs::path& path) {
    std::ofstream f(path);
    for (const std::string& name : faces) f << name << "\n";
    if (!f) report(path.string(), "cannot write the file");
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    // Accepts exactly two arguments, or four with --only third. Wrong usage exits with 2, failed
    // work with 1.
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--only")) {
        std::fprintf(stderr, "usage: asset_maker RECIPES_DIR OUT_DIR [--only TEXT]\n");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    fs::path recipes = argv[1], out = argv[2];
    std::string only = argc == 5 ? argv[4] : "";

    std::error_code ec;
    for (const char* sub : {"pictures", "sounds", "texts"}) fs::create_directories(out / sub, ec);
    if (ec) {
        report(out.string(), "cannot create the output folders: " + ec.message());
        return 1;
    }

    std::vector<Step> fontSteps;
    FontBook fonts;
    if (!readRecipe((recipes / "fonts.txt").string(), fontSteps) || !fonts.load(fontSteps))
        return 1;

    // Every file is read before any is catalogued: styles may be used across files.
    std::vector<std::vector<Step>> pictureFiles;
    bool ok = true;
    for (const fs::path& p : recipeFiles(recipes / "pictures")) {
        pictureFiles.emplace_back();
        // The call stands before `&& ok` so that it still runs after an earlier failure, and one
        // run shows the errors of all files. The same order is used in the steps below.
        ok = readRecipe(p.string(), pictureFiles.back()) && ok;
    }
    std::vector<Step> faceSteps;
    ok = readRecipe((recipes / "faces.txt").string(), faceSteps) && ok;
    if (!ok) return 1;

    // The catalogue holds pointers to steps inside pictureFiles and faceSteps, so from here on
    // those vectors must neither change nor go away until drawing is done.
    Catalogue catalogue;
    // A full pass over the files registers the styles before any picture is added, so a picture
    // may use a style from a file that sorts later.
    for (const auto& f : pictureFiles) ok = addStyles(f, catalogue) && ok;
    for (const auto& f : pictureFiles) ok = addPictures(f, catalogue) && ok;
    ok = addFaces(faceSteps, catalogue) && ok;
    // Two jobs of one name would write the same file, possibly from two threads at once. The set
    // holds all names whatever the filter, and later serves as the list of pictures to keep.
    std::set<std::string> names;
    for (const PictureJob& job : catalogue.pictures) {
        if (!names.insert(job.name).second) {
            report(job.where, "picture '" + job.name + "' is made twice");
            ok = false;
        }
    }
    if (!ok) return 1;

    int pictures = drawAll(fonts, catalogue, only, out / "pictures", ok);
    std::set<std::string> sounds;
    ok = makeSounds(recipes / "sounds.txt", out / "sounds", only, sounds) && ok;
    // Skipped after a failure, when a sound missing from the set may merely have failed, and under
    // --only, when `sounds` lacks everything filtered out and good files would be deleted.
    if (ok && only.empty()) {
        removeStale(out / "pictures", ".png", names);
        removeStale(out / "sounds", ".wav", sounds);
    }
    // Runs after the removal, so deleted pictures do not appear in the list.
    ok = writePictureSizes(out / "pictures", out / "pictures" / "sizes.txt") && ok;
    ok = copyTexts(recipes / "texts", out / "texts") && ok;
    // Written after the texts are copied, so a recipe text also called faces.txt cannot replace
    // the generated list.
    ok = writeFaceList(catalogue.faces, out / "texts" / "faces.txt") && ok;

    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The summary is printed even when something failed; the exit code carries the result.
    std::printf("asset_maker: %d pictures, %d sounds in %.1f s%s\n", pictures, int(sounds.size()),
                seconds, ok ? "" : " (with errors)");
    return ok ? 0 : 1;
}
