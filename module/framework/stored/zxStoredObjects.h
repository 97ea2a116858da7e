// A block of object references in a job's stored form, as the cycles that store their own contour
// sets (profiles, sync lines, plunge points) write and read it: a tag, a count, one reference per
// object.
#pragma once

#include "nQarn.h"
#include "vqCIUnknownSet.h"
#include "vqCString.h"

class vqIDbIStream1;
class vqIDbOStream1;

// Writes the tag, the count and a reference to each of the first count objects; every write is
// tested: the first that fails answers 2, with what was written before in the stream.
nQarn::ifErrorStatus zxSaveObjectBlock(vqIDbOStream1* stream, const char* tag, const vqCContourSet& objects,
                                       int count);

// What a block read back holds: its tag and the objects that resolved, in stored order.
struct zxStoredObjects {
    vqCString sTag;
    vqCContourSet objects;
};

// Reads the tag, the count and that many references, whose answers are not tested: a null reference
// or one that no longer resolves is left out and the others keep their order. A read that leaves its
// variable as it was has not moved the stream (the host's rule), so the stream has ended or holds
// something else: the references stop there, and what follows finds the stream as it stands. The
// caller tests the tag.
zxStoredObjects zxRestoreObjectBlock(vqIDbIStream1* stream);
