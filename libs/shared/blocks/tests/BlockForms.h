/*
 * Builds the forms, fake editors and tables that the block tests run against. HolderForm makes
 * element 0 of each control array, and a test hands its tpl to createMiniVis, then looks the new
 * elements up by name and index. The fake editors store what they are given and answer from public
 * members that a test sets beforehand. HelpersBound and VetNotesDataSet both bind ulvshared::pf
 * and clear it at the end, so a test needs one or the other, not both.
 */
#pragma once
// Holder forms laid out as the screens that show blocks lay theirs out (the
// notes panel, the diary's disease panel, the login's data-set tiles), stand-in
// editor forms answering as the user would, and a scratch data set with the
// vet note tables, bound as the library's state with a program folder of its
// own.
#include "libs/shared/blocks/BlockEditors.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/rtf/RichTextBox.h"

#include <QByteArray>
#include <QPixmap>

namespace blocktest {

// A holder form with the template array of one kind of block.
class HolderForm : public forms::Form {
public:
    // mode 0 notes, 1 diseases, 2 or 3 tiles.  holderHeight: the visible
    // height of the list.
    explicit HolderForm(int mode, double holderHeight = 5000) : forms::Form(QStringLiteral("frmHolder"))
    {
        Width(12000);
        Height(9000);
        // Modes 2 and 3 share one layout. In the other branch mode 0 gets the note controls and
        // any other number the disease controls.
        const bool tiles = mode == 2 || mode == 3;
        holder = Add<forms::PictureBox>(tiles ? QStringLiteral("picVetDataSetHolder") : QStringLiteral("picInnerNoteHolder"));
        holder->Move(100, 100, 9000, holderHeight);
        scr = Add<forms::VScrollBar>(tiles ? QStringLiteral("scrVetDatasetScroller") : QStringLiteral("scrNotes"));
        scr->Move(9200, 100, 255, holderHeight);
        if (tiles) {
            // The index 0 makes this an element of a control array, not a lone control;
            // createMiniVis adds its new elements to that array.
            tpl = Add<forms::PictureBox>(QStringLiteral("PicDataHolder"), holder, 0);
            tpl->Move(60, 40, 2000, 1000);
            for (int i = 1; i <= 4; ++i)
                Add<forms::Label>(QStringLiteral("lblDataLine%1").arg(i), tpl, 0)->Move(30, 30 + (i - 1) * 220, 1900, 210);
            Add<forms::Line>(QStringLiteral("lnDataLn"), tpl, 0);
            Add<forms::PictureBox>(QStringLiteral("PicDataSyncSymbol"), tpl, 0)->Move(1700, 700, 240, 240);
            // The key holds one sample picture and tip for each of three choices. A tile set to
            // choice 4 is expected to show the third tip on its own symbol, so these names and
            // texts must agree with the tests.
            auto* key = Add<forms::PictureBox>(QStringLiteral("picSyncKey"));
            key->Move(100, 7000, 6000, 600);
            const char* names[] = {"PicDataSyncSymbol2", "PicDataSyncSymbol3", "picDataSyncSymbol4"};
            const char* tips[] = {"Synchronise and make available on this machine", "Make available on this machine",
                                  "Synchronise and NOT make available on this machine"};
            for (int i = 0; i < 3; ++i) {
                auto* p = Add<forms::PictureBox>(QString::fromLatin1(names[i]), key);
                p->ToolTipText(QString::fromLatin1(tips[i]));
                QPixmap pix(8, 8);
                // The red part is 0, 100 or 200, which keeps the three pictures distinguishable.
                pix.fill(QColor(i * 100, 50, 50));
                p->Picture(pix);
            }
        } else {
            tpl = Add<forms::PictureBox>(QStringLiteral("PicNote"), holder, 0);
            // The tests work out positions from this top of 60 and height of 1155, and from the
            // text box height of 600 below; change them together.
            tpl->Move(60, 60, 2775, 1155);
            if (mode == 0) {
                Add<forms::Label>(QStringLiteral("lblNoteName"), tpl, 0)->Move(30, 30, 1200, 210);
                Add<forms::Label>(QStringLiteral("lblPosition"), tpl, 0)->Move(1300, 30, 1200, 210);
                Add<forms::Label>(QStringLiteral("lblNotedate"), tpl, 0)->Move(30, 260, 1200, 210);
                Add<forms::RichTextBox>(QStringLiteral("rtbNoteContent"), tpl, 0)->Move(30, 500, 2700, 600);
            } else {
                Add<forms::Label>(QStringLiteral("lblInfName"), tpl, 0)->Move(30, 30, 2000, 210);
                // The six labels sit inside this inner picture box, not directly in the template,
                // so a drawn block must move its labels into its own PicInfDetails.
                auto* details = Add<forms::PictureBox>(QStringLiteral("PicInfDetails"), tpl, 0);
                details->Move(30, 260, 2700, 850);
                for (const char* n : {"lblInfInfected", "lblInfTick", "lblInfLast", "lblInfLastDate", "lblInfNext",
                                      "lblInfNextDate"})
                    Add<forms::Label>(QString::fromLatin1(n), details, 0)->Move(0, 0, 1200, 200);
            }
        }
        // The template stays hidden, so a block has to make its own new element visible.
        tpl->Visible(false);
        tpl->Tag(QStringLiteral("0"));
    }
    forms::Control* element(const QString& name, int index) const { return Find(name, index); }
    QString caption(const QString& name, int index) const
    {
        // The label must exist, because the result of Find is used unchecked.
        return Find<forms::Label>(name, index)->Caption();
    }
    // The template counts too: 1 means no block is drawn, 2 means one block.
    int count() const { return static_cast<int>(ControlArray(tpl->Name()).size()); }

    forms::PictureBox* holder = nullptr;
    forms::PictureBox* tpl = nullptr;
    forms::VScrollBar* scr = nullptr;
};

// The shared helper object bound for the length of a test (tiles fill their
// lines through it).
struct HelpersBound {
    // Declare this before the form and the blocks: locals are destroyed in reverse order, so the
    // helper then outlives them.
    HelpersBound() { ulvshared::pf = std::make_shared<PublicFunctions>(); }
    ~HelpersBound() { ulvshared::pf.reset(); }
};

// The note editor as the block list sees it; `act` plays the user.
class FakeNotepad : public forms::Form, public ulvshared::BlockNoteEditor {
public:
    FakeNotepad() : forms::Form(QStringLiteral("frmNotepad"))
    {
        cmdDelete = Add<forms::CommandButton>(QStringLiteral("cmdDelete"));
    }
    void rsOperators(const jet::RecordsetPtr& rs) override { operators = rs; }
    void rsPositions(const jet::RecordsetPtr& rs) override { positions = rs; }
    void rsMasterOperators(const jet::RecordsetPtr& rs) override { master = rs; }
    QString OperatorName() const override { return name; }
    void OperatorName(const QString& v) override { name = v; }
    QString OperatorPosition() const override { return position; }
    void OperatorPosition(const QString& v) override { position = v; }
    QString NoteContents() const override { return text; }
    void NoteContents(const QString& v) override { text = v; }
    bool blnSaved() const override { return saved; }
    bool blnDelete() const override { return deleted; }

    forms::CommandButton* cmdDelete = nullptr;
    jet::RecordsetPtr operators, positions, master;
    QString name, position, text;
    // Both flags start false, so an untouched fake answers like an editor closed without saving or
    // deleting.
    bool saved = false, deleted = false;
};

// Only the save answer goes through the editor interface here. The values a user would enter live
// in the controls, which a test reaches through the public pointers.
class FakeDiseaseDialog : public forms::Form, public ulvshared::BlockDiseaseEditor {
public:
    FakeDiseaseDialog() : forms::Form(QStringLiteral("frmGenericInput"))
    {
        cboParam1 = Add<forms::ComboBox>(QStringLiteral("cboParam1"));
        cboParam1->Style(2);
        Check1 = Add<forms::CheckBox>(QStringLiteral("Check1"));
        Check2 = Add<forms::CheckBox>(QStringLiteral("Check2"));
        dtpParamOne = Add<forms::DTPicker>(QStringLiteral("dtpParamOne"));
        dtpParamTwo = Add<forms::DTPicker>(QStringLiteral("dtpParamTwo"));
        cmdDelete = Add<forms::CommandButton>(QStringLiteral("cmdDelete"));
    }
    bool m_bsave() const override { return save; }
    forms::ComboBox* cboParam1 = nullptr;
    forms::CheckBox *Check1 = nullptr, *Check2 = nullptr;
    forms::DTPicker *dtpParamOne = nullptr, *dtpParamTwo = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    bool save = false;
};

// A scratch data set with the vet note tables and a program folder of its own.
class VetNotesDataSet : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // The old value is read before it is overwritten, and the temporary folder is in place
        // before the base set-up runs.
        m_oldHome = qgetenv("XAVORA_HOME");
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        ScratchDataSet::SetUp();
        ulvshared::pf = pf;
        // The globals share these objects with the fixture, so resetting them in TearDown drops
        // only the global reference; the fixture's own lasts until it is destroyed.
        ulvshared::fp = fp;
        ulvshared::DAO_ADO = dao;
        g->conXavora = 1;
        g->g_strProgName = QStringLiteral("Xavora");
        // XavNID numbers itself, so inserts leave it out. XavNReport holds six characters, which
        // limits the area codes a test can use.
        run("CREATE TABLE XavNotes (XavNID COUNTER PRIMARY KEY, XavNOrigDate DATETIME, XavNAmendDate DATETIME, "
            "XavNReport TEXT(6), XavNName TEXT(30), XavNPosition TEXT(30), XavNText MEMO, XavNSStatus SHORT, "
            "XavNAddInfo1 LONG)");
        // A disease has no counter; its key is a code of up to five characters, which a block
        // carries in NoteID.
        run("CREATE TABLE XavInfDiseases (XavInfCode TEXT(5) PRIMARY KEY, XavInfDesc TEXT(15), XavInfProcess TEXT(12), "
            "XavInfStatus TEXT(1), XavInfLastVax DATETIME, XavInfNextVax DATETIME, XavInfSortOrder SHORT, "
            "XavInfSStatus SHORT)");
    }
    void TearDown() override
    {
        // The base class tears down while the helpers are still bound; the globals are cleared
        // only afterwards.
        ScratchDataSet::TearDown();
        ulvshared::pf.reset();
        ulvshared::fp.reset();
        ulvshared::DAO_ADO.reset();
        qputenv("XAVORA_HOME", m_oldHome);
    }
    // A note row; its number.
    long addNote(const QString& area, const QString& name, int status, long addInfo = 0,
                 const QString& orig = QStringLiteral("#03/01/2024#"), const QString& amend = QStringLiteral("#03/05/2024#"))
    {
        // The dates are pasted in as finished SQL literals, month first, so #03/01/2024# is 1
        // March. Area and name go between single quotes and must not contain one. The first arg
        // call fills %1 to %4 in one pass, then status takes %5 and addInfo %6.
        run(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                           "XavNText, XavNSStatus, XavNAddInfo1) VALUES (%1, %2, '%3', '%4', 'Vet', 'text', %5, %6)")
                .arg(orig, amend, area, name)
                .arg(status)
                .arg(addInfo));
        // Counter values rise, so the highest one belongs to the row just added.
        return number("SELECT Max(XavNID) FROM XavNotes");
    }
    void addDisease(const QString& code, const QString& desc, const QString& status, const QString& last = QStringLiteral("0"),
                    int sort = 1)
    {
        // No column list is given, so the values must follow the order of the CREATE TABLE. The
        // next date and the synchronisation status are always 0; last is an unquoted literal,
        // either 0 or a date between # signs.
        run(QStringLiteral("INSERT INTO XavInfDiseases VALUES ('%1', '%2', 'Vaccination', '%3', %4, 0, %5, 0)")
                .arg(code, desc, status, last)
                .arg(sort));
    }
    long number(const QString& sql)
    {
        jet::RecordsetPtr rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        // -999 stands for both no row and a Null value, such as Max over an empty table, and so
        // stays distinct from a real 0.
        return rs->EOF_() ? -999 : vb::NzLng(rs->Fields(0L).Value(), -999);
    }
    QString text(const QString& sql)
    {
        jet::RecordsetPtr rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        // The marker keeps a missing row apart from a row whose text is empty.
        return rs->EOF_() ? QStringLiteral("<none>") : vb::NzStr(rs->Fields(0L).Value());
    }

    // The folder is removed with the fixture object, after TearDown has finished.
    QTemporaryDir home;
    std::shared_ptr<FileAndPath> fp = std::make_shared<FileAndPath>();
    std::shared_ptr<DAO_ADO_Functions> dao = std::make_shared<DAO_ADO_Functions>();

private:
    QByteArray m_oldHome;
};

} // namespace blocktest
