// The stand-in's job-definition base.
#include "vqCCycleJobDefImp.h"

#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqJobProbe.h"
#include "vqTextCompare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// The faces the base answers, walked in order.
struct vqCFace {
    const char* pszName;
    void* (*pfnFace)(vqCCycleJobDefImp*);
};

// The cast moves the pointer to the part of the job that holds face I. With several bases these
// addresses differ, so the untyped answer must be read back as the face it was made for.
template <class I> void* faceOf(vqCCycleJobDefImp* job) {
    return static_cast<I*>(job);
}

// The three cycle job names share one face, so they answer the same pointer. A name missing from
// this table is not answered by the base.
const vqCFace kFaces[] = {
    {"vqIZxCycleJobDef1", &faceOf<vqIZxCycleJobDef1>},
    {"vqIZxJobDef1", &faceOf<vqIZxCycleJobDef1>},
    {"vqIZxObject1", &faceOf<vqIZxCycleJobDef1>},
    {"vqIGenericObject", &faceOf<vqIGenericObject>},
    {"vqIPropertySetObject", &faceOf<vqIPropertySetObject>},
    {"vqIEventSource1", &faceOf<vqIEventSource1>},
    {"vqIExtendibleObject", &faceOf<vqIExtendibleObject>},
    {"vqIZxObjMessages1", &faceOf<vqIZxObjMessages1>},
};

nQarn::ifErrorStatus none(vqIUnknown** out) {
    if (out) *out = nullptr;
    return nQarn::ifError;
}

// Copies text into a buffer of size characters, cut to fit and terminated.
void copyText(const std::string& text, char* buffer, unsigned size) {
    // A size of 0 must stop here, since size - 1 would wrap to a huge count below.
    if (!buffer || size == 0) return;
    // One character is kept for the terminator: with size 4, "Finish" becomes "Fin".
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}
} // namespace

// The shortage vqFailJobAllocations arms.
extern int gnJobAllocationsToFail;

// The throwing form goes through the nothrow one, so an armed shortage strikes both.
void* vqCCycleJobDefImp::operator new(std::size_t size) {
    void* memory = operator new(size, std::nothrow);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* vqCCycleJobDefImp::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Each refused request uses up one of the armed failures: with 2 armed, the next two requests
    // answer null and the third gets memory.
    if (gnJobAllocationsToFail > 0) {
        --gnJobAllocationsToFail;
        return nullptr;
    }
    return std::malloc(size);
}

void vqCCycleJobDefImp::operator delete(void* memory) noexcept {
    std::free(memory);
}
// The language calls this form when a constructor throws after a nothrow new; the memory came from
// malloc, so it goes back through free.
void vqCCycleJobDefImp::operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

vqCCycleJobDefImp::vqCCycleJobDefImp() {
    // The derived job is not built yet at this point, so an observer must not call operations the
    // base leaves pure, such as getPropertySet().
    vqNotifyJob(vqEJobEvent::BaseConstructed, this);
}

vqCCycleJobDefImp::~vqCCycleJobDefImp() {
    vqNotifyJobQuietly(vqEJobEvent::BaseDestroyed, this);
    if (mpOwnedSet) {
        // The controller is cleared only while it is still this job; a reactor set in its place is
        // left alone. This comes before the delete, so that the dying set cannot reach the job
        // through it.
        if (mpOwnedSet->controller() == this) mpOwnedSet->setController(nullptr);
        delete mpOwnedSet;
        mpOwnedSet = nullptr;
    }
    // Feedback goes after the set, so the objects are still held while the set and the views in it
    // are deleted.
    releaseFeedback();
    for (Extension& e : mExtensions)
        e.mpObject->relRef();
}

void vqCCycleJobDefImp::releaseFeedback() noexcept {
    std::vector<Feedback> feedback;
    // The list is emptied before the first release, so a call that comes back into the job
    // meanwhile finds no feedback half released.
    feedback.swap(mFeedback);
    // Each job slot is cleared and the observer told while the object is still held, since giving
    // back the reference may destroy it.
    for (Feedback& f : feedback) {
        *f.mppJobSlot = nullptr;
        vqNotifyJobQuietly(vqEJobEvent::FeedbackReleased, f.mpObject, this);
        f.mpObject->_relRef();
    }
}

std::vector<vqIFeedback1*> vqCCycleJobDefImp::feedbackFaces() const {
    std::vector<vqIFeedback1*> faces;
    // Objects adopted without a face are skipped, so the result can be shorter than
    // feedbackCount().
    for (const Feedback& f : mFeedback)
        if (f.mpFace) faces.push_back(f.mpFace);
    return faces;
}

void vqCCycleJobDefImp::onTcsChanged() {}

bool vqCCycleJobDefImp::init() {
    // The set-up hold ends first, so that a step below that throws cannot keep the job alive.
    mbSetUpDone = true;
    if (mbSetUpHold) {
        mbSetUpHold = false;
        _relRefKeepAlive();
    }
    vqCPrPropertySet* set = getPropertySet();
    const bool hasModel = set && set->exists("IntendedModel");
    vqNotifyJob(vqEJobEvent::BaseInit, nullptr, this, hasModel ? "IntendedModel" : nullptr);
    vqTIfPtr<vqIfPtr<vqIZentroxModel1>> intended;
    // If the value cannot be read as a model, mpModel keeps what it held before.
    if (hasModel && set->getPropValueAs("IntendedModel", intended))
        mpModel = static_cast<vqIZentroxModel1*>(intended.pointer().get());
    // A repeated init() neither replaces the set already owned nor displaces a controller already
    // in place. Without a set the job owns nothing, yet the answer is still true.
    if (set && !mpOwnedSet) mpOwnedSet = set;
    if (set && !set->controller()) set->setController(this);
    return true;
}

void* vqCCycleJobDefImp::queryInterface(const char* name) {
    // The observer hears of every query, even one with a null name or one the base will not
    // answer.
    vqNotifyJob(vqEJobEvent::QueryInterface, nullptr, this, name);
    if (!name) return nullptr;
    for (const vqCFace& face : kFaces) {
        if (stringCompare(face.pszName, name) != 0) continue;
        // The reference is counted on the job itself, whichever face is answered, and the caller
        // has to give it back.
        _addRef();
        return face.pfnFace(this);
    }
    return nullptr;
}

bool vqCCycleJobDefImp::queryInterface(const char* name, void** out) {
    void* answer = queryInterface(name);
    if (out) {
        *out = answer;
    } else if (answer) {
        // With nowhere to put the face, the reference just added is given back, so the call serves
        // as a plain test for the face.
        _relRef();
    }
    return answer != nullptr;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::getModel(vqIZentroxModel1** model) {
    if (!model) return nQarn::ifError;
    *model = mpModel;
    // The caller's pointer has been set by now, to null when no model is known, so it is never
    // left with an old value.
    if (!mpModel) return nQarn::ifError;
    mpModel->addRef();
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::getAppDocument(vqIAppDocument1** document) {
    if (!document) return nQarn::ifError;
    *document = mpModel ? static_cast<vqIAppDocument1*>(mpModel->queryInterface("vqIAppDocument1")) : nullptr;
    return *document ? nQarn::ifOk : nQarn::ifError;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::getApplication(vqIZentroxApp1** application) {
    if (!application) return nQarn::ifError;
    *application =
        mpModel ? static_cast<vqIZentroxApp1*>(mpModel->queryInterface("vqIZentroxApp1")) : nullptr;
    return *application ? nQarn::ifOk : nQarn::ifError;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::getName(char* buffer, int size) {
    if (!buffer || size < 1) return nQarn::ifError;
    // From here on a failure leaves the buffer as an empty text.
    buffer[0] = '\0';
    vqCPrPropertySet* set = getPropertySet();
    vqCString name;
    if (!set || !set->getPropValueAs("Name", name)) return nQarn::ifError;
    // A name that does not fit is refused, not cut: 8 characters need a size of at least 9 for the
    // terminator.
    if (name.length() >= static_cast<std::size_t>(size)) return nQarn::ifError;
    copyText(name.str(), buffer, static_cast<unsigned>(size));
    return nQarn::ifOk;
}

namespace {
// The object that controls the set a link of the job's set refers to, asked for I.
template <class I> vqIfPtr<I> linkedObject(vqCPrPropertySet* set, const char* link) {
    // The path runs from the link to the set it refers to, then to that set's controller, which is
    // asked for I. A gap at any step gives an empty pointer.
    vqCPrPropertySet* target = nullptr;
    if (!set || !set->getSet(link, target) || !target || !target->controller()) return vqIfPtr<I>();
    void* answer = nullptr;
    if (!target->controller()->queryInterface(I::kName, &answer) || !answer) return vqIfPtr<I>();
    vqIfPtr<I> out;
    // The answer already carries a reference for the caller, so it is attached and not counted a
    // second time.
    out.attach(static_cast<I*>(answer));
    return out;
}
} // namespace

vqIfPtr<vqIZxTool1> vqCCycleJobDefImp::tool() {
    return linkedObject<vqIZxTool1>(getPropertySet(), "Tool");
}
vqIfPtr<vqIZxFrame1> vqCCycleJobDefImp::frame() {
    return linkedObject<vqIZxFrame1>(getPropertySet(), "FrameRef");
}
vqIfPtr<vqIZxJoblist1> vqCCycleJobDefImp::joblist() {
    return vqIfPtr<vqIZxJoblist1>();
}
void vqCCycleJobDefImp::erase() {}
nQarn::ifErrorStatus vqCCycleJobDefImp::firstTimeInit(vqIZxJoblist1* joblist) {
    vqNotifyJob(vqEJobEvent::FirstTimeInit, joblist, this);
    return nQarn::ifOk;
}
void vqCCycleJobDefImp::consistencyCheck() {
    vqNotifyJob(vqEJobEvent::BaseConsistencyCheck, nullptr, this);
}

nQarn::ifErrorStatus vqCCycleJobDefImp::addExtension(const char* name, vqIUnknown* extension) {
    if (!name || !extension) return nQarn::ifError;
    for (const Extension& e : mExtensions) {
        // Names are unique and compared with regard to case; a second extension under a name in
        // use is refused before any reference is taken.
        if (e.msName == name) return nQarn::ifError;
    }
    extension->addRef();
    mExtensions.push_back({name, extension});
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::removeExtension(vqIUnknown* extension) {
    auto it = std::find_if(mExtensions.begin(), mExtensions.end(),
                           [extension](const Extension& e) { return e.mpObject == extension; });
    if (!extension || it == mExtensions.end()) return nQarn::ifError;
    // The object is copied out first because erase makes the iterator invalid. Its reference goes
    // last, when the list no longer shows the entry.
    vqIUnknown* object = it->mpObject;
    mExtensions.erase(it);
    object->relRef();
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::removeExtension(const char* name) {
    if (!name) return nQarn::ifError;
    auto it = std::find_if(mExtensions.begin(), mExtensions.end(),
                           [name](const Extension& e) { return e.msName == name; });
    if (it == mExtensions.end()) return nQarn::ifError;
    return removeExtension(it->mpObject);
}

unsigned vqCCycleJobDefImp::numExtensions() {
    return static_cast<unsigned>(mExtensions.size());
}

nQarn::ifErrorStatus vqCCycleJobDefImp::getExtension(const char* name, vqIUnknown** extension) {
    if (!extension) return nQarn::ifError;
    for (const Extension& e : mExtensions) {
        // A null name matches no entry, so it ends in the same null answer and error as an unknown
        // one.
        if (!name || e.msName != name) continue;
        e.mpObject->addRef();
        *extension = e.mpObject;
        return nQarn::ifOk;
    }
    return none(extension);
}

nQarn::ifErrorStatus vqCCycleJobDefImp::getExtension(unsigned index, vqIUnknown** extension) {
    if (!extension) return nQarn::ifError;
    // Valid indexes run from 0 to numExtensions() - 1 and move down after a removal: with three
    // extensions, removing index 0 turns the former index 1 into 0.
    if (index >= mExtensions.size()) return none(extension);
    mExtensions[index].mpObject->addRef();
    *extension = mExtensions[index].mpObject;
    return nQarn::ifOk;
}

void vqCCycleJobDefImp::addReactorComponent(vqPrPropSetReactor* component) {
    // The observer is told first, so if it throws, the component is not added.
    vqNotifyJob(vqEJobEvent::ComponentAdded, component, this);
    vqPrPropSetReactorWithComponents::addReactorComponent(component);
}

void vqCCycleJobDefImp::removeReactorComponent(vqPrPropSetReactor* component) {
    vqNotifyJobQuietly(vqEJobEvent::ComponentRemoved, component, this);
    vqPrPropSetReactorWithComponents::removeReactorComponent(component);
}

bool vqCCycleJobDefImp::adoptFeedback(vqIUnknownImp& feedback, vqIZxObject1** jobSlot, vqIFeedback1* face) {
    for (const Feedback& f : mFeedback) {
        // Adopting the same object twice would release it twice at the end, so the second call
        // takes nothing.
        if (f.mpObject == &feedback) return false;
    }
    // The entry is stored before the reference is taken, so if the list cannot grow, no reference
    // is left behind.
    mFeedback.push_back(Feedback{&feedback, jobSlot, face});
    feedback._addRef();
    // The job holds itself once, however many objects adopt it: two adoptions before init() add
    // one reference, which init() gives back. After init() no hold is taken, as nothing would end
    // it.
    if (!mbSetUpHold && !mbSetUpDone) {
        mbSetUpHold = true;
        _addRef();
    }
    vqNotifyJobQuietly(vqEJobEvent::FeedbackAdopted, &feedback, this);
    return true;
}
