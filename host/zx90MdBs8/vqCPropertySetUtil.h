// The bases of the job controls: a control bound to a job's property set.
#pragma once

#include "vqPlatform.h"

class vqCPrPropertySet;

// Holds the set it works on (not owned) and the flag it was built with, whose meaning is the
// control's. The stand-in tells the job observer (testing/vqJobProbe.h) when a control is built and
// when it goes; an observer's throw at construction makes the control's constructor throw.
class VQ_SDK vqCPropertySetUtil {
public:
    vqCPropertySetUtil(vqCPrPropertySet* set, bool flag);
    vqCPropertySetUtil(const vqCPropertySetUtil&) = delete;
    vqCPropertySetUtil& operator=(const vqCPropertySetUtil&) = delete;
    // Clears the set pointer; the set itself stays.
    virtual ~vqCPropertySetUtil();
    virtual void setData(vqCPrPropertySet* set);

    vqCPrPropertySet* propertySet() const { return mpSet; }
    bool flag() const { return mbFlag; }

protected:
    vqCPrPropertySet* mpSet;
    bool mbFlag;
};

enum class vqEResolution;

// A control that reads resolutions from its set.
//
// A geometry is taken at its document's resolution for its kind (vqIZxDocResolutions.h, asked of the
// model of the job that owns the set), or finer where the job's own tolerance, the named parameter,
// asks for it: a contour taken coarser than the tolerance the toolpath is held to would spoil the
// toolpath. So the answer is the smaller of the two.
class VQ_SDK vqCJobDataUtil : public vqCPropertySetUtil {
public:
    vqCJobDataUtil(vqCPrPropertySet* set, bool flag) : vqCPropertySetUtil(set, flag) {}
    ~vqCJobDataUtil() override = default;

    // The resolution the named parameter stands for, into out: true. False, out unchanged, when the
    // control has no set, the set does not give the parameter as a number greater than 0, or the
    // set's job has no document with a setting of the kind.
    bool getBoundaryResolution(double& out, const char* name);
    bool getContourResolution(double& out, const char* name);
    bool getProfileResolution(double& out, const char* name);
    bool getSurfaceResolution(double& out, const char* name);

private:
    bool lookUp(vqEResolution kind, double& out, const char* name);
};
