// The in-memory host's formula extension of a job, as a job's extension list holds it.
#pragma once

#include "vqIFormulaObjectExtension1.h"
#include "vqIUnknownImp.h"
#include "zxRef.h"

// Answers "vqIFormulaObjectExtension1" and "vqIUnknown". A job carries it under the name
// "FormulaExtension" (vqIExtendibleObject::addExtension). It keeps the reference object it was last
// given by its identity only, without a reference, since the reference job may be erased before the
// dependent job and the jobs must not hold each other alive.
class zxFormulaExtension : public vqIFormulaObjectExtension1, public vqIUnknownImp {
public:
    static zxRef<zxFormulaExtension> create();

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    nQarn::ifErrorStatus setReferenceObject(vqIUnknown* reference) override;

    // The identity last given (not counted; it may have gone since), and how often it was set.
    const void* reference() const { return mpReference; }
    unsigned calls() const { return mnCalls; }

private:
    zxFormulaExtension() = default;
    ~zxFormulaExtension() override = default;

    const void* mpReference = nullptr;
    unsigned mnCalls = 0;
};
