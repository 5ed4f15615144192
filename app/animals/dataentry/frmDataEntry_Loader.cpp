// The bulk data entry screen's grid loader: whether the grid must be loaded
// again, its rows from the mode's row source, the mode's layout and where the
// cursor starts.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/ui/UlvDTPicker.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Strings.h"

#include <QCoreApplication>

#include <vector>

namespace {

// The text of a field of a list's current row; empty off its rows.
QString currentField(const ulvCombo& w, const char* field)
{
    // A list is read through its DAO recordset when it has one, and the ADO recordset is looked at
    // only when there is none. Standing off the rows of the DAO list therefore gives an empty
    // string without trying ADO.
    if (const auto& dao = w.DAORecordset()) {
        if (dao->EOF_() || dao->BOF_()) return QString();
        return vb::NzStr(dao->Fields(QString::fromLatin1(field)).Value());
    }
    if (const auto& ado = w.ADORecordset()) {
        if (ado->EOF_() || ado->BOF_()) return QString();
        return vb::NzStr(ado->Fields(field).Value());
    }
    return QString();
}

// Follows the same order of recordsets as currentField but keeps the Variant, so a date or number
// reaches sameValue with its own type. Off the rows the result is Empty, not an empty string.
vb::Variant currentValue(const ulvCombo& w, const char* field)
{
    if (const auto& dao = w.DAORecordset()) {
        if (dao->EOF_() || dao->BOF_()) return vb::Variant();
        return dao->Fields(QString::fromLatin1(field)).Value();
    }
    if (const auto& ado = w.ADORecordset()) {
        if (ado->EOF_() || ado->BOF_()) return vb::Variant();
        return ado->Fields(field).Value();
    }
    return vb::Variant();
}

// The extra item is known by its text alone. A list without one has an empty EXTRA_FIRST_ITEM,
// which must be tested first, or a blank combo would pass for it.
bool showsExtraItem(const ulvCombo& w, const forms::ComboBox& c)
{
    return !w.EXTRA_FIRST_ITEM().isEmpty() && c.Text() == w.EXTRA_FIRST_ITEM();
}

// Emptiness is settled before the texts are compared, because Empty and an empty string both
// convert to the same text. Otherwise a number 5 and the text "5" count as equal.
bool sameValue(const vb::Variant& a, const vb::Variant& b)
{
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    return vb::CStr(a) == vb::CStr(b);
}

} // namespace

bool frmDataEntry::GridHasFocus() const
{
    return isVisible() && ActiveControl() == msgStock;
}

// Reads all records into memory before touching the grid, then writes the field names to row 0 and
// the records below. Three records give four grid rows, with data in rows 1 to 3. A null recordset
// leaves one heading row and one column. The mode's layout procedure runs afterwards and works on
// these cells.
void frmDataEntry::BindGrid(const jet::RecordsetPtr& rs)
{
    const long fields = rs ? rs->Fields().Count() : 0;
    std::vector<std::vector<QString>> rows;
    // EOF and BOF together mean no records, where MoveFirst would raise an error.
    if (rs && !(rs->EOF_() && rs->BOF_())) {
        rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) {
            std::vector<QString> row(static_cast<std::size_t>(fields));
            for (long f = 0; f < fields; ++f) {
                const vb::Variant v = rs->Fields(f).Value();
                row[std::size_t(f)] = v.IsNull() ? QString() : vb::CStr(v);
            }
            rows.push_back(std::move(row));
        }
        rs->MoveFirst();
    }
    msgStock->Clear();
    // The previous layout's fixed columns are released before Cols changes, since the new query
    // may return fewer columns than were fixed.
    msgStock->FixedCols(0);
    msgStock->Rows(long(rows.size()) + 1);
    msgStock->Cols(std::max(fields, 1L));
    msgStock->FixedRows(1);
    for (long f = 0; f < fields; ++f) msgStock->TextMatrix(0, f, rs->Fields(f).Name());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (long f = 0; f < fields; ++f) msgStock->TextMatrix(long(r) + 1, f, rows[r][std::size_t(f)]);
}

// With blnResetOnly the remembered criteria are forgotten and the grid is left as it stands.
// Otherwise the branch for strMode loads it, and in modes that remember their criteria an
// unchanged choice returns early unless blnForce is set. Typed values not yet committed are lost
// in a load, as the cells are filled again from the row source.
void frmDataEntry::LoadGrid(bool blnResetOnly, bool blnForce)
{
    if (blnResetOnly) {
        m_loaded = LoadedCriteria{};
        return;
    }
    // Taken before the load, because the retail price branch gives the focus back only if the grid
    // had it at the start.
    const bool hadFocus = GridHasFocus();
    // Each early return for unchanged criteria stands before begin, so drawing is never switched
    // off without the matching end.
    const auto begin = [this] {
        blnLoadingGrid = true;
        msgStock->Redraw(false);
        msgStock->FixedCols(0);
    };
    const auto end = [this] {
        msgStock->Redraw(true);
        blnLoadingGrid = false;
    };
    const auto dataRows = [this] { return msgStock->Rows() > msgStock->FixedRows(); };
    // A row past the end is ignored. With one heading row and one record, a request for row 2
    // fails the test against Rows of 2 and the current row stays put.
    const auto placeAt = [this](long row) {
        if (row < msgStock->Rows()) msgStock->Row(row);
        if (msgStock->FixedCols() < msgStock->Cols()) msgStock->Col(msgStock->FixedCols());
    };

    const QString& mode = strMode;
    if (mode == QLatin1String("AST")) {
        const QString type = showsExtraItem(*ulvcboType, *cboType) ? QStringLiteral("ALL")
                                                                   : currentField(*ulvcboType, "Code");
        const vb::Variant date = dtpStkDate->Value();
        if (!blnForce && type == m_loaded.strType && sameValue(date, m_loaded.dtmDate)) return;
        begin();
        rsGrid = StockTakeRows(type);
        BindGrid(rsGrid);
        BuildStockTakeColumns();
        if (dataRows()) {
            msgStock->TopRow(msgStock->FixedRows());
            placeAt(msgStock->FixedRows() + 1);
            cmdPrint->Enabled(true);
        } else {
            cmdPrint->Enabled(false);
        }
        end();
        m_loaded.strType = type;
        m_loaded.dtmDate = date;
        ulvcboType->Enabled(true);
        ulvdtpStkDate->Enabled(true);
        cmdAbandon->Caption(QStringLiteral("&Abandon"));
        blnDataChanged = false;
    } else if (mode == QLatin1String("RPR")) {
        // Group 0 stands for the list's extra item and is passed on to RetailPriceRows like any
        // other group number.
        const vb::Variant group = showsExtraItem(*ulvcboType, *cboType)
                                      ? vb::Variant(std::int32_t(0))
                                      : vb::Variant(vb::CLng(currentValue(*ulvcboType, "SLGNo")));
        if (!blnForce && sameValue(group, m_loaded.lngRPRGroup)) return;
        begin();
        rsGrid = RetailPriceRows(vb::CLng(group));
        BindGrid(rsGrid);
        BuildRetailPriceColumns();
        if (dataRows()) {
            placeAt(msgStock->FixedRows() + 1);
            msgStock->TopRow(msgStock->FixedRows());
            cmdPrint->Enabled(true);
            if (hadFocus) FocusOn(msgStock);
        } else {
            cmdPrint->Enabled(false);
        }
        end();
        m_loaded.lngRPRGroup = group;
        ulvcboType->Enabled(true);
        cmdAbandon->Caption(QStringLiteral("&Abandon"));
        blnDataChanged = false;
    } else if (mode == QLatin1String("VST")) {
        const vb::Variant date = currentValue(*ulvcboStkValDates, "STDate");
        if (!blnForce && sameValue(date, m_loaded.dtmDate)) return;
        begin();
        rsGrid = ValuationRows();
        BindGrid(rsGrid);
        BuildValuationColumns();
        if (dataRows()) {
            msgStock->TopRow(msgStock->FixedRows());
            if (msgStock->FixedRows() + 1 < msgStock->Rows()) msgStock->Row(msgStock->FixedRows() + 1);
            const long row = NextStockRow(true);
            msgStock->Row(row);
            // Keeps up to ten rows in view above the current one. With one fixed row, row 8 gives
            // top row 1 and row 25 gives top row 15.
            msgStock->TopRow(row < msgStock->FixedRows() + 10 ? 1 : row - 10);
            // ColOf gives -1 for a key the layout did not register, and the current column is then
            // left alone.
            const long col = ColOf(blnSpecialValuation ? QStringLiteral("Qty") : QStringLiteral("UnitValue"));
            if (col >= 0 && col < msgStock->Cols()) msgStock->Col(col);
        }
        end();
        m_loaded.dtmDate = date;
        cmdAbandon->Caption(QStringLiteral("&Abandon"));
        blnDataChanged = false;
    } else if (mode == QLatin1String("IPZG")) {
        // This mode compares no criteria, so every call reloads the grid whatever blnForce says.
        begin();
        rsGrid = FeedRows();
        BindGrid(rsGrid);
        BuildFeedColumns();
        // Lets waiting events such as repaints run, but holds back keys and clicks, which would
        // otherwise reach a grid still being set up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (dataRows()) {
            msgStock->TopRow(msgStock->FixedRows());
            msgStock->Row(msgStock->FixedRows());
            for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r)
                for (long c = 0; c < msgStock->FixedCols(); ++c)
                    msgStock->setCellBackColor(r, c, forms::vbButtonFace);
            if (msgStock->FixedCols() < msgStock->Cols()) msgStock->Col(msgStock->FixedCols());
        }
        end();
        cmdAbandon->Caption(QStringLiteral("&Exit"));
        blnDataChanged = false;
        // Runs the chosen option's click procedure only after end, when drawing is on again and
        // blnLoadingGrid is cleared.
        if (blnAmend) {
            if (optFeedSpecific->Value())
                optFeedSpecific_Click();
            else
                optFeedStart_Click();
        }
    } else if (mode == QLatin1String("FMLL")) {
        const QString enterprise = showsExtraItem(*ulvcboEnterprise, *cboEnterprise)
                                       ? QStringLiteral("ANY")
                                       : currentField(*ulvcboEnterprise, "STType");
        const QString group = showsExtraItem(*ulvcboGroup, *cboGroup) ? QStringLiteral("0")
                                                                      : currentField(*ulvcboGroup, "SLGNo");
        // A change in either criterion is enough to reload; both must match for the early return.
        if (!blnForce && enterprise == m_loaded.strEnterprise && group == m_loaded.strFieldGroup) return;
        begin();
        rsGrid = FieldMapRows(enterprise, group);
        BindGrid(rsGrid);
        BuildFieldMapColumns();
        end();
        m_loaded.strEnterprise = enterprise;
        m_loaded.strFieldGroup = group;
        blnDataChanged = false;
    } else if (mode == QLatin1String("MREC")) {
        // The modes from here on do their own loading without begin and end, and only the first
        // two are told of blnForce.
        LoadMilkRecordingGrid(blnForce);
    } else if (mode == QLatin1String("MRO")) {
        LoadMROLineGrid(blnForce);
    } else if (mode == QLatin1String("MCODE")) {
        LoadMgtCodeGrid();
    } else if (mode == QLatin1String("SEQ")) {
        LoadSequenceSheet();
    }
}
