// The system calls of the host's file writes, as tests see them: every call by which zxAtomicFile,
// zxFileSet and zxFolderLock create, write, flush, close, rename, link, remove or lock a file passes one
// hook first, so that a test can watch the calls and fail any one of them.
#pragma once

#include <functional>
#include <string>

enum class zxFileCall { eOpen, eWrite, eSync, eClose, eRename, eLink, eRemove, eLock };

// The call's name ("open", "rename"), for a test's report.
const char* zxFileCallName(zxFileCall call);

// The hook, when set, is asked before each call, on the thread that makes it, with the call and the
// path it acts on (a rename's or a link's source): 0 makes the call, an errno value fails it with that
// error without making it (a close is made all the same, as the system lets a descriptor go even where
// its close fails). An empty hook removes it. Set it only while no other thread writes a file.
void zxSetFileCallHook(std::function<int(zxFileCall call, const std::string& path)> hook);
