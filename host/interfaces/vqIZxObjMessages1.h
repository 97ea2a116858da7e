// The host's list of messages posted to a job, shown to the user beside the job.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZxObjMessages1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxObjMessages1";

    // Posts (or replaces) the message under key and answers the user's answer: 0 for a message
    // that asks nothing.
    virtual int objMessage(const char* key, int level, int severity, const char* text, int flags) = 0;
    virtual void removeObjMessage(const char* key) = 0;
    virtual bool hasObjMessage(const char* key) = 0;
    virtual unsigned messageCount() = 0;
    // The message at index: its level into *level, its key and text into the buffers (cut to fit,
    // terminated). False, nothing written, for an index out of range.
    virtual bool getObjMessage(unsigned index, int* level, char* key, unsigned keySize, char* text,
                               unsigned textSize) = 0;
    virtual void setObjMessageLevel(int level) = 0;

protected:
    ~vqIZxObjMessages1() = default;
};
