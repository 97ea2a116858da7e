// The command-line host's parameter-file requests: writing a job's file for the calculation and
// reading one back into a job, telling what changed.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class vqIUnknown;
class zxDocument;

// What the command line asks of a job's parameter file:
//   --read FILE    reads FILE into the job, before any write;
//   --write DIR    writes the job's file into the directory DIR, under the name the job gives
//                  ("zxCast.cfg"), after the job's edits and a read; in modes 3 and 4 the jobs of its
//                  chain of reference jobs first, each under its own name and job id ("zxRupp_1.cfg");
//   --mode N       the mode of all three, 0 to 6 (3, the calculation's file, when not given): 3 and 4
//                  the calculation's (4 with the calculation's tags), 0, 1, 2 and 6 the partial files,
//                  5 the job export and import, through the document's job exporter and importer;
//   --status FILE  the job's status check against FILE as the file its last calculation read, written
//                  in the mode (3 or 4 only), and the files beside FILE under those names as the last
//                  calculations of its reference jobs, in the same mode.
struct zxHostCfgPlan {
    static constexpr int kCalculationMode = 3;
    std::string msReadFile;
    std::string msWriteDir;
    std::string msStatusFile;
    int mnMode = kCalculationMode;

    bool empty() const { return msReadFile.empty() && msWriteDir.empty() && msStatusFile.empty(); }
};

// Takes the option at args[i] and its argument into the plan when it is --read, --write, --mode or
// --status and answers how many arguments it used: 0 for another option, -1 (with error set) for a
// malformed one.
int zxTakeCfgOption(const std::vector<std::string>& args, std::size_t i, zxHostCfgPlan& plan,
                    std::string& error);
// Whether the options taken hold together: a --status with a mode that is not the calculation's (3 or
// 4) does not, since no calculation reads such a file. False with the problem named.
bool zxCheckCfgPlan(const zxHostCfgPlan& plan, std::string& problem);

// Reads the file into the job in the mode and prints its outcome ("accepted", "refused", or "taken in
// part" when the job skipped entries), a key the file holds more than once with what the job did with
// it, every entry whose text a reader could not convert ("*WCOLL_HTOL on line 2 is not a number: read
// as 0.2"), the messages posted and removed, every parameter whose value or link changed ("NAME: old
// -> new", a link by what it refers to, "Refjob: Zres job 2 -> Cast job 1"; or "NAME: new" for one the
// file created), then the pass-through parameters the job keeps. In mode 5 the job importer resolves
// the document's jobs and objects by name; a "*REFJOB" the job did not link, and a "*HPRF" or "*HSNC"
// entry whose name the job looked up and that resolved to nothing, is named as skipped, with its line
// and why. Answers 0, or 1 when the file cannot be read, the job refuses it (the reason is printed to
// err, with the changes the job made before it refused, which stand, or that its parameters are as
// they were) or skips an entry.
int zxReadJobCfg(vqIUnknown* job, const std::string& file, std::FILE* out, std::FILE* err,
                 int mode = zxHostCfgPlan::kCalculationMode, zxDocument* document = nullptr);
// Writes the job's file in the mode into the directory (in mode 5 through a job exporter that names
// the document's objects, otherwise with the directory for the geometry files) and prints its path
// and size and the messages posted; 0, or 1 when the file cannot be created or the job refuses to
// write it, naming the messages and assertions that say why. In the calculation's modes (3 and 4) the
// jobs of the job's chain of reference jobs are calculated first, as a host calculates what a job
// depends on: each writes its file into the directory, the chain's far end first, named as the job's
// own with "_" and its "*JOBID" before the extension ("zxRupp_1.cfg"), so that no two files of one
// chain meet and the job keeps its own name. When two of them would write one file, no file is written
// and the answer is 1. When a job of the chain cannot write its file, the files after it and the job's
// own are not written, the answer is 1, and the files of the chain written before it stand, each its
// job's calculation: the report names both. The chain's files are one writer's: from the first put in
// place to the job's own, the folder's lock stays with the write (zxFolderHold), so that another
// writer into the directory puts none of its files in place between them.
int zxWriteJobCfg(vqIUnknown* job, const std::string& directory, std::FILE* out, std::FILE* err,
                  int mode = zxHostCfgPlan::kCalculationMode, zxDocument* document = nullptr);
// For tests: the hook, when set, runs on the writing thread after each file of a reference chain's
// write is in place, with the file's path, before the next file of the chain (or the job's own) is
// written; an empty hook removes it.
void zxSetChainWriteHook(std::function<void(const std::string& file)> hook);
// Runs the job's status check with FILE as the parameter file its last calculation read, written in
// the mode (3 or 4: each checks the keys that mode writes), and prints whether the toolpath is up to
// date, or the keys whose values differ ("changed: *A") and those the file holds no entry of ("not in
// the file: *B"). The jobs of its chain of reference jobs, whose checks the job's own runs, are checked
// against their files beside FILE, named as the write names them, in the same mode; one whose file is
// not there was never calculated. A line for each job of the chain tells which: up to date, not up to
// date with its own keys, or not calculated. The geometry files each calculation's file names are
// checked too, against what the job's write would put into them now beside that file (a preview in
// memory, which leaves no trace: zxWritePreview.h): a key whose file is missing, cannot be read or
// differs, a file the job now removes or cannot write, is among the job's changed keys, and a line
// under the job's status line names the file and why ("  *BOUNDARY: c/1.bnd is missing"). 0 when the
// job is up to date, 1 when not, when a file cannot be read, the mode is no calculation's or the check
// fails.
int zxCheckJobStatus(vqIUnknown* job, const std::string& file, std::FILE* out, std::FILE* err,
                     int mode = zxHostCfgPlan::kCalculationMode);
// The plan's read, then its write: 0 when both went well.
int zxRunCfgPlan(vqIUnknown* job, const zxHostCfgPlan& plan, std::FILE* out, std::FILE* err);
