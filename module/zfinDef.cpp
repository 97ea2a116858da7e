// The Zfin cycle's job definition.
#include "zfinDef.h"

vqCZfinDefImp::~vqCZfinDefImp() = default;
