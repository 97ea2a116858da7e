// The Curv cycle's job definition.
#include "curvDef.h"

vqCCurvDefImp::~vqCCurvDefImp() = default;
