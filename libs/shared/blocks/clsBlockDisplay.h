#pragma once
// The block list: a scrolling list of display blocks drawn on a holder form
// from a template picture-box array, with a vertical scroll bar beside them.
// It keeps its blocks in a Dictionary keyed by each block's NoteID (in
// insertion order, the order of drawing), draws them as a column of notes or
// as a grid of data-set tiles, keeps the scroll bar's range in step, moves the
// blocks when the user scrolls, tags and prunes them, loads them from the data
// set or from the data-set list, and opens a note or disease row in the
// program's editor form.
//
// A screen sets it up in this order: SetMode (not for notes), AddInfo1 (when
// it has one), CreateNotes, MiniNoteForm, PicNoteTemplate, scroller, then
// createMiniVis.
#include "libs/shared/blocks/BlockEditors.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QPointer>
#include <QWidget>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms {
class Form;
class PictureBox;
class ScrollBar;
}

namespace ulvshared {

// One data set of the data-set list as the tiles read it.
struct BlockDataSet {
    QString fileName;       // the data set's file name without extension
    QString fullName;       // the business's full name
    QString businessName;   // the business name
    vb::Date lastWritten;   // when the data file was last written
    long demoFlag = 0;      // not 0: demonstration data
};

} // namespace ulvshared

class clsBlockDisplay : public vb::Object {
public:
    using BlockPtr = std::shared_ptr<clsBlockDisplay_Block>;

    clsBlockDisplay();
    ~clsBlockDisplay() override;
    clsBlockDisplay(const clsBlockDisplay&) = delete;
    clsBlockDisplay& operator=(const clsBlockDisplay&) = delete;

    // Replaces the blocks with new ones for the list's mode (not drawn):
    // mode 0 the notes of the area (or one block showing sNoNotes when it is
    // given), mode 1 the disease rows, modes 2 and 3 one tile per data set of
    // vntDataSetList (nullptr: none) with spath the folder of the data-set
    // list file (empty: the program folder).
    void CreateNotes(const QString& strArea = {},
                     const std::vector<ulvshared::BlockDataSet>* vntDataSetList = nullptr,
                     const QString& spath = {}, const QString& sNoNotes = {});
    // Reloads with what the list already holds and redraws.
    void refresh();
    // Keeps (undrawn) the tiles whose synchronisation choice is 2, 3 or 4 and
    // removes the others.
    void RemoveNotesBySyncTag();
    // True: keeps the tagged blocks (untagged, undrawn) and removes the rest;
    // False: removes the tagged ones and keeps the rest undrawn.
    void RemoveNotesByTag(bool blnRemoveUntagged = true);
    // Draws every block (tiles iDataSetsPerRow to a row) and sets up the scroll
    // bar; strAutoScroll names the data set whose row is scrolled to.
    void createMiniVis(std::int16_t iDataSetsPerRow = 4, const QString& strAutoScroll = {});
    // Element 0 of the template picture-box array.
    void PicNoteTemplate(forms::PictureBox* picTemplate) { m_picTemplate = picTemplate; }
    forms::PictureBox* PicNoteTemplate() const { return m_picTemplate; }
    forms::Form* MiniNoteForm() const { return m_MiniNoteForm; }
    void MiniNoteForm(forms::Form* objMiniNoteForm) { m_MiniNoteForm = objMiniNoteForm; }
    void SetMode(std::int16_t imode) { m_intMode = imode; }
    std::int16_t Mode() const { return m_intMode; }
    forms::ScrollBar* scroller() const { return m_ctlscroller; }
    // Takes over the scroll bar's Change and Scroll events.
    void scroller(forms::ScrollBar* ctlscroller);
    // Every tile named in the comma list gets choice 2; every other tile that
    // has no choice yet gets 1.
    void TagDatasets(const QString& sDataSetList);
    // Toggles the tag of the block with that id (nothing when unknown).
    void TagNote(const QString& sNoteID);
    // Opens the note (frmEditor a BlockNoteEditor) or the disease row
    // (frmEditor a BlockDiseaseEditor) for editing and writes what the user
    // chose; True when a note was saved or deleted.  A "Reporting Only" user
    // is told so and nothing opens.
    bool editNote(const QString& sNoteID, forms::Form& frmEditor);
    // Opens a new, empty note in the note editor.
    void AddNewNote(forms::Form& frmEditor);
    // The blocks, keyed by NoteID, in drawing order.
    const std::vector<std::pair<QString, BlockPtr>>& dicNotes() const { return m_dicNotes; }
    // The block with that id, or nullptr.
    BlockPtr Block(const QString& sNoteID) const;
    // The action of a tile: selects it (mode 2) or steps its synchronisation
    // choice (mode 3).
    bool DoDataSetAction(const QString& sNoteID);
    QString noteReport() const { return m_noteReport; }
    void noteReport(const QString& snoteReport) { m_noteReport = snoteReport; }
    std::int32_t AddInfo1() const { return m_AddInfo1; }
    void AddInfo1(std::int32_t lAddInfo1) { m_AddInfo1 = lAddInfo1; }

    // The scroll bar's Change (and Scroll): moves the drawn blocks.
    void m_ctlscroller_Change();

private:
    void ClearNotes();
    void addBlock(const BlockPtr& block);
    void removeBlock(const QString& key);
    int templateCount() const;
    BlockPtr makePlaceholder(const QString& sText) const;

    std::vector<std::pair<QString, BlockPtr>> m_dicNotes;
    QPointer<forms::Form> m_MiniNoteForm;
    forms::PictureBox* m_picTemplate = nullptr;
    forms::ScrollBar* m_ctlscroller = nullptr;
    QPointer<QWidget> m_scrollerAlive;   // the scroll bar's widget, gone when its form is
    std::int16_t m_intMode = 0;
    QString m_noteReport;
    std::int32_t m_AddInfo1 = 0;
    jet::RecordsetPtr m_rsNotes, m_rsOperators, m_rsPositions, m_rsMasterOperators;
    int m_intLastScrollValue = 0;
};
