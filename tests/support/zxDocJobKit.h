// Jobs of any cycle in the job list of the sample document, referring to its objects and, for a cycle
// that follows a reference job, to a Rupp job ahead of them: their parameter files written and read
// as the host writes and reads them, their stored forms saved and restored over memory, and their
// parameters as text.
#pragma once

#include "zxCycleTestKit.h"
#include "zxSampleDocument.h"
#include "zxTempDir.h"

#include "vqCPrPropValueAs.h"
#include "vqPrProperty.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxJobPrinter.h"
#include "zxObjectRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline const zxCycleTraits& zxCycleNamed(const std::string& id) {
    for (const zxCycleTraits& c : zxCycleTable())
        if (id == c.pszId) return c;
    ADD_FAILURE() << "no cycle " << id;
    return zxCycleTable().front();
}

inline bool zxFollowsAReferenceJob(const zxCycleTraits& cycle) {
    const std::string id = cycle.pszId;
    return id == "Zres" || id == "Rwrk";
}

// The job's parameters, one line each by name: name, value (a link: the name of the set it reaches),
// flags and allowed values, the names in skip left out. By name, as the order a set holds its links in
// is that of their linking.
inline std::string zxParametersText(const vqCPrPropertySet& set, const std::vector<std::string>& skip = {}) {
    std::vector<std::string> lines;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        if (std::find(skip.begin(), skip.end(), p.getName()) != skip.end()) continue;
        std::string value = "-";
        if (p.isLink())
            value = p.target() ? std::string("-> ") + p.target()->getName() : "-> none";
        else if (p.value())
            value = zxValueText(*p.value());
        char flags[16];
        std::snprintf(flags, sizeof flags, "0x%X",
                      static_cast<unsigned>(static_cast<unsigned short>(p.getFlags())));
        lines.push_back(std::string(p.getName()) + " = " + value + ", flags " + flags + ", allowed " +
                        zxAllowedText(p.restrictions()) + "\n");
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

// The object sets a cycle stores only while its parameters use them (Plun's profile along it, Scal's
// one profile or its flow's two and their sync lines): of those, the ones a loaded job holds empty,
// which a comparison with the job that was saved leaves out.
inline std::vector<std::string> zxUnstoredSets(const zxCycleTraits& cycle, const vqCPrPropertySet& loaded) {
    static const std::pair<const char*, const char*> kStoredWhileUsed[] = {
        {"Plun", "Profile"}, {"Scal", "Profile"}, {"Scal", "ProfilesFlow"}, {"Scal", "Synclines"}};
    std::vector<std::string> names;
    for (const auto& [id, name] : kStoredWhileUsed) {
        vqCContourSet objects;
        if (std::string(id) == cycle.pszId && propGet(&loaded, name, objects) && objects.isEmpty())
            names.push_back(name);
    }
    return names;
}

class zxDocJobKit {
protected:
    // The sample document in the unit, the job's tool (a name of its tools, or none) and, for the cycle,
    // the reference job its jobs follow.
    void setUpDocument(const zxCycleTraits& cycle, bool inch = false, const char* tool = "End10") {
        mDocument = inch ? zxDocument::inch() : zxDocument::metric();
        zxInstallDirectionFactory(*mDocument);
        std::string error;
        ASSERT_TRUE(zxReadDocDescription(kzxSampleDocument, *mDocument, mDescription, error)) << error;
        if (tool) mDescription.mRefs.push_back({"Tool", {tool}, false, {}});
        mDir = zxTestTempDir("zxDocJob_");
        std::filesystem::create_directories(mDir);
        msDir = mDir.string();
        for (zxDocObject* object : mDocument->objects())
            mExporter->setName(object->identity(), object->docName());
        if (zxFollowsAReferenceJob(cycle)) {
            mpReference = place(zxCycleNamed("Rupp"));
            mpReference->cfg.mpProp->setPropValueAs("JLPof", vqCString("/nc/plan.pof"));
            mpReference->cfg.mpProp->setPropValueAs("JLSinglePofMode", vqCString("1"));
        }
    }
    void tearDownDocument() {
        if (mDocument) mDocument->jobList().clear();
        std::filesystem::remove_all(mDir);
    }

    // A job of the cycle in the document's list, referring to the document's objects (each where the
    // cycle has the parameter in a form that takes it) and to the reference job, and checked as the
    // host checks a job before it writes it.
    zxCycleJobDef* place(const zxCycleTraits& of) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(of.pfnFactory(of.pszId, mDocument->model(), &unknown));
        auto* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
        vqCPrPropertySet& set = *job->cfg.mpProp;
        for (const zxDocDescription::Ref& ref : mDescription.mRefs) {
            zxDocDescription one;
            one.mRefs.push_back(ref);
            std::string ignored;
            zxAttachDocRefs(one, *mDocument, set, ignored);
        }
        if (mpReference) {
            EXPECT_TRUE(set.set(vqPrPropRef("Refjob", &set, mpReference->cfg.mpProp)));
        }
        set.setPropValueAs("*JOBID", ++mnLastId);
        EXPECT_EQ(mDocument->jobList().place(unknown), nQarn::ifOk);
        unknown->relRef();
        job->consistencyCheck();
        return job;
    }
    // A job of the cycle as a load opens it: new, with nothing linked, restored from the bytes and
    // checked as the host checks a job it opens, then put into the document's list. Null when the
    // restore fails.
    zxCycleJobDef* load(const zxCycleTraits& of, const std::string& bytes) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(of.pfnFactory(of.pszId, mDocument->model(), &unknown));
        auto* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
        const int restored = restore(job, bytes);
        EXPECT_EQ(restored, 0) << of.pszId;
        if (restored == 0) {
            job->consistencyCheck();
            EXPECT_EQ(mDocument->jobList().place(unknown), nQarn::ifOk);
        }
        unknown->relRef();
        return restored == 0 ? job : nullptr;
    }

    vqLongArg writeArg(int mode) const {
        return mode == 5 ? mExporter->arg() : reinterpret_cast<vqLongArg>(msDir.c_str());
    }
    std::string write(zxCycleJobDef* job, int mode) const {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(job->cfgWrite(out->unknown(), mode, writeArg(mode)), 0);
        return out->text();
    }
    int read(zxCycleJobDef* job, const std::string& text, int mode) {
        zxRef<zxJobImporter> importer = zxJobImporter::create(0x8, &mDocument->jobList());
        for (zxDocObject* object : mDocument->objects())
            importer->addGeometry(object->docName(), object->identity());
        zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
        EXPECT_TRUE(in);
        return in ? job->cfgRead(in->unknown(), mode, mode == 5 ? importer->arg() : 0) : -1;
    }

    // The job's stored form, its objects known by the ids of the kit's registry; the save must succeed.
    std::string save(zxCycleJobDef* job) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        EXPECT_EQ(static_cast<vqIPersistent1*>(job)->save(out->stream()), 0);
        return out->bytes();
    }
    int restore(zxCycleJobDef* job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return static_cast<vqIPersistent1*>(job)->restore(in->stream());
    }

    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument;
    zxDocDescription mDescription;
    zxRef<zxJobExporter> mExporter = zxJobExporter::create();
    std::shared_ptr<zxObjectRegistry> mRegistry = std::make_shared<zxObjectRegistry>();
    std::filesystem::path mDir;
    std::string msDir;
    zxCycleJobDef* mpReference = nullptr;
    long mnLastId = 0;
};
