// The Cast cycle's stored form: version 4 with the common blocks and the conversions of older data.
#include "castDef.h"
#include "zxStoredForm.h"

namespace {

constexpr zxStoredForm kCastStoredForm{kCastCycle.pszClassTag, 4, kCastCycle.pszSource,
                                       zxCommonStoredForm<vqCCastDefImp>::kBlocks,
                                       zxCommonStoredForm<vqCCastDefImp>::kConversions};

} // namespace

ZX_STORED_FORM(vqCCastDefImp, kCastStoredForm)
