// The Pecl cycle's job definition.
#include "peclDef.h"

vqCPeclDefImp::~vqCPeclDefImp() = default;
