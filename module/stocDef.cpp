// The Stoc cycle's job definition.
#include "stocDef.h"

vqCStocDefImp::~vqCStocDefImp() = default;
