// The Rmat cycle's job definition.
#include "rmatDef.h"

vqCRmatDefImp::~vqCRmatDefImp() = default;
