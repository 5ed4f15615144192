// The report designer's client-list mode: the client criteria panel (name,
// contact, record types with their tick grid, status, address, county, post
// code, additional-information criteria), its editing rules, and the
// hand-over of the criteria to the engine before a client run.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "app/records/Data_Handling.h"
#include "app/reports/designer/frmReportingModule_Helpers.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/ImageList.h"
#include "app/ui/RecordTypeKeys.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "libs/shared/customers/AddInfoTypes.h"
#include "libs/shared/customers/AddInfoValue.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TypedDate.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGrid.h"
#include "app/utilities/Public_Functions.h"
#include "platform/jet/Database.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

using namespace designerscreen;

namespace {

// Column positions in flexAddInfo. They must match the tab-separated order in which
// LoadAddInfoGrid builds its rows: number, description, data, type letter, size. The description,
// column 1, is addressed by a plain 1.
constexpr long kFData = 2, kFNo = 0, kFType = 3, kFSize = 4;

// The record types the tick grid offers: every type a customer row of the
// data set may carry, delivery addresses included, by its name; none is
// locked.
std::shared_ptr<jet::ado::Recordset> MakeRecordTypeList()
{
    // The description field holds 21 characters, so each text is trimmed and cut to 21 before it
    // is added.
    auto list = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 1}, {"FullDescription", jet::ado::adVarChar, 21}});
    auto types = Data_Handling::LoadCustomerTypesRS(false, true, false);
    if (xavora::DAO_ADO->ADORecordsExistNew(types))
        for (types->MoveFirst(); !types->EOF_(); types->MoveNext())
            VarSet::AddListRow(*list, {types->Fields(QStringLiteral("Code")).Value(),
                                       vb::Variant(FieldText(types, "Description").trimmed().left(21))});
    VarSet::ToFirstRow(*list);
    return list;
}

QImage TickPicture()
{
    return ProgramPicture(QStringLiteral("Tick")).toImage();
}


} // namespace

// Builds the controls and connects their events only. The status list, the tick grid's rows and
// the additional-information rows are filled later by SetUpClientPanel.
void frmReportingModule::buildClientPanel()
{
    forms::Control* p = fraBasicSelectionDB;
    fraUser = Add<forms::Frame>(QStringLiteral("fraUser"), p);
    fraUser->Move(120, 120, 5400, 1820);
    fraUser->Caption(QString());
    fraUser->BorderStyle(0);
    // Label and box are placed from the same "top": the label at that value, the box 60 higher. A
    // top of 330 puts the label at 330 and its box at 270; SetUpClientPanel keeps the same offset
    // when it places them again.
    auto row = [this](forms::Label*& lbl, const char* lblName, const char* caption, forms::Control* in, double top) {
        lbl = Add<forms::Label>(QString::fromLatin1(lblName), in);
        lbl->Move(60, top, 1500, 255);
        lbl->Caption(QString::fromLatin1(caption));
    };
    auto text = [this](forms::TextBox*& t, const char* name, forms::Control* in, double top) {
        t = Add<forms::TextBox>(QString::fromLatin1(name), in);
        t->Move(1620, top - 60, 3600, 315);
    };
    row(lblBusName, "lblBusName", "Name/Business", fraUser, 330);
    text(txtBusName, "txtBusName", fraUser, 330);
    row(lblContact, "lblContact", "Contact", fraUser, 720);
    text(txtContact, "txtContact", fraUser, 720);
    row(lblNARecType, "lblNARecType", "Customer Type", fraUser, 1110);
    cboNARecType = Add<forms::ComboBox>(QStringLiteral("cboNARecType"), fraUser);
    cboNARecType->Move(1620, 1050, 1500, 315);
    row(lblNAStatus, "lblNAStatus", "Status", fraUser, 1500);
    cboNAStatus = Add<forms::ComboBox>(QStringLiteral("cboNAStatus"), fraUser);
    cboNAStatus->Move(1620, 1440, 1500, 315);
    // The status list shows for client lists only (their set-up shows it).
    cboNAStatus->Visible(false);
    lblNAStatus->Visible(false);

    fraAddress = Add<forms::Frame>(QStringLiteral("fraAddress"), p);
    fraAddress->Move(5760, 120, 5640, 2100);
    fraAddress->Caption(QString());
    fraAddress->BorderStyle(0);
    row(lblAddress1or2, "lblAddress1or2", "Address 1 or 2", fraAddress, 150);
    text(txtAddress1or2, "txtAddress1or2", fraAddress, 150);
    row(lblVillage, "lblVillage", "Village", fraAddress, 540);
    text(txtVillage, "txtVillage", fraAddress, 540);
    row(lblTown, "lblTown", "Town", fraAddress, 930);
    text(txtTown, "txtTown", fraAddress, 930);
    row(lblCounty, "lblCounty", "County", fraAddress, 1320);
    cboCounty = Add<forms::ComboBox>(QStringLiteral("cboCounty"), fraAddress);
    cboCounty->Move(1620, 1260, 3600, 315);
    row(lblPostCode, "lblPostCode", "Post Code", fraAddress, 1710);
    text(txtPostCode, "txtPostCode", fraAddress, 1710);

    fraAddInfo = Add<forms::Frame>(QStringLiteral("fraAddInfo"), p);
    fraAddInfo->Move(120, 2400, 11280, 3600);
    fraAddInfo->Caption(QStringLiteral("Additional Information"));
    flexAddInfo = Add<forms::HFlexGrid>(QStringLiteral("flexAddInfo"), fraAddInfo);
    flexAddInfo->Move(120, 300, 11040, 3180);
    flexAddInfo->Rows(2);
    flexAddInfo->FixedRows(1);
    flexAddInfo->Cols(5);
    // The editor is a child of the criteria panel, not of the grid or its frame, so
    // PlaceGridEditor has to add the offsets of both to a cell's position.
    txtGridAmend = Add<forms::TextBox>(QStringLiteral("txtGridAmend"), fraBasicSelectionDB);
    txtGridAmend->Move(0, 0, 1000, 255);
    txtGridAmend->Visible(false);
    flexAddInfo->CellEditor(txtGridAmend);

    // This grid acts as the drop-down list of cboNARecType. It is not a child of fraUser, so
    // LoadRecordTypeGrid adds that frame's offset when it gives the grid its final place under the
    // box.
    flexCustType = Add<forms::HFlexGrid>(QStringLiteral("flexCustType"), fraBasicSelectionDB);
    flexCustType->Move(1740, 1560, 3600, 660);
    flexCustType->Visible(false);

    // The frames that take no part in a client list.
    for (auto [frame, name] : {std::pair{&fraSupport, "fraSupport"}, std::pair{&fraSoftWare, "fraSoftWare"},
                               std::pair{&fraActions, "fraActions"}, std::pair{&fraAdvanced, "fraAdvanced"}}) {
        *frame = Add<forms::Frame>(QString::fromLatin1(name), p);
        (*frame)->Move(120, 6120, 1200, 300);
        (*frame)->Caption(QString());
        (*frame)->Visible(false);
        (*frame)->Enabled(false);
    }

    // The editing handlers.
    chain(cboNARecType->KeyPress, [this](int& KeyAscii) { cboNARecType_KeyPress(KeyAscii); });
    chain(cboNARecType->KeyDown, [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyReturn) {
            KeyCode = 0;
            Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
            return;
        }
        if (xavora::RecordTypeKeyRefused(cboNARecType->Text(), cboNARecType->SelStart(), cboNARecType->SelLength(),
                                         KeyCode)) {
            KeyCode = 0;
            forms::Beep();
            return;
        }
        LoadRecordTypeGrid(cboNARecType->Text());
    });
    // Entering the box normally drops the tick grid down and passes the focus on to it. When the
    // user goes backwards with Shift, the focus returns here from the grid; without the flag it
    // would bounce straight into the grid again. The flag is cleared on use and the focus goes on
    // to txtBusName.
    chain(cboNARecType->GotFocus, [this] {
        if (m_blnShiftInTypes) {
            m_blnShiftInTypes = false;
            txtBusName->SetFocus();
            return;
        }
        flexCustType->Visible(true);
        flexCustType->SetFocus();
    });
    // Plus and minus do the same thing: either one reverses the tick of the current row. The box's
    // text is then rebuilt from the ticks.
    chain(flexCustType->KeyPress, [this](int& KeyAscii) {
        if (KeyAscii == '+' || KeyAscii == '-') ToggleRecordType(flexCustType->Row());
        RecordTypesFromGrid();
    });
    // A click in the "Active" column ticks or unticks the row under it.
    chain(flexCustType->Click, [this] {
        const long row = flexCustType->MouseRow();
        // Clicks outside column 1, on the heading, or below the last row are ignored.
        if (flexCustType->MouseCol() != 1 || row < flexCustType->FixedRows() || row >= flexCustType->Rows()) return;
        flexCustType->Row(row);
        ToggleRecordType(row);
        RecordTypesFromGrid();
    });
    // F4 closes the grid. A key pressed with Shift down sets the flag that the GotFocus handler of
    // cboNARecType reads.
    chain(flexCustType->KeyDown, [this](int& KeyCode, int Shift) {
        if (KeyCode == forms::vbKeyF4) flexCustType->Visible(false);
        if (Shift & forms::vbShiftMask) m_blnShiftInTypes = true;
    });
    // The codes are written to the box before the grid is hidden, so the ticks are kept however
    // the user leaves it.
    chain(flexCustType->LostFocus, [this] {
        RecordTypesFromGrid();
        flexCustType->Visible(false);
    });
    wireAddInfoEditing();
}

// Connects the in-place editing of the Data column. A double click, Return or a typed character
// opens txtGridAmend through OpenGridEditor; Return in the editor moves the focus to the grid,
// which makes Validate run StoreGridEdit; Escape closes the editor without storing.
void frmReportingModule::wireAddInfoEditing()
{
    chain(flexAddInfo->DblClick, [this] { OpenGridEditor(QString()); });
    chain(flexAddInfo->KeyPress, [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn) {
            KeyAscii = 0;
            OpenGridEditor(QString());
            return;
        }
        // Control characters are left to the grid and do not open the editor.
        if (KeyAscii < 32) return;
        // Every character opens the editor with it; the criterion is checked
        // as the editor is left.
        const QChar c(KeyAscii);
        // The key is used up here, as the character is passed to the editor as its first text.
        KeyAscii = 0;
        OpenGridEditor(QString(c));
    });
    chain(txtGridAmend->GotFocus, [this] { txtGridAmend->BackColor(static_cast<long>(xavora::g->colHighlightBackColour)); });
    // Return and Escape are acted on in KeyDown, so KeyPress and KeyUp only swallow them.
    chain(txtGridAmend->KeyPress, [](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn || KeyAscii == forms::vbKeyEscape) KeyAscii = 0;
    });
    chain(txtGridAmend->KeyUp, [](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyReturn || KeyCode == forms::vbKeyEscape) KeyCode = 0;
    });
    chain(txtGridAmend->KeyDown, [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyEscape) {
            KeyCode = 0;
            // Set before the editor is hidden and the focus moves, because either step may lead to
            // Validate. StoreGridEdit then sees the flag and lets the editor close without
            // checking or storing its text.
            m_blnEditCancel = true;
            txtGridAmend->Enabled(false);
            txtGridAmend->Visible(false);
            flexAddInfo->SetFocus();
            return;
        }
        if (KeyCode != forms::vbKeyReturn) return;
        KeyCode = 0;
        // The present redraw state is saved and put back at the end, so a grid whose redraw was
        // already off stays that way.
        const bool redraw = flexAddInfo->Redraw();
        flexAddInfo->Redraw(false);
        QCoreApplication::processEvents();
        // Noted before the focus moves, since the next row is worked out from the row that was
        // edited and not from wherever the grid's cursor stands afterwards.
        const long edited = m_lngEditRow;
        // Leaving the editor checks and stores the entry; a refused one keeps it.
        flexAddInfo->SetFocus();
        // A hidden editor is the sign that the entry was accepted, because StoreGridEdit hides it
        // on success. If it is still showing, the entry was refused and the cursor must not move
        // on.
        if (!txtGridAmend->Visible()) {
            // With a heading and three fields, Rows is 4: after row 2 the cursor goes to row 3,
            // while after row 3 the test 4 < 4 fails and a Tab leaves the grid.
            if (edited + 1 < flexAddInfo->Rows()) {
                flexAddInfo->Row(edited + 1);
                flexAddInfo->Col(kFData);
            } else {
                Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
            }
        }
        flexAddInfo->Redraw(redraw);
    });
    chain(txtGridAmend->Validate, [this](bool& Cancel) {
        // A refused entry stays in the editor with its whole text selected, so that the next
        // character typed replaces it; Cancel keeps the focus there.
        if (!StoreGridEdit()) {
            txtGridAmend->SelStart(0);
            txtGridAmend->SelLength(static_cast<int>(txtGridAmend->Text().size()));
            Cancel = true;
            return;
        }
        if (!Enabled()) return;
        // StoreGridEdit has already hidden the editor when it stored a value, but not when it
        // returned early for a cancelled edit. These steps cover both cases and also take back the
        // highlight colour set on GotFocus.
        txtGridAmend->BackColor(forms::vbWindowBackground);
        txtGridAmend->Enabled(false);
        txtGridAmend->Visible(false);
        txtGridAmend->Text(QString());
    });
}

// Opens the editor over the current cell. A null strFirstKey means editing the present text, shown
// fully selected; a typed character replaces that text and the caret is put behind it. The test is
// for null, not for empty.
void frmReportingModule::OpenGridEditor(const QString& strFirstKey)
{
    // The order of the tests matters: no beep comes from IsAddInfoCellEditable while the grid is
    // unloaded or disabled, and the editor is moved only after the cell has been found editable.
    if (!m_blnAddInfoLoaded || !flexAddInfo->Enabled() || !IsAddInfoCellEditable() || !PlaceGridEditor()) return;
    // Row and column are remembered because the grid's current cell can change while the editor is
    // open; StoreGridEdit writes to these and not to the current cell.
    m_lngEditRow = flexAddInfo->Row();
    m_lngEditCol = flexAddInfo->Col();
    // Clears a flag left by an Escape after which no Validate ran; otherwise this edit would be
    // dropped as cancelled.
    m_blnEditCancel = false;
    const QString text = strFirstKey.isNull() ? flexAddInfo->TextMatrix(m_lngEditRow, m_lngEditCol) : strFirstKey;
    txtGridAmend->Text(text);
    txtGridAmend->Enabled(true);
    txtGridAmend->Visible(true);
    txtGridAmend->SetFocus();
    if (strFirstKey.isNull()) {
        txtGridAmend->SelStart(0);
        txtGridAmend->SelLength(static_cast<int>(text.size()));
    } else {
        txtGridAmend->SelStart(static_cast<int>(text.size()));
    }
    txtGridAmend->ZOrder(0);
}

// Reads the field definitions into m_rsAddInfo and then into the grid. m_blnAddInfoLoaded is false
// until the end, so meanwhile OpenGridEditor opens nothing and HandOverClientCriteria passes on no
// additional criteria.
void frmReportingModule::LoadAddInfoGrid()
{
    // One row per additional-information field the data set defines
    // (Customers_AddInfo_Def) that its Customers_AddInfo table holds, named
    // as the Choose list names it; its type and size from the table.
    m_blnAddInfoLoaded = false;
    m_addInfoTypes.clear();
    m_rsAddInfo = VarSet::NewInMemoryList({{"FNo", jet::ado::adInteger, 4},
                                           {"FDesc", jet::ado::adVarChar, ulvshared::kAddInfoNameSize},
                                           {"FType", jet::ado::adVarChar, 1},
                                           {"FSize", jet::ado::adInteger, 4}});
    auto& dao = *xavora::DAO_ADO;
    const jet::DatabasePtr& db = xavora::g->DBDll;
    // Without an open database, or with either table absent, the list stays empty and
    // FormatAddInfoGrid disables the grid.
    if (db && dao.DBTempTableExists(db, QStringLiteral("Customers_AddInfo_Def")) &&
        dao.DBTempTableExists(db, QStringLiteral("Customers_AddInfo"))) {
        jet::TableDefPtr values = db->TableDefs(QStringLiteral("Customers_AddInfo"));
        jet::RecordsetPtr defs = db->OpenRecordset(
            QStringLiteral("SELECT CAIDFNo, CAIDFName FROM Customers_AddInfo_Def ORDER BY CAIDFNo"), jet::dbOpenSnapshot);
        for (; !defs->EOF_(); defs->MoveNext()) {
            const long no = vb::NzLng(defs->Fields(0).Value());
            // The definition's number leads to the column name: number 3 looks for a column CAIF3,
            // in upper or lower case.
            const QString name = QStringLiteral("CAIF") + QString::number(no);
            long at = -1;
            for (long i = 0; i < values->Fields().Count() && at < 0; ++i)
                if (values->Fields(i).Name().compare(name, Qt::CaseInsensitive) == 0) at = i;
            if (no < 1 || at < 0) continue;  // a definition the table lacks
            QString desc = vb::NzStr(defs->Fields(1).Value()).trimmed();
            // A definition without a name still gets a readable row, such as "Add.Info 3".
            if (desc.isEmpty()) desc = QStringLiteral("Add.Info %1").arg(no);
            const jet::Field& f = values->Fields(at);
            // The grid carries the type as a letter only; the exact column type is kept here by
            // field number for StoreGridEdit.
            m_addInfoTypes[no] = f.Type();
            VarSet::AddListRow(*m_rsAddInfo, {vb::Variant(static_cast<std::int32_t>(no)), vb::Variant(desc.left(ulvshared::kAddInfoNameSize)),
                                              vb::Variant(ulvshared::AddInfoTypeLetter(f.Type())),
                                              vb::Variant(static_cast<std::int32_t>(f.Size()))});
        }
        defs->Close();
    }
    // The fixed row is taken away before the grid is cut to one row and set again once a second
    // row exists, as a flex grid needs at least one row that is not fixed. Each added row leaves
    // its Data column blank.
    flexAddInfo->FixedRows(0);
    flexAddInfo->Rows(1);
    flexAddInfo->Cols(5);
    if (xavora::DAO_ADO->ADORecordsExistNew(m_rsAddInfo))
        for (m_rsAddInfo->MoveFirst(); !m_rsAddInfo->EOF_(); m_rsAddInfo->MoveNext())
            flexAddInfo->AddItem(FieldText(m_rsAddInfo, "FNo") + QStringLiteral("\t") + FieldText(m_rsAddInfo, "FDesc") +
                                 QStringLiteral("\t\t") + FieldText(m_rsAddInfo, "FType") + QStringLiteral("\t") +
                                 FieldText(m_rsAddInfo, "FSize"));
    if (flexAddInfo->Rows() < 2) flexAddInfo->Rows(2);  // the grid keeps a (blank) row under its heading
    flexAddInfo->FixedRows(1);
    FormatAddInfoGrid(false);
    m_blnAddInfoLoaded = true;
}

// Prepares the panel for a client list: captions and positions, the status list, the order of the
// overlapping controls, and the two grids. It relies on buildClientPanel having created the
// controls.
void frmReportingModule::SetUpClientPanel()
{
    // 2.
    lblContact->Caption(QStringLiteral("Contact"));
    lblContact->Top(720);
    txtContact->Top(lblContact->Top() - 60);
    lblBusName->Caption(QStringLiteral("Name/Business"));
    lblBusName->Top(330);
    txtBusName->Top(lblBusName->Top() - 60);
    lblNARecType->Caption(QStringLiteral("Customer Type"));
    // 3.
    m_rsNAStatus = Vorlen::LoadActiveStatusList();
    if (ulvcboNAStatus && m_rsNAStatus) {
        ulvcboNAStatus->ListField(QString());
        ulvcboNAStatus->ADORecordset(m_rsNAStatus);
        // ANY is added in front of the statuses read from the list; HandOverClientCriteria takes
        // that text as no limit.
        ulvcboNAStatus->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        ulvcboNAStatus->ListField(QStringLiteral("FullDescription"));
    }
    cboNAStatus->Text(QStringLiteral("ANY"));
    cboNAStatus->Visible(true);
    cboNAStatus->Enabled(true);
    lblNAStatus->Visible(true);
    // 4.
    fraUser->Height(1820);
    // The order of these two calls counts: the control brought forward last lies on top, and the
    // tick grid drops down over fraUser.
    fraUser->ZOrder(0);
    flexCustType->ZOrder(0);
    for (forms::Frame* f : {fraSupport, fraSoftWare, fraActions, fraAdvanced}) {
        f->Enabled(false);
        f->Visible(false);
    }
    // 5.
    LoadRecordTypeGrid(cboNARecType->Text());
    // The additional-information criteria, one row per field the data set defines.
    LoadAddInfoGrid();
}

// Returns null when no database is open, so a caller has to test the result. The Where clause
// leaves out null counties as well as blank ones.
jet::RecordsetPtr frmReportingModule::LoadDistinctCounties()
{
    auto db = xavora::g->DBDll;
    if (!db) return nullptr;
    // In DAO a query definition without a name is temporary and is not saved in the database.
    auto qd = db->CreateQueryDef(QString(), QStringLiteral(
                                                "Select Distinct NACounty as [Name] from Customers WHERE trim(NACounty) <> ''"));
    return qd->OpenRecordset(jet::dbOpenDynaset);
}

// Rebuilds the tick grid from the codes in strRecordTypes. Column 0 holds "Y" for a ticked row and
// is the real state; the picture in column 1 only shows it. Column 3 holds the code and column 4
// the lock mark.
void frmReportingModule::LoadRecordTypeGrid(const QString& strRecordTypes)
{
    auto list = MakeRecordTypeList();
    flexCustType->Rows(0);
    flexCustType->FixedRows(0);
    flexCustType->Cols(5);
    flexCustType->AddItem(QStringLiteral("Tag\tActive\tDescription\tCode\tLock"));
    if (xavora::DAO_ADO->ADORecordsExistNew(list)) {
        list->MoveFirst();
        for (; !list->EOF_(); list->MoveNext())
            flexCustType->AddItem(QStringLiteral("\t\t") + FieldText(list, "FullDescription").trimmed() +
                                  QStringLiteral("\t") + FieldText(list, "Code").trimmed() + QStringLiteral("\t"));
    }
    // The heading is fixed only when a type follows it; with no types the grid consists of the
    // heading alone.
    if (flexCustType->Rows() > 1) flexCustType->FixedRows(1);
    for (long r = 1; r < flexCustType->Rows(); ++r) {
        flexCustType->RowHeight(r, 220);
        flexCustType->setCellPicture(r, 1, QImage());
        // Codes are one character long, so the text works as a set: "AC" ticks the rows with codes
        // A and C. The test for an empty code is needed because every string contains the empty
        // string.
        if (strRecordTypes.contains(flexCustType->TextMatrix(r, 3)) && !flexCustType->TextMatrix(r, 3).isEmpty()) {
            flexCustType->TextMatrix(r, 0, QStringLiteral("Y"));
            flexCustType->setCellPicture(r, 1, TickPicture());
        }
    }
    flexCustType->ColWidth(0, 0);
    flexCustType->ColWidth(1, 555);
    flexCustType->ColWidth(3, 510);
    flexCustType->ColWidth(4, 0);
    // The description takes what the other columns leave: a width of 3600 gives 3600 - 555 - 510 -
    // 60 = 2475. The lower limit of 0 prevents a negative width.
    flexCustType->ColWidth(2, std::max(0L, static_cast<long>(flexCustType->Width()) - 555 - 510 - 60));
    // Room for the rows plus one row height: a heading with six types makes 7 rows and a height of
    // 1760.
    flexCustType->Height(220.0 * flexCustType->Rows() + 220);
    // It drops down under its box.
    flexCustType->Move(fraUser->Left() + cboNARecType->Left(), fraUser->Top() + cboNARecType->Top() + cboNARecType->Height());
}

// Reverses one row's tick. The heading and rows outside the grid are ignored, and a locked row
// only beeps. The box is not updated here; callers follow up with RecordTypesFromGrid.
void frmReportingModule::ToggleRecordType(long lngRow)
{
    if (lngRow < 1 || lngRow >= flexCustType->Rows()) return;
    if (flexCustType->TextMatrix(lngRow, 4) == QLatin1String("Y")) {
        forms::Beep();
        return;
    }
    const bool ticked = flexCustType->TextMatrix(lngRow, 0) == QLatin1String("Y");
    // Mark and picture have to change together, as RecordTypesFromGrid reads the mark while the
    // user sees the picture.
    flexCustType->TextMatrix(lngRow, 0, ticked ? QString() : QStringLiteral("Y"));
    flexCustType->setCellPicture(lngRow, 1, ticked ? QImage() : TickPicture());
}

// Replaces the whole text of the box with the codes of the ticked rows, in grid order. A code for
// which the grid has no row is therefore dropped from the box.
void frmReportingModule::RecordTypesFromGrid()
{
    QString codes;
    for (long r = 1; r < flexCustType->Rows(); ++r)
        if (flexCustType->TextMatrix(r, 0) == QLatin1String("Y")) codes += flexCustType->TextMatrix(r, 3);
    cboNARecType->Text(codes);
}

// Limits typing to valid codes, each at most once. With "A" in the box a typed "a" becomes "A", is
// found there already, and is refused with a beep. Setting KeyAscii to 0 discards the key; an
// accepted one is handed back in upper case.
void frmReportingModule::cboNARecType_KeyPress(int& KeyAscii)
{
    if (KeyAscii == forms::vbKeyBack || KeyAscii == forms::vbKeyReturn) return;
    const QChar c = QChar(KeyAscii).toUpper();
    const QString valid = vb::NzStr(xavora::g->g_cnstValidCustTypes);
    if (!valid.contains(c) || cboNARecType->Text().contains(c)) {
        KeyAscii = 0;
        forms::Beep();
        return;
    }
    KeyAscii = c.unicode();
}

// Sets up columns and headings. With blnFormatOnly it stops there; otherwise it also enables or
// disables the grid, marks the editable cells and puts the cursor on the first Data cell.
void frmReportingModule::FormatAddInfoGrid(bool blnFormatOnly)
{
    m_dicAddInfoCols = std::make_shared<vb::Dictionary>();
    const char* keys[] = {"FNo", "FDesc", "FData", "FType", "FSize"};
    for (int i = 0; i < 5; ++i) m_dicAddInfoCols->Add(vb::Variant(QString::fromLatin1(keys[i])), vb::Variant(i));
    flexAddInfo->Cols(5);
    // All widths start at 0 and only description and data get one again. Number, type and size
    // stay in the grid as hidden values that the editing and the hand-over read back.
    for (long c = 0; c < 5; ++c) flexAddInfo->ColWidth(c, 0);
    flexAddInfo->TextMatrix(0, 1, QStringLiteral("Description"));
    flexAddInfo->ColWidth(1, 2500);
    flexAddInfo->TextMatrix(0, kFData, QStringLiteral("Data"));
    flexAddInfo->ColAlignmentFixed(1, 1);
    flexAddInfo->ColAlignmentFixed(kFData, 1);
    flexAddInfo->ColWidth(kFData, std::max(0L, static_cast<long>(flexAddInfo->Width()) - 2500 - 60));
    if (ulvflexAddInfo) ulvflexAddInfo->PartialAmend(true);
    if (blnFormatOnly) return;
    const bool rows = xavora::DAO_ADO->ADORecordsExistNew(m_rsAddInfo);
    // Without fields the grid still shows one blank row, so it is disabled to keep that row from
    // being edited.
    flexAddInfo->Enabled(rows);
    if (!rows) return;
    for (long r = flexAddInfo->FixedRows(); r < flexAddInfo->Rows(); ++r) {
        flexAddInfo->setCellBackColor(r, 1, 0xE0E0E0);
        // Stores the editable column range in the row itself, here the Data column alone;
        // IsAddInfoCellEditable reads it back.
        flexAddInfo->RowData(r, forms::EditableColumnsCode(kFData, kFData));
    }
    if (flexAddInfo->Rows() > flexAddInfo->FixedRows()) {
        flexAddInfo->Row(flexAddInfo->FixedRows());
        flexAddInfo->Col(kFData);
    }
}

bool frmReportingModule::IsAddInfoCellEditable()
{
    // A row without a stored range, such as the blank filler row, is refused with a beep just like
    // a column outside the range.
    const forms::EditableColumns range = forms::EditableColumnsOf(flexAddInfo->RowData(flexAddInfo->Row()));
    if (range.Bounded() && range.Holds(flexAddInfo->Col())) return true;
    forms::Beep();
    return false;
}

bool frmReportingModule::PlaceGridEditor()
{
    // The editor sits in the criteria frame, over the cell, which the grid
    // scrolls into view first.
    if (!flexAddInfo->ShowEditorCell()) return false;
    // Cell positions are relative to the grid, so the grid's and the frame's offsets are added.
    // With both Left values at 120, a cell at 2500 puts the editor at 2500 + 120 + 120 + 10 =
    // 2750.
    txtGridAmend->Move(flexAddInfo->CellLeft() + flexAddInfo->Left() + fraAddInfo->Left() + 10,
                       flexAddInfo->CellTop() + flexAddInfo->Top() + fraAddInfo->Top() + 10,
                       flexAddInfo->CellWidth() - 40, flexAddInfo->CellHeight() - 20);
    const QString type = flexAddInfo->TextMatrix(flexAddInfo->Row(), kFType);
    // For these type letters the length is not limited (0); for the others the field's size is the
    // limit. The length test comes first because an empty type would count as contained in the
    // string.
    const bool unlimited = type.size() == 1 && QStringLiteral("ILDSEBM").contains(type);
    txtGridAmend->MaxLength(unlimited
                                ? 0
                                : static_cast<int>(vb::Val(flexAddInfo->TextMatrix(flexAddInfo->Row(), kFSize))));
    return true;
}

// Checks the editor's text and stores it in the remembered cell. True means that the editor may
// close, either because the value was stored or because the edit was cancelled; false keeps the
// user in the editor.
bool frmReportingModule::StoreGridEdit()
{
    if (m_blnEditCancel) {
        m_blnEditCancel = false;
        return true;
    }
    ulvshared::AddInfoField field;
    field.size = static_cast<int>(vb::Val(flexAddInfo->TextMatrix(m_lngEditRow, kFSize)));
    field.name = flexAddInfo->TextMatrix(m_lngEditRow, 1);
    // The exact column type found by field number is preferred; the type letter and size serve
    // only if the number is not known.
    const auto known = m_addInfoTypes.find(static_cast<long>(vb::Val(flexAddInfo->TextMatrix(m_lngEditRow, kFNo))));
    field.type = known != m_addInfoTypes.end()
                     ? known->second
                     : ulvshared::AddInfoJetType(flexAddInfo->TextMatrix(m_lngEditRow, kFType), field.size);
    QString stored, refusal;
    if (!ulvshared::CheckAddInfoCriterion(field, txtGridAmend->Text(), stored, refusal)) {
        forms::Beep();
        modResize::MsgBoxCenterOnForm(refusal, forms::vbExclamation, xavora::g->g_strProgName, this);
        return false;
    }
    // The cell receives the text handed back by the check, not the text as typed.
    flexAddInfo->TextMatrix(m_lngEditRow, m_lngEditCol, stored);
    txtGridAmend->Text(QString());
    txtGridAmend->Visible(false);
    txtGridAmend->Enabled(false);
    return true;
}

// Copies the panel's contents into the engine, m_cRepModule. Every criterion is assigned, blank
// ones too, so nothing from an earlier run stays in force.
void frmReportingModule::HandOverClientCriteria()
{
    // 1.
    vb::Variant addInfo;
    if (m_blnAddInfoLoaded) {
        std::vector<vb::Variant> criteria;
        for (long r = flexAddInfo->FixedRows(); r < flexAddInfo->Rows(); ++r) {
            const QString no = flexAddInfo->TextMatrix(r, kFNo);
            const QString data = flexAddInfo->TextMatrix(r, kFData);
            // Skips the blank filler row, which has no number, and fields for which no data was
            // entered.
            if (!vb::IsNumeric(vb::Variant(no)) || data.trimmed().isEmpty()) continue;
            // One criterion is a group of three in fixed order: field number, type letter, entered
            // data. If there are none, addInfo stays an empty variant and not an empty list.
            criteria.push_back(vb::Variant(std::vector<vb::Variant>{vb::Variant(no),
                                                                     vb::Variant(flexAddInfo->TextMatrix(r, kFType)),
                                                                     vb::Variant(data)}));
        }
        if (!criteria.empty()) addInfo = vb::Variant(criteria);
    }
    // 2.
    CReportingModule& e = *m_cRepModule;
    e.Address1Or2 = txtAddress1or2->Text().trimmed();
    e.BusName = txtBusName->Text().trimmed();
    e.Contact = txtContact->Text().trimmed();
    e.County = cboCounty->Text() == QLatin1String("ANY") ? QString() : cboCounty->Text().trimmed();
    e.NARecType = cboNARecType->Text().trimmed();
    e.PostCode = txtPostCode->Text().trimmed();
    // Cleared first, so that ANY, or a text which matches no row, leaves no status limit behind.
    e.Status.clear();
    // The box shows descriptions while the engine takes the code, so the list is moved to the
    // matching row and its code is read from there.
    if (cboNAStatus->Text() != QLatin1String("ANY") &&
        xavora::DAO_ADO->AlignADORS(m_rsNAStatus, cboNAStatus->Text(), QStringLiteral("FullDescription")))
        e.Status = FieldText(m_rsNAStatus, "Code").trimmed();
    e.Town = txtTown->Text().trimmed();
    e.Village = txtVillage->Text().trimmed();
    e.AddInfo = addInfo;
}

// Keeps the text and its comma-separated parts side by side, so both must be set through here.
// "A,B" gives two parts; an empty text gives one empty part, not an empty list. The parts are not
// trimmed. The three setters below work the same way.
void frmReportingModule::CurrentOrvexProgs(const QString& v)
{
    m_strOrvexProgs = v;
    m_lstOrvexProgs = v.split(QLatin1Char(','));
}
void frmReportingModule::CurrentOrvexProgsNOT(const QString& v)
{
    m_strOrvexProgsNOT = v;
    m_lstOrvexProgsNOT = v.split(QLatin1Char(','));
}
void frmReportingModule::CurrentDOSProgs(const QString& v)
{
    m_strDOSProgs = v;
    m_lstDOSProgs = v.split(QLatin1Char(','));
}
void frmReportingModule::CurrentDOSProgsNOT(const QString& v)
{
    m_strDOSProgsNOT = v;
    m_lstDOSProgsNOT = v.split(QLatin1Char(','));
}
