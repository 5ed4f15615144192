#pragma once
// One block of a scrolling block list: a picture box made as a new element of
// a template picture-box array on the holder form, with new elements of the
// child arrays of its kind moved into it.  It shows a vet note (mode 0), the
// herd's status for one infectious disease (mode 1) or a data set as a tile of
// the data-set chooser (mode 2, and mode 3 while the user chooses what to
// synchronise).  It writes a note or a disease row back to the open data set.
//
// Only the block list makes blocks.
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QPointer>
#include <QString>
#include <cstdint>

namespace forms {
class Control;
class Form;
class PictureBox;
}

class clsBlockDisplay_Block : public vb::Object {
public:
    clsBlockDisplay_Block();
    // Removes the block's controls when they are still on the form.
    ~clsBlockDisplay_Block() override;
    clsBlockDisplay_Block(const clsBlockDisplay_Block&) = delete;
    clsBlockDisplay_Block& operator=(const clsBlockDisplay_Block&) = delete;

    // Makes the block's controls on the holder form as new elements of the
    // template array (picTemplate is its element 0) and of the child arrays,
    // places them (a tile at column x, row y; a note or disease block under
    // the one before) and draws the data.
    void createMiniVis(forms::PictureBox* picTemplate, std::int16_t x = 0, std::int16_t y = 0);
    // Redraws texts and colours from the fields; nothing while not drawn.
    void refreshMiniVis();
    // Removes the block's controls from the form; the data stays.
    void KillVis();
    void SetMode(std::int16_t imode) { m_intMode = imode; }
    std::int16_t Mode() const { return m_intMode; }

    QString NoteID() const { return m_NoteID; }
    void NoteID(const QString& v) { m_NoteID = v; }
    QString NoteAreaCode() const { return m_NoteAreaCode; }
    void NoteAreaCode(const QString& v) { m_NoteAreaCode = v; }
    vb::Date AmendDate() const { return m_AmendDate; }
    void AmendDate(const vb::Date& v) { m_AmendDate = v; }
    vb::Date NoteDate() const { return m_NoteDate; }
    void NoteDate(const vb::Date& v) { m_NoteDate = v; }
    QString OperatorName() const { return m_OperatorName; }
    void OperatorName(const QString& v) { m_OperatorName = v; }
    QString OperatorPosition() const { return m_OperatorPosition; }
    void OperatorPosition(const QString& v) { m_OperatorPosition = v; }
    QString NoteContents() const { return m_NoteContents; }
    void NoteContents(const QString& v) { m_NoteContents = v; }
    std::int16_t NoteVisID() const { return m_NoteVisID; }
    void NoteVisID(std::int16_t v) { m_NoteVisID = v; }
    std::int16_t SStatus() const { return m_SStatus; }
    void SStatus(std::int16_t v) { m_SStatus = v; }
    QString DataName() const { return m_DataName; }
    void DataName(const QString& v) { m_DataName = v; }
    QString DataSetName() const { return m_DataSetName; }
    void DataSetName(const QString& v) { m_DataSetName = v; }
    QString DataSetFileName() const { return m_DataSetFileName; }
    void DataSetFileName(const QString& v) { m_DataSetFileName = v; }
    QString DataSetTel() const { return m_DataSetTel; }
    void DataSetTel(const QString& v) { m_DataSetTel = v; }
    QString DataSetHerdsman() const { return m_DataSetHerdsman; }
    void DataSetHerdsman(const QString& v) { m_DataSetHerdsman = v; }
    bool IsDemoData() const { return m_IsDemoData; }
    void IsDemoData(bool v) { m_IsDemoData = v; }
    QString InfectionName() const { return m_InfectionName; }
    void InfectionName(const QString& v) { m_InfectionName = v; }
    QString Infected() const { return m_Infected; }
    void Infected(const QString& v) { m_Infected = v; }
    QString Process() const { return m_Process; }
    // An empty process word is kept as "????".
    void Process(const QString& v);
    vb::Date LastVacDate() const { return m_LastVacDate; }
    void LastVacDate(const vb::Date& v) { m_LastVacDate = v; }
    vb::Date NextVacDate() const { return m_NextVacDate; }
    void NextVacDate(const vb::Date& v) { m_NextVacDate = v; }
    forms::Form* MiniNoteForm() const { return m_MiniNoteForm; }
    void MiniNoteForm(forms::Form* v) { m_MiniNoteForm = v; }

    // Writes the note (insert or update) or the disease row to the open data
    // set.  A write that matches no row raises 101 "No Record Matched"; a
    // "Reporting Only" user is refused before anything is written (error
    // 33460).
    void savenote();
    // Deletes the note, or marks it deleted where the data set keeps
    // synchronisation statuses.  Same errors as savenote.
    void deletenote();

    bool IsTagged() const { return m_blnTagged; }
    std::int16_t SyncTag() const { return m_intSyncTag; }
    // Stores the synchronisation choice of a tile and shows it.
    void SyncTag(std::int16_t v);
    // Flips the tag, or steps the synchronisation choice of a mode 3 tile.
    void Tag();
    std::int32_t AddInfo1() const { return m_AddInfo1; }
    void AddInfo1(std::int32_t v) { m_AddInfo1 = v; }

    // Whether the block's controls are on the form now.
    bool IsDrawn() const { return m_blnVisCreated; }
    // The block's own picture box while drawn, else nullptr.
    forms::PictureBox* BlockPicture() const;

private:
    forms::Control* element(const QString& name) const;
    void backColour(long colour);
    void writeChecked(const QString& sql);

    QString m_NoteID, m_NoteAreaCode, m_OperatorName, m_OperatorPosition, m_NoteContents;
    vb::Date m_AmendDate, m_NoteDate, m_LastVacDate, m_NextVacDate;
    std::int16_t m_NoteVisID = 0, m_SStatus = 0;
    QString m_DataName, m_DataSetName, m_DataSetFileName, m_DataSetTel, m_DataSetHerdsman;
    bool m_IsDemoData = false;
    QString m_InfectionName, m_Infected, m_Process;
    std::int32_t m_AddInfo1 = 0;
    QPointer<forms::Form> m_MiniNoteForm;
    forms::PictureBox* m_picTemplate = nullptr;
    bool m_blnVisCreated = false;
    bool m_blnTagged = false;
    std::int16_t m_intSyncTag = 0;
    std::int16_t m_intMode = 0;
};
