// The host's parameter-file input stream: the entries of a parameter file, taken out in key passes.
#pragma once

#include "vqIUnknown.h"

class vqCCfgEntry;

// The stream holds the file's entries in file order, duplicate keys included. A reader takes entries
// one by one; an entry taken and not given back with keepEntry is consumed: no later pass sees it.
// The usual key pass: rewind, then nextEntry until it answers non-zero, consuming the pass's keys and
// giving every other entry back with keepEntry.
class VQ_SDK vqICfgIStream1 : public vqIUnknown {
public:
    // The name queryInterface answers this interface to.
    static constexpr const char* kName = "vqICfgIStream1";

    // Results of nextEntry.
    enum { eEntry = 0, eEnd = 1, eFailed = 2 };

    // Goes back to the first entry the stream still holds. Answers 0.
    virtual int rewind() = 0;
    // Takes the next entry still held into entry and answers 0 (eEntry). At the end it answers eEnd,
    // and eFailed when the stream cannot give the next entry; entry is left as it was in both cases.
    virtual int nextEntry(vqCCfgEntry& entry) = 0;
    // Gives the entry taken by the last nextEntry back to the stream, at its place, for later passes.
    // Answers 0; non-zero, changing nothing, when the last call was no successful nextEntry (after a
    // rewind, at the end, or when the entry was already given back).
    virtual int keepEntry() = 0;

protected:
    ~vqICfgIStream1() = default;
};
