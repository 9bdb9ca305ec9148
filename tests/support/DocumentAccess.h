// Tests, fuzzers and benchmarks build and damage maps record by record, outside any edit; the
// program itself writes the document's map only through an open edit.
#pragma once

#include "map/Document.h"

namespace korvel {

struct DocumentAccess {
    static MapStore& map(Document& doc) { return doc.map_; }
    static UndoSnapshot& undo(Document& doc) { return doc.undo_; }
};

inline MapStore& mapOf(Document& doc) {
    return DocumentAccess::map(doc);
}
inline UndoSnapshot& undoOf(Document& doc) {
    return DocumentAccess::undo(doc);
}
inline const MapStore& mapOf(const Document& doc) {
    return doc.map();
}

}  // namespace korvel
