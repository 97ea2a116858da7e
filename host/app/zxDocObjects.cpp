// The in-memory host's document objects with a property set: tools, frames and milling areas.
#include "zxDocObjects.h"

#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCString.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "vqStoredBlocks.h"
#include "zxJobPrinter.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Written first by save and compared for equality by restore, so a form with any other number is
// refused before its parameters are read.
constexpr unsigned long kStoredVersion = 1;
// Indexed by eKind, so the order here must be the enum's. The words are stored in documents as
// class tags: after a change to one, kindOf no longer recognizes the objects already stored under
// it.
const char* const kTags[] = {"Tool", "Frame", "MillingArea"};
const char* const kGroups[] = {"GroupSurfs0", "GroupSurfs1", "GroupSurfs2", "GroupSurfs3", "GroupSurfs4"};

bool is(const char* name, const char* wanted) {
    return std::strcmp(name, wanted) == 0;
}

// The C++ type of each value fixes the type of its parameter, hence short(2) but 10.0. Every
// parameter of the kind must be made here, since restore refuses a stored name the set does not
// hold.
void makeTool(vqCPrPropertySet& set) {
    set.setPropValueAs("Type", short(2));
    set.setPropValueAs("Diameter", 10.0);
    set.setPropValueAs("CornerRadius", 0.0);
    set.setPropValueAs("CenterCutting", short(1));
    set.setPropValueAs("UpwardCutting", short(0));
    set.setPropValueAs("CutWidth", 0.0);
    set.setPropValueAs("ThickShaft", short(0));
    set.setPropValueAs("ShaftDiameter", 0.0);
    set.setPropValueAs("Length", 50.0);
}

// The groups are put in even though they are empty: objectSets then finds five of them, and
// restore demands as many stored sets as the object was made with.
void makeMillingArea(vqCPrPropertySet& set) {
    set.setPropValueAs("MAMode", short(0));
    set.setPropValueAs("MinMaAllowance", 0.0);
    for (const char* group : kGroups)
        set.setPropValueAs(group, vqCSurfaceSet());
}

// The set's contour and surface sets, in set order.
std::vector<const vqPrProperty*> objectSets(const vqCPrPropertySet& set) {
    // save and restore both walk this list, so its order and length are part of the stored form.
    // The entries point into the set and are not owned.
    std::vector<const vqPrProperty*> out;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        // The test for a missing value has to come before the next line, which dereferences it.
        if (p->isLink() || !p->value()) continue;
        if (exactGenValue<vqCContourSet>(*p->value()) || exactGenValue<vqCSurfaceSet>(*p->value()))
            out.push_back(p);
    }
    return out;
}

// How far a frame's axes may be from length 1 and from right angles (as the cosine of the angle).
constexpr double kAxisTolerance = 1e-6;

double dot(const vqCGeVector& a, const vqCGeVector& b) {
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

// Fifteen significant digits give a double typed in decimal back as it was typed: 0.1 stays "0.1",
// where seventeen digits would show 0.10000000000000001.
std::string shortestText(double value) {
    std::ostringstream text;
    text.precision(15);
    text << value;
    return text.str();
}

// Returns false so that a check can record its fault and fail in one return statement.
bool faultAt(zxSetObjectFault& fault, const char* param, int axis, const std::string& why) {
    fault.msParam = param;
    fault.mnAxis = axis;
    fault.msWhy = why;
    return false;
}

bool isUsableTool(const vqCPrPropertySet& set, zxSetObjectFault& fault) {
    short type = 0;
    double diameter = 0, radius = 0;
    set.getPropValueAs("Type", type);
    set.getPropValueAs("Diameter", diameter);
    set.getPropValueAs("CornerRadius", radius);
    if (type < 1 || type > 3)
        return faultAt(fault, "Type", -1, "1 (ball mill), 2 (end mill) or 3 (bull-nose end mill) is needed");
    // The finite test is needed beside the comparison: infinity is above 0, and for NaN the
    // comparison "<= 0" is false, so both would pass without it.
    if (!std::isfinite(diameter) || diameter <= 0.0)
        return faultAt(fault, "Diameter", -1, "a diameter greater than 0 is needed");
    // Written as a negated range so that a NaN radius, for which both comparisons are false, is
    // refused. The diameter is known to be finite and positive here. With diameter 10 a radius of
    // 5 passes, and 5.1 is refused with "(5)" in the message.
    if (!(radius >= 0.0 && radius <= diameter / 2))
        return faultAt(fault, "CornerRadius", -1,
                       "a corner radius from 0 to half the diameter (" + shortestText(diameter / 2) +
                           ") is needed");
    return true;
}

bool isUsableFrame(const vqCPrPropertySet& set, zxSetObjectFault& fault) {
    static const char* const kNames[] = {"x", "y", "z"};
    vqCGeMatrix m;
    set.getPropValueAs("Matrix", m);
    // The index runs row by row: i = 7 is row 1, column 3. This test comes first because a NaN
    // would make the tolerance comparisons below false and so pass them.
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m(i / 4, i % 4))) return faultAt(fault, "Matrix", -1, "finite numbers are needed");
    // Compared exactly, without the tolerance that the axes are given.
    if (m(3, 0) != 0.0 || m(3, 1) != 0.0 || m(3, 2) != 0.0 || m(3, 3) != 1.0)
        return faultAt(fault, "Matrix", -1, "the last row is to be 0, 0, 0, 1");
    vqCGePoint origin;
    vqCGeVector axes[3];
    m.getCoordSystem(origin, axes[0], axes[1], axes[2]);
    // Lengths are checked before angles, since the dot product below is the cosine of the angle
    // only for axes of length 1. A length of 1.000002 is refused.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(axes[i].length() - 1.0) > kAxisTolerance)
            return faultAt(fault, "Matrix", i, "the axis " + std::string(kNames[i]) + " is to have length 1");
    // Takes the pairs y-x, z-x and z-y once each. The later axis of a pair is the one reported, so
    // a y leaning towards x gives axis 1.
    for (int i = 1; i < 3; ++i)
        for (int j = 0; j < i; ++j)
            if (std::fabs(dot(axes[i], axes[j])) > kAxisTolerance)
                return faultAt(fault, "Matrix", i,
                               "the axis " + std::string(kNames[i]) + " is to be at right angles to " +
                                   kNames[j]);
    return true;
}

// The value of the set's parameter as a refusal names it: a matrix as its sixteen numbers, row by row.
std::string valueShown(const vqCPrPropertySet& set, const std::string& param) {
    vqCGeMatrix m;
    if (param == "Matrix" && set.getPropValueAs("Matrix", m)) {
        std::string text;
        for (int i = 0; i < 16; ++i)
            text += (i == 0 ? "" : " ") + shortestText(m(i / 4, i % 4));
        return text;
    }
    // Gives an empty text when the set has no such parameter or the parameter has no value.
    const vqPrProperty* property = set.find(param.c_str());
    return property && property->value() ? zxValueText(*property->value()) : std::string();
}

} // namespace

bool zxSetObject::isUsable(eKind kind, const vqCPrPropertySet& set, zxSetObjectFault& fault) {
    // Cleared first, so a fault object used again does not carry an axis or a text over from an
    // earlier check.
    fault = zxSetObjectFault();
    if (kind == eTool) return isUsableTool(set, fault);
    if (kind == eFrame) return isUsableFrame(set, fault);
    return true;
}

zxRef<zxSetObject> zxSetObject::create(eKind kind, const std::string& name) {
    return zxRef<zxSetObject>(new zxSetObject(kind, name));
}

// Leaves kind untouched for an unknown tag. The loop relies on eTool being the first and
// eMillingArea the last of the enum.
bool zxSetObject::kindOf(const std::string& tag, eKind& kind) {
    for (int k = eTool; k <= eMillingArea; ++k)
        if (tag == kTags[k]) {
            kind = static_cast<eKind>(k);
            return true;
        }
    return false;
}

// The name is kept twice, in the set as "Name" and in msName, which docName answers from; restore
// has to bring the two together again.
zxSetObject::zxSetObject(eKind kind, const std::string& name)
    : meKind(kind), msName(name), mSet(name.c_str()) {
    mSet.setPropValueAs("Name", vqCString(name));
    if (kind == eTool) makeTool(mSet);
    if (kind == eFrame) mSet.setPropValueAs("Matrix", vqCGeMatrix());
    if (kind == eMillingArea) makeMillingArea(mSet);
    mSet.setController(this);
}

zxSetObject::~zxSetObject() {
    // Done in the destructor's body because mSet is destroyed only after it: the set's own
    // teardown then has no controller that is already half gone.
    mSet.setController(nullptr);
}

const char* zxSetObject::classTag() const {
    return kTags[meKind];
}

// Each face is a different base at its own offset, and void* loses the type, so the caller must
// cast the answer back to exactly the interface it named.
void* zxSetObject::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
    // "vqIUnknown" is answered through the same base as identity(), so both give one address and
    // objects can be compared by it.
    if (is(name, "vqIUnknown") || is(name, "vqIPropertySetObject"))
        face = static_cast<vqIPropertySetObject*>(this);
    else if (is(name, "vqIGenericObject"))
        face = static_cast<vqIGenericObject*>(this);
    else if (is(name, "vqIEventSource1"))
        face = static_cast<vqIEventSource1*>(this);
    else if (is(name, vqIZxTool1::kName) && meKind == eTool)
        face = static_cast<vqIZxTool1*>(this);
    else if (is(name, vqIZxFrame1::kName) && meKind == eFrame)
        face = static_cast<vqIZxFrame1*>(this);
    else if (is(name, vqIZxMillingArea2::kName) && meKind == eMillingArea)
        face = static_cast<vqIZxMillingArea2*>(this);
    // The caller gets a counted reference and has to release it. An unknown name, or the face of
    // another kind, gives null and counts nothing.
    if (face) _addRef();
    return face;
}

// The reference is counted by the overload above; out is written on failure too, with null.
bool zxSetObject::queryInterface(const char* name, void** out) {
    void* answer = queryInterface(name);
    if (out) *out = answer;
    return answer != nullptr;
}

// Writes in the order restore reads: version, value parameters, number of object sets, then each
// set's name and contents.
bool zxSetObject::save(vqCStoredWriter& out) {
    out.count(kStoredVersion);
    std::vector<const vqPrProperty*> params;
    for (unsigned i = 0; i < mSet.count(); ++i)
        if (vqHasStoredForm(*mSet.property(i))) params.push_back(mSet.property(i));
    vqWriteStoredParams(out, params);
    const std::vector<const vqPrProperty*> sets = objectSets(mSet);
    out.count(sets.size());
    for (const vqPrProperty* p : sets) {
        out.text(p->getName());
        const bool contours = exactGenValue<vqCContourSet>(*p->value()) != nullptr;
        // A set that fails marks the writer instead of returning, and the final ok() reports it.
        if (!(contours ? vqWriteStoredObjects<vqCContourSet>(out, mSet, p->getName())
                       : vqWriteStoredObjects<vqCSurfaceSet>(out, mSet, p->getName())))
            out.fail();
    }
    return out.ok();
}

bool zxSetObject::restore(vqCStoredReader& in) {
    unsigned long version = 0, n = 0;
    vqCStoredParams params;
    if (!in.count(version) || version != kStoredVersion || !vqReadStoredParams(in, params) || !in.count(n))
        return false;
    // Keeps the list of parameters fixed: a stored form may change values but not bring in a name
    // this kind was not made with.
    for (const vqCStoredParam& p : params)
        if (!mSet.exists(p.msName.c_str())) return false;
    std::string refusal;
    // A check that gives a reason refuses the reader with it, so the load can name the value; one
    // without a reason counts as a malformed form.
    if (!vqCheckStoredParams(mSet, params, {}, nullptr, &refusal))
        return refusal.empty() ? false : in.refuse(refusal);
    const std::vector<const vqPrProperty*> own = objectSets(mSet);
    // Must stay before the vector is sized: n comes from the stream, and this bounds it by the
    // sets the object really has, five for a new milling area and none for a tool.
    if (n != own.size()) return false;
    struct Stored {
        std::string msName;
        vqCContourSet mContours;
        vqCSurfaceSet mSurfaces;
        short mnFlags = 0;
        bool mbContours = false;
    };
    std::vector<Stored> sets(n);
    for (unsigned long i = 0; i < n; ++i) {
        Stored& s = sets[i];
        // Stored sets are matched by position and name together, so the right sets in another
        // order are refused.
        if (!in.text(s.msName) || s.msName != own[i]->getName()) return false;
        s.mbContours = exactGenValue<vqCContourSet>(*own[i]->value()) != nullptr;
        if (!(s.mbContours ? vqReadStoredObjects(in, s.mContours, s.mnFlags)
                           : vqReadStoredObjects(in, s.mSurfaces, s.mnFlags)))
            return false;
    }
    // The stored values are tried on an object of the same kind first, so that one the kind refuses
    // leaves this object as it was made.
    if (meKind != eMillingArea) {
        zxRef<zxSetObject> tried = create(meKind, msName);
        zxSetObjectFault fault;
        if (!vqApplyStoredParams(tried->mSet, params)) return false;
        if (!isUsable(meKind, tried->mSet, fault))
            return in.refuse(fault.msParam + " " + valueShown(tried->mSet, fault.msParam) + ": " +
                             fault.msWhy);
    }
    // The first change to this object; the reading and checking of the form is done by now.
    if (!vqApplyStoredParams(mSet, params)) return false;
    for (const Stored& s : sets) {
        const char* name = s.msName.c_str();
        if (!(s.mbContours ? vqApplyStoredObjects(mSet, name, s.mContours, s.mnFlags)
                           : vqApplyStoredObjects(mSet, name, s.mSurfaces, s.mnFlags)))
            return false;
    }
    vqCString name;
    // The load makes objects with an empty name, so without this docName would stay empty although
    // the set holds the stored name.
    if (mSet.getPropValueAs("Name", name)) msName = name.str();
    return true;
}
