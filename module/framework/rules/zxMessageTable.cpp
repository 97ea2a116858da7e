// Texts of message-table rows through the host's catalogue.
#include "zxMessageTable.h"

#include "vqMsgGet.h"
#include "zxMessageFormat.h"

// Turns a row number into display text, by plain lookup or through the formatMessage overload that
// fits the values. Each method asks usable first, so an index out of range or a row with a null
// key gives an empty string before the catalogue is asked.
vqCString zxMessageTable::text(vqIApplication1* application, int row) const {
    if (!usable(row)) return vqCString();
    return msgGet(application, mpszCatalogue, key(row), defaultText(row));
}

vqCString zxMessageTable::textWithValue(vqIApplication1* application, int row, const vqCString& value) const {
    if (!usable(row)) return vqCString();
    return formatMessage(application, mpszCatalogue, key(row), defaultText(row), paramNames(row), value);
}

vqCString zxMessageTable::textWithCounts(vqIApplication1* application, int row, long nr, long nrAll) const {
    if (!usable(row)) return vqCString();
    return formatMessage(application, mpszCatalogue, key(row), defaultText(row), paramNames(row), nr, nrAll);
}

vqCString zxMessageTable::textWithCount(vqIApplication1* application, int row, int nr) const {
    if (!usable(row)) return vqCString();
    // A single int picks the one-value overload, which fills the row's first name.
    return formatMessage(application, mpszCatalogue, key(row), defaultText(row), paramNames(row), nr);
}
