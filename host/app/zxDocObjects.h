// The in-memory host's document objects that jobs refer to, and the stored form the document keeps
// them in beside its jobs.
#pragma once

#include "vqCPrPropertySet.h"
#include "vqCPropertySetObjectImp.h"
#include "vqIUnknownImp.h"
#include "vqIZxFrame1.h"
#include "vqIZxMillingArea2.h"
#include "vqIZxTool1.h"
#include "vqPrPropSetReactor.h"
#include "zxRef.h"

#include <string>

class vqCStoredReader;
class vqCStoredWriter;

// What the document asks of each object it holds: its class tag (the tag of its stored form), its
// name in the document, its identity (the answer to "vqIUnknown", not counted) and its stored form.
// restore reads the whole form and checks it before it changes the object, so a malformed form
// leaves the object as it was made (false); a form that is well made but holds a value the object
// refuses refuses the reader too (vqCStoredReader::refuse), naming the value.
class zxDocObject {
public:
    virtual const char* classTag() const = 0;
    virtual const std::string& docName() const = 0;
    virtual vqIUnknown* identity() = 0;
    virtual bool save(vqCStoredWriter& out) = 0;
    virtual bool restore(vqCStoredReader& in) = 0;

protected:
    ~zxDocObject() = default;
};

// A document object whose parameters live in a property set of its own, which jobs link to by name
// ("Tool", "FrameRef", "MillAreaRef") and read by address ("Tool/Diameter", "FrameRef/Matrix",
// "MillAreaRef/MAMode"). The object controls its set, so a stored link finds the object from the set.
//
// It answers "vqIUnknown" and "vqIPropertySetObject" with its identity, "vqIGenericObject" and
// "vqIEventSource1", and the face of its kind: "vqIZxTool1" for a tool, "vqIZxFrame1" for a frame,
// "vqIZxMillingArea2" for a milling area; nothing else.
//
// The parameters each kind is made with (the description and the stored form may change their values,
// never add to them):
//   tool          "Name" text, "Type" short 2 (1 ball mill, 2 end mill, 3 bull-nose end mill),
//                 "Diameter" 10, "CornerRadius" 0, "CenterCutting" short 1, "UpwardCutting" short 0,
//                 "CutWidth" 0, "ThickShaft" short 0, "ShaftDiameter" 0, "Length" 50
//   frame         "Name" text, "Matrix" the identity
//   milling area  "Name" text, "MAMode" short 0, "MinMaAllowance" 0, "GroupSurfs0" to "GroupSurfs4"
//                 empty surface sets
//
// Stored form (items of vqIDbOStream1): count version 1; the value parameters in set order as the
// job blocks store them (vqStoredBlocks.h); count k and, for each contour or surface set of the set
// in set order, its name and its object set.
// What makes a tool's or a frame's set one that no job can use: the parameter at fault, for a frame's
// axes the axis (0 to 2 for x, y and z; -1 for its last row or a parameter of a tool) and why.
struct zxSetObjectFault {
    std::string msParam;
    int mnAxis = -1;
    std::string msWhy;
};

class zxSetObject : public vqIUnknownImp,
                    public vqCPropertySetObjectImp,
                    public vqPrPropSetReactor,
                    public vqIZxTool1,
                    public vqIZxFrame1,
                    public vqIZxMillingArea2,
                    public zxDocObject {
public:
    enum eKind { eTool, eFrame, eMillingArea };

    static zxRef<zxSetObject> create(eKind kind, const std::string& name);
    // Whether the set of an object of the kind is one the cycles can work with, else its fault: a tool
    // of a type they know (1 to 3), a finite diameter greater than 0, a corner radius from 0 to half
    // of it; a frame whose matrix is a placement (finite, orthonormal axes in its columns to 1e-6, and
    // 0, 0, 0, 1 below). A milling area has none. The description refuses such an object where it
    // gives it, the load where the document file stores it.
    static bool isUsable(eKind kind, const vqCPrPropertySet& set, zxSetObjectFault& fault);
    // The kind of a class tag ("Tool", "Frame", "MillingArea"); false for any other.
    static bool kindOf(const std::string& tag, eKind& kind);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    bool queryInterface(const char* name, void** out) override;
    vqCPrPropertySet* getPropertySet() override { return &mSet; }

    eKind kind() const { return meKind; }
    vqCPrPropertySet& set() { return mSet; }

    const char* classTag() const override;
    const std::string& docName() const override { return msName; }
    vqIUnknown* identity() override { return static_cast<vqIPropertySetObject*>(this); }
    bool save(vqCStoredWriter& out) override;
    bool restore(vqCStoredReader& in) override;

private:
    zxSetObject(eKind kind, const std::string& name);
    ~zxSetObject() override;

    eKind meKind;
    std::string msName;
    vqCPrPropertySet mSet;
};
