// The command-line host's commands (new, load, exports, help), run from a command line as zxhost takes
// it, so that a program other than zxhost's own front can drive the same roads.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Runs the command line (the arguments after the program's name): checks it whole, loads the module
// from --module PATH or else from defaultModule (or, when that is empty, finds the module's exports in
// the running program, which links the module's objects), then runs the command. Prints what zxhost
// prints on standard output and standard error on out and err and answers its exit code: 0 done, 1 a
// request was refused or failed, 64 a wrong command line. At the end out is flushed and its error
// state checked: output that could not be written fails a command that did not fail already (1, with
// "zxhost: cannot write standard output: REASON" on err); a command that failed keeps its code.
int zxRunHostCommand(const std::vector<std::string>& args, const std::string& defaultModule,
                     std::FILE* out = stdout, std::FILE* err = stderr);
