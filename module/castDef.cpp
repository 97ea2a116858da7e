// The Cast cycle's job definition.
#include "castDef.h"

vqCCastDefImp::~vqCCastDefImp() = default;
