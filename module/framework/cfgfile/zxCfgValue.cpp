// The value of one computed key: its writing and its status check through the host's own calls.
#include "zxCfgValue.h"

#include "vqCPofStatusHelp.h"
#include "vqICfgOStream1.h"

#include <utility>

namespace {
// A computed number that comes out as a negative zero (a zero parameter negated or scaled) is written
// and compared as 0: the file's text of -0 says nothing the parameter holds, and reads as an integer
// of the wrong look. Every other number stands as it is.
double withoutNegativeZero(double value) {
    return value == 0.0 ? 0.0 : value;
}
} // namespace

zxCfgValue zxCfgValue::text(const char* key, std::string value) {
    zxCfgValue v;
    v.msKey = key ? key : "";
    v.meKind = eText;
    v.msText = std::move(value);
    return v;
}

zxCfgValue zxCfgValue::number(const char* key, double value) {
    zxCfgValue v;
    v.msKey = key ? key : "";
    v.meKind = eNumber;
    v.mdValue[0] = withoutNegativeZero(value);
    return v;
}

zxCfgValue zxCfgValue::point(const char* key, double x, double y, double z) {
    zxCfgValue v;
    v.msKey = key ? key : "";
    v.meKind = ePoint;
    v.mdValue[0] = withoutNegativeZero(x);
    v.mdValue[1] = withoutNegativeZero(y);
    v.mdValue[2] = withoutNegativeZero(z);
    return v;
}

int zxCfgValue::writeTo(vqICfgOStream1& stream) const {
    switch (meKind) {
    case eNumber:
        return stream.writeDouble(msKey.c_str(), mdValue[0], nullptr);
    case ePoint:
        return stream.writePoint(msKey.c_str(), mdValue[0], mdValue[1], mdValue[2], nullptr);
    case eText:
        break;
    }
    return stream.writeString(msKey.c_str(), msText.c_str(), nullptr);
}

void zxCfgValue::checkWith(vqCPofStatusHelp& help, int level) const {
    switch (meKind) {
    case eNumber:
        help.checkCfgParam(msKey.c_str(), mdValue[0], level);
        return;
    case ePoint:
        help.checkCfgParam(msKey.c_str(), mdValue[0], mdValue[1], mdValue[2], level);
        return;
    case eText:
        break;
    }
    help.checkCfgParam(msKey.c_str(), msText.c_str(), level);
}
