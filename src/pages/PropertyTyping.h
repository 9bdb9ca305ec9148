// Typing digits into the property rows of the record editor and the search page: rows that may
// be blank, the record editor's rows keeping the check boxes of their stat field in step.
#pragma once

#include <cstdint>

#include "editor/Pages.h"
#include "ui/TypedDigits.h"

namespace korvel {

// The rows with a blank state (row 0..22; others do nothing). A blank row takes a digit as its
// value; Backspace on a one-digit value blanks it again. They never mark the map: the values
// reach it when the page applies them.
bool typeDigitIntoRecordEditor(const DigitTyping& t, PropertyColumns& columns,
                               RecordEditorSubject subject, int32_t row);
bool typeDigitIntoSearchTemplate(const DigitTyping& t, PropertyColumns& columns, int32_t row);
bool typeDigitIntoSearchApplyValue(const DigitTyping& t, PropertyColumns& columns, int32_t row);
// Clears the check-box bytes of the stat field shown in the record editor's row (sprite cstat
// row 3, wall cstat row 5, sector ceilingstat row 3 and floorstat row 11); other rows nothing.
void clearStatBitFlags(PropertyColumns& columns, RecordEditorSubject subject, int32_t row);

}  // namespace korvel
