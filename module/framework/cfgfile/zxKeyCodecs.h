// Key codecs: one row per computed key that gives its value in the file for the job's parameter
// (what the writer writes and the status check compares) and the parameter for the file's value
// (what the reader puts back), so the two directions are written once, side by side.
#pragma once

#include "zxCfgValue.h"

#include <cmath>

// A key whose file value is one parameter times a fixed factor other than 0: Rupp's planes factor
// is twice "PlaneFactor", Rmat's "*REF_RADIUS" half "ReftoolDiameter", Curv's "*ZOFFSET" is the
// parameter negated.
struct zxScaledKey {
    const char* pszKey;
    double dFactor;

    // The entry the writer writes and the status check compares for the parameter's value.
    zxCfgValue forward(double parameter) const { return zxCfgValue::number(pszKey, dFactor * parameter); }
    // The parameter's value for the value the file holds. A finite file value can still give a
    // quotient beyond the doubles (1e308 halved by 0.5); such a value is bad input and throws false,
    // so the read fails before it reaches the job, as a value the parameter refuses does.
    // A file value 0 gives the parameter 0, never -0 (Curv's negation).
    double inverse(double fileValue) const {
        const double parameter = fileValue / dFactor;
        if (!std::isfinite(parameter)) throw false;
        return parameter == 0.0 ? 0.0 : parameter;
    }
};
