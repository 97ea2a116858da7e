// The Rwrk cycle's job definition.
#include "rwrkDef.h"

vqCRwrkDefImp::~vqCRwrkDefImp() = default;
