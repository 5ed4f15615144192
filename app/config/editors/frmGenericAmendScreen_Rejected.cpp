// The rejected animals of a milk-recording export ("REJ"): the rejection
// file read and matched to the herd, its grid and the animal record opened
// from a row.  Nothing is written to the data set.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/animals/frmAniRecordEntry.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/ulvHGrid.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QHash>

namespace {

// Reads a "|"-separated rejection log into an in-memory list, completes each line from Livestock
// and shows the result in flexReport. loadRejectedGrid drives the path: LoadRejectedAnimalsFile
// builds the rows and sets m_strRejFileType, bindGrid copies them as text, and FormatRejectedGrid
// then chooses the columns by that file type, so the load has to come first. List fields and grid
// columns are tied by position alone: the first eight keys here must keep the order of the list's
// fields. openRejectedAnimal works from the number left in the LSIDNo column of the current row.
const char* const kRejectedKeys[] = {"LSIDNo", "LSEarTag", "LSMgtCode", "LSEID", "AddInfo1", "AddInfo2",
                                     "AddInfo3", "Reason", "ReasonText", "Tag", "TagText"};

struct RejectedHerdAnimal {
    QString tag, code, eid;
};

} // namespace

// Returns a list in every case, empty when the name is empty or the file is absent, so callers
// test for rows and not for null. m_strEnterprise must be set before the call. A line
// "1234|17|text||D" gives number 1234, AddInfo1 "17", AddInfo2 "text", an empty AddInfo3 and
// Reason "D".
frmGenericAmendScreen::AdoRecordsetPtr frmGenericAmendScreen::LoadRejectedAnimalsFile(const QString& strFileName)
{
    // 1.
    auto rs = VarSet::NewInMemoryList({{"LSIDNo", jet::ado::adBigInt, 0},
                                       {"LSEarTag", jet::ado::adVarChar, 18},
                                       {"LSMgtCode", jet::ado::adVarChar, 6},
                                       {"LSEID", jet::ado::adVarChar, 20},
                                       {"AddInfo1", jet::ado::adVarChar, 40},
                                       {"AddInfo2", jet::ado::adVarChar, 40},
                                       {"AddInfo3", jet::ado::adVarChar, 40},
                                       {"Reason", jet::ado::adVarChar, 1}});
    // Cleared because the header test below takes a type only while this is empty: the first
    // header wins, and a type left from an earlier file would block it.
    m_strRejFileType.clear();
    // 2.
    if (!strFileName.isEmpty() && os::fileExists(strFileName)) {
        // The enterprise's animals by number.
        QHash<qint64, RejectedHerdAnimal> animals;
        // One query fills the hash, so the log's lines need no query of their own. An animal of
        // another enterprise is not in it and shows as unknown.
        jet::RecordsetPtr herd = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSEarTag, LSMgtCode, LSEID FROM Livestock WHERE Left(Livestock.LSIDType,1) = ") +
                ulvshared::SqlQuote(m_strEnterprise),
            jet::dbOpenSnapshot);
        for (; !herd->EOF_(); herd->MoveNext())
            animals.insert(static_cast<qint64>(vb::CDbl(herd->Fields(QStringLiteral("LSIDNo")).Value())),
                           {vb::NzStr(herd->Fields(QStringLiteral("LSEarTag")).Value()),
                            vb::NzStr(herd->Fields(QStringLiteral("LSMgtCode")).Value()),
                            vb::NzStr(herd->Fields(QStringLiteral("LSEID")).Value())});
        herd->Close();

        // The export's own log, read in the code page it writes.
        QString text = vb::FromCp1252(os::readFile(strFileName));
        // Without this a blank line would arrive as a lone "\r", pass the empty test and become a
        // row.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QString unknown = QStringLiteral("??????");
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.isEmpty()) continue;
            if (line.startsWith(QLatin1Char('#'))) {
                // The header is read by position: in "# FILE TYPE : CIS" the words start at 2 and
                // the value at 14. A value that starts earlier would lose its first letters.
                if (m_strRejFileType.isEmpty() && line.mid(2, 9).toUpper() == QLatin1String("FILE TYPE"))
                    m_strRejFileType = line.mid(14).trimmed().toUpper();
                continue;
            }
            // Short lines are allowed: value(n) gives an empty string for a field that is not
            // there.
            const QStringList f = line.split(QLatin1Char('|'));
            // The number field holds only whole numbers: a line whose first
            // field is not one is shown as number 0, which no animal has.
            bool whole = false;
            const qint64 id = f.value(0).trimmed().toLongLong(&whole);
            const vb::Variant number(whole ? static_cast<double>(id) : 0.0);
            const auto found = whole ? animals.constFind(id) : animals.constEnd();
            const bool known = found != animals.constEnd();
            // The values follow the field order of the list above and are cut to its widths. A
            // whole number that is not in the herd keeps its number and shows the question marks,
            // six of them, which just fit the code field.
            VarSet::AddListRow(*rs, {number, vb::Variant(known ? found->tag.left(18) : unknown),
                                     vb::Variant(known ? found->code.left(6) : unknown),
                                     vb::Variant(known ? found->eid.left(20) : unknown),
                                     vb::Variant(f.value(1).trimmed().left(40)), vb::Variant(f.value(2).trimmed().left(40)),
                                     vb::Variant(f.value(3).trimmed().left(40)), vb::Variant(f.value(4).trimmed().left(1))});
        }
        // loadRejectedGrid reports the rows as already sorted by this field, so the two must stay
        // in step.
        rs->setSort(QStringLiteral("LSEarTag ASC"));
    }
    // 3.
    if (m_strRejFileType.isEmpty()) m_strRejFileType = QStringLiteral("CIS");
    VarSet::ToFirstRow(*rs);
    return rs;
}

void frmGenericAmendScreen::loadRejectedGrid()
{
    m_rsADOGrid = LoadRejectedAnimalsFile(m_strRejFileName);
    const bool rows = m_rsADOGrid && !(m_rsADOGrid->BOF_() && m_rsADOGrid->EOF_());
    if (rows) bindGrid(*flexReport, nullptr, m_rsADOGrid.get());
    else {
        // An empty list still gets one blank data row from bindGrid, which leaves room for the
        // message.
        bindGrid(*flexReport, nullptr, m_rsADOGrid.get());
        flexReport->MergeCells(2);
        showNoRecords(*flexReport, forms::vbRed);
    }
    FormatRejectedGrid();
    m_ulvflexReport->SortColumn_DataAlreadySorted(QString::number(ColOf(QStringLiteral("LSEarTag"))));
}

// Runs after bindGrid, whose field names it replaces with captions. Columns start at width 0 and
// only those passed to head get a width, so a file type other than "CIS" is given just the ear
// tag, code and tick columns.
void frmGenericAmendScreen::FormatRejectedGrid()
{
    forms::FlexGrid& grid = *flexReport;
    // The caller's redraw state is put back at the end, so a caller that has switched drawing off
    // keeps it off.
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    const bool rows = m_rsADOGrid && !(m_rsADOGrid->BOF_() && m_rsADOGrid->EOF_());
    // 1.
    m_dicCols.clear();
    for (long i = 0; i < 11; ++i) m_dicCols.insert(QString::fromLatin1(kRejectedKeys[i]), i);
    // bindGrid made eight columns, one for each list field; this adds 8 to 10 for ReasonText, Tag
    // and TagText, which exist only in the grid.
    grid.Cols(11);
    for (long c = 0; c < 11; ++c) grid.ColWidth(c, 0);
    // 2.
    auto head = [&](const char* key, const char* caption, long width, long align) {
        const long c = ColOf(QString::fromLatin1(key));
        grid.TextMatrix(0, c, QString::fromLatin1(caption));
        grid.ColWidth(c, width);
        // A negative alignment, as for "Line No.", leaves the column as it is.
        if (align >= 0) grid.ColAlignment(c, align);
    };
    head("LSEarTag", "EarTag", 1800, forms::flexAlignLeftCenter);
    head("LSMgtCode", "Code", 1200, forms::flexAlignLeftCenter);
    const bool cis = m_strRejFileType == QLatin1String("CIS");
    if (cis) {
        head("AddInfo1", "Line No.", 1200, -1);
        head("AddInfo2", "Warning", 2500, forms::flexAlignLeftCenter);
        head("ReasonText", "Reason", 1800, forms::flexAlignLeftCenter);
    }
    head("Tag", "Ckd", 400, forms::flexAlignCenterCenter);
    grid.ColAlignmentFixed(ColOf(QStringLiteral("Tag")), forms::flexAlignCenterCenter);
    // 3.
    m_ulvflexReport->TagGrid(rows);
    m_ulvflexReport->TagCol(ColOf(QStringLiteral("Tag")));
    m_ulvflexReport->TagTextCol(ColOf(QStringLiteral("TagText")));
    // 4.
    const long idCol = ColOf(QStringLiteral("LSIDNo")), warnCol = ColOf(QStringLiteral("AddInfo2"));
    // The test on rows keeps the loop off the message row of an empty list.
    for (long r = grid.FixedRows(); rows && r < grid.Rows(); ++r) {
        // Set before the skip below, so rows of other file types get their tag text too.
        grid.TextMatrix(r, ColOf(QStringLiteral("TagText")), QStringLiteral("N"));
        if (!cis || !vb::IsNumeric(vb::Variant(grid.TextMatrix(r, idCol)))) continue;
        const QString reason = grid.TextMatrix(r, ColOf(QStringLiteral("Reason")));
        // A reason other than "N" or "D" shows as blank.
        grid.TextMatrix(r, ColOf(QStringLiteral("ReasonText")),
                        reason == QLatin1String("N")   ? QStringLiteral("Non-Numeric Code")
                        : reason == QLatin1String("D") ? QStringLiteral("Duplicate Code")
                                                       : QString());
        // Both colours are written, so a cell that was red in an earlier load does not stay red. A
        // warning of blanks alone counts as none.
        grid.setCellBackColor(r, warnCol,
                              grid.TextMatrix(r, warnCol).trimmed().isEmpty() ? forms::vbWindowBackground : forms::vbRed);
    }
    // Widening waits for the loop, since the ReasonText cells are filled only there.
    if (rows) forms::FlexWidenColumnsToTexts(grid);
    if (rows) m_ulvflexReport->UpdateTags(1);
    grid.Redraw(redraw);
}

void frmGenericAmendScreen::openRejectedAnimal()
{
    const forms::FlexGrid& grid = *flexReport;
    const QString cell = grid.TextMatrix(grid.Row(), ColOf(QStringLiteral("LSIDNo")));
    // The heading row and number 0, given to lines without a valid number, open nothing. IsNumeric
    // comes before CDbl, which raises an error on text that is not a number.
    if (grid.Row() < grid.FixedRows() || !vb::IsNumeric(vb::Variant(cell)) || vb::CDbl(vb::Variant(cell)) <= 0) return;
    frmAniRecordShow({static_cast<long>(vb::CLng(vb::Variant(cell))), this, QStringLiteral("HOME"), QString(), vb::Variant(),
                      [](const vb::Error* e) {
                          if (e) forms::MsgBox(e->Description(), forms::vbExclamation, xavora::g->g_strProgName);
                      }});
    if (!xavora::g->g_strLastAmendedItem.isEmpty()) xavora::g->g_strLastAmendedItem.clear();
}
