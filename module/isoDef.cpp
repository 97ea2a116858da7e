// The Iso cycle's job definition.
#include "isoDef.h"

vqCIsoDefImp::~vqCIsoDefImp() = default;
