// The Rupp cycle's stored form: version 4 with the common blocks and the conversions of older data,
// as Cast's.
#include "ruppDef.h"
#include "zxStoredForm.h"

namespace {

constexpr zxStoredForm kRuppStoredForm{kRuppCycle.pszClassTag, 4, kRuppCycle.pszSource,
                                       zxCommonStoredForm<vqCRuppDefImp>::kBlocks,
                                       zxCommonStoredForm<vqCRuppDefImp>::kConversions};

} // namespace

ZX_STORED_FORM(vqCRuppDefImp, kRuppStoredForm)
