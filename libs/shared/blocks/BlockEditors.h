#pragma once
// What the block list asks of the program's two editor forms.  The forms are
// the program's; the list reaches them through these interfaces and finds
// their other controls by name on the form.
#include "platform/jet/Recordset.h"

#include <QString>

namespace ulvshared {

// The note editor: lists for its two combo boxes, the three texts of the note
// and the user's choice.  Its "&Delete Note" button is the control cmdDelete.
class BlockNoteEditor {
public:
    virtual ~BlockNoteEditor() = default;
    virtual void rsOperators(const jet::RecordsetPtr& rs) = 0;
    virtual void rsPositions(const jet::RecordsetPtr& rs) = 0;
    virtual void rsMasterOperators(const jet::RecordsetPtr& rs) = 0;
    virtual QString OperatorName() const = 0;
    virtual void OperatorName(const QString& v) = 0;
    virtual QString OperatorPosition() const = 0;
    virtual void OperatorPosition(const QString& v) = 0;
    virtual QString NoteContents() const = 0;
    virtual void NoteContents(const QString& v) = 0;
    // True when the user saved / confirmed deleting.
    virtual bool blnSaved() const = 0;
    virtual bool blnDelete() const = 0;
};

// The disease editor: its controls cboParam1, Check1, Check2, dtpParamOne,
// dtpParamTwo and cmdDelete are found by name; this gives the user's choice.
class BlockDiseaseEditor {
public:
    virtual ~BlockDiseaseEditor() = default;
    // True when the user saved or cleared, False when abandoned.
    virtual bool m_bsave() const = 0;
};

} // namespace ulvshared
