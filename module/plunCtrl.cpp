// The Plun cycle's job definition.
#include "plunCtrl.h"

vqCPlunDefImp::~vqCPlunDefImp() = default;
