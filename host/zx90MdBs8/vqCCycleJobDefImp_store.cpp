// The job base's stored blocks: version, standard parameters, frame and tool references, boundary
// and surface sets, general and extension parameters (layout in vqStoredBlocks.h).
#include "vqCCycleJobDefImp.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropertySet.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqJobControlsCfg.h"
#include "vqPrProperty.h"
#include "vqStoredBlockProbe.h"
#include "vqStoredBlocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Saves and restores a job's state block by block, each save having a restore that reads the same
// fields in the same order. Apart from the version, a block opens with one of these tags, which
// the restore demands before it reads on, so a changed tag makes blocks already stored unreadable.
// Restores read into local objects first and touch the job's property set, pass-through list or
// extensions once the read has succeeded. The version is restored first, since that call clears
// the two refusal texts which later restores fill. Exceptions inside the tagged blocks end as
// ifError.
constexpr const char kStandardTag[] = "StdCfgParams";
constexpr const char kFrameTag[] = "FrameRef";
constexpr const char kToolTag[] = "ToolRef";
constexpr const char kBoundaryTag[] = "Boundaryset";
constexpr const char kSurfaceTag[] = "Surfaceset";
constexpr const char kContourTag[] = "Contourset";
constexpr const char kUserToolRefsTag[] = "UserToolRefs";
constexpr const char kContour[] = "Contour";
constexpr const char kToolRefs[] = "ToolRefs";
constexpr const char kGeneralTag[] = "GeneralParams";
constexpr const char kExtensionTag[] = "ExtensionParams";
constexpr const char kFrameRef[] = "FrameRef";
constexpr const char kTool[] = "Tool";
constexpr const char kRefjob[] = "Refjob";
constexpr const char kBoundary[] = "Boundary";
constexpr const char kSurfaces[] = "Surfaces";

// The general set-up: the tool feedback's head and points, which the standard feedback shows.
constexpr const char* kGeneralParams[] = {"TFBIncHead", "TFBPointEnable", "TFBPoint", "TFBPointEnable2",
                                          "TFBPoint2"};

// The comparisons stop at the first mismatch, so a name shorter than three characters is not read
// past its terminator. The name must not be null.
constexpr bool beginsWithTfb(const char* name) {
    return name[0] == 'T' && name[1] == 'F' && name[2] == 'B';
}
// Tests n before it looks at names: after the last of the five names n is 0 and names points past
// the array, which is then not read.
constexpr bool allBeginWithTfb(const char* const* names, std::size_t n) {
    return n == 0 || (beginsWithTfb(*names) && allBeginWithTfb(names + 1, n - 1));
}

// Decides which of two blocks a parameter is stored in: storedParams splits the set by it, and
// restoreParams refuses a general block holding a name it does not know. Taking a name out of
// kGeneralParams therefore makes stored general blocks with that name fail. The match is exact:
// "TFBPoint3" passes the prefix test but is not general.
bool isGeneral(const char* name) {
    // All of them begin alike, which settles most names at their first characters.
    static_assert(allBeginWithTfb(kGeneralParams, std::size(kGeneralParams)), "the test below needs it");
    if (!beginsWithTfb(name)) return false;
    return std::any_of(std::begin(kGeneralParams), std::end(kGeneralParams),
                       [name](const char* general) { return std::strcmp(general, name) == 0; });
}

nQarn::ifErrorStatus status(bool ok) {
    return ok ? nQarn::ifOk : nQarn::ifError;
}

// Asks the processor for the memory at p ahead of its use.
inline void prefetch(const void* p) {
#if defined(__GNUC__)
    // The prefetch is a hint which does not fault on a bad address, so a null value or restriction
    // pointer may be passed.
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// The set's storable parameters, general ones or the others, in set order.
std::vector<const vqPrProperty*> storedParams(const vqCPrPropertySet& set, bool general) {
    // The pointers collected here still belong to the set, so the list is good only while the set
    // keeps its properties.
    std::vector<const vqPrProperty*> out;
    // Each property lies apart from the next, its value and its name apart again, and when a document
    // saves its jobs one after another, each job's memory is out of the processor's caches: the walk
    // asks for the properties some steps ahead, and for the values, names and restrictions of those whose
    // objects came.
    constexpr unsigned kObjectsAhead = 16, kValuesAhead = 8;
    const unsigned n = set.count();
    for (unsigned i = 0; i < n; ++i) {
        // Property 16 shows the staging: its object is asked for at i = 0, its value, name and
        // restrictions at i = 8, and it is tested at i = 16. Reading the fields at i = 8 needs the
        // object itself, hence the larger lead for objects. Both bounds tests keep the index below
        // n near the end of the set.
        if (i + kObjectsAhead < n) prefetch(set.property(i + kObjectsAhead));
        if (i + kValuesAhead < n) {
            const vqPrProperty* ahead = set.property(i + kValuesAhead);
            prefetch(ahead->value());
            prefetch(ahead->getName());
            prefetch(ahead->restrictions());
        }
        const vqPrProperty* property = set.property(i);
        // The cheap tests of the name first: the general block holds a handful of the set's parameters.
        const char* name = property->getName();
        // The comparison with general sends a parameter to one block or the other, never to both.
        // The two names excluded here go into neither block; their first letter is compared before
        // the strcmp to spare the call for other names.
        if (isGeneral(name) == general && !(name[0] == 'I' && std::strcmp(name, "IntendedModel") == 0) &&
            !(name[0] == 'R' && std::strcmp(name, "RestoreFromVersion") == 0) && vqHasStoredForm(*property))
            out.push_back(property);
    }
    return out;
}

// The block's answer; the refusal of a stored value the reader met, named, goes into refused.
nQarn::ifErrorStatus readStatus(bool ok, const vqCStoredReader& in, std::string& refused) {
    // A failure without a refusal text leaves refused as it was, so a reason noted by an earlier
    // block survives.
    if (!ok && !in.refusal().empty()) refused = in.refusal();
    return status(ok);
}

// A parameter-list block: read whole, checked, then applied. A value under the name of one of the
// links goes into refusedLink, a value refused for itself (not finite, of another type than the job's
// parameter, not allowed) into refusedValue, named.
bool restoreParams(vqCStoredReader& in, vqCPrPropertySet& set, vqCStoredParams& params, bool generalOnly,
                   const std::vector<std::string>& links, std::string& refusedLink,
                   std::string& refusedValue) {
    // Only the reading and the checking happen here. After true the caller applies params itself,
    // which lets it read the rest of its block first; after false params must not be applied.
    if (!vqReadStoredParams(in, params)) {
        if (!in.refusal().empty()) refusedValue = in.refusal();
        return false;
    }
    // One name outside the general ones refuses the whole block, and neither refusal text is set
    // for it.
    if (generalOnly && !std::all_of(params.begin(), params.end(),
                                    [](const vqCStoredParam& p) { return isGeneral(p.msName.c_str()); }))
        return false;
    const vqCStoredParam* underLink = nullptr;
    std::string refusal;
    // The refusal texts are changed only on failure, and one failure may set both of them.
    if (vqCheckStoredParams(set, params, links, &underLink, &refusal)) return true;
    if (underLink) refusedLink = underLink->msName;
    if (!refusal.empty()) refusedValue = refusal;
    return false;
}

} // namespace

// Every block: the hook, a stream and a set, and nothing that escapes.
#define VQ_STORED_BLOCK(block, stream)                                                                       \
    vqCPrPropertySet* set = getPropertySet();                                                                \
    if (vqStoredBlockFails(#block, set) || !(stream) || !set) return nQarn::ifError;

// A version of 0 is refused before anything is written. The number goes straight to the stream
// without a tag, and restoreVersion reads it the same way.
nQarn::ifErrorStatus vqCCycleJobDefImp::saveVersion(vqIDbOStream1* stream, unsigned long version) {
    // The macro declares the local set that the rest of the body uses, and leaves with ifError
    // when the probe fires or when the stream or the set is null.
    VQ_STORED_BLOCK(saveVersion, stream)
    return status(version > 0 && stream->writeCount(version) == 0);
}

namespace {

// Whether an entry of the map or of a base map reacts to the property of the name.
bool mapNames(const VQPROP_MSGMAP* map, const char* name) {
    // Goes from the job's own map down its chain of base maps until one has no base getter or the
    // getter answers null. Within a map an entry of kind 0 ends the list, and entries without a
    // property name are passed over.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const VQPROP_MSGMAP_ENTRY* e = map->pEntries; e && e->nKind != 0; ++e)
            if (e->pszProp && std::strcmp(e->pszProp, name) == 0) return true;
    return false;
}

} // namespace

// Collects the names that hold links rather than plain values, for restoreParams to refuse a
// stored value under one of them. The list is built anew at each restore because the area names
// are taken from the job's present set.
std::vector<std::string> vqCCycleJobDefImp::linkNames() {
    std::vector<std::string> names = {kFrameRef, kTool};
    // Null names are skipped and repeated ones dropped: an area called "Tool" would not be listed
    // a second time.
    const auto add = [&names](const char* name) {
        if (name && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    for (const std::string& area : vqBoundMillAreaNames(getPropertySet()))
        add(area.c_str());
    // Refjob is a link only for a job whose message maps react to it; for other jobs a stored
    // value of that name is checked like an ordinary parameter.
    if (mapNames(GetMessageMap(), kRefjob)) add(kRefjob);
    return names;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::restoreVersion(vqIDbIStream1* stream, unsigned long& version) {
    // Cleared ahead of the macro's early return, so even a restore that fails at once shows no
    // refusal of an earlier one. The later blocks do not clear these texts, so this call has to
    // come before them.
    msRefusedStoredLink.clear();
    msRefusedStoredValue.clear();
    VQ_STORED_BLOCK(restoreVersion, stream)
    // The number comes back as it was stored, 0 included: what a version means is the cycle's to say.
    unsigned long stored = 0;
    // Read into a local first: on failure the caller's version stays unchanged.
    if (stream->readCount(stored) != 0) return nQarn::ifError;
    version = stored;
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::saveStandardCfgParams(vqIDbOStream1* stream) {
    VQ_STORED_BLOCK(saveStandardCfgParams, stream)
    try {
        vqCStoredWriter out(*stream);
        out.text(kStandardTag);
        // With false the general parameters are left out; saveGeneralParams writes those in its
        // own block.
        vqWriteStoredParams(out, storedParams(*set, false));
        // The count goes ahead of the pairs because the restore loops by it, taking a key and then
        // its value each time.
        out.count(mUnknownParams.size());
        for (const auto& param : mUnknownParams) {
            out.text(param.first);
            out.text(param.second);
        }
        // The writer is asked once, after the last field, whether the writing went well.
        return status(out.ok());
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::restoreStandardCfgParams(vqIDbIStream1* stream) {
    VQ_STORED_BLOCK(restoreStandardCfgParams, stream)
    try {
        vqCStoredReader in(*stream);
        vqCStoredParams params;
        unsigned long n = 0;
        // The order of the tests is the order of the block: tag, parameters, number of
        // pass-through pairs. The first that fails stops the reading.
        if (!in.tag(kStandardTag) ||
            !restoreParams(in, *set, params, false, linkNames(), msRefusedStoredLink, msRefusedStoredValue) ||
            !in.count(n))
            return nQarn::ifError;
        // The pairs are gathered apart, so a block that breaks off among them leaves both the set
        // and mUnknownParams as they were. The list grows by pairs really read, without reserving
        // room for n beforehand, so a count that is too large ends at the first pair that cannot
        // be read.
        std::vector<std::pair<std::string, std::string>> passThrough;
        for (unsigned long i = 0; i < n; ++i) {
            std::string key, value;
            if (!in.text(key) || !in.text(value)) return nQarn::ifError;
            passThrough.emplace_back(std::move(key), std::move(value));
        }
        // The parameters are applied before the pass-through list is replaced, because this step
        // can fail while the move after it cannot. A stored count of 0 empties the job's list.
        if (!vqApplyStoredParams(*set, params)) return nQarn::ifError;
        mUnknownParams = std::move(passThrough);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

// The frame and tool references are links of the job's set to the sets of those objects.
#define VQ_LINK_BLOCKS(Block, blockTag, linkName)                                                            \
    nQarn::ifErrorStatus vqCCycleJobDefImp::save##Block(vqIDbOStream1* stream) {                             \
        VQ_STORED_BLOCK(save##Block, stream)                                                                 \
        try {                                                                                                \
            vqCStoredWriter out(*stream);                                                                    \
            out.text(blockTag);                                                                              \
            vqWriteStoredLink(out, *set, linkName);                                                          \
            return status(out.ok());                                                                         \
        } catch (...) {                                                                                      \
            return nQarn::ifError;                                                                           \
        }                                                                                                    \
    }                                                                                                        \
    nQarn::ifErrorStatus vqCCycleJobDefImp::restore##Block(vqIDbIStream1* stream) {                          \
        VQ_STORED_BLOCK(restore##Block, stream)                                                              \
        try {                                                                                                \
            vqCStoredReader in(*stream);                                                                     \
            vqCStoredLink link;                                                                              \
            return status(in.tag(blockTag) && vqReadStoredLink(in, link) &&                                  \
                          vqApplyStoredLink(*set, linkName, link));                                          \
        } catch (...) {                                                                                      \
            return nQarn::ifError;                                                                           \
        }                                                                                                    \
    }

// Each use defines a save and a restore. For the frame the tag and the link name are the same
// text, but for the tool they differ: the block opens with "ToolRef" while the set's link is
// "Tool", so the two arguments must not be swapped.
VQ_LINK_BLOCKS(FrameRef, kFrameTag, kFrameRef)
VQ_LINK_BLOCKS(ToolRef, kToolTag, kTool)

#undef VQ_LINK_BLOCKS

nQarn::ifErrorStatus vqCCycleJobDefImp::saveBoundaryset(vqIDbOStream1* stream) {
    VQ_STORED_BLOCK(saveBoundaryset, stream)
    try {
        vqCStoredWriter out(*stream);
        out.text(kBoundaryTag);
        return status(vqWriteStoredObjects<vqCContourSet>(out, *set, kBoundary));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::restoreBoundaryset(vqIDbIStream1* stream) {
    VQ_STORED_BLOCK(restoreBoundaryset, stream)
    try {
        vqCStoredReader in(*stream);
        vqCContourSet contours;
        short flags = 0;
        // The chain keeps the steps in order: the set is given the contours and their flags only
        // after the tag and all the objects were read.
        return status(in.tag(kBoundaryTag) && vqReadStoredObjects(in, contours, flags) &&
                      vqApplyStoredObjects(*set, kBoundary, contours, flags));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::saveSurfaceset(vqIDbOStream1* stream) {
    VQ_STORED_BLOCK(saveSurfaceset, stream)
    try {
        vqCStoredWriter out(*stream);
        out.text(kSurfaceTag);
        // The template argument picks the kind of object written and must match the local type
        // that restoreSurfaceset reads into.
        return status(vqWriteStoredObjects<vqCSurfaceSet>(out, *set, kSurfaces));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::restoreSurfaceset(vqIDbIStream1* stream) {
    VQ_STORED_BLOCK(restoreSurfaceset, stream)
    try {
        vqCStoredReader in(*stream);
        vqCSurfaceSet surfaces;
        short flags = 0;
        return status(in.tag(kSurfaceTag) && vqReadStoredObjects(in, surfaces, flags) &&
                      vqApplyStoredObjects(*set, kSurfaces, surfaces, flags));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::saveContourset(vqIDbOStream1* stream) {
    VQ_STORED_BLOCK(saveContourset, stream)
    try {
        vqCStoredWriter out(*stream);
        out.text(kContourTag);
        // The contour block has two parts, the objects and then their further data. The second is
        // written only when the first succeeded, and restoreContourset relies on that order.
        return status(vqWriteStoredObjects<vqCContourSet>(out, *set, kContour) &&
                      vqWriteStoredContourData(out, *set, kContour));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::restoreContourset(vqIDbIStream1* stream) {
    VQ_STORED_BLOCK(restoreContourset, stream)
    try {
        vqCStoredReader in(*stream);
        vqCContourSet contours;
        short flags = 0;
        // Links the two reads below: the object read gets its address and the data read gets its
        // contents, so both have to use this same vector.
        std::vector<bool> kept;
        // The further data is read into the local contours before they are applied, so the set
        // receives contours with their data or none.
        const bool read = in.tag(kContourTag) && vqReadStoredObjects(in, contours, flags, &kept) &&
                          vqReadStoredContourData(in, contours, kept);
        // When the reading went well and only the applying fails, the reader normally has no
        // refusal to report and msRefusedStoredValue keeps its text.
        return readStatus(read && vqApplyStoredObjects(*set, kContour, contours, flags), in,
                          msRefusedStoredValue);
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::saveUserToolReferences(vqIDbOStream1* stream) {
    VQ_STORED_BLOCK(saveUserToolReferences, stream)
    try {
        vqCStoredWriter out(*stream);
        out.text(kUserToolRefsTag);
        return status(vqWriteStoredToolRefs(out, *set, kToolRefs));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::restoreUserToolReferences(vqIDbIStream1* stream) {
    VQ_STORED_BLOCK(restoreUserToolReferences, stream)
    try {
        vqCStoredReader in(*stream);
        vqCStoredToolRefs refs;
        // The references are read completely into refs before the set is touched; a value the
        // reader refused is named in msRefusedStoredValue.
        return readStatus(in.tag(kUserToolRefsTag) && vqReadStoredToolRefs(in, refs) &&
                              vqApplyStoredToolRefs(*set, kToolRefs, refs),
                          in, msRefusedStoredValue);
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::saveGeneralParams(vqIDbOStream1* stream) {
    VQ_STORED_BLOCK(saveGeneralParams, stream)
    try {
        vqCStoredWriter out(*stream);
        out.text(kGeneralTag);
        vqWriteStoredParams(out, storedParams(*set, true));
        return status(out.ok());
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::restoreGeneralParams(vqIDbIStream1* stream) {
    VQ_STORED_BLOCK(restoreGeneralParams, stream)
    try {
        vqCStoredReader in(*stream);
        vqCStoredParams params;
        // Passing true limits the list to the general names, the counterpart of the true given to
        // storedParams at saving. The parameters are applied last, once the tag, the names and the
        // values have passed.
        return status(
            in.tag(kGeneralTag) &&
            restoreParams(in, *set, params, true, linkNames(), msRefusedStoredLink, msRefusedStoredValue) &&
            vqApplyStoredParams(*set, params));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCycleJobDefImp::saveExtensionParams(vqIDbOStream1* stream) {
    VQ_STORED_BLOCK(saveExtensionParams, stream)
    try {
        vqCStoredWriter out(*stream);
        out.text(kExtensionTag);
        out.count(mExtensions.size());
        for (const Extension& e : mExtensions) {
            out.text(e.msName);
            // The name goes before the object's reference, and the restore reads each pair in that
            // order.
            out.reference(e.mpObject);
        }
        return status(out.ok());
    } catch (...) {
        return nQarn::ifError;
    }
}

// An extension of a stored name takes the place of the job's own of that name; the job's other
// extensions stay.
nQarn::ifErrorStatus vqCCycleJobDefImp::restoreExtensionParams(vqIDbIStream1* stream) {
    VQ_STORED_BLOCK(restoreExtensionParams, stream)
    struct Stored {
        std::string msName;
        // Never null in the list, and it stands for one reference that releaseAll has to give
        // back.
        vqIUnknown* mpObject;
    };
    std::vector<Stored> stored;
    // Emptying the list after the release keeps a second call, as from the catch below, from
    // releasing an object twice.
    auto releaseAll = [&stored] {
        for (Stored& s : stored)
            s.mpObject->relRef();
        stored.clear();
    };
    try {
        vqCStoredReader in(*stream);
        unsigned long n = 0;
        bool ok = in.tag(kExtensionTag) && in.count(n);
        for (unsigned long i = 0; ok && i < n; ++i) {
            std::string name;
            vqIUnknown* object = nullptr;
            ok = in.text(name) && in.reference(&object);
            // The object is put on the list even when ok is already false, so that a reference
            // handed out by a failed read is still released.
            if (object) stored.push_back({std::move(name), object});
            // The test of object has to come before stored.back(): only with an object was an
            // entry just added, and on an empty list back() would be invalid. The name is looked
            // at in the entry because it was moved there. A null object or an empty name fails the
            // block.
            ok = ok && object && !stored.back().msName.empty();
        }
        // No extension of the job is touched until the whole list has been read. If a name is
        // stored twice, the later entry removes the earlier one and stays. A failed add ends the
        // loop, and the replacements made before it remain.
        for (const Stored& s : stored) {
            if (!ok) break;
            removeExtension(s.msName.c_str());
            ok = addExtension(s.msName.c_str(), s.mpObject) == nQarn::ifOk;
        }
        // The list's own references are given back after success and failure alike, and only after
        // the adding, so the objects stay alive while addExtension works with them.
        releaseAll();
        return status(ok);
    } catch (...) {
        releaseAll();
        return nQarn::ifError;
    }
}
