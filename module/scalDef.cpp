// The Scal cycle's job definition.
#include "scalDef.h"

vqCScalDefImp::~vqCScalDefImp() = default;
