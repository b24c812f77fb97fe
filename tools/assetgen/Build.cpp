/*
 * Plans one job per output or group of outputs, and runs those whose recorded hash or files no
 * longer match. planJobs hashes the inputs of each job and stores a closure that makes the bytes;
 * runJobs compares the hashes with the state file, runs the stale jobs on threads, removes
 * leftovers and writes the new state. Several closures keep references into the manifest, so it
 * must outlive the jobs. Drawing runs in parallel, while writing and reporting share one lock.
 */
#include "Build.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "Armature.h"
#include "BitmapFont.h"
#include "ContactSheet.h"
#include "Particles.h"
#include "Picture.h"
#include "Sheet.h"
#include "Sound.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Also the label of the sheet's job, by which runJobs finds it to start it early.
constexpr const char* kMainSheet = "GumbloomPNG";
constexpr const char* kStateFile = ".assetgen-state";
constexpr size_t kContactPageSize = 48;

// An absolute output is used as it stands, which is how contact sheets can lie outside the output
// folder.
fs::path outputPath(const BuildOptions& options, const std::string& output) {
  return output.size() && output[0] == '/' ? fs::path(output) : fs::path(options.outDir) / output;
}

// Writes through a temporary file, so a reader never sees half a file.
bool writeFile(const fs::path& path, const std::string& bytes) {
  // A failure here is not reported on its own: opening the file below then fails.
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  fs::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, so the file is complete when it takes
    // its final name.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(temporary, path, error);
  return !error;
}

// One output per line, hash first. The path is read to the end of the line, so it may contain
// spaces. If the file is missing the map is empty and every job counts as stale.
std::map<std::string, std::string> readState(const BuildOptions& options) {
  std::map<std::string, std::string> state;
  std::ifstream in(fs::path(options.outDir) / kStateFile);
  for (std::string hash, path; in >> hash && std::getline(in >> std::ws, path);) state[path] = hash;
  return state;
}

// Names come from our own manifest, but a typo must not write outside the
// asset folder.
bool safeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  // Compares whole path parts, so "a/../b.png" is refused but "a..b.png" is allowed.
  for (auto part : fs::path(name))
    if (part == "..") return false;
  return true;
}

Job pictureJob(const Entry& entry, const std::string& generator) {
  // The word "picture" keeps this hash apart from that of another sort of job made from the same
  // entry.
  return {entry.name, {entry.name}, hashText(generator + "picture\n" + entry.canonical()), [&entry] {
            Surface picture = renderPicture(entry, entry.width, entry.height);
            return Files{{entry.name, encodePng(picture.get())}};
          }};
}

Job sheetJob(const Manifest& manifest, const std::string& generator) {
  // One hash covers all the frames in manifest order, so changing, adding or moving a single frame
  // redraws the whole sheet.
  std::string inputs = generator + "sheet\n";
  std::vector<const Entry*> frames;
  for (const auto& entry : manifest.entries)
    if (entry.inSheet()) {
      frames.push_back(&entry);
      inputs += entry.canonical() + "\n";
    }
  std::string png = std::string(kMainSheet) + ".png", plist = std::string(kMainSheet) + ".plist";
  return {kMainSheet, {png, plist}, hashText(inputs), [frames, png, plist] {
            std::vector<SheetPicture> pictures;
            for (const Entry* frame : frames)
              pictures.push_back({frame->name, renderPicture(*frame, frame->width, frame->height)});
            PackedSheet sheet = packSheet(std::move(pictures), png);
            return Files{{png, sheet.png}, {plist, sheet.plist}};
          }};
}

Job contactJob(const Manifest& manifest, const std::string& generator, const BuildOptions& options) {
  std::string inputs = generator + "contact\n";
  for (const auto& entry : manifest.entries)
    if (entry.isPicture() || entry.kind == "anim") inputs += entry.canonical() + "\n";
  // Shared, because copies of the closure would otherwise each copy the full list of items.
  auto items = std::make_shared<std::vector<ContactItem>>(contactItems(manifest));
  std::vector<std::string> outputs;
  if (!options.contactSheet.empty()) outputs.push_back(fs::absolute(options.contactSheet).string());
  // Rounds up: 100 items need (100 + 47) / 48 = 3 pages, the last one with 4 items.
  size_t pages = options.contactPages.empty() ? 0 : (items->size() + kContactPageSize - 1) / kContactPageSize;
  for (size_t page = 0; page < pages; ++page) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%02zu.png", page + 1);
    // Made absolute, so these outputs are not placed below outDir and skip the name check and the
    // removal of old files in runJobs.
    outputs.push_back((fs::absolute(options.contactPages) / name).string());
  }
  bool whole = !options.contactSheet.empty();
  return {"contact sheet", outputs, hashText(inputs), [items, outputs, whole] {
            Files files;
            // Walks outputs in the order they were added: the whole sheet first if it was asked
            // for, then the pages.
            size_t at = 0;
            if (whole) files[outputs[at++]] = contactSheetPng(*items, 0, items->size(), 120, 16);
            for (size_t page = 0; at < outputs.size(); ++page, ++at)
              files[outputs[at]] = contactSheetPng(*items, page * kContactPageSize, kContactPageSize, 200, 8);
            return files;
          }};
}

}  // namespace

std::string hashText(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  // The loop variable is unsigned so that bytes above 127 are not sign-extended, which would
  // change the hash from one platform to another.
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::vector<Job> planJobs(const Manifest& manifest, const std::string& generator, const BuildOptions& options) {
  std::vector<Job> jobs;
  std::set<std::string> textures;
  for (const auto& entry : manifest.entries) {
    const std::string& kind = entry.kind;
    // The generator's id goes into the hash, so a new id makes the jobs stale even when the
    // manifest is unchanged.
    std::string canonical = generator + kind + "\n" + entry.canonical();
    if (entry.ownFile()) jobs.push_back(pictureJob(entry, generator));
    if (kind == "anim") {
      AnimationFiles files = animationFiles(entry);
      jobs.push_back({entry.name, {files.texture, files.sheet, files.data}, hashText(canonical),
                      [&entry] { return buildArmature(entry); }});
    } else if (kind == "font") {
      jobs.push_back({entry.name, {entry.name, fontPage(entry)}, hashText(canonical),
                      [&entry] { return buildBitmapFont(entry); }});
    } else if (kind == "particle") {
      jobs.push_back({entry.name, {entry.name}, hashText(canonical), [&entry] { return buildParticle(entry); }});
      std::string texture = particleTexture(entry);
      // Particles may share a texture, and runJobs rejects an output claimed twice, so only the
      // first entry to name it adds a job.
      if (textures.insert(texture).second) {
        std::string look = entry.get("texture", "dot");
        jobs.push_back({texture, {texture}, hashText(generator + "texture " + look),
                        [texture, look] { return Files{{texture, particleTexturePng(look)}}; }});
      }
    } else if (kind == "sound" || kind == "music") {
      jobs.push_back({entry.name, {entry.name}, hashText(canonical),
                      [&entry] { return Files{{entry.name, encodeMp3(synthesise(entry))}}; }});
    }
  }
  jobs.push_back(sheetJob(manifest, generator));
  if (!options.contactSheet.empty() || !options.contactPages.empty())
    jobs.push_back(contactJob(manifest, generator, options));
  return jobs;
}

// Checks first, then runs. The pending list points into jobs, which must stay unchanged until this
// returns.
BuildReport runJobs(const std::vector<Job>& jobs, const BuildOptions& options) {
  BuildReport report;
  report.jobs = jobs.size();
  auto previous = readState(options);
  std::map<std::string, std::string> next;
  std::vector<const Job*> pending;
  std::set<std::string> seen;
  for (const auto& job : jobs) {
    // A job is skipped only if each of its outputs has the same hash as last time and still
    // exists; one deleted file reruns the whole job.
    bool current = true;
    for (const auto& output : job.outputs) {
      if (!seen.insert(output).second) report.errors.push_back(output + " is written by two entries");
      if (output[0] != '/' && !safeName(output)) report.errors.push_back(output + " is not a name below the folder");
      next[output] = job.hash;
      auto it = previous.find(output);
      current = current && it != previous.end() && it->second == job.hash && fs::exists(outputPath(options, output));
    }
    if (!current) pending.push_back(&job);
  }
  // Nothing has been run, removed or recorded yet, so a bad manifest leaves the folder and its
  // state as they were.
  if (!report.errors.empty()) return report;
  // The sheet and the contact sheet take longest: start them first.
  std::stable_partition(pending.begin(), pending.end(),
                        [](const Job* job) { return job->label == kMainSheet || job->label == "contact sheet"; });

  std::mutex lock;
  std::atomic<size_t> nextJob{0};
  auto worker = [&] {
    // The atomic increment hands each index to one worker only, and a worker ends when the index
    // passes the list.
    for (size_t i; (i = nextJob++) < pending.size();) {
      const Job& job = *pending[i];
      auto started = std::chrono::steady_clock::now();
      // Runs outside the lock, so the slow part is parallel. The lock below covers the report and
      // the file writes.
      Files files = job.run();
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::lock_guard<std::mutex> guard(lock);
      for (const auto& output : job.outputs)
        if (!files.count(output)) report.errors.push_back(job.label + " did not make " + output);
      for (const auto& [path, bytes] : files) {
        // Empty bytes count as a failure and are not written.
        if (bytes.empty() || !writeFile(outputPath(options, path), bytes))
          report.errors.push_back("cannot write " + path);
        ++report.files;
      }
      ++report.ran;
      if (options.verbose) std::fprintf(stderr, "assetgen: %.3f s %s\n", seconds, job.label.c_str());
    }
  };
  // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one thread.
  unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& thread : pool) thread.join();

  // Files of entries that left the manifest go with them (only inside the
  // asset folder: a contact sheet elsewhere stays when it is not asked for).
  for (const auto& [path, hash] : previous)
    if (!next.count(path) && path[0] != '/') {
      // With an error code remove does not throw, and a file already gone returns false and is not
      // counted. This loop must come before hashes are erased from next below, or it would delete
      // the old files of jobs that failed.
      std::error_code error;
      if (fs::remove(outputPath(options, path), error)) ++report.removed;
    }
  // A failed job keeps no hash, so the next run tries it again.
  if (!report.errors.empty())
    for (const Job* job : pending)
      for (const auto& output : job->outputs) next.erase(output);
  // After any error no pending job is recorded, so those that succeeded run again too. Skipped
  // jobs keep their hashes.
  std::string state;
  for (const auto& [path, hash] : next) state += hash + " " + path + "\n";
  // Written last: if the run is cut short, the old state remains and the changed jobs are still
  // stale next time.
  writeFile(fs::path(options.outDir) / kStateFile, state);
  return report;
}

}  // namespace assetgen
