// The milk-recording line numbers on the bulk data entry screen: one row per
// animal of the chosen enterprise, lactation range and status with the line
// number to type; the commit saves every row's number in one transaction and
// then names the numbers held by more than one living animal.
#include "app/animals/dataentry/frmDataEntry.h"

#include <functional>
#include <utility>

#include "app/Globals.h"
#include "app/animals/rules/CowLists.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

using dataentry::QuietGrid;

namespace {

// A criteria combo's value: empty for its extra item, else the field of the
// list row its text names.
QString comboValue(ulvCombo& combo, const QString& field, bool ado)
{
    // The field is read from the list's current row, so it is reached only after Validate has
    // accepted the text. A missing recordset or a refused text gives an empty string, the same
    // result as the extra item, which callers take as no restriction.
    const QString text = combo.Client()->Text();
    if (!combo.EXTRA_FIRST_ITEM().isEmpty() && text == combo.EXTRA_FIRST_ITEM()) return QString();
    if ((ado ? static_cast<bool>(combo.ADORecordset()) : static_cast<bool>(combo.DAORecordset())) == false) return QString();
    if (!combo.Validate()) return QString();
    if (ado) return combo.ADORecordset() ? vb::NzStr(combo.ADORecordset()->Fields(field).Value()).trimmed() : QString();
    return combo.DAORecordset() ? vb::NzStr(combo.DAORecordset()->Fields(field).Value()).trimmed() : QString();
}

} // namespace

// Turns the three criteria into an animal selection, stores its SQL as a temporary query, and
// fills the grid from that query through BindGrid and FormatMROLineGrid. In this mode cboGroup
// holds the lactation range as text, so it is read directly and not through comboValue.
void frmDataEntry::LoadMROLineGrid(bool blnForce)
{
    auto& g = *xavora::g;
    const QString enterprise = ulvcboEnterprise ? comboValue(*ulvcboEnterprise, QStringLiteral("STType"), false) : QString();
    const QString lactRange = ulvcboGroup && cboGroup->Text() != ulvcboGroup->EXTRA_FIRST_ITEM() ? cboGroup->Text().trimmed()
                                                                                                 : QString();
    const QString status = ulvcboStatus ? comboValue(*ulvcboStatus, QStringLiteral("Code"), true) : QString();
    if (!blnForce && m_loaded.strEnterprise == enterprise && m_loaded.strLactRange == lactRange &&
        m_loaded.strStatus == status)
        return;

    // Both lookups start empty on each load, so no number from an earlier selection remains.
    // FormatMROLineGrid fills them, and must therefore run after this.
    dicKeyByAnimal = std::make_shared<vb::Dictionary>();
    dicAnimalByKey = std::make_shared<vb::Dictionary>();
    const QString subQuery = QStringLiteral("TEMP_DATAENTRY_MRO_SUBQ") + g.g_strPCID;
    const QString query = QStringLiteral("TEMP_DATAENTRY_MRO_Q") + g.g_strPCID;
    // Declared before the queries are created, so that they are dropped on an error as well as at
    // the normal end. By then BindGrid has copied every record into the grid.
    const dataentry::TempQueriesDropped drop(subQuery, query);
    auto sel = Animal_Functions::NewAnimalSelection();
    sel->SubQueryName = subQuery;
    sel->Selection->LSIDType = enterprise;
    if (!lactRange.isEmpty()) sel->Selection->LactRange(lactRange);
    if (!status.isEmpty()) sel->Selection->Status = vb::CLng(vb::Variant(status));
    sel->Returns->EarTag = sel->Returns->MgtCode = sel->Returns->LactNo = true;
    sel->Returns->MROID = MRO_ID_ONLY;
    const QString sql = sel->sql();
    // CreateQueryDef fails when the name is already taken, so a query left under this name is
    // removed first.
    xavora::DAO_ADO->DBDeleteTempQuery(query);
    g.DBDll->CreateQueryDef(query, sql);
    // The seven fields must stay in the order of the column table in FormatMROLineGrid, which
    // assigns keys, headings and widths by position alone.
    rsGrid = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT TQ.XLSIDNo, TQ.XLSMgtCode, TQ.XLSMgtCodeSort, TQ.LactNo, TQ.XLSEarTag, TQ.XLSMROID, "
                       "TQ.XLSMROIDSort FROM [") +
            query + QStringLiteral("] AS TQ ORDER BY TQ.XLSMgtCodeSort, TQ.XLSEarTag"),
        jet::dbOpenSnapshot);
    msgStock->FixedCols(0);
    ulvmsgStock->AllowSort(true);
    // Merging is for the row shown when no animals are found: FormatMROLineGrid marks it with
    // MergeRow so that its equal texts appear as one.
    msgStock->MergeCells(2);
    BindGrid(rsGrid);
    FormatMROLineGrid();
    // Remembered only once the grid is filled, so a load that raised an error is not mistaken for
    // a finished one.
    m_loaded.strEnterprise = enterprise;
    m_loaded.strLactRange = lactRange;
    m_loaded.strStatus = status;
}

// Expects the rows BindGrid has just written. It registers the columns for ColOf, then either puts
// in a single message row or records the existing line numbers, and leaves the cursor on the first
// data row.
void frmDataEntry::FormatMROLineGrid()
{
    // The code below moves Row and Col, which would otherwise run the grid's cell handlers on a
    // half-finished layout.
    const QuietGrid quiet(msgStock);
    auto& g = *xavora::g;
    blnLoadingGrid = true;
    struct Column {
        const char* key;
        const char* heading;
        long width;
    };
    // Width 0 hides a column whose value is still needed: the animal's number for saving and the
    // sort values for ordering.
    const Column columns[] = {{"LSIDNo", "", 0},
                              {"Code", "Code", 1000},
                              {"CodeSort", "", 0},
                              {"LactNo", "Lact No", 800},
                              {"EarTag", "Eartag", g.g_lngETagLength > 14 ? 1690 : 1400},
                              {"MROLine", "MRO Line", 1000},
                              {"MROLineSort", "", 0}};
    dicCols = std::make_shared<vb::Dictionary>();
    msgStock->Cols(7);
    msgStock->Row(0);
    for (long c = 0; c < 7; ++c) {
        dicCols->Add(QString::fromLatin1(columns[c].key), static_cast<std::int32_t>(c));
        msgStock->ColWidth(c, columns[c].width);
        msgStock->TextMatrix(0, c, QString::fromLatin1(columns[c].heading));
        msgStock->ColAlignmentFixed(c, 1);
        msgStock->ColAlignment(c, 1);
    }
    const long codeCol = ColOf(QStringLiteral("Code"));
    const long lineCol = ColOf(QStringLiteral("MROLine"));
    // With this column table the text is "1,2", tying the visible Code column to the hidden
    // CodeSort column.
    ulvmsgStock->SortLinks(QString::number(codeCol) + QLatin1Char(',') + QString::number(ColOf(QStringLiteral("CodeSort"))));
    xavora::pf->DoCellAlignment(*msgStock);
    if (msgStock->Rows() <= msgStock->FixedRows()) {
        msgStock->Rows(msgStock->FixedRows() + 1);
        const long r = msgStock->FixedRows();
        // The message goes into columns 1 to 5 and leaves column 0 blank. WriteMROLines skips the
        // row because its animal number is not numeric.
        for (long c = codeCol; c <= lineCol; ++c) msgStock->TextMatrix(r, c, QStringLiteral("No Animals Found"));
        msgStock->Row(r);
        for (long c = 0; c < msgStock->Cols(); ++c) {
            msgStock->Col(c);
            msgStock->CellAlignment(1);
        }
        msgStock->MergeRow(r, true);
        msgStock->RowData(r, 1);
        msgStock->FixedCols(0);
    } else {
        for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
            const QString line = msgStock->TextMatrix(r, lineCol).trimmed();
            if (!vb::IsNumeric(vb::Variant(line))) continue;
            const vb::Variant animal(vb::CLng(vb::Variant(msgStock->TextMatrix(r, 0))));
            const vb::Variant number(vb::CLng(vb::Variant(line)));
            if (!dicKeyByAnimal->Exists(animal)) dicKeyByAnimal->Add(animal, number);
            if (!dicAnimalByKey->Exists(number)) dicAnimalByKey->Add(number, animal);
        }
        // Fixes columns 0 to 4, which makes the line number the first column the cursor can enter.
        // The next call names the order the query already delivered.
        msgStock->FixedCols(lineCol);
        ulvmsgStock->SortColumn_DataAlreadySorted(QString::number(codeCol));
        msgStock->Col(msgStock->FixedCols());
    }
    msgStock->Row(msgStock->FixedRows());
    blnLoadingGrid = false;
}

// Keeps at most the one record it finds for the animal up to date: a number adds or changes it, a
// blank deletes it, and a blank without a record does nothing. Database errors come back as false,
// so the caller must test the result.
bool frmDataEntry::SaveMROLineNo(std::int32_t lngLSID, const QString& strLineNo)
{
    jet::RecordsetPtr rs;
    try {
        rs = xavora::g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM MROLineNos WHERE MROLSID = ") +
                                                 QString::number(lngLSID),
                                             jet::dbOpenDynaset);
        if (!strLineNo.trimmed().isEmpty()) {
            if (rs->EOF_()) {
                rs->AddNew();
                rs->Fields(QStringLiteral("MROLSID")).SetValue(lngLSID);
            } else {
                rs->Edit();
            }
            rs->Fields(QStringLiteral("MROLNo")).SetValue(strLineNo);
            rs->Update();
        } else if (!rs->EOF_()) {
            rs->Delete();
        }
        rs->Close();
        return true;
    } catch (const vb::Error&) {
        // An AddNew or Edit still pending is cancelled before the recordset is closed. An error
        // during this tidying is swallowed, so the caller still gets false. The recordset is null
        // when opening it was what failed.
        if (rs) {
            try {
                if (rs->EditMode() != 0) rs->CancelUpdate();
                rs->Close();
            } catch (const vb::Error&) {}
        }
        return false;
    }
}

// Runs inside the transaction of CommitMROLines and saves each row with a valid animal number,
// changed or not.
void frmDataEntry::WriteMROLines()
{
    const long idCol = ColOf(QStringLiteral("LSIDNo"));
    const long lineCol = ColOf(QStringLiteral("MROLine"));
    for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
        const QString id = msgStock->TextMatrix(r, idCol);
        const QString line = msgStock->TextMatrix(r, lineCol);
        if (!vb::IsNumeric(vb::Variant(id))) continue;
        // Text that is not a number is passed over and the stored number stays. A blank goes
        // through, because it asks SaveMROLineNo to delete the record.
        if (!line.trimmed().isEmpty() && !vb::IsNumeric(vb::Variant(line.trimmed()))) continue;
        // The false result becomes an error here, which stops the loop and carries the failure out
        // to RunCommitTransaction.
        if (!SaveMROLineNo(vb::CLng(vb::Variant(id)), line))
            vb::Raise(94991, QStringLiteral("frmDataEntry"), QStringLiteral("Unable to save the line number"));
    }
}

// Looks at the living animals of every type, not just those in the grid, and returns the question
// to put to the user, or an empty string when no number is shared. It reads MROLineNos, so the new
// numbers must be written first.
QString frmDataEntry::DuplicateLineNumbersText(const QString& strOwnType)
{
    auto& g = *xavora::g;
    const QString subQuery = QStringLiteral("TEMP_MRO_SUBQ") + g.g_strPCID;
    const QString query = QStringLiteral("TEMP_MRO_Q") + g.g_strPCID;
    const dataentry::TempQueriesDropped drop(subQuery, query);
    auto sel = Animal_Functions::NewAnimalSelection();
    sel->SubQueryName = subQuery;
    sel->Selection->Status = ASL_ALIVE;
    sel->Returns->LSType = true;
    xavora::DAO_ADO->DBDeleteTempQuery(query);
    g.DBDll->CreateQueryDef(query, sel->sql());
    // Grouping by number and type gives one record per type holding a number. The order by number
    // puts these records next to each other, which the loop below depends on.
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT first(MROLineNos.MROLNo) AS LineNo, first(TQ.XLSIDType) AS LSIDType, "
                       "first(StockTypes.STName) AS STName, Count(MROLineNos.MROLSID) AS NoAnis FROM ([") +
            query +
            QStringLiteral("] AS TQ LEFT JOIN MROLineNos ON TQ.XLSIDNo = MROLineNos.MROLSID) LEFT JOIN StockTypes ON "
                           "TQ.XLSIDType = StockTypes.STType WHERE not isnull(MROLineNos.MROLNo) "
                           "GROUP BY MROLineNos.MROLNo, TQ.XLSIDType ORDER BY MROLineNos.MROLNo"),
        jet::dbOpenSnapshot);
    struct Entry {
        QString line;
        long count = 0;
        QStringList names;
    };
    std::vector<Entry> numbers;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString line = vb::NzStr(rs->Fields(QStringLiteral("LineNo")).Value());
        if (numbers.empty() || numbers.back().line != line) numbers.push_back({line, 0, {}});
        const long n = vb::CLng(rs->Fields(QStringLiteral("NoAnis")).Value());
        numbers.back().count += n;
        if (!(n == 1 && vb::NzStr(rs->Fields(QStringLiteral("LSIDType")).Value()) == strOwnType))
            numbers.back().names << vb::NzStr(rs->Fields(QStringLiteral("STName")).Value()).trimmed();
    }
    rs->Close();
    QStringList entries;
    for (const Entry& e : numbers) {
        if (e.count <= 1) continue;
        QString names;
        for (int i = 0; i < e.names.size(); ++i) {
            // Three names are joined as "A, B and C", two as "A and B".
            if (i > 0) names += i == e.names.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
            names += e.names.at(i);
        }
        entries << (QStringLiteral("0000") + e.line).right(4) + QStringLiteral(" - ") + names;
    }
    const long n = entries.size();
    if (n == 0) return QString();
    const QString s = n == 1 ? QString() : QStringLiteral("s");
    QString text = QStringLiteral("The following Line Number") +
                   (n == 1 ? QStringLiteral(" has a") : QStringLiteral("s have")) + QStringLiteral(" duplicate value") + s +
                   QStringLiteral(": ");
    for (const QString& e : entries) text += QStringLiteral("\r") + e;
    return text + QStringLiteral("\rDo you wish to amend the Line Number") + s + QStringLiteral("?");
}

// Writes all lines first and asks about duplicates afterwards, so answering yes undoes nothing:
// the saved numbers are loaded again for amending and the form stays open. Any other outcome of a
// successful write closes it.
void frmDataEntry::CommitMROLines()
{
    auto& g = *xavora::g;
    // After a failed write the form stays open with the typed values still in the grid and
    // blnDataChanged untouched.
    const bool written = RunCommitTransaction(QString(), [this] { WriteMROLines(); }, [this](const vb::Error&) {
        forms::Beep();
        FocusOn(cmdAbandon);
    });
    if (!written) return;
    blnDataChanged = false;
    const QString own = ulvcboEnterprise ? comboValue(*ulvcboEnterprise, QStringLiteral("STType"), false) : QString();
    const QString text = DuplicateLineNumbersText(own);
    if (!text.isEmpty() &&
        modResize::MsgBoxCenterOnForm(text, forms::vbQuestion | forms::vbYesNo, g.g_strProgName) == forms::vbYes) {
        // The load must be forced, because the criteria have not changed and LoadMROLineGrid would
        // otherwise return at once.
        LoadGrid(false, true);
        msgStock->Col(ColOf(QStringLiteral("MROLine")));
        FocusOn(msgStock);
        return;
    }
    g.g_strLastAmendedItem = QStringLiteral("MRO");
    forms::Unload(*this);
}
