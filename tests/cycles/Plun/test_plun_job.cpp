// A Plun job's first set-up: whatever the base's part throws, the host is answered 2.
#include "plunJob.h"

#include "vqJobProbe.h"
#include "zxDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The observer gets its case through the untyped pointer: 0 throws a standard exception, anything
// else a plain int, which a handler for std::exception would let through.
void throwAtFirstTimeInit(const vqCJobEvent& event, void* thrown) {
    if (event.eKind != vqEJobEvent::FirstTimeInit) return;
    if (*static_cast<int*>(thrown) == 0) throw std::runtime_error("first-time set-up");
    throw 7;
}

TEST(PlunJob, AFailingFirstTimeInitAnswersTwoWhateverItThrows) {
    zxRef<zxDocument> document = zxDocument::metric();
    PlunJob job(document->model());
    for (int thrown : {0, 1}) {
        // The observer keeps the address of the loop's variable, so it is taken off again before
        // that variable ends.
        vqSetJobObserver(&throwAtFirstTimeInit, &thrown);
        EXPECT_EQ(job->firstTimeInit(&document->jobList()), 2) << thrown;
        vqSetJobObserver(nullptr, nullptr);
    }
    EXPECT_EQ(job->firstTimeInit(&document->jobList()), 0) << "and the job is none the worse for it";
}

} // namespace
