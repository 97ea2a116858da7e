// Cast's stored form: what every cycle's stored form does is in ../test_shared_store.cpp; here the
// writer of the restore fuzz target's seeds, from Cast jobs.
#include "castDef.h"
#include "zxCycleTestKit.h"
#include "zxStoredFormKit.h"

#include "vqCValRestrict.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using CastJob = zxFactoryJob<vqCCastDefImp, &vqZxNewCastDef, kcCastId>;

// Writes the seeds of the restore fuzz target into $ZX_RESTORE_SEEDS: run by hand
// (--gtest_also_run_disabled_tests) when the stored layout changes.
TEST(CastStore, DISABLED_WriteRestoreFuzzSeeds) {
    const auto write = &zxWriteFirstFormatJob;
    auto save = [](const CastJob& job) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        EXPECT_EQ(job.persistent()->save(out->stream()), 0);
        return out->bytes();
    };
    zxRef<zxDocument> document = zxDocument::metric();
    CastJob job(document->model());
    write("cast-v4-new", save(job));
    EXPECT_TRUE(propSet(job.set(), "Stepfactor", 0.25));
    EXPECT_TRUE(job.set()->setRestrictions("Coolant", vqCValConcrete<short>({short(0), short(1)})));
    job->setUnknownParams({{"*LEGACY_KEY", "3"}});
    write("cast-v4-edited", save(job));
    for (unsigned long v = 1; v <= 3; ++v) {
        zxStoredJobWriter w(nullptr);
        w.version(v).standard({{"Stepfactor", "double", "0.3"}}).noLink("FrameRef").noLink("ToolRef");
        w.objects("Boundaryset", 0, {});
        if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
        if (v >= 3) w.extensions({});
        write("cast-v" + std::to_string(v), w.bytes());
    }
}

} // namespace
