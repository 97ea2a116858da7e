// The Zfin cycle's stored form: version 6 with the common blocks, the boundary projection block that
// keeps the projection's own object under its class name, and the milling surfaces.
#include "ZfinCfg.h"
#include "zfinDef.h"

#include "vqCJobMillSrfsCtrl.h"
#include "vqIAppDocument1.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqIGenericObject.h"
#include "vqIObjectFactory1.h"
#include "vqIPersistent1.h"
#include "vqIZentroxApp1.h"
#include "zxAssert.h"
#include "zxStoredForm.h"

#include <string>

namespace {

constexpr char kSource[] = "zfinDef";
constexpr char kBndProj[] = "BndProj";
constexpr char kBndProjEnd[] = "BndProjEnd";
constexpr char kNoObject[] = "NULL";
constexpr char kMillingSurfaceBoundaries[] = "MillingSurfaceBoundaries";

void check(int status) {
    if (status != 0) throw false;
}

bool isText(const vqCString& text, const char* expected) {
    return text.str() == expected;
}

nQarn::ifErrorStatus saveProjection(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCZfinDefImp&>(job).saveBoundProjection(stream);
}
nQarn::ifErrorStatus restoreProjection(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCZfinDefImp&>(job).restoreBoundProjection(stream);
}
nQarn::ifErrorStatus saveMillSurfaces(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCZfinDefImp&>(job).mMillSrfsCtrl.saveMillSurfs(stream);
}
nQarn::ifErrorStatus restoreMillSurfaces(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCZfinDefImp&>(job).restoreMillingSurfaces(stream);
}

// The general parameters came with version 6 but stand before the blocks of versions 3 to 5.
constexpr zxStoredBlock kZfinBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_BASE_BLOCK(Boundaryset, zxEveryVersion),
    ZX_APPROX_BLOCK(vqCZfinDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCZfinDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(GeneralParams, 6),
    ZX_BASE_BLOCK(ExtensionParams, 3),
    zxStoredBlock{"saveBoundProjection", &saveProjection, &restoreProjection, 4, zxBlockTested},
    zxStoredBlock{"saveMillSurfs", &saveMillSurfaces, &restoreMillSurfaces, 5, zxBlockTested},
};

constexpr zxStoredConversion kZfinConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCZfinDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

constexpr zxStoredForm kZfinStoredForm{kZfinCycle.pszClassTag, 6, kZfinCycle.pszSource, kZfinBlocks,
                                       kZfinConversions};

} // namespace

ZX_STORED_FORM(vqCZfinDefImp, kZfinStoredForm)

// "BndProj", then "NULL" or the object's class name and its own stored form, then "BndProjEnd".
// Every write is tested: a store cut short in the block would lose the projection without a word.
nQarn::ifErrorStatus vqCZfinDefImp::saveBoundProjection(vqIDbOStream1* stream) {
    check(stream->writeString(kBndProj));
    const zxZfinAccessor z = zfinCfg();
    const vqIfPtr<vqIVectorAssociate> projection = z.getBoundProjection();
    if (projection.isNull() || !z.isBoundProjectionPersistent()) {
        check(stream->writeString(kNoObject));
    } else {
        const vqIfPtr<vqIPersistent1> pPers(projection);
        zxAssert(!pPers.isNull(), "pPers", kSource, 84);
        check(stream->writeString(pPers->persistentClassName()));
        check(pPers->save(stream));
    }
    check(stream->writeString(kBndProjEnd));
    return nQarn::ifOk;
}

// The block's head must be there; what follows it may be broken (an object the host can no longer
// make or read) without losing the rest of the job: the projection then keeps what it held and the
// stream is read on to the block's end. Only an object that is a direction object may read from the
// stream: the class name comes from the document, and any other class is refused.
nQarn::ifErrorStatus vqCZfinDefImp::restoreBoundProjection(vqIDbIStream1* stream) {
    vqCString buffer;
    stream->readString(buffer);
    zxAssert(isText(buffer, kBndProj), "buffer==_TEXT(\"BndProj\")", kSource, 99);
    bool refused = false;
    try {
        vqCString className;
        check(stream->readString(className));
        if (!isText(className, kNoObject)) {
            vqIfPtr<vqIZentroxApp1> application;
            getApplication(application.out());
            vqIfPtr<vqIAppDocument1> document;
            getAppDocument(document.out());
            vqIfPtr<vqIObjectFactory1> pObjFact;
            if (!application.isNull()) application->getObjectFactory(pObjFact.out());
            zxAssert(!pObjFact.isNull(), "pObjFact", kSource, 111);
            vqIfPtrBase created;
            pObjFact->createObject(document.typed(), className, created.outPtr());
            const vqIfPtr<vqIVectorAssociate> pVecAssoc(created.get());
            if (!created.isNull() && pVecAssoc.isNull()) {
                refused = true;
                throw false;
            }
            const vqIfPtr<vqIPersistent1> pPers(created.get());
            zxAssert(!pPers.isNull(), "pPers", kSource, 120);
            check(pPers->restore(stream));
            zxAssert(!pVecAssoc.isNull(), "pVecAssoc", kSource, 122);
            zfinCfg().setBoundProjection(pVecAssoc);
        }
        buffer = vqCString();
        stream->readString(buffer);
        zxAssert(isText(buffer, kBndProjEnd), "buffer==_TEXT(\"BndProjEnd\")", kSource, 127);
        return nQarn::ifOk;
    } catch (...) {
        if (refused) return nQarn::ifError;
    }
    return skipBoundProjection(stream);
}

// Reads on to the block's end text or the next stored object's head. A stream that ends first has
// lost what followed the block: the restore fails.
nQarn::ifErrorStatus vqCZfinDefImp::skipBoundProjection(vqIDbIStream1* stream) {
    for (;;) {
        vqCDbItem item;
        if (stream->readItem(item) != 0) return nQarn::ifError;
        if (item.mnKind == vqCDbItem::eObject || isText(item.msText, kBndProjEnd)) return nQarn::ifOk;
    }
}

// The milling surfaces replace the boundaries older jobs kept of them.
nQarn::ifErrorStatus vqCZfinDefImp::restoreMillingSurfaces(vqIDbIStream1* stream) {
    if (mMillSrfsCtrl.restoreMillSurfs(stream, true) != nQarn::ifOk) return nQarn::ifError;
    static_cast<vqIGenericObject*>(this)->remove(kMillingSurfaceBoundaries, nullptr);
    return nQarn::ifOk;
}
