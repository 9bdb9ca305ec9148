/*
 * Holds the setter steps behind page fields. Typed keys change a number or a name, and the result
 * is kept within the field's FieldRange. Typing into the map is wrapped in an edit without undo,
 * and that edit is opened only in a frame where a number key was pressed. fieldInputOf gathers the
 * editor components those steps read and write.
 */
#include "editor/PageField.h"

#include <algorithm>

#include "editor/Editor.h"
#include "map/MapEdit.h"
#include "ui/TypedText.h"

namespace korvel {

namespace {

// Whether any key a number routine acts on is pressed: only then is an edit of the map opened.
bool numberKeyPressed(const DigitTyping& t) {
    const auto& p = t.input.keyPressed;
    for (int k = '0'; k <= '9'; ++k)
        if (p[size_t(k)]) return true;
    if (p[189] || p[109] || p[8]) return true;
    // C and V count only while Ctrl is held.
    return t.ctrlHeld && (p['C'] || p['V']);
}

int32_t within(int64_t v, const FieldRange& range) {
    // The clamp runs in int64, so a range reaching the int32 limits cannot overflow. For example,
    // 300 with range {0, 255} gives 255.
    return int32_t(std::clamp(v, range.low, range.high));
}

}  // namespace

FieldInput fieldInputOf(Editor& ed) {
    return {{ed.input, ed.dispatch.ctrlHeld != 0, ed.typing.valueClipboard},
            ed.pages,
            ed.settings,
            ed.view,
            ed.doc,
            ed.dispatch,
            ed.fonts};
}

void typeNumber(const FieldInput& in, int32_t& v, Digits digits, const FieldRange& range) {
    switch (digits) {
        case Digits::Signed:
            typeDigitInt(in.digits, v);
            break;
        case Digits::Unsigned:
            typeDigitUInt(in.digits, v);
            break;
        case Digits::Optional:
            typeOptionalNumber(in.digits, v);
            break;
    }
    v = within(v, range);
}

void typeNumber(const FieldInput& in, uint8_t& v, Digits, const FieldRange& range) {
    typeDigitByteSetting(in.digits, v);
    v = uint8_t(within(v, range));
}

void typeName(const FieldInput& in, std::string& name, const FieldRange& range) {
    readTypedText(in.digits.input, name);
    // A name longer than range.high is cut: with high 8, a 10-character name keeps its first 8. A
    // negative high empties the name.
    if (int64_t(name.size()) > range.high) name.resize(size_t(std::max<int64_t>(range.high, 0)));
}

void typeIntoMap(const FieldInput& in, const std::function<bool(MapStore&)>& type) {
    // Without such a key no MapEdit is opened, so the map is neither touched nor marked.
    if (!numberKeyPressed(in.digits)) return;
    MapEdit edit(in.doc, EditUndo::None);
    edit.keepUserGeometry();
    edit.finish(type(edit.map()));
}

}  // namespace korvel
