// The host programs' heap policy, set once at the start of a program that holds documents.
#pragma once

// Switches the C heap's fast bins off, where the C library has them (glibc). Fast bins keep freed
// small blocks apart, never merged with their neighbours, and hand them out again last freed first:
// a document that lets go of thousands of jobs and restores as many then builds every new job out of
// small blocks strewn over all the memory the old ones held, each a miss of the processor's caches.
// Without them freed blocks merge, and a job restored takes its blocks one after another from the
// merged memory. Blocks below 32 MiB come from the heap, and the heap keeps up to 1 GiB of memory it
// no longer uses, so that the next document built, saved or restored reuses pages already mapped
// instead of faulting in fresh ones (larger blocks are mapped alone and given back when freed).
// Nothing else changes: the same blocks, the same sizes, the same failures.
void zxSetHostHeapPolicy();
