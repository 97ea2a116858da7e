// Key codecs: one row per computed key that gives its value in the file for the job's parameter
// (what the writer writes and the status check compares) and the parameter for the file's value
// (what the reader puts back), so the two directions are written once, side by side.
#pragma once

#include "zxCfgValue.h"

// A key whose file value is one parameter times a fixed factor other than 0: Rupp's planes factor
// is twice "PlaneFactor", Curv's "*ZOFFSET" is the parameter negated.
struct zxScaledKey {
    const char* pszKey;
    double dFactor;

    // The entry the writer writes and the status check compares for the parameter's value.
    zxCfgValue forward(double parameter) const { return zxCfgValue::number(pszKey, dFactor * parameter); }
    // The parameter's value for the value the file holds.
    double inverse(double fileValue) const { return fileValue / dFactor; }
};
