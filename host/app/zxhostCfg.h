// The command-line host's parameter-file requests: writing a job's file for the calculation and
// reading one back into a job, telling what changed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class vqIUnknown;

// What the command line asks of a job's parameter file:
//   --read FILE   reads FILE into the job (mode 3, the calculation's file), before any write;
//   --write DIR   writes the job's file in mode 3 into the directory DIR, under the name the job
//                 gives ("zxCast.cfg"), after the job's edits and a read.
struct zxHostCfgPlan {
    std::string msReadFile;
    std::string msWriteDir;

    bool empty() const { return msReadFile.empty() && msWriteDir.empty(); }
};

// Takes the option at args[i] and its argument into the plan when it is --read or --write and
// answers how many arguments it used: 0 for another option, -1 (with error set) for a malformed one.
int zxTakeCfgOption(const std::vector<std::string>& args, std::size_t i, zxHostCfgPlan& plan,
                    std::string& error);

// Reads the plan's file into the job and prints its outcome and every parameter whose value changed
// ("NAME: old -> new", or "NAME: new" for one the file created), then the pass-through parameters
// the job keeps. Answers 0, or 1 when the file cannot be read or the job refuses it (the job keeps
// its values then, and the reason is printed to err).
int zxReadJobCfg(vqIUnknown* job, const std::string& file, std::FILE* out, std::FILE* err);
// Writes the job's file in mode 3 into the directory and prints its path and size; 0, or 1 when the
// file cannot be created or the job refuses to write it.
int zxWriteJobCfg(vqIUnknown* job, const std::string& directory, std::FILE* out, std::FILE* err);
// The plan's read, then its write: 0 when both went well.
int zxRunCfgPlan(vqIUnknown* job, const zxHostCfgPlan& plan, std::FILE* out, std::FILE* err);
