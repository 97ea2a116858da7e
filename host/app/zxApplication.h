// The in-memory host application, as the jobs of its documents reach it.
#pragma once

#include "vqIObjectFactory1.h"
#include "vqIUnknownImp.h"
#include "vqIZentroxApp1.h"
#include "zxRef.h"

// Answers "vqIZentroxApp1" and "vqIUnknown" with its one face. A document holds its application;
// a job reaches it through the job base's getApplication, which asks the job's model. The
// application has no object factory of its own: one is installed with setObjectFactory (the
// application then holds a reference on it) and getObjectFactory answers it.
class zxApplication : public vqIZentroxApp1, public vqIUnknownImp {
public:
    static zxRef<zxApplication> create();

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    nQarn::ifErrorStatus getObjectFactory(vqIObjectFactory1** factory) override;

    // The factory getObjectFactory answers from now on; null takes it away.
    void setObjectFactory(vqIObjectFactory1* factory);

private:
    zxApplication() = default;
    ~zxApplication() override;

    vqIObjectFactory1* mpFactory = nullptr;
};
