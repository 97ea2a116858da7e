// The address of a property reached through referenced property sets, and its one text form.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

#include <vector>

// A property address lists names in order: the reference properties to follow, then the property
// itself ("Tool" "Diameter", "Refjob" "FrameRef" "Matrix"). The name "." stands for the referenced
// set itself ("Refjob" ".").
//
// Text form: the names joined by "/", so ("Tool", "Diameter") reads "Tool/Diameter" and equals the
// one-name form that several readers write directly ("FrameRef/Matrix"). The property set resolves
// exactly this form in every read, write and flag or restriction access, and names the
// notifications that reach a set through a reference the same way. The text is built once at
// construction and stays valid as long as the address lives.
class VQ_SDK vqCPropAddress {
public:
    // The names end at the first null argument: vqCPropAddress("Tool", "Diameter", nullptr).
    template <class... Rest> explicit vqCPropAddress(const char* first, Rest... rest) {
        const char* names[] = {first, static_cast<const char*>(rest)..., nullptr};
        build(names);
    }

    const char* text() const { return mText.c_str(); }
    operator const char*() const { return mText.c_str(); }
    unsigned count() const { return static_cast<unsigned>(mNames.size()); }
    // The index-th name, or null past the last.
    const char* name(unsigned index) const { return index < mNames.size() ? mNames[index].c_str() : nullptr; }

    // The separator of the text form.
    static constexpr char kSeparator = '/';

private:
    void build(const char* const* names);

    std::vector<vqCString> mNames;
    vqCString mText;
};
