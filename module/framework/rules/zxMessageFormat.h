// Message texts with values: the catalogue's text for a message-table row, its placeholders filled.
#pragma once

#include "vqCString.h"

class vqIApplication1;

// Each looks the row's text up in the host's catalogue (msgGet: the catalogue's text for key, else
// defaultText), puts value i in place of the placeholder named by the i-th name of parameterNames
// ("Nr|NrAll"), in argument order, and returns the text. A text value is inserted as it stands.
vqCString formatMessage(vqIApplication1* application, const char* catalogue, const char* key,
                        const char* defaultText, const char* parameterNames, const long& first,
                        const long& second);
vqCString formatMessage(vqIApplication1* application, const char* catalogue, const char* key,
                        const char* defaultText, const char* parameterNames, const int& value);
vqCString formatMessage(vqIApplication1* application, const char* catalogue, const char* key,
                        const char* defaultText, const char* parameterNames, const vqCString& value);

// The same two forms under the names that the other cycles use.
inline vqCString formatMessage2Int(vqIApplication1* application, const char* catalogue, const char* key,
                                   const char* defaultText, const char* parameterNames, const long& first,
                                   const long& second) {
    return formatMessage(application, catalogue, key, defaultText, parameterNames, first, second);
}
inline vqCString formatMessage1Int(vqIApplication1* application, const char* catalogue, const char* key,
                                   const char* defaultText, const char* parameterNames, const int& value) {
    return formatMessage(application, catalogue, key, defaultText, parameterNames, value);
}
