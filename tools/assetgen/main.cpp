// assetgen: writes the game's asset folder from assets/manifest.
//
//   assetgen --manifest assets/manifest --out build/assets
//            [--contact-sheet FILE] [--contact-pages DIR] [--jobs N] [--font TTF] [--verbose]
//
// Only outputs whose manifest entry (or the generator itself) changed since
// the last run are written again.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "Build.h"
#include "Manifest.h"
#include "Picture.h"
#include "Text.h"

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int usage() {
  std::fprintf(stderr,
               "usage: assetgen --manifest FILE --out DIR [--contact-sheet FILE] [--contact-pages DIR]"
               " [--jobs N] [--font TTF] [--verbose]\n");
  return 2;
}

}  // namespace

// Works in strict stages: parse options, load the font, check the whole manifest, then plan and
// run the jobs. Problems in the manifest stop it before a job is planned. The exit status is 2 for
// wrong usage, 1 for a font, manifest or job error, and 0 otherwise.
int main(int argc, char** argv) {
  using namespace assetgen;
  std::string manifestPath, font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  BuildOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it, so the loop doesn't read it as an option. When
    // nothing follows it gives "", so a final "--out" without a folder ends in usage().
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--manifest") manifestPath = value();
    else if (arg == "--out") options.outDir = value();
    else if (arg == "--contact-sheet") options.contactSheet = value();
    else if (arg == "--contact-pages") options.contactPages = value();
    else if (arg == "--jobs") options.threads = static_cast<unsigned>(std::atoi(value().c_str()));
    else if (arg == "--font") font = value();
    else if (arg == "--verbose") options.verbose = true;
    else return usage();
  }
  if (manifestPath.empty() || options.outDir.empty()) return usage();

  auto started = std::chrono::steady_clock::now();
  // Must come before fontAvailable(), which loads the font for this thread and keeps the result.
  setFontFile(font);
  if (!fontAvailable()) {
    std::fprintf(stderr, "assetgen: cannot load the font %s (package fonts-dejavu-core)\n", font.c_str());
    return 1;
  }
  Manifest manifest = readManifest(manifestPath);
  // Problems are collected instead of stopping at the first, so one run reports them all. Those of
  // a movement carry its name but the line of its entry.
  for (const auto& entry : manifest.entries) {
    std::vector<std::string> problems = entry.isPicture() || entry.kind == "anim" ? lookProblems(entry)
                                                                                   : std::vector<std::string>{};
    for (const auto& move : entry.moves)
      for (const auto& problem : lookProblems(move)) problems.push_back("movement " + move.name + ": " + problem);
    for (const auto& problem : problems)
      manifest.errors.push_back("manifest line " + std::to_string(entry.line) + ": " + entry.name + ": " + problem);
  }
  // Only names of entries in the sheet must be unique. insert() reports false for a name already
  // present, so a frame listed three times gives two errors.
  std::set<std::string> frames;
  for (const auto& entry : manifest.entries)
    if (entry.inSheet() && !frames.insert(entry.name).second)
      manifest.errors.push_back("manifest line " + std::to_string(entry.line) + ": the frame " + entry.name +
                                " is listed twice");
  if (!manifest.errors.empty()) {
    for (const auto& error : manifest.errors) std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }

  // The generator's own bytes and the font's: a new build of either redraws everything.
  std::string generator = hashText(readBytes("/proc/self/exe")) + hashText(readBytes(font)) + "\n";
  auto jobs = planJobs(manifest, generator, options);
  BuildReport report = runJobs(jobs, options);
  for (const auto& error : report.errors) std::fprintf(stderr, "assetgen: %s\n", error.c_str());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: %zu entries, %zu of %zu jobs run, %zu files written, %zu removed, %.2f s\n",
              manifest.entries.size(), report.ran, report.jobs, report.files, report.removed, seconds);
  // Job errors don't suppress the summary above; they only turn the exit status into 1.
  return report.errors.empty() ? 0 : 1;
}
