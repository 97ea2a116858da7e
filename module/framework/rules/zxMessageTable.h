// The message tables of the cycles: rows of {key, parameter names, default text} and their texts
// from the host's catalogue.
#pragma once

#include "vqCString.h"

#include <cstddef>

class vqIApplication1;

// The catalogue every cycle looks its texts up in, but Rmat, which names it without the extension.
inline constexpr char kcMsgCatalogue[] = "zxMdCyc.loc";

// One row. The key names the text in the catalogue (it is not the key the job message is posted
// under); the parameter names list the text's placeholders separated by "|" ("Nr|NrAll"), empty
// when it has none. A row may be left empty (null key and text), as one of Zfin's is.
struct zxMessageRow {
    const char* pszKey;
    const char* pszParamNames;
    const char* pszDefaultText;
};

// A view over one cycle's static rows and its catalogue name. Rows are counted from 0; an index
// outside the table gives null fields and an empty text, so no null key reaches the catalogue.
class zxMessageTable {
public:
    template <std::size_t N>
    constexpr zxMessageTable(const zxMessageRow (&rows)[N], const char* catalogue = kcMsgCatalogue)
        : mpRows(rows), mnRows(N), mpszCatalogue(catalogue) {}

    int size() const { return static_cast<int>(mnRows); }
    const char* catalogue() const { return mpszCatalogue; }

    const char* key(int row) const { return inside(row) ? mpRows[row].pszKey : nullptr; }
    const char* paramNames(int row) const { return inside(row) ? mpRows[row].pszParamNames : nullptr; }
    const char* defaultText(int row) const { return inside(row) ? mpRows[row].pszDefaultText : nullptr; }

    // The row's text: the catalogue's for its key, else its default text. application may be null.
    vqCString text(vqIApplication1* application, int row) const;
    // The same with its one placeholder set to value, which goes in as it stands.
    vqCString textWithValue(vqIApplication1* application, int row, const vqCString& value) const;
    // The same with its two placeholders ("Nr|NrAll") set to the two counts.
    vqCString textWithCounts(vqIApplication1* application, int row, long nr, long nrAll) const;
    // The same with its one placeholder ("Nr") set to the count.
    vqCString textWithCount(vqIApplication1* application, int row, int nr) const;

private:
    bool inside(int row) const { return row >= 0 && static_cast<std::size_t>(row) < mnRows; }
    // A row that can be looked up: inside the table and with a key.
    bool usable(int row) const { return key(row) != nullptr; }

    const zxMessageRow* mpRows;
    std::size_t mnRows;
    const char* mpszCatalogue;
};

// Defines, inside a cycle's own namespace, the accessors its header declares over its message table:
// the table, a row's key, parameter names and default text, and its text from the catalogue.
#define ZX_CYCLE_MESSAGE_ACCESSORS(table)                                                                    \
    const zxMessageTable& messageTable() {                                                                   \
        return table;                                                                                        \
    }                                                                                                        \
    const char* messageKey(int row) {                                                                        \
        return table.key(row);                                                                               \
    }                                                                                                        \
    const char* messageParamNames(int row) {                                                                 \
        return table.paramNames(row);                                                                        \
    }                                                                                                        \
    const char* messageDefaultText(int row) {                                                                \
        return table.defaultText(row);                                                                       \
    }                                                                                                        \
    vqCString cycleMessage(vqIApplication1* application, int row) {                                          \
        return table.text(application, row);                                                                 \
    }
// With it, for a cycle whose rows have a placeholder: a row's text with the placeholder set to value.
#define ZX_CYCLE_MESSAGE_WITH_VALUE(table)                                                                   \
    vqCString cycleMessageWithValue(vqIApplication1* application, int row, const vqCString& value) {         \
        return table.textWithValue(application, row, value);                                                 \
    }
