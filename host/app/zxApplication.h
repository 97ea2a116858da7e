// The in-memory host application, as the jobs of its documents reach it.
#pragma once

#include "vqIUnknownImp.h"
#include "vqIZentroxApp1.h"
#include "zxRef.h"

// Answers "vqIZentroxApp1" and "vqIUnknown" with its one face. A document holds its application;
// a job reaches it through the job base's getApplication, which asks the job's model.
class zxApplication : public vqIZentroxApp1, public vqIUnknownImp {
public:
    static zxRef<zxApplication> create();

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

private:
    zxApplication() = default;
    ~zxApplication() override = default;
};
