// The parameter-file fixture of a cycle whose writes put geometry files (profiles, plunge points,
// sync lines) beside the file: a scratch directory of the test that writes of modes 3 and 4 are
// given, the job exporter that mode 5 is given and the job importer that a read of mode 5 is given,
// as the host gives them. The file-write faults a test injects end with it.
#pragma once

#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
#include "vqFileWriteProbe.h"
#include "zxCfgStreams.h"
#include "zxCycleTestKit.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

template <class JobHolder> class zxGeometryCfgFixture : public zxJobCfgFixture<JobHolder> {
protected:
    using Base = zxJobCfgFixture<JobHolder>;

    void SetUp() override {
        Base::SetUp();
        const char* suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        mDir = zxTestTempDir(std::string("zx") + suite + "_");
        std::filesystem::create_directories(mDir);
        msDir = mDir.string();
    }
    void TearDown() override {
        // The job gave back every face the exchange handed it: the exporter's and importer's own, which
        // it queried from the argument, and their geometry faces.
        EXPECT_EQ(mExporter->refCount(), 1);
        EXPECT_EQ(mImporter->refCount(), 1);
        vqFailBndFileOpen(false);
        vqFailBndContourWrite(-1);
        vqFailSyncFileOpen(false);
        std::filesystem::remove_all(mDir);
        Base::TearDown();
    }

    // The further argument of a write in the mode, as the host gives it.
    vqLongArg writeArg(int mode) const {
        if (mode == 3 || mode == 4) return reinterpret_cast<vqLongArg>(msDir.c_str());
        return mode == 5 ? mExporter->arg() : 0;
    }
    // The file of the mode written over memory by the job (by default the fixture's); its answer goes
    // to status, or must be 0 without one. The job gives back the stream face it queried.
    std::vector<zxCfgRecord> write(int mode, int* status = nullptr, JobHolder* job = nullptr) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        const int answer = (job ? *job : this->mJob)->cfgWrite(out->unknown(), mode, writeArg(mode));
        if (status) {
            *status = answer;
        } else {
            EXPECT_EQ(answer, 0) << "mode " << mode;
        }
        EXPECT_EQ(out->refCount(), 1) << "the write kept a reference on its stream";
        return out->records();
    }
    int read(const std::vector<zxCfgRecord>& records, int mode, JobHolder* job = nullptr) {
        return zxReadCfg((job ? *job : this->mJob).get(), records, mode, mode == 5 ? mImporter->arg() : 0);
    }
    template <class T> T value(const char* name, const JobHolder* job = nullptr) const {
        T v{};
        EXPECT_TRUE(propGet((job ? *job : this->mJob).set(), name, v)) << name;
        return v;
    }
    void set(const char* name, double v) { ASSERT_TRUE(this->mJob.set()->setPropValueAs(name, v)) << name; }
    void setContours(const char* name, const vqCContourSet& contours) {
        ASSERT_TRUE(this->mJob.set()->setPropValueAs(name, contours)) << name;
    }
    std::filesystem::path pathOf(const char* name) const { return mDir / name; }
    // An old file of the name, which a write is to replace or remove.
    void plant(const char* name) const { std::ofstream(pathOf(name)) << "old"; }

    // The job's full file refused by a stream that stops taking entries after every step-th one, and
    // by a read that breaks after three: each answers 2, and the job is left idle.
    void expectRefusedWritesAndRead(std::size_t step) {
        const std::vector<zxCfgRecord> whole = write(3);
        for (std::size_t n = 0; n < whole.size(); n += step) {
            zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
            out->failAfter(n);
            EXPECT_EQ(this->mJob->cfgWrite(out->unknown(), 3, writeArg(3)), 2) << n;
        }
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(whole);
        in->failAfter(3);
        EXPECT_EQ(this->mJob->cfgRead(in->unknown(), 3, 0), 2);
        EXPECT_EQ(this->mJob->mnLoadingMode, 0);
    }

    // The status check against the job's own full file as the calculation read it: it runs and finds
    // the job up to date. The settings keep the check's record.
    _pofStatCfg expectUpToDate() {
        _pofStatCfg settings = zxCalculatedFrom(write(3));
        short status = -1;
        EXPECT_EQ(this->mJob->pofStatusCheck(&status, &settings), 0);
        EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate)
            << (settings.mChanged.empty() ? "" : settings.mChanged[0]);
        return settings;
    }

    zxRef<zxJobExporter> mExporter = zxJobExporter::create(0x8);
    zxRef<zxJobImporter> mImporter = zxJobImporter::create(0x8);
    std::filesystem::path mDir;
    std::string msDir;
};
