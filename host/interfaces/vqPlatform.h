// Platform glue shared by the host stand-in and the module: symbol visibility and calling convention.
#pragma once

#if defined(_WIN32)
#define VQ_SDK
#define VQ_STDCALL __stdcall
#else
// Host classes and the value templates shared with the module keep default visibility, so that
// their type information is one object across libraries and run-time downcasts agree on both sides.
#define VQ_SDK __attribute__((visibility("default")))
#define VQ_STDCALL
#endif

#include <cstdint>

// An integer wide enough to carry a pointer on every target (the further argument of a
// parameter-file request carries a directory text or an exporter interface).
using vqLongArg = std::intptr_t;
