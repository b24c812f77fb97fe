#pragma once

// Turns the manifest into jobs, runs the jobs whose inputs changed on worker
// threads, and remembers what it wrote so the next run can skip it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

using Files = std::map<std::string, std::string>;  // path -> bytes

struct Job {
  std::string label;
  std::vector<std::string> outputs;  // paths below the output folder
  std::string hash;                  // of everything that decides the bytes
  std::function<Files()> run;
};

struct BuildOptions {
  std::string outDir;
  std::string contactSheet;  // empty: none
  std::string contactPages;  // folder for larger pages of the contact sheet; empty: none
  unsigned threads = 0;      // 0: one per processor
  bool verbose = false;
};

struct BuildReport {
  size_t jobs = 0, ran = 0, files = 0, removed = 0;
  std::vector<std::string> errors;
};

// A 64-bit FNV-1a hash, printed as 16 hex digits.
std::string hashText(const std::string& text);

// generatorId changes whenever the generator or the font it draws with does.
std::vector<Job> planJobs(const Manifest& manifest, const std::string& generatorId, const BuildOptions& options);

BuildReport runJobs(const std::vector<Job>& jobs, const BuildOptions& options);

}  // namespace assetgen
