// The Print button of the data entry screen.  The in-parlour feeding sheet
// is the recording sheet's feed layout over the grid's cows, shown over the
// screen; every other sheet is the grid of the mode copied into the hidden
// print grid, with the sheet's header lines and the column widths adjusted
// for paper, in the grid print preview, which the screen hides behind until
// the preview closes.
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/reports/output/designers/rptRecordingSheet.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QHash>

#include <optional>

namespace {

// Tells data rows from heading and total rows by the text of one cell; a blank cell never counts
// as a number.
bool IsNumber(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text)); }

// The lines of a header block handed in by the caller: an array of texts, or
// one text; none when nothing was handed in.
std::optional<QStringList> HeaderBlock(const vb::Variant& lines)
{
    if (lines.IsArray()) {
        QStringList out;
        // Each Null element becomes an empty line. An array without elements gives an empty list,
        // which still counts as a block handed in, unlike the nullopt below.
        for (const vb::Variant& v : lines.ArrayRef()) out << vb::NzStr(v);
        return out;
    }
    if (lines.IsEmpty() || vb::IsNull(lines) || vb::NzStr(lines).isEmpty()) return std::nullopt;
    return QStringList{vb::NzStr(lines)};
}

// The text of a criteria combo, empty when it shows its extra first item.
QString Chosen(const ulvCombo* wrapper, const forms::ComboBox& combo)
{
    const QString text = combo.Text();
    // Without a wrapper, or with one that has no extra item, the text is returned as it stands.
    // Callers leave out the header line when the result is empty.
    if (wrapper && !wrapper->EXTRA_FIRST_ITEM().isEmpty() && text == wrapper->EXTRA_FIRST_ITEM()) return QString();
    return text;
}

} // namespace

void frmDataEntry::cmdPrint_Click()
{
    RunGuarded(QStringLiteral("cmdPrint_Click"), [this] {
        // Nothing is built or closed when this returns false, so a preview that is already open
        // stays as it is.
        if (!EntriesLetGo()) return;
        if (strMode == QLatin1String("IPZG")) {
            PrintFeedingSheet();
            return;
        }
        // Shared ownership is needed because the report outlives this handler: m_printPreview
        // keeps it after the local pointer is gone.
        auto report = std::make_shared<rptGenericReport>();
        {
            // The guard lives only to the end of this block, so it is released before the preview
            // is opened.
            const dataentry::Hourglass busy;
            QStringList headers;
            QString widthAdjust;
            int inset = 0;
            // Has to run before the report gets its settings, since it fills msgPrint as well as
            // the three values passed on below.
            BuildPrintSheet(headers, widthAdjust, inset);
            report->OrientationPortrait();
            report->FormToReturnTo(Name());
            report->HeaderLines(headers);
            if (!widthAdjust.isEmpty()) report->WidthAdjust(widthAdjust);
            if (inset) report->Inset(inset);
            if (strMode == QLatin1String("MREC")) {
                // A block that was not handed in is not set at all, so the report keeps whatever
                // it has by default. Only milk recording passes these blocks on.
                if (const auto left = HeaderBlock(varLeftHeaders)) report->LHSArrayForARHeader(*left);
                if (const auto right = HeaderBlock(varRightHeaders)) report->RHSArrayForARHeader(*right);
            }
            report->GridControl(msgPrint);
            report->hgrid(msgPrint);
        }
        // A preview left open from an earlier print goes first.
        ClosePrintPreview();
        // ClosePrintPreview has emptied the member by now. Assigning over an open preview instead
        // would drop this reference to it without unloading it or clearing its return form.
        m_printPreview = report;
        // The screen hides only if the report is loaded and visible after this call, so a preview
        // that did not come up does not leave the user without a window.
        report->ShowPreview();
        // The preview brings the screen back when it closes.
        if (report->Loaded() && report->isVisible()) Hide();
    });
}

// The in-parlour feeding sheet: the grid's cows five across with the feed
// each is to get, shown over the screen, which waits for it and stays shown.
void frmDataEntry::PrintFeedingSheet()
{
    // The sheet can be a local because the modal call below does not return until it is finished
    // with.
    rptRecordingSheet sheet;
    {
        const dataentry::Hourglass busy;
        QStringList headers;
        QString widthAdjust;
        int inset = 0;
        // For this mode only the header lines are filled. The print grid is not touched, as the
        // sheet reads msgStock directly; widthAdjust and inset are needed just for the call.
        BuildPrintSheet(headers, widthAdjust, inset);
        sheet.Mode(QStringLiteral("F"));
        sheet.HeaderLines(headers);
        sheet.FeedIDNo(lngFeedID);
        sheet.FeedGrid(msgStock);
        // The sheet gets its own map from column key to column number. Without a dictionary the
        // map is empty.
        QHash<QString, long> columns;
        if (dicCols)
            for (const vb::Variant& k : dicCols->Keys()) columns.insert(k.ToString(), dicCols->Item(k).ToLong());
        sheet.FeedGridDicDef(columns);
        sheet.DAORecordset(rsGrid);
        // Loading comes last, so that the mode, feed, grid, columns and records are all in place
        // when the sheet's load code runs.
        forms::Load(sheet);
    }
    sheet.ShowPreview(forms::vbModal, this);
    // The user may already have closed and unloaded the sheet, hence the test.
    if (sheet.Loaded()) forms::Unload(sheet);
}

void frmDataEntry::ClosePrintPreview()
{
    // Moving the pointer out empties the member before anything is unloaded, so a nested call
    // finds nothing to close. The local copy keeps the report alive until Unload has returned.
    const std::shared_ptr<ReportDesigner> preview = std::move(m_printPreview);
    if (!preview || !preview->Loaded()) return;
    // Cleared before the unload, so that closing this preview does not bring the screen back as it
    // would when the user closes it.
    preview->FormToReturnTo(QString());
    forms::Unload(*preview);
}

// Fills msgPrint and the three outputs according to strMode. The outputs are reset first, so a
// mode without a branch gives no header lines, no width changes and no inset, and leaves the print
// grid with its earlier content.
void frmDataEntry::BuildPrintSheet(QStringList& headers, QString& widthAdjust, int& inset)
{
    forms::FlexGrid& from = *msgStock;
    forms::FlexGrid& to = *msgPrint;
    headers.clear();
    widthAdjust.clear();
    inset = 0;
    // The reverse of ColOf: finds the key that stands for a column number by searching the
    // dictionary. A column without a key gives an empty string, which the width rules below treat
    // as no change.
    const auto key = [this](long col) {
        if (dicCols)
            for (const vb::Variant& k : dicCols->Keys())
                if (dicCols->Item(k).ToLong() == col) return k.ToString();
        return QString();
    };
    // The cell texts with their formats, the widths and the row data.
    const auto copy = [&](bool withAlignment, bool withRowData) {
        const long current = from.Row();
        // The flag is up only while the cells are being copied and is dropped again before the
        // screen grid's row is set.
        blnPrinting = true;
        to.Redraw(false);
        // The fixed counts go to zero before the resize because a flex grid refuses a row or
        // column count that does not exceed its fixed ones. The old sheet may have had more fixed
        // rows than the new one has rows.
        to.FixedCols(0);
        to.FixedRows(0);
        to.Clear();
        to.Cols(from.Cols());
        to.Rows(from.Rows());
        // Capped for a grid with fewer rows than fixed rows: 1 fixed row and 0 rows give 0. Fixed
        // columns are not restored, so the printed grid has none.
        to.FixedRows(std::min(from.FixedRows(), from.Rows()));
        for (long c = 0; c < from.Cols(); ++c) to.ColWidth(c, from.ColWidth(c));
        for (long r = 0; r < from.Rows(); ++r) {
            if (withRowData) to.RowData(r, from.RowData(r));
            for (long c = 0; c < from.Cols(); ++c) {
                to.TextMatrix(r, c, from.TextMatrix(r, c));
                const forms::FlexCellFormat& f = from.cellFormat(r, c);
                // Most of the work is skipped for a plain cell: its text is already copied, and
                // the current cell need not be moved.
                if (f.isDefault()) continue;
                // The cell format setters act on the current cell, so row and column have to be
                // selected first.
                to.Row(r);
                to.Col(c);
                if (f.bold == 1) to.CellFontBold(true);
                if (f.fontSize > 0) to.CellFontSize(f.fontSize);
                // Milk recording and stock valuation pass false here and set their own alignment
                // afterwards; the other callers keep that of the screen.
                if (withAlignment && f.alignment >= 0) to.CellAlignment(f.alignment);
            }
        }
        to.Redraw(true);
        blnPrinting = false;
        if (current < from.Rows()) from.Row(current);
    };
    const auto align = [&](long row, const QStringList& keys, long alignment) {
        for (const QString& k : keys) {
            // Keys that the current layout does not have are skipped, so one list can serve grids
            // with different columns.
            const long c = ColOf(k);
            if (c < 0) continue;
            to.Row(row);
            to.Col(c);
            to.CellAlignment(alignment);
        }
    };
    // Builds one entry for every grid column, in column order, because the position in the list is
    // what ties a value to its column. Columns LSMgtCode, LSName and PDiff in a recording that is
    // not OZRI give "-100,50,-310".
    const auto adjust = [&](const std::function<QString(const QString&)>& of) {
        QStringList parts;
        for (long c = 0; c < from.Cols(); ++c) parts << of(key(c));
        widthAdjust = parts.join(QLatin1Char(','));
    };
    // Adds to the width in the print grid, not the screen grid. It has to follow copy, which sets
    // all widths afresh.
    const auto widen = [&](const QString& k, long by) {
        const long c = ColOf(k);
        if (c >= 0) to.ColWidth(c, to.ColWidth(c) + by);
    };
    const QString dateText = vb::CStr(dtpStkDate->Value());

    if (strMode == QLatin1String("AST")) {
        // The counting sheet: the grid as shown, with the date and the type.
        headers << QStringLiteral("Stock Take") << QStringLiteral("Date : ") + dateText;
        const QString type = Chosen(ulvcboType.get(), *cboType);
        if (!type.isEmpty()) headers << QStringLiteral("Type : ") + type;
        copy(true, true);
        inset = 750;
    } else if (strMode == QLatin1String("IPZG")) {
        // No copy is made in this branch; PrintFeedingSheet takes only the header lines from it.
        headers << QStringLiteral("In-Parlour Feeding Sheet")
                << QStringLiteral("Feed : ") + vb::NzStr(xavora::pf->GetDSField(lngFeedID, QStringLiteral("DSDesc")))
                << QStringLiteral("Cows : ") + cboType->Text() + QStringLiteral(" on ") + dateText
                << QStringLiteral("Order By Code");
    } else if (strMode == QLatin1String("MCODE")) {
        copy(true, true);
        widen(QStringLiteral("LSMgtCode"), 500);
        widen(QStringLiteral("LSEarTag"), 1000);
        headers << QStringLiteral("Management Code Entry/Amendment");
        const QString status = Chosen(ulvcboStatus.get(), *cboStatus);
        if (!status.isEmpty()) headers << QStringLiteral("Status : ") + status;
        const QString lact = Chosen(ulvcboGroup.get(), *cboGroup);
        if (!lact.isEmpty()) headers << QStringLiteral("Lact No : ") + lact;
        inset = 1727;
    } else if (strMode == QLatin1String("MRO")) {
        copy(true, true);
        widen(QStringLiteral("Code"), 500);
        widen(QStringLiteral("EarTag"), 1000);
        widen(QStringLiteral("MROLine"), 500);
        headers << QStringLiteral("MRO Line Numbers");
        const QString ent = Chosen(ulvcboEnterprise.get(), *cboEnterprise);
        if (!ent.isEmpty()) headers << QStringLiteral("Enterprise : ") + ent;
        const QString lact = Chosen(ulvcboGroup.get(), *cboGroup);
        if (!lact.isEmpty()) headers << QStringLiteral("Lact No : ") + lact;
        const QString status = Chosen(ulvcboStatus.get(), *cboStatus);
        if (!status.isEmpty()) headers << QStringLiteral("Status : ") + status;
        inset = 1977;
    } else if (strMode == QLatin1String("MREC")) {
        headers << QStringLiteral("Milk Recording on ") + dateText;
        QString cows;
        if (!blnOZRI) {
            cows = QStringLiteral("Cows ") + cboType->Text();
            if (rsStockTypes && rsStockTypes->RecordCount() > 1) cows += cboParamOne->Text();
        }
        // Added even when empty, as it is for an OZRI recording, so this sheet always has two
        // header lines.
        headers << cows;
        copy(false, true);
        const QStringList right = {QStringLiteral("PQtyTot"), QStringLiteral("CQtyTot"), QStringLiteral("PDiff"),
                                   QStringLiteral("MAQty1"),  QStringLiteral("MAQty2"),  QStringLiteral("MAQty3"),
                                   QStringLiteral("MAFat"),   QStringLiteral("MAProtein"), QStringLiteral("MALactose"),
                                   QStringLiteral("MACellTBC")};
        // Row 0 holds the headings. Below it only rows with a number in the first column are right
        // aligned: "12" qualifies, while a blank or a word leaves the row's alignment alone.
        for (long r = 0; r < to.Rows(); ++r)
            if (r == 0 || IsNumber(to.TextMatrix(r, 0))) align(r, right, forms::flexAlignRightCenter);
        adjust([this](const QString& k) {
            if (k == QLatin1String("LSMgtCode")) return QStringLiteral("-100");
            // The name column gets much more room for an OZRI recording, 1500 against 50.
            if (k == QLatin1String("LSName")) return blnOZRI ? QStringLiteral("1500") : QStringLiteral("50");
            for (const char* n : {"PQtyTot", "CQtyTot", "PDiff", "MAQty1", "MAQty2", "MAQty3"})
                if (k == QLatin1String(n)) return QStringLiteral("-310");
            for (const char* n : {"MAFat", "MAProtein", "MALactose"})
                if (k == QLatin1String(n)) return QStringLiteral("-170");
            if (k == QLatin1String("MACellTBC")) return QStringLiteral("-130");
            if (k == QLatin1String("MASampleID")) return QStringLiteral("-60");
            return QStringLiteral("0");
        });
    } else if (strMode == QLatin1String("VST")) {
        headers << QStringLiteral("Stock Valuation") << cboStkValDates->Text();
        copy(false, true);
        const QStringList right = {QStringLiteral("Qty"), QStringLiteral("UnitValue"), QStringLiteral("Value"),
                                   QStringLiteral("ValueGain")};
        // ColOf gives a negative number for a missing column; in that case only the heading row is
        // right aligned.
        const long idCol = ColOf(QStringLiteral("DSIDNo"));
        for (long r = 0; r < to.Rows(); ++r)
            if (r == 0 || (idCol >= 0 && IsNumber(to.TextMatrix(r, idCol)))) align(r, right, forms::flexAlignRightCenter);
        adjust([](const QString& k) {
            if (k == QLatin1String("Display")) return QStringLiteral("1125");
            for (const char* n : {"Qty", "UnitValue", "Value", "ValueGain"})
                if (k == QLatin1String(n)) return QStringLiteral("200");
            return QStringLiteral("0");
        });
    } else if (strMode == QLatin1String("RPR")) {
        headers << QStringLiteral("Retail Prices Summary");
        const QString group = Chosen(ulvcboType.get(), *cboType);
        // The line is kept as an empty string when no group is chosen, so the summary has two
        // header lines either way.
        headers << (group.isEmpty() ? QString() : QStringLiteral("Group: ") + group);
        // This sheet copies the texts only, without cell formats or row data, since bold,
        // alignment and widths are all set afresh below.
        to.Redraw(false);
        to.FixedCols(0);
        to.FixedRows(0);
        to.Clear();
        to.Cols(from.Cols());
        to.Rows(from.Rows());
        to.FixedRows(std::min(from.FixedRows(), from.Rows()));
        for (long r = 0; r < from.Rows(); ++r)
            for (long c = 0; c < from.Cols(); ++c) to.TextMatrix(r, c, from.TextMatrix(r, c));
        const long idCol = ColOf(QStringLiteral("DSIDNo")), vatCol = ColOf(QStringLiteral("VATRate")),
                   itemCol = ColOf(QStringLiteral("RetailItem"));
        // All columns are closed first and only the five listed are opened again at their screen
        // width. The others, such as DSIDNo, keep their text at width zero, which is how the loop
        // below can still read the number from them.
        for (long c = 0; c < to.Cols(); ++c) to.ColWidth(c, 0);
        for (const char* k : {"RetailItem", "VATRate", "RetailPrice", "Discount", "AvCost"}) {
            const long c = ColOf(QString::fromLatin1(k));
            if (c >= 0) to.ColWidth(c, from.ColWidth(c));
        }
        for (long r = 0; r < to.Rows(); ++r) {
            // A number in DSIDNo marks an item row; any other row is a heading. With "41" and a
            // VAT text of "G1" the VAT cell turns bold, with "41" and "S" nothing does, and with a
            // blank number the RetailItem cell does.
            const bool item = IsNumber(to.TextMatrix(r, idCol));
            to.Row(r);
            if (item && to.TextMatrix(r, vatCol).startsWith(QLatin1Char('G'))) {
                to.Col(vatCol);
                to.CellFontBold(true);
            } else if (!item) {
                to.Col(itemCol);
                to.CellFontBold(true);
            }
            // Alignment follows the bold step because align moves the current cell, on which
            // CellFontBold depends.
            align(r, {QStringLiteral("RetailItem")}, forms::flexAlignLeftCenter);
            align(r, {QStringLiteral("VATRate"), QStringLiteral("RetailPrice"), QStringLiteral("Discount"),
                      QStringLiteral("AvCost")},
                  forms::flexAlignRightCenter);
        }
        // Drawing was switched off before the grid was cleared, and has to be switched on again
        // for the filled grid to show.
        to.Redraw(true);
        inset = 750;
    }
}
