#pragma once
// The print of a report's vet notes: one block per note (its date, its author
// and position, its rich text) under the standard heading and footer, on
// landscape A4.  The report screen's notes panel hands it the report's title
// and its notes, makes itself the form to return to and shows the preview.
#include "app/reports/output/designers/DesignerWindow.h"
#include "platform/vb/Date.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class clsBlockDisplay;
class clsBlockDisplay_Block;

class rptVetNotes : public DesignerWindow {
public:
    rptVetNotes();
    ~rptVetNotes() override;

    // Copies the notes (newest first, as the panel keeps them; the panel's
    // placeholder block is left out) and sets the title "Notes for <title> Report".
    void rptVetNotesSetUpParams(const QString& strTitle, const clsBlockDisplay& notes);
    // The same from the notes in the panel's order, keyed by note.
    void rptVetNotesSetUpParams(const QString& strTitle,
                                const std::vector<std::pair<QString, std::shared_ptr<clsBlockDisplay_Block>>>& notes);
    void FormToReturnTo(forms::Form* form);

    // One copied note.
    struct Note {
        QString Code;
        vb::Date AmendDate;
        QString Operator, OperatorPosition;
        QString NoteContents;
    };
    const std::vector<Note>& Notes() const { return m_notes; }
    QString ReportTitle() const { return m_title; }

private:
    std::vector<Note> m_notes;
    QString m_title;
    std::size_t m_next = 0;
    bool m_emptyGiven = false;
};
