// The Zres cycle's job definition.
#include "zresDef.h"

vqCZresDefImp::~vqCZresDefImp() = default;
