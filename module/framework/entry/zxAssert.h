// The module's assertions: reported through the host, then thrown as the text "AssertionFailure".
#pragma once

// Formats "Assertion failed:\n%s\n\nFile: %s\nLine: %d" with the expression's text, the source
// path and the line, reports it through the host's vqAssertMsg and throws the text
// "AssertionFailure" (a const char*). The source path and line are the caller's fixed texts: what
// an assertion reports is part of what the host shows, so the line is a number written at the call,
// never __LINE__, and stays as it is when the code around it moves.
[[noreturn]] void zxAssertFailed(const char* expression, const char* source, int line);

// Fails the assertion unless ok.
inline void zxAssert(bool ok, const char* expression, const char* source, int line) {
    if (!ok) zxAssertFailed(expression, source, line);
}
