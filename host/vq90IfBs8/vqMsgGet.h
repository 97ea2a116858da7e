// The host's message catalogue: texts looked up by catalogue and key, with the caller's default.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

class vqIApplication1;

// The catalogue's text for key, or defaultText (empty when null) when the catalogue has none.
// application may be null; the stand-in reads its catalogues itself (vqCMsgCatalogue). A catalogue
// is named with or without its extension: "zxMdCyc.loc" and "zxMdCyc" are the same catalogue.
VQ_SDK vqCString msgGet(vqIApplication1* application, const char* catalogue, const char* key,
                        const char* defaultText);

// The index-th name (counted from 0) of a list of names separated by "|" ("Nr|NrAll"); empty when
// names is null or has fewer names. The text lives as long as the returned string.
VQ_SDK vqCString getParameter(int index, const char* names);

// The stand-in's catalogues are text files "<name>.loc" in one directory, read when a catalogue is
// first asked for and kept until the directory is set again. Format, one entry a line:
//     key=text
// The key ends at the first "=" (blanks around it are dropped); the text is the rest of the line as
// it stands, where "\n" stands for a line break and "\\" for a backslash. Empty lines and lines
// starting with "#" are skipped, and so is a line without "=". A later line with the same key wins.
// A catalogue without a file (or with no directory set) is empty, so every default text applies.
class VQ_SDK vqCMsgCatalogue {
public:
    // Sets the directory (null or empty: none) and forgets every catalogue read so far.
    static void setDirectory(const char* directory);
    static vqCString directory();
    // The catalogue's text for key; false when there is none.
    static bool lookup(const char* catalogue, const char* key, vqCString& text);
};
