// What came back from the cattle-tracing service: the registrations of one
// confirmation id ("APHIS") with the status the user gives them, and the
// passports received for the confirmed applications ("PREC").
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/startup/InMemoryLists.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/API_Calls.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// A null result covers two cases: CreateDLLObject returned nothing, or it returned an object of
// another class. Both end in error 429, so a caller can use the pointer without testing it.
std::shared_ptr<CAniReports> confirmationsReports()
{
    auto reports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    if (!reports) vb::Raise(429, QStringLiteral("LoadPassportApplications"), QStringLiteral("ActiveX component can't create object"));
    return reports;
}

// Whether a stored query carries the field.
bool confirmationsQueryHasField(const QString& query, const QString& field)
{
    // The condition 1 = 0 is false for every row, so the query returns no data but still exposes
    // its full field list, which is all the check needs.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM ") + query + QStringLiteral(" WHERE 1 = 0"),
                                                              jet::dbOpenSnapshot);
    // Field names are compared without regard to case, as Jet itself treats them.
    bool has = false;
    for (long i = 0; i < rs->Fields().Count(); ++i)
        if (rs->Fields()(i).Name().compare(field, Qt::CaseInsensitive) == 0) has = true;
    rs->Close();
    return has;
}

// The application date: the movement's date for a CPP12 form or an
// application without a transaction id, else the date the transaction id
// begins with (yyyymmdd).
QString confirmationsApplyDate(const QString& marker)
{
    // The result is SQL text, not a date, so the caller's FROM must join Movements. A MoveRegTID
    // beginning 20240315 gives year 2024, month 03 and day 15, so 15 March 2024. When the marker
    // is the literal '' the comparison with 'C' is false for every row, and the transaction id
    // alone decides.
    return QStringLiteral("IIf(Nz(Movements.MoveRegTID, '') = '' OR ") + marker +
           QStringLiteral(" = 'C', Movements.MoveDate, DateSerial(Val(Mid(Movements.MoveRegTID, 1, 4)), "
                          "Val(Mid(Movements.MoveRegTID, 5, 2)), Val(Mid(Movements.MoveRegTID, 7, 2))))");
}

// The passport applications' SQL stored under the name, and the CPP12 marker
// expression of its rows.
QString confirmationsStorePassportQuery(const QString& name, const QString& strChoice)
{
    // The choice only sets the two flags handed to PassportQuery; no date is taken from it.
    bool inc = false, only = false;
    frmGenericAmendScreen::PassportChoiceFlags(strChoice, inc, only);
    auto reports = confirmationsReports();
    const QString sql = reports->PassportQuery(QString(), vb::Date(), false, false, false, CTS_CONFIRMED, QString(), inc,
                                               only, true);
    // CreateQueryDef fails on a name that already exists, so a query left from an earlier run is
    // dropped first. The new one stays in the database when this function returns: the caller has
    // to delete it after use.
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    xavora::g_dbDataSet->CreateQueryDef(name, sql);
    // The returned expression refers to the stored query as TQ, so callers must give it that
    // alias. When the query has no CPP12Marker field, the empty literal keeps the callers' SQL
    // valid and no row counts as a CPP12 form.
    return confirmationsQueryHasField(name, QStringLiteral("CPP12Marker")) ? QStringLiteral("TQ.CPP12Marker")
                                                                            : QStringLiteral("''");
}

} // namespace

// The descriptions are also the keys: ApplyConfirmStatus and APHISCommitAllowed compare the
// upper-cased combo text with these words and don't use the codes. A changed text has to be
// changed there too, and must fit the 15 characters of the field.
frmGenericAmendScreen::AdoRecordsetPtr frmGenericAmendScreen::BuildConfirmStatusList()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adBigInt, 0}, {"FullDescription", jet::ado::adVarChar, 15}});
    VarSet::AddListRow(*rs, {vb::Variant(0.0), vb::Variant(QStringLiteral("All Passed"))});
    VarSet::AddListRow(*rs, {vb::Variant(1.0), vb::Variant(QStringLiteral("All Failed"))});
    VarSet::AddListRow(*rs, {vb::Variant(2.0), vb::Variant(QStringLiteral("Some Failed"))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

// The handler waits until the text equals a whole list entry, ignoring case. Half-typed text such
// as "All P" matches none and leaves the ticks as they are.
void frmGenericAmendScreen::cboPassFail_Change()
{
    if (m_strRptType != QLatin1String("APHIS")) return;
    const QString text = cboPassFail->Text().trimmed();
    for (int i = 0; i < cboPassFail->ListCount(); ++i)
        if (cboPassFail->List(i).compare(text, Qt::CaseInsensitive) == 0) {
            // Unforced, so choosing the status that is already applied doesn't wipe the marks the
            // user has set since.
            ApplyConfirmStatus(false);
            return;
        }
}

// Turns the chosen status into the state of the count box, the tag column and the commit button.
// blnForce is for freshly loaded rows: they need the set-up again even when the status text is the
// same as last time.
void frmGenericAmendScreen::ApplyConfirmStatus(bool blnForce)
{
    const QString status = cboPassFail->Text().trimmed().toUpper();
    if (status == m_strLastStatus && !blnForce) return;
    // The window is locked only when no lock is held yet, and only a lock taken here is released
    // at the end. An outer caller's lock therefore survives this call.
    const bool froze = xavora::g->g_lngLockedWindow == 0;
    if (froze) API_Calls::SetLockedWindow(API_Calls::WindowHandle(this));
    ulvGrid& w = *m_ulvmsgReport;
    forms::FlexGrid& grid = *msgReport;
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    const long tagCol = ColOf(QStringLiteral("Tag"));
    auto heading = [&](const char* text) {
        if (tagCol >= 0 && tagCol < grid.Cols()) grid.TextMatrix(0, tagCol, QString::fromLatin1(text));
    };
    // TagAll also marks the "File Id:" and blank rows that FormatAPHISGrid inserts, so their marks
    // are cleared afterwards, and UpdateTags runs last, on the corrected texts. Without rows,
    // tagging is switched off.
    auto tagEveryRow = [&] {
        w.TagGrid(true);
        if (rows) {
            w.TagAll();
            UntagAPHISFileRows();
            w.UpdateTags(1);
        }
        w.TagGrid(false);
    };
    if (status == QLatin1String("ALL PASSED") || status == QLatin1String("ALL FAILED")) {
        const bool passed = status == QLatin1String("ALL PASSED");
        m_ulvtxtNoFailed->Enabled(false);
        // These words are not numbers and are only for display; with either of these statuses
        // APHISCommitAllowed returns before it reads the count.
        txtNoFailed->Text(passed ? QStringLiteral("None") : QStringLiteral("All"));
        lblSomeFailedInfo->Visible(false);
        // The same tag means opposite things by status: a tick for an animal that passed, a cross
        // for one that failed. The heading is changed along with it.
        w.UseCrossOnTag(!passed);
        heading(passed ? "Pass" : "Fail");
        tagEveryRow();
    } else if (status == QLatin1String("SOME FAILED")) {
        m_ulvtxtNoFailed->Enabled(true);
        // Marking starts afresh: the count goes to 0 and all rows are untagged, so crosses left
        // from "All Failed" don't carry over into the user's own selection.
        txtNoFailed->Text(QStringLiteral("0"));
        lblSomeFailedInfo->Visible(true);
        w.UseCrossOnTag(true);
        heading("Fail");
        w.TagGrid(rows);
        if (rows) {
            w.UnTagAll();
            w.UpdateTags(1);
        }
    } else {
        // Reached with an empty or unknown status, for example just after loadAPHISGrid has
        // cleared the combo. Nothing can be tagged until a status is chosen.
        m_ulvtxtNoFailed->Enabled(false);
        lblSomeFailedInfo->Visible(false);
        w.TagGrid(false);
    }
    // Evaluated after the branches, because the answer depends on the count text and the tags they
    // have just set.
    cmdCommit->Enabled(APHISCommitAllowed());
    if (froze) API_Calls::SetLockedWindow(0);
    m_strLastStatus = status;
}

// Needs a confirmation id, at least one loaded row and a known status. For "Some Failed" it is
// more than a test: it clears the file rows' marks and updates the tags before counting, so that
// only animals are counted.
bool frmGenericAmendScreen::APHISCommitAllowed()
{
    if (cboConfirmationID->Text().trimmed().isEmpty()) return false;
    if (!m_rsGrid || (m_rsGrid->BOF_() && m_rsGrid->EOF_())) return false;
    const QString status = cboPassFail->Text().trimmed().toUpper();
    if (status == QLatin1String("ALL PASSED") || status == QLatin1String("ALL FAILED")) return true;
    const QString count = txtNoFailed->Text().trimmed();
    if (status == QLatin1String("SOME FAILED") && vb::IsNumeric(vb::Variant(count))) {
        UntagAPHISFileRows();
        m_ulvmsgReport->UpdateTags(1);
        // The typed count must equal the number of crossed animals: "3" with three crosses is
        // accepted, "3" with two is not. Comparing as doubles avoids rounding, so "2.5" matches no
        // count.
        return vb::CDbl(vb::Variant(count)) == double(m_ulvmsgReport->TagCount());
    }
    return false;
}

// The typed count must equal the number of ticked passports, and at least one must be ticked. "0"
// with no ticks is refused, and so is an empty box, which is not numeric.
bool frmGenericAmendScreen::PassportCommitAllowed()
{
    const QString count = txtNoFailed->Text().trimmed();
    if (!vb::IsNumeric(vb::Variant(count))) return false;
    m_ulvmsgReport->UpdateTags(1);
    const long tagged = m_ulvmsgReport->TagCount();
    return vb::CDbl(vb::Variant(count)) == double(tagged) && tagged > 0;
}

// Every branch assigns both flags, so the values passed in don't matter. The two fixed texts must
// stay the same as those LoadPassportApplicationDates adds to its list, apart from case.
void frmGenericAmendScreen::PassportChoiceFlags(const QString& strChoice, bool& blnIncCPP12, bool& blnCPP12Only)
{
    const QString choice = strChoice.trimmed().toUpper();
    if (choice == QLatin1String("ALL CPP12")) {
        blnCPP12Only = true;
        blnIncCPP12 = false;
    } else if (choice == QLatin1String("ALL PASSPORT APPLICATION")) {
        blnCPP12Only = false;
        blnIncCPP12 = false;
    } else {
        // Any other text lands here, including a date from the list and the empty choice that
        // loadPassportGrid passes.
        blnIncCPP12 = true;
        blnCPP12Only = false;
    }
}

// The applications' SQL is stored as a temporary query so that it can be joined like a table, then
// opened as a snapshot and dropped again. The name ends in g_strPCID, so sessions with different
// ids don't replace each other's query.
jet::RecordsetPtr frmGenericAmendScreen::LoadPassportApplications(const QString& strChoice)
{
    auto& pf = *xavora::pf;
    const QString name = QStringLiteral("TEMP_PASSPORT_DATA_Q") + xavora::g->g_strPCID;
    const QString marker = confirmationsStorePassportQuery(name, strChoice);
    const QString date = confirmationsApplyDate(marker);
    // FormatPassportGrid addresses these eleven columns by position, from LSIDNo at 0 to TagText
    // at 10, so their order must not change without it. The join text from EarTagSortJoin has to
    // introduce the alias LSET used here. The date expression is repeated in ORDER BY because Jet
    // doesn't accept a SELECT alias there.
    const QString sql =
        QStringLiteral("SELECT TQ.LSIDNo, TQ.LSEarTag, LSET.EarTagSort AS LSEarTagSort, LSM.LSMgtCode AS LSMgtCode, "
                       "MgtCodeSort.MgtCodeSort AS LSMgtCodeSort, ") +
        date + QStringLiteral(" AS ApplyDate, CLng(") + date + QStringLiteral(") AS ApplyDateSort, ") + marker +
        QStringLiteral(" AS MethodType, IIf(") + marker +
        QStringLiteral(" = 'C', 'CPP12 Submitted', 'Passport Applied For') AS PassportMethod, '' AS Tag, '' AS TagText "
                       "FROM (((") +
        name + QStringLiteral(" AS TQ LEFT JOIN Movements ON TQ.MoveID = Movements.MoveID) ") +
        pf.EarTagSortJoin(QStringLiteral("TQ")) +
        QStringLiteral(") LEFT JOIN MgtCodeSort ON TQ.LSIDNo = MgtCodeSort.LSIDNo) "
                       "LEFT JOIN Livestock AS LSM ON TQ.LSIDNo = LSM.LSIDNo ORDER BY ") +
        date + QStringLiteral(", LSET.EarTagSort");
    jet::RecordsetPtr rs;
    // The stored query is deleted on both paths. If opening fails, it is dropped before the error
    // goes on to the caller.
    try {
        rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    } catch (...) {
        xavora::DAO_ADO->DBDeleteTempQuery(name);
        throw;
    }
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    return rs;
}

// Lists the distinct application dates together with the two fixed choices that
// PassportChoiceFlags recognises. The dates go through CStr because they share one column with
// those texts.
jet::RecordsetPtr frmGenericAmendScreen::LoadPassportApplicationDates()
{
    const QString name = QStringLiteral("TEMP_PASSPORT_DATES_Q") + xavora::g->g_strPCID;
    const QString marker = confirmationsStorePassportQuery(name, QString());
    // No field of Control is read; the table only supplies rows for the fixed texts. UNION removes
    // duplicates, so each text appears once however many rows Control has, but not at all if it is
    // empty.
    const QString sql = QStringLiteral("SELECT DISTINCT CStr(") + confirmationsApplyDate(marker) +
                        QStringLiteral(") AS ApplyDate FROM ") + name +
                        QStringLiteral(" AS TQ LEFT JOIN Movements ON TQ.MoveID = Movements.MoveID "
                                       "UNION SELECT 'All CPP12' AS ApplyDate FROM Control "
                                       "UNION SELECT 'All Passport Application' AS ApplyDate FROM Control");
    jet::RecordsetPtr rs;
    try {
        rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    } catch (...) {
        xavora::DAO_ADO->DBDeleteTempQuery(name);
        throw;
    }
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    return rs;
}

// The order matters: binding fills the grid, FormatAPHISGrid then sets up the columns and inserts
// the file rows, and only after that can the status be applied to the rows.
void frmGenericAmendScreen::loadAPHISGrid()
{
    m_rsGrid = Animal_Reports::APHISConfirmationQuery(cboConfirmationID->Text().trimmed(), false, true);
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    FormatAPHISGrid();
    // With no sort column stored yet, the ear tag is recorded as the current one without sorting
    // the rows again.
    if (m_ulvmsgReport->StoredSortColumn().isEmpty())
        m_ulvmsgReport->SortColumn_DataAlreadySorted(QString::number(ColOf(QStringLiteral("LSEarTag"))));
    if (!cboPassFail->Text().trimmed().isEmpty()) Public_Functions::SetTextQuiet(cboPassFail, QString());
    // Forced, because the last status may already be empty. An unforced call would then return
    // early and leave tagging and the commit button as they were for the previous confirmation id.
    ApplyConfirmStatus(true);
}

// Sets up the columns by field name, then walks the rows once to insert the file headings, fill in
// each animal's event date and find out whether all registrations are of one type.
void frmGenericAmendScreen::FormatAPHISGrid()
{
    forms::FlexGrid& grid = *msgReport;
    // The earlier redraw state is kept and put back at the end, so a caller that has already
    // switched drawing off doesn't find it on again.
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    m_dicCols.clear();
    const long fields = m_rsGrid ? m_rsGrid->Fields().Count() : 0;
    for (long c = 0; c < fields; ++c) m_dicCols.insert(m_rsGrid->Fields()(c).Name(), c);
    // One column is kept even without a recordset, so the message for an empty grid has somewhere
    // to stand. All widths then go to 0, which hides every column that isn't given a heading
    // below.
    grid.Cols(std::max(fields, 1L));
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    auto head = [&](const char* key, const char* caption, long width, long align) {
        const long c = ColOf(QString::fromLatin1(key));
        if (c < 0) return;
        grid.TextMatrix(0, c, QString::fromLatin1(caption));
        grid.ColWidth(c, width);
        grid.ColAlignmentFixed(c, align);
    };
    head("LSEarTag", "Animal No.", 3000, forms::flexAlignLeftCenter);
    head("DateOfRegistration", "Date of Event", 3700, forms::flexAlignLeftCenter);
    head("Tag", "Pass", 500, forms::flexAlignCenterCenter);
    const long colID = ColOf(QStringLiteral("LSIDNo")), colTag = ColOf(QStringLiteral("LSEarTag")),
               colDate = ColOf(QStringLiteral("DateOfRegistration")), colType = ColOf(QStringLiteral("RecordType")),
               colRecord = ColOf(QStringLiteral("RecordID")), colTID = ColOf(QStringLiteral("MoveRegTransactionID")),
               colReceipt = ColOf(QStringLiteral("MoveRegReceiptID")), colText = ColOf(QStringLiteral("TagText"));
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_()) && grid.Rows() > grid.FixedRows();
    if (rows) {
        grid.MergeCells(forms::flexMergeNever);
        // Each confirmation file's animals under a bold "File Id:" row with
        // its transaction id, and a blank row.
        QString receipt, lastType;
        bool started = false, mixed = false;
        Shared_Orvex_Data_Functions movements;
        // Rows() is read on each pass because the loop itself adds rows. With one fixed row and
        // two files of two and one animals, the result is heading 1, blank 2, animals 3 and 4,
        // heading 5, blank 6, animal 7.
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const QString type = grid.TextMatrix(r, colType);
            // The started flag is needed because the first receipt id may be empty. It would then
            // equal the initial value, and the first file would get no heading.
            if (!started || grid.TextMatrix(r, colReceipt) != receipt) {
                receipt = grid.TextMatrix(r, colReceipt);
                const QString tid = grid.TextMatrix(r, colTID);
                // The types are compared before lastType is overwritten below. Otherwise a change
                // of type that falls exactly on a file boundary would go unnoticed.
                if (started && !mixed && type != lastType) mixed = true;
                started = true;
                lastType = type;
                grid.AddItem(QString(), r);
                grid.TextMatrix(r, colTag, QStringLiteral("File Id:"));
                grid.TextMatrix(r, colDate, tid);
                grid.RowData(r, 5);
                // The whole row is selected before the bold is set. Row and Col come before RowSel
                // and ColSel, because in a FlexGrid setting the former collapses the selection to
                // one cell.
                grid.Row(r);
                grid.Col(0);
                grid.RowSel(r);
                grid.ColSel(grid.Cols() - 1);
                grid.CellFontBold(true);
                grid.AddItem(QString(), r + 1);
                grid.RowData(r + 1, 5);
                // The two inserted rows have pushed the animal down by two, so r moves with it and
                // the rest of the pass works on the animal's row. The type read at the top is
                // still its type.
                r += 2;
            }
            if (!vb::IsNumeric(vb::Variant(grid.TextMatrix(r, colID)))) continue;
            if (type != lastType && !mixed) mixed = true;
            lastType = type;
            const std::int32_t record = vb::CLng(vb::Variant(grid.TextMatrix(r, colRecord).trimmed()));
            // RecordID points to different tables by type: for "S" it is a use record, for the
            // others a movement. A value that isn't a date leaves the cell empty.
            const vb::Variant date = type == QLatin1String("S") ? xavora::pf->GetUseField(record, QStringLiteral("UseDate"))
                                                                 : movements.GetMoveField(record, QStringLiteral("MoveDate"));
            grid.TextMatrix(r, colDate, vb::IsDate(date) ? vb::Format(date, QStringLiteral("dd/mm/yyyy")) : QString());
            // "N" makes the row an unticked one. The inserted rows never get this text, since the
            // loop has moved past them.
            grid.TextMatrix(r, colText, QStringLiteral("N"));
        }
        // When all registrations share one type the heading names it: "B" gives "Date Of Birth",
        // "D" gives "Date Of Death", and the rest "Date Of Still-Birth". A mixed list keeps "Date
        // of Event".
        if (!mixed && colDate >= 0)
            grid.TextMatrix(0, colDate, QStringLiteral("Date Of ") +
                                            (lastType == QLatin1String("B")   ? QStringLiteral("Birth")
                                             : lastType == QLatin1String("D") ? QStringLiteral("Death")
                                                                              : QStringLiteral("Still-Birth")));
        xavora::pf->DoCellAlignment(grid);
    } else {
        // One text across the row.
        grid.MergeCells(forms::flexMergeRestrictRows);
        xavora::pf->SetNoRecordsGrid(grid, 0, false, QStringLiteral("No Registrations to Confirm"));
        cmdCommit->Enabled(false);
    }
    // The links are pairs of a shown column and the column that holds its sort key, so ear tags
    // are ordered by LSEarTagSort.
    m_ulvmsgReport->SortLinks(QStringLiteral("%1,%2").arg(colTag).arg(ColOf(QStringLiteral("LSEarTagSort"))));
    m_ulvmsgReport->TagCol(ColOf(QStringLiteral("Tag")));
    m_ulvmsgReport->TagTextCol(colText);
    m_ulvmsgReport->TagGrid(rows);
    // The first file's heading and blank row come first, so the first animal is two rows below the
    // fixed rows.
    if (rows) grid.Row(grid.FixedRows() + 2);
    grid.Redraw(redraw);
}

// The file rows carry no tick: only an animal is passed or failed.
void frmGenericAmendScreen::UntagAPHISFileRows()
{
    forms::FlexGrid& grid = *msgReport;
    const long colID = ColOf(QStringLiteral("LSIDNo")), colText = ColOf(QStringLiteral("TagText"));
    if (colID < 0 || colText < 0) return;
    // File rows are recognised by their missing LSIDNo, not by their position, so the test also
    // holds after the rows have been reordered.
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!vb::IsNumeric(vb::Variant(grid.TextMatrix(r, colID)))) grid.TextMatrix(r, colText, QString());
}

// blnNoRecords is only ever set to true here, so the caller has to start it at false.
void frmGenericAmendScreen::loadPassportGrid(bool& blnNoRecords)
{
    m_rsGrid = LoadPassportApplications(QString());
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    FormatPassportGrid();
    // Column 5 is the application date, which is the order the query already delivers.
    if (m_ulvmsgReport->StoredSortColumn().isEmpty()) m_ulvmsgReport->SortColumn_DataAlreadySorted(QStringLiteral("5"));
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    if (!rows) {
        txtNoFailed->Text(QStringLiteral("0"));
        m_ulvtxtNoFailed->Enabled(false);
        msgReport->Enabled(false);
        blnNoRecords = true;
    }
    // Asked after formatting, which has set every row to "N". The button therefore starts disabled
    // and waits for a count and matching ticks.
    cmdCommit->Enabled(PassportCommitAllowed());
}

void frmGenericAmendScreen::FormatPassportGrid()
{
    forms::FlexGrid& grid = *msgReport;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    // These names are given by position and differ from the query's own: column 5 is "DateApplied"
    // here but ApplyDate in the SQL. A column added or moved in LoadPassportApplications must be
    // matched here, in the headings and in the sort links.
    const char* keys[] = {"LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "DateApplied",
                          "DateAppliedSort", "MethodType", "MethodApplied", "Tag", "TagText"};
    m_dicCols.clear();
    for (long c = 0; c < 11; ++c) m_dicCols.insert(QString::fromLatin1(keys[c]), c);
    m_ulvmsgReport->SortLinks(QStringLiteral("1,2,3,4,5,6"));
    grid.Cols(11);
    for (long c = 0; c < 11; ++c) grid.ColWidth(c, 0);
    auto head = [&](long c, const char* caption, long width, long align) {
        grid.TextMatrix(0, c, QString::fromLatin1(caption));
        grid.ColWidth(c, width);
        if (align >= 0) grid.ColAlignmentFixed(c, align);
    };
    // Clears whatever headings binding has left before the five shown ones are written.
    for (long c = 0; c < 11; ++c) grid.TextMatrix(0, c, QString());
    head(1, "EarTag", 3000, -1);
    head(3, "Code", 1000, forms::flexAlignLeftCenter);
    head(5, "Date", 1000, forms::flexAlignCenterCenter);
    head(8, "Method", 2000, forms::flexAlignLeftCenter);
    head(9, "Received", 1200, forms::flexAlignCenterCenter);
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    if (rows) {
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            // Rewriting the date as dd/mm/yyyy doesn't harm sorting, because column 5 is linked to
            // the serial number in column 6. As text 02/01/2024 would come before 15/12/2023;
            // their serials 45293 and 45275 give the right order.
            grid.TextMatrix(r, 10, QStringLiteral("N"));
            // The dates as the screens show them.
            const QString shown = grid.TextMatrix(r, 5);
            if (vb::IsDate(vb::Variant(shown)))
                grid.TextMatrix(r, 5, vb::Format(vb::Variant(vb::CDate(vb::Variant(shown))), QStringLiteral("dd/mm/yyyy")));
        }
    }
    // Done after the dates are rewritten, since the widths are measured from the final texts.
    if (rows) forms::FlexWidenColumnsToTexts(grid);
    m_ulvmsgReport->TagGrid(rows);
    m_ulvmsgReport->TagCol(9);
    m_ulvmsgReport->TagTextCol(10);
    // The APHIS set-up may switch the same grid to crosses; here a mark means that the passport
    // was received.
    m_ulvmsgReport->UseCrossOnTag(false);
    m_ulvmsgReport->AllowBarCodeMatch(true);
    // Scanned bar codes are matched against column 1, the ear tag.
    m_ulvmsgReport->BarCodeMatchCol(1);
    if (rows) grid.Row(grid.FixedRows());
    grid.Redraw(redraw);
}
