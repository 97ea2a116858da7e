// What the tests of the in-memory host read back: the text a temporary file took, a file's bytes.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Everything written to the file so far, from its start.
inline std::string zxReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    return text;
}

// The file's bytes; empty for a file that cannot be read.
inline std::string zxFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
