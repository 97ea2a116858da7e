// The host's feedback interfaces: objects that draw a job's geometry in the host's views.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIFeedback1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIFeedback1";

    virtual void activate(bool active) = 0;
    virtual bool isActive() = 0;
    virtual void showFeedback(bool show) = 0;
    virtual bool isShown() = 0;
    // Nested: every true needs a false; permanentCount tells how many are open.
    virtual void showFeedbackPermanent(bool show) = 0;
    virtual int permanentCount() = 0;

protected:
    ~vqIFeedback1() = default;
};

class VQ_SDK vqINamedFeedback1 : public vqIFeedback1 {
public:
    static constexpr const char* kName = "vqINamedFeedback1";

    // The name of the job property the feedback shows; never null.
    virtual const char* name() = 0;

protected:
    ~vqINamedFeedback1() = default;
};

class VQ_SDK vqIToolFeedback : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIToolFeedback";

    virtual void showHeadAndHolder(bool show) = 0;

protected:
    ~vqIToolFeedback() = default;
};
