// The value of one computed key, as the module works it out: one row that the writer writes, the
// reader's tests compare and the status check checks, so the three use the same value.
#pragma once

#include <string>

class vqICfgOStream1;
class vqCPofStatusHelp;

struct zxCfgValue {
    enum eKind { eText, eNumber, ePoint };

    std::string msKey;
    eKind meKind = eText;
    std::string msText;
    double mdValue[3] = {0.0, 0.0, 0.0};

    static zxCfgValue text(const char* key, std::string value);
    static zxCfgValue number(const char* key, double value);
    static zxCfgValue point(const char* key, double x, double y, double z);

    // Writes the entry with the stream's writeString, writeDouble or writePoint (no options); the
    // stream's answer.
    int writeTo(vqICfgOStream1& stream) const;
    // Compares the entry with the calculated file through the status helper's checkCfgParam of its
    // kind, at the level given.
    void checkWith(vqCPofStatusHelp& help, int level) const;
};
