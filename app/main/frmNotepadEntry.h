#pragma once
// The program's note editor as other screens reach it: one instance, made on
// first use, that the block lists of vet notes open for adding and editing.
namespace forms { class Form; }

namespace frmNotepadEntry {

// The program's current note editor form.
forms::Form& CurrentNoteEditor();

} // namespace frmNotepadEntry
