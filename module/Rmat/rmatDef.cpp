// The Rmat cycle's job definition: its lifecycle, the inch document's stepover range and its
// message table.
#include "rmatDef.h"
#include "RmatCfg.h"
#include "zxMessageRows.h"

#include "vqCValRestrict.h"
#include "zxMessageTable.h"
#include "zxParamNames.h"

namespace {

// Rmat names its catalogue without the extension the other cycles give it.
constexpr char kcRmatCatalogue[] = "zxMdCyc";

// The lower bound of "Stepfactor" in an inch document (the upper one stays 1).
constexpr double kInchStepfactorBound = 0.003999;
constexpr double kStepfactorUpperBound = 1.0;

// The default texts are kept exactly as users have always seen them.
constexpr zxMessageRow kRmatMessageRows[] = {
    ZX_MSG_ALLOWANCE_ROWS,
    {"RefDia2Small", "", "Diameter of referencetool is too small"},
    {"BndsNDisj", "", "Boundaries are not disjoint!"},
};

constexpr zxMessageTable kRmatMessages(kRmatMessageRows, kcRmatCatalogue);

} // namespace

namespace zxRmat {
ZX_CYCLE_MESSAGE_ACCESSORS(kRmatMessages)
} // namespace zxRmat

vqCRmatDefImp::~vqCRmatDefImp() = default;

ZX_LIFECYCLE(vqCRmatDefImp, kRmatCycle, buildRmatSchema, zxInchThroughZentroxDoc)

// Replaces the schema's range; the set keeps its own copy of the restriction.
void vqCRmatDefImp::onInchDocument(vqCPrPropertySet* set) {
    const vqCValBigger<double> above(kInchStepfactorBound);
    const vqCValSmaller<double> below(kStepfactorUpperBound);
    const vqCAnd inchRange(above, below);
    set->setRestrictions(kpStepfactor, inchRange);
}
