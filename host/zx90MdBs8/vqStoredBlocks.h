// The machining-model library's stored blocks: their layout in a document stream, the pieces the job
// base and the job controls build them from (the hooks through which tests watch and break them are
// in testing/vqStoredBlockProbe.h).
#pragma once

#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCPointData.h"
#include "vqCString.h"
#include "vqPlatform.h"
#include "vqTArray.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class vqCContourSet;
class vqCGenVal;
class vqCPrPropertySet;
class vqCValResBase;
class vqIDbIStream1;
class vqIDbOStream1;
class vqIUnknown;
class vqPrProperty;

// Layout of the stand-in's blocks, item by item through vqIDbOStream1 (string, count, reference):
//
//   version            count v (1 or more)
//   standard params    "StdCfgParams", count n, n parameters, count m, m pass-through entries
//                      (string key, string value): every value parameter of the job's set whose value
//                      has a stored form, in set order, but the general ones and the temporaries
//                      "IntendedModel" and "RestoreFromVersion"
//   frame reference    "FrameRef", link "FrameRef"
//   tool reference     "ToolRef", link "Tool"
//   boundary set       "Boundaryset", object set "Boundary" (contours)
//   surface set        "Surfaceset", object set "Surfaces" (surfaces)
//   general params     "GeneralParams", count n, n parameters: those of "TFBIncHead",
//                      "TFBPointEnable", "TFBPoint", "TFBPointEnable2", "TFBPoint2" the set holds
//   extension params   "ExtensionParams", count n, n times (string name, reference)
//   approximation      the control's tag ("MODEL", "STOCK"), link of its milling-area parameter
//   safety surfaces    "SafeSrfs", object set of its surfaces parameter (surfaces)
//   contour set        "Contourset", object set "Contour" (contours), then the contours' entry data:
//                      count n (the set's count), n times count k and k named values (string name,
//                      string double)
//   user tool refs     "UserToolRefs", count n, n times (string name, string double, string double):
//                      the triples of "ToolRefs" (none when the job has no such array)
//
//   parameter          string name, string type, string value, count flags, restriction
//   type and value     "bool" 1 or 0; "short", "int", "uint", "long", "ulong" decimal; "double" the
//                      shortest text that reads back exactly, of a finite number; "text" as it is;
//                      "point", "vector" three doubles, "matrix" sixteen doubles row by row and
//                      "pointdata" 1 or 0 and three doubles, each separated by one blank. A value must be in
//                      exactly this form. Every double of a block (values, bounds, the contours' entry
//                      data, the tool-reference triples) is finite: a value that is not has no stored
//                      form and fails the writer, and a reader refuses one, naming it.
//   restriction        string kind: "none" (no restriction), "keep" (one this library cannot store:
//                      the job keeps its own), "list" type count k and k values, "gt", "ge" or "lt"
//                      type and bound, "and" two restrictions. Lists are over short, int and uint,
//                      bounds over short, int, uint and double.
//   link               count 0 (no such link), or count 1, reference (null: a link to no set) and
//                      count flags. A linked set is referred to by the object that controls it.
//   object set         count flags, count n, n references (none null)
//
// Reading is strict and whole: a block first reads all of its items, checks them against the job's
// set (names, the exact type of the set's parameter of the name, as a stored value is never
// converted; values their restrictions allow, a stored "JobType" equal to the job's own, no name
// holding "/", no parameter under the name of a link of the job's), and changes the job only when all
// is well. A parameter the set does not hold takes the stored type (a version's conversion moves it
// on, as the approximation control's does).
// Applying a parameter list sets the stored restrictions, then writes the values through the set (so
// the change rules run as for any other change), then sets the stored flags and restrictions again;
// a refused write ends the block with failure there. Values of other types (contour and surface sets
// go in their own blocks) have no stored form and are left out.

// ---- Pieces of the blocks ----

// Writes items in order and stops at the first one the stream refuses.
class VQ_SDK vqCStoredWriter {
public:
    explicit vqCStoredWriter(vqIDbOStream1& stream) : mStream(stream) {}
    // A text holding a NUL, which no stream's text can carry, fails the writer.
    void text(const std::string& value);
    // The same for a C text (a null one fails the writer), without a string made for it.
    void text(const char* value);
    void count(unsigned long value);
    void reference(vqIUnknown* object);
    void fail() { mbOk = false; }
    bool ok() const { return mbOk; }

private:
    vqIDbOStream1& mStream;
    bool mbOk = true;
};

// Reads items in order; every read after a failed one fails too.
class VQ_SDK vqCStoredReader {
public:
    explicit vqCStoredReader(vqIDbIStream1& stream) : mStream(stream) {}
    bool text(std::string& out);
    // The next text as a view of the reader's own string, good until the reader's next text.
    bool view(std::string_view& out);
    bool count(unsigned long& out);
    // The next text, which must be `expected`.
    bool tag(const char* expected);
    // A counted reference for the caller (null for a null reference) into *out.
    bool reference(vqIUnknown** out);
    bool fail() { return mbOk = false; }
    // Fails the reader for a value that is well formed but refused, why naming it and its fault
    // ("*OBERFL nan: nan is not a finite number"). Only a reader that has not failed yet takes it.
    bool refuse(std::string why);
    // Fails the reader for a text that did not read as its numbers: refused, naming what the text is,
    // the text and the number at fault ("vertex 2 0 nan 0 0: nan is not a finite number"), where it
    // holds one that is not finite ("nan", "-inf", "1e400"); malformed otherwise. False.
    bool failNumbers(std::string_view what, std::string_view text);
    bool ok() const { return mbOk; }
    // Why the reader was refused; empty when it never was.
    const std::string& refusal() const { return msRefusal; }

private:
    vqIDbIStream1& mStream;
    vqCString mText;
    std::string msRefusal;
    bool mbOk = true;
};

// One parameter as a block stores it.
// A stored value as read: none, or one of the stored types. It is held as it is, not as a value on the
// heap, and handed to a set as a value over it for as long as a step needs it.
using vqCStoredValue = std::variant<std::monostate, bool, short, int, unsigned int, long, unsigned long,
                                    double, vqCString, vqCGePoint, vqCGeVector, vqCGeMatrix, vqCPointData>;

// A stored restriction as read, held flat instead of as restriction objects: most restrictions a job
// stores are the ones its parameters already hold, and are compared with them without building
// anything. The cells hold its parts in the order they are stored (a conjunction before its two
// parts), each a head (form, type, number of values) followed by its values, one number a cell. A
// short restriction stays inside the parameter.
class VQ_SDK vqCStoredRestriction {
public:
    using Cell = std::uint64_t;

    std::size_t size() const { return mnSize; }
    const Cell* cells() const { return mMore.empty() ? mInline : mMore.data(); }
    Cell& at(std::size_t i) { return mMore.empty() ? mInline[i] : mMore[i]; }
    void push(Cell cell);
    void clear();

private:
    static constexpr std::size_t kInline = 6;
    Cell mInline[kInline] = {};
    std::vector<Cell> mMore;
    std::size_t mnSize = 0;
};

struct VQ_SDK vqCStoredParam {
    enum eRestriction { eKeep, eNone, eSet };

    std::string msName;
    vqCStoredValue mValue;
    short mnFlags = 0;
    eRestriction meRestriction = eKeep;
    // The stored restriction when meRestriction is eSet.
    vqCStoredRestriction mRestriction;

    vqCStoredParam();
    vqCStoredParam(vqCStoredParam&&) noexcept;
    vqCStoredParam& operator=(vqCStoredParam&&) noexcept;
    ~vqCStoredParam();
};
using vqCStoredParams = std::vector<vqCStoredParam>;

// Whether the property is a value property whose value has a stored form.
VQ_SDK bool vqHasStoredForm(const vqPrProperty& property);
VQ_SDK void vqWriteStoredParam(vqCStoredWriter& out, const vqPrProperty& property);
VQ_SDK bool vqReadStoredParam(vqCStoredReader& in, vqCStoredParam& param);
// A count, then that many parameters.
VQ_SDK void vqWriteStoredParams(vqCStoredWriter& out, const std::vector<const vqPrProperty*>& properties);
VQ_SDK bool vqReadStoredParams(vqCStoredReader& in, vqCStoredParams& params);
// The checks of the layout's comment, before anything is applied. links names the job's links beside
// those the set holds now: a link block after this one may be the first to make one. A value stored
// under the name of either kind would stand where the link belongs, and be taken for a link that is
// missing; it is refused, and *underLink (when given) points at it, null after any other answer. A
// value of another type than the parameter the set holds, or one its restriction does not allow, is
// refused, and *refusal (when given) names it and says why ("Stepfactor as text \"0.5\", where its
// Stepfactor is of type double"); it is empty after any other answer.
VQ_SDK bool vqCheckStoredParams(const vqCPrPropertySet& set, const vqCStoredParams& params,
                                const std::vector<std::string>& links = {},
                                const vqCStoredParam** underLink = nullptr, std::string* refusal = nullptr);
VQ_SDK bool vqApplyStoredParams(vqCPrPropertySet& set, const vqCStoredParams& params);

// A link of the set as it is stored, read, and put into a set.
struct VQ_SDK vqCStoredLink {
    bool mbPresent = false;
    vqIUnknown* mpObject = nullptr; // counted
    vqCPrPropertySet* mpTarget = nullptr;
    short mnFlags = 0;

    vqCStoredLink() = default;
    vqCStoredLink(const vqCStoredLink&) = delete;
    vqCStoredLink& operator=(const vqCStoredLink&) = delete;
    ~vqCStoredLink();
};
// A name that is null or not a link of the set stores "no such link". A link whose set no object
// controls cannot be referred to and fails the writer.
VQ_SDK void vqWriteStoredLink(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name);
// Also finds the set of the referred object (its vqIPropertySetObject); an object without one fails.
VQ_SDK bool vqReadStoredLink(vqCStoredReader& in, vqCStoredLink& link);
// "No such link" removes a link of that name; otherwise the set refers to the target, with the flags.
VQ_SDK bool vqApplyStoredLink(vqCPrPropertySet& set, const char* name, const vqCStoredLink& link);

// An object set (vqCContourSet or vqCSurfaceSet, as Set says) held by a parameter of the set.
template <class Set>
bool vqWriteStoredObjects(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name);
// A reference to an object the document does not hold reads as no object and is left out of the set;
// kept, when given, tells for every stored entry whether it is in the set.
template <class Set>
bool vqReadStoredObjects(vqCStoredReader& in, Set& objects, short& flags, std::vector<bool>* kept = nullptr);
// An empty set with flags 0 leaves a job without the parameter as it is.
template <class Set>
bool vqApplyStoredObjects(vqCPrPropertySet& set, const char* name, const Set& objects, short flags);

// The entry data of the contour set held by a parameter of the set (none without one), and its
// reading into contours already read (kept as vqReadStoredObjects gave it): the count must be that of
// the stored entries, whose data of a contour left out are read past, and every value a double's text.
VQ_SDK bool vqWriteStoredContourData(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name);
VQ_SDK bool vqReadStoredContourData(vqCStoredReader& in, vqCContourSet& contours,
                                    const std::vector<bool>& kept);

// The tool-reference triples held by a parameter of the set, read whole and put back whole.
using vqCStoredToolRefs =
    vqTArray<vqTTriple<vqCString, double, double>, vqTAssignmentCopy<vqTTriple<vqCString, double, double>>>;
VQ_SDK bool vqWriteStoredToolRefs(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name);
VQ_SDK bool vqReadStoredToolRefs(vqCStoredReader& in, vqCStoredToolRefs& refs);
// A job without the parameter keeps none; otherwise the array takes the place of the parameter's.
VQ_SDK bool vqApplyStoredToolRefs(vqCPrPropertySet& set, const char* name, const vqCStoredToolRefs& refs);
