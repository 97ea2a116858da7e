// The host's base of every cycle's job definition: its faces, reference count and reactor.
#pragma once

#include "vqCJobMessageList.h"
#include "vqCPropertySetObjectImp.h"
#include "vqCfgBlocks.h"
#include "vqICfgIStream1.h"
#include "vqICfgOStream1.h"
#include "vqIExtendibleObject.h"
#include "vqIUnknownImp.h"
#include "vqIZentroxModel1.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIZxObjMessages1.h"
#include "vqIfPtr.h"
#include "vqPrPropSetReactor.h"

#include <cstddef>
#include <new>
#include <string>
#include <utility>
#include <vector>

class vqIDbIStream1;
class vqIDbOStream1;
class vqIFeedback1;

// The object's faces, in order: the primary face (this class's own virtual operations after the
// reference count's destructor), vqIGenericObject, vqIPropertySetObject, vqIEventSource1,
// vqIZxCycleJobDef1 (with vqIZxJobDef1 and vqIZxObject1), vqIExtendibleObject, vqIZxObjMessages1
// and the reactor. addRef and relRef of every face are left to the wrapper that completes the object;
// the base counts its own answers with _addRef.
//
// queryInterface answers, comparing names with regard to case, "vqIZxCycleJobDef1", "vqIZxJobDef1"
// and "vqIZxObject1" with the vqIZxCycleJobDef1 face, and "vqIGenericObject", "vqIPropertySetObject",
// "vqIEventSource1", "vqIExtendibleObject" and "vqIZxObjMessages1" with their faces, each with one
// reference added. It never answers "vqIUnknown": the derived job gives its identity.
//
// Ownership (see vqIUnknownImp): the job holds one reference on each feedback object that adopted it
// and gives them back when it is destroyed, after clearing their job pointers. The first adoption
// before the job's first init() also holds the job itself until that init() ends the set-up. init()
// takes the job's bound set into the job's ownership (the set is deleted with the job) and makes the
// job's reactor the set's controller.
//
// For tests the stand-in tells the job observer (testing/vqJobProbe.h) about construction, destruction,
// components, queries and feedback objects, and can refuse the memory for new jobs.
class VQ_SDK vqCCycleJobDefImp : public vqIUnknownImp,
                                 public vqCPropertySetObjectImp,
                                 public vqIZxCycleJobDef1,
                                 public vqIExtendibleObject,
                                 public vqIZxObjMessages1,
                                 public vqPrPropSetReactorWithComponents {
public:
    // The primary face after its destructor: a new object of the same class with no set (null when
    // memory runs out); binding to a set with the model; the host's reactions; unbinding.
    virtual vqCCycleJobDefImp* newInstance() = 0;
    virtual bool initialize(vqCPrPropertySet* set, vqIfPtr<vqIZentroxModel1> model) = 0;
    virtual void onTcsChanged();
    // The base's set-up of a bound job: it tells the job observer (whose throw passes on), learns the
    // job's model from the set's "IntendedModel" when the set holds it, takes the set and becomes its
    // controller (see above), ends the set-up hold and answers true.
    virtual bool init();
    virtual void resetCfg() = 0;

    void* queryInterface(const char* name) override;
    // The reactor's form: *out receives the answer of queryInterface(name); true when it answered.
    bool queryInterface(const char* name, void** out) override;

    // vqIZxObject1, vqIZxJobDef1, vqIZxCycleJobDef1: the base's operations. The job knows its model
    // from init on (the set's "IntendedModel" while init runs) and answers its document faces
    // through it: getModel the model, getAppDocument its "vqIAppDocument1", getApplication its
    // "vqIZentroxApp1", each counted for the caller; before that, or when the model does not answer,
    // null and 2. The base keeps the model without a reference of its own: the document owns its
    // jobs and outlives them, so a job must not be used after its document has gone. tool and frame
    // answer the object that controls the set the job's "Tool" or "FrameRef" refers to, asked for
    // "vqIZxTool1" or "vqIZxFrame1" (null without such a link or object); the stand-in knows no job
    // list of the job's yet. getName gives the set's "Name".
    nQarn::ifErrorStatus getModel(vqIZentroxModel1** model) override;
    nQarn::ifErrorStatus getAppDocument(vqIAppDocument1** document) override;
    nQarn::ifErrorStatus getApplication(vqIZentroxApp1** application) override;
    nQarn::ifErrorStatus getName(char* buffer, int size) override;
    // One operation for vqIPropertySetObject and vqIZxObject1: the derived job's set.
    vqCPrPropertySet* getPropertySet() override = 0;
    vqIfPtr<vqIZxTool1> tool() override;
    vqIfPtr<vqIZxFrame1> frame() override;
    vqIfPtr<vqIZxJoblist1> joblist() override;
    void erase() override;
    // The set-up of a job newly placed in a job list: the stand-in tells the job observer and
    // answers 0.
    nQarn::ifErrorStatus firstTimeInit(vqIZxJoblist1* joblist) override;
    // The base's part of the consistency check, which every cycle's check runs first: the stand-in
    // tells the job observer (whose throw passes on to the caller, as the host's check may throw).
    void consistencyCheck() override;

    // vqIExtendibleObject.
    nQarn::ifErrorStatus addExtension(const char* name, vqIUnknown* extension) override;
    nQarn::ifErrorStatus removeExtension(vqIUnknown* extension) override;
    nQarn::ifErrorStatus removeExtension(const char* name) override;
    unsigned numExtensions() override;
    nQarn::ifErrorStatus getExtension(const char* name, vqIUnknown** extension) override;
    nQarn::ifErrorStatus getExtension(unsigned index, vqIUnknown** extension) override;

    // vqIZxObjMessages1 over the job's message list (vqCJobMessageList.h): one message per key, a
    // question answered by the scripted user, every post and removal recorded.
    int objMessage(const char* key, int level, int severity, const char* text, int flags) override;
    void removeObjMessage(const char* key) override;
    bool hasObjMessage(const char* key) override;
    unsigned messageCount() override;
    bool getObjMessage(unsigned index, int* level, char* key, unsigned keySize, char* text,
                       unsigned textSize) override;
    void setObjMessageLevel(int level) override;

    // The reactor's components, as the reactor keeps them, with the observer told of each change.
    void addReactorComponent(vqPrPropSetReactor* component);
    void removeReactorComponent(vqPrPropSetReactor* component);

    // A feedback object's init hands itself to the job: the job takes one reference on it and clears
    // *jobSlot when it goes. face is the object's feedback face when the job's views are to reach it
    // through the job (the host's own feedback classes), null when they reach it otherwise (a profile
    // feedback's implementation, whose facade the job's set holds as a view). False, nothing taken,
    // for a feedback already adopted.
    bool adoptFeedback(vqIUnknownImp& feedback, vqIZxObject1** jobSlot, vqIFeedback1* face = nullptr);
    std::size_t feedbackCount() const { return mFeedback.size(); }
    // The faces given with the adoptions, in their order, not counted: each is valid while the job
    // holds its object, that is for the job's life.
    std::vector<vqIFeedback1*> feedbackFaces() const;
    // The job's message list, as vqIZxObjMessages1 shows it.
    vqCJobMessageList& messageList() { return mMessages; }
    // The set the job owns (taken by init()), or null.
    vqCPrPropertySet* ownedSet() const { return mpOwnedSet; }

    // Jobs are allocated through the host. The nothrow form answers null when memory runs out (or
    // when vqFailJobAllocations says so).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory) noexcept;
    static void operator delete(void* memory, const std::nothrow_t&) noexcept;

    // Stored blocks (vqCCycleJobDefImp_store.cpp; layout in vqStoredBlocks.h). Each answers 0 on
    // success and 2 on failure, and each restore block reads exactly what the save block of the same
    // name wrote. A restore block reads its items whole and checks them before it changes the job,
    // so a malformed or cut block leaves the job as it was. restoreVersion sets version only on
    // success, to the number stored, whatever it is; saveVersion refuses to write 0.
    nQarn::ifErrorStatus saveVersion(vqIDbOStream1* stream, unsigned long version);
    nQarn::ifErrorStatus saveStandardCfgParams(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveFrameRef(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveToolRef(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveBoundaryset(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveSurfaceset(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveContourset(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveUserToolReferences(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveGeneralParams(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveExtensionParams(vqIDbOStream1* stream);
    nQarn::ifErrorStatus restoreVersion(vqIDbIStream1* stream, unsigned long& version);
    nQarn::ifErrorStatus restoreStandardCfgParams(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreFrameRef(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreToolRef(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreBoundaryset(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreSurfaceset(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreContourset(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreUserToolReferences(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreGeneralParams(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreExtensionParams(vqIDbIStream1* stream);
    // The names of the job's links to other sets (vqPrPropRef): "FrameRef" and "Tool", whose blocks
    // the base reads, the milling area of each approximation control bound to the job's set, and
    // "Refjob", the reference job a host sets, for a job whose message map follows it.
    // The parameter blocks refuse a stored value under any of them or under a link the set holds,
    // since the job would then hold a value where its link belongs: the link's block and the job's
    // rules would take it for a link that is missing, and the next save would store another job.
    std::vector<std::string> linkNames();
    // The link under whose name the last restore found a stored value, which its block refused;
    // empty when it found none. restoreVersion, which every restore reads first, clears it.
    const std::string& refusedStoredLink() const { return msRefusedStoredLink; }
    // The stored value a block of the last restore refused for itself, named with what is wrong with it
    // ("*OBERFL nan: nan is not a finite number", "Stepfactor as text \"0.5\", where its Stepfactor is
    // of type double"); empty when it refused none. restoreVersion clears it too.
    const std::string& refusedStoredValue() const { return msRefusedStoredValue; }

    // Parameter-file blocks (vqCCycleJobDefImp_cfg.cpp). Each answers 0 on success and 2 on failure;
    // a failed stream write or read fails the block. Writers take the job's own parameters; readers
    // consume the entries of their keys from where the stream stands to its end (giving every other
    // entry back; they do not rewind, so the caller rewinds before each reader) and put the
    // values into the given set (the cycle's temporary set), never into the job's own; the tool and
    // frame readers only consume, as their entries carry nothing to import. In mode 5 the boundary
    // and contour-set writers also export their contours by name through the job exporter, and
    // their readers import them by name through the job importer (vqCfgExchange.h); in the other
    // modes they only consume. Each reader consumes exactly what its writer writes, whatever the
    // mode. Every block names itself to the test hooks of testing/vqCfgBlockProbe.h. The keys are the
    // stand-in's:
    //   tool "*TOOL_DIAMETER" (the "Tool/Diameter" number, 0 without a tool); frame "*FRAME" ("1"
    //   when the job refers to a frame, else "0"); boundary set "*BOUNDARY_COUNT" (the contours of
    //   "Boundary") and in mode 5 its exchange under "*BOUNDARY_EXPORT", "*BOUNDARY_OBJ" and
    //   "*BOUNDARY_VAL"; contour set under the key the job gives its writer, "*CONTOURSET" when it
    //   gives none (its property name, a blank, its count), and in mode 5 its exchange under that
    //   key's "_EXPORT", "_OBJ" and "_VAL" (for "*VQX": "*VQX_EXPORT" and so on); its reader, which is
    //   given no key, knows the block by that entry or, where none reads so, by the key's "_EXPORT" or
    //   "_OBJ" entries, and consumes every entry of the key and its exchange (it looks over the
    //   entries ahead first, then goes back to where the stream stood to take them);
    //   user tool reference "*USERTOOL_REF"; tool system "*TOOLSYS_TCS" (the job's "UseTcs", 0 without it);
    //   extensions one "*EXTENSION" per extension, by name.
    // The mapped writer writes the map's rows of the mode (vqCfgRowInMode) in map order, each as its
    // value's entry (vqCfgItemOf); rows whose parameter the job lacks or cannot write are left out.
    // The mapped reader gives each row of the mode the next unconsumed entry of its key (so duplicate
    // keys fill duplicate rows in file order) and puts it into the set in the type of the job's own
    // parameter; an entry whose text does not convert fails the read.
    // The pass-through store: cfgReadUnknownParams consumes every entry still held and keeps them, in
    // order, in place of what it kept before, all but the entries of the base's own block keys above,
    // which every write writes afresh, and those of a contour set under the key its job gives (an entry
    // whose text is the name of one of the job's contour sets and a count, and that key's exchange
    // entries; and any key whose "_EXPORT" or "_OBJ" entries the file holds, with those and its
    // "_VAL" entries); cfgWriteUnknownParams writes them back as texts.
    nQarn::ifErrorStatus cfgWriteUnknownParams(vqICfgOStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgWriteToolParams(vqICfgOStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgWriteFrameParams(vqICfgOStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgWriteBoundarySet(vqICfgOStream1* stream, int mode, vqLongArg arg);
    // The flags select parts of the contour data for the calculation; the stand-in records them only.
    // property names the job's contour set; key (or, when null, name) is the key the block goes under,
    // "*CONTOURSET" when both are null.
    nQarn::ifErrorStatus cfgWriteContourSet(vqICfgOStream1* stream, int mode, vqLongArg arg, bool flag1,
                                            bool flag2, bool flag3, bool flag4, bool flag5, const char* name,
                                            const char* property, const char* key);
    nQarn::ifErrorStatus cfgWriteUserToolReference(vqICfgOStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgWriteMappedParams(vqICfgOStream1* stream, int mode, vqLongArg arg,
                                              const _tcfgMapEntry* map);
    nQarn::ifErrorStatus cfgWriteToolSysParams(vqICfgOStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgWriteExtensionParams(vqICfgOStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgReadToolParams(vqICfgIStream1* stream, vqCPrPropertySet* set, int mode,
                                           vqLongArg arg);
    nQarn::ifErrorStatus cfgReadFrameParams(vqICfgIStream1* stream, vqCPrPropertySet* set, int mode,
                                            vqLongArg arg);
    nQarn::ifErrorStatus cfgReadBoundarySet(vqICfgIStream1* stream, vqCPrPropertySet* set, int mode,
                                            vqLongArg arg);
    // The contour set's block is found by its entry, whatever key its job gave the writer.
    nQarn::ifErrorStatus cfgReadContourSet(vqICfgIStream1* stream, vqCPrPropertySet* set, int mode,
                                           vqLongArg arg);
    nQarn::ifErrorStatus cfgReadMappedParams(vqICfgIStream1* stream, vqCPrPropertySet* set, int mode,
                                             vqLongArg arg, const _tcfgMapEntry* map);
    nQarn::ifErrorStatus cfgReadToolSysParams(vqICfgIStream1* stream, vqCPrPropertySet* set, int mode,
                                              vqLongArg arg);
    nQarn::ifErrorStatus cfgReadExtensionParams(vqICfgIStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgReadUnknownParams(vqICfgIStream1* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgReadUserToolReference(vqICfgIStream1* stream, int mode, vqLongArg arg);
    // Converts a frame stored the old way into the job's frame; the stand-in's jobs hold none, so it
    // only answers 0 (and can be made to fail like the blocks, as "convertV6TcsToFrame").
    nQarn::ifErrorStatus convertV6TcsToFrame();
    // The entries each writer writes now, for the status helper's comparison; mode 3 where a block
    // depends on the mode. False, out empty, when the job has no set.
    bool cfgBlockItems(const char* block, std::vector<vqCCfgItem>& out);
    // The pass-through parameters (key, value text) in file order.
    const std::vector<std::pair<std::string, std::string>>& unknownParams() const { return mUnknownParams; }
    void setUnknownParams(std::vector<std::pair<std::string, std::string>> params) {
        mUnknownParams = std::move(params);
    }

    // A mapped entry the last cfgReadMappedParams took: the property it is read into, the key and the
    // value text, in the map's order. A host uses them to name the entry behind a value the job's set
    // skipped (vqCPrPropertySet::skippedInput).
    struct vqCMappedRead {
        std::string msProperty;
        std::string msKey;
        std::string msValue;
    };
    const std::vector<vqCMappedRead>& lastMappedReads() const { return mLastMappedReads; }

private:
    std::vector<std::pair<std::string, std::string>> mUnknownParams;
    std::vector<vqCMappedRead> mLastMappedReads;
    std::string msRefusedStoredLink;
    std::string msRefusedStoredValue;

protected:
    vqCCycleJobDefImp();
    ~vqCCycleJobDefImp() override;

private:
    struct Extension {
        std::string msName;
        vqIUnknown* mpObject;
    };
    struct Feedback {
        vqIUnknownImp* mpObject;
        vqIZxObject1** mppJobSlot;
        vqIFeedback1* mpFace;
    };

    void releaseFeedback() noexcept;

    std::vector<Extension> mExtensions;
    vqCJobMessageList mMessages;
    std::vector<Feedback> mFeedback;
    bool mbSetUpHold = false;
    bool mbSetUpDone = false; // the base's init has run
    vqCPrPropertySet* mpOwnedSet = nullptr;
    vqIZentroxModel1* mpModel = nullptr; // not counted, see getModel
};
