// The Rupp cycle's job definition.
#include "ruppDef.h"

vqCRuppDefImp::~vqCRuppDefImp() = default;
