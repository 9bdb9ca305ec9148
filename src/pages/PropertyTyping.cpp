/*
 * Routes a typed digit into one row of a PropertyColumns table. The row is checked first, so an
 * out-of-range row returns false and changes nothing. The record editor and search templates type
 * into the values with propertyState as the blank flag. The search page's apply values type into
 * the deltas with propertyKeep as the flag. Only the record editor's rows also refill the 16
 * stat-bit entries of their block.
 */
#include "pages/PropertyTyping.h"

#include <algorithm>

namespace korvel {

namespace {

// The stat-bit block (0 first, 1 second) of the record editor's row, -1 for a row without one.
int32_t statBlockOf(RecordEditorSubject subject, int32_t row) {
    switch (subject) {
        case RecordEditorSubject::Sprite:
        case RecordEditorSubject::SelectedSprites:
            return row == 3 ? 0 : -1;
        case RecordEditorSubject::Sector:
        case RecordEditorSubject::SelectedSectors:
            // Sectors have two stat rows, so row 3 owns entries 0..15 and row 11 owns entries
            // 16..31.
            return row == 3 ? 0 : row == 11 ? 1 : -1;
        case RecordEditorSubject::Wall:
        case RecordEditorSubject::SelectedWalls:
            return row == 5 ? 0 : -1;
        default:
            return -1;
    }
}

void fillStatBlock(PropertyColumns& c, RecordEditorSubject subject, int32_t row, uint8_t value) {
    const int32_t block = statBlockOf(subject, row);
    if (block < 0) return;
    // Block 0 covers entries 0..15 and block 1 covers 16..31. A nonzero entry is drawn as the
    // undecided box and is left out when records are written, so a blanked row leaves every bit of
    // the records as it is.
    std::fill_n(c.propertyStatBits.begin() + 16 * block, 16, value);
}

bool validRow(int32_t row) {
    return row >= 0 && row < kPropertyColumns;
}

}  // namespace

bool typeDigitIntoRecordEditor(const DigitTyping& t, PropertyColumns& c,
                               RecordEditorSubject subject, int32_t row) {
    // Checked before indexing, because the arrays hold exactly kPropertyColumns entries.
    if (!validRow(row)) return false;
    // A row that gains a value shows its stat field's check boxes cleared, a blanked row filled.
    return typeDigitBlankable(
        t, c.propertyValues[size_t(row)], c.propertyState[size_t(row)],
        [&c, subject, row](bool nowBlank) { fillStatBlock(c, subject, row, nowBlank ? 1 : 0); });
}

bool typeDigitIntoSearchTemplate(const DigitTyping& t, PropertyColumns& c, int32_t row) {
    if (!validRow(row)) return false;
    return typeDigitBlankable(t, c.propertyValues[size_t(row)], c.propertyState[size_t(row)], {});
}

bool typeDigitIntoSearchApplyValue(const DigitTyping& t, PropertyColumns& c, int32_t row) {
    if (!validRow(row)) return false;
    return typeDigitBlankable(t, c.propertyDeltas[size_t(row)], c.propertyKeep[size_t(row)], {});
}

void clearStatBitFlags(PropertyColumns& c, RecordEditorSubject subject, int32_t row) {
    fillStatBlock(c, subject, row, 0);
}

}  // namespace korvel
