// The Pecl cycle's stored form: version 4 with the common blocks and the conversions of older data.
#include "peclDef.h"
#include "zxStoredForm.h"

namespace {

constexpr zxStoredForm kPeclStoredForm{kPeclCycle.pszClassTag, 4, kPeclCycle.pszSource,
                                       zxCommonStoredForm<vqCPeclDefImp>::kBlocks,
                                       zxCommonStoredForm<vqCPeclDefImp>::kConversions};

} // namespace

ZX_STORED_FORM(vqCPeclDefImp, kPeclStoredForm)
