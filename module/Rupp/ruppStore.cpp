// The Rupp cycle's stored form: version 4 with the common blocks and the conversions of older data,
// as Cast's.
#include "ruppDef.h"
#include "zxStoredForm.h"

namespace {

constexpr zxStoredForm kRuppStoredForm{"Jobdef@Rupp", 4, "ruppDef",
                                       zxCommonStoredForm<vqCRuppDefImp>::kBlocks,
                                       zxCommonStoredForm<vqCRuppDefImp>::kConversions};

} // namespace

ZX_STORED_FORM(vqCRuppDefImp, kRuppStoredForm)
