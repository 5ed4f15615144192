// The customer record form's additional-information page: one row per extra
// field of the customer-database option (Customers_AddInfo_Def), its value
// edited in place, written back to the customer's Customers_AddInfo row.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/customers/AddInfoTypes.h"
#include "libs/shared/customers/AddInfoValue.h"
#include "libs/shared/helpers/FieldNumber.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TypedDate.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/JetTypes.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

// Columns of the grid. The number, type and size columns have zero width but are still read back
// when a cell is edited or saved.
enum { kAddInfoNo = 0, kAddInfoDesc = 1, kAddInfoData = 2, kAddInfoType = 3, kAddInfoSize = 4 };

// Surrounding blanks are ignored; empty text is not a number.
bool addInfoIsNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Rebuilds the grid from nothing. m_addInfoFilled stays False until every definition has been
// read, so WriteAddInfo writes nothing when either table is absent or the load breaks off.
void frmCustDetail::LoadAddInfoGrid()
{
    m_addInfoFilled = false;
    m_addInfoRows = 0;
    m_addInfoTypes.clear();
    auto& dao = *xavora::DAO_ADO;
    forms::FlexGrid& grid = *flexAddInfo;
    grid.Rows(1);
    grid.Cols(5);
    if (!dao.DBTempTableExists(xavora::g_dbDataSet, QStringLiteral("Customers_AddInfo_Def")) ||
        !dao.DBTempTableExists(xavora::g_dbDataSet, QStringLiteral("Customers_AddInfo"))) {
        FormatAddInfoGrid(false);
        return;
    }
    jet::RecordsetPtr defs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT CAIDFNo, CAIDFName FROM Customers_AddInfo_Def ORDER BY CAIDFNo"), jet::dbOpenSnapshot);
    // A new record asks for id 0. The recordset's fields give their type and size even when it
    // holds no row, so the page can still be laid out and checked.
    jet::RecordsetPtr values = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers_AddInfo WHERE CAINAID = ") + QString::number(m_new ? 0 : m_naid),
        jet::dbOpenSnapshot);
    for (; !defs->EOF_(); defs->MoveNext()) {
        const long no = vb::NzLng(defs->Fields(0).Value());
        const QString name = QStringLiteral("CAIF") + QString::number(no);
        QString type = QStringLiteral("T");
        int size = 0;
        QString value;
        try {
            // The lookup by name raises an error when the column is absent. It comes before the
            // grid row is added, so a skipped field leaves no half-filled row behind.
            jet::Field& f = values->Fields(name);
            type = ulvshared::AddInfoTypeLetter(f.Type());
            size = f.Size();
            m_addInfoTypes[no] = f.Type();
            if (!values->EOF_()) {
                const vb::Variant v = f.Value();
                // Dates are shown day first with four-digit years, the form WriteAddInfo parses: 5
                // March 2024 becomes "05/03/2024".
                value = type == QLatin1String("E") && !v.IsNull() ? vb::Format(v, QStringLiteral("dd/mm/yyyy")) : vb::NzStr(v);
            }
        } catch (const vb::Error&) {
            continue;  // a field the definitions name but the table lacks
        }
        grid.Rows(grid.Rows() + 1);
        // Row 0 is the heading, so the first field lands in row 1 and the last row is always
        // Rows() - 1.
        const long row = grid.Rows() - 1;
        grid.TextMatrix(row, kAddInfoNo, QString::number(no));
        grid.TextMatrix(row, kAddInfoDesc, vb::NzStr(defs->Fields(1).Value()));
        grid.TextMatrix(row, kAddInfoData, value);
        grid.TextMatrix(row, kAddInfoType, type);
        grid.TextMatrix(row, kAddInfoSize, QString::number(size));
        ++m_addInfoRows;
    }
    defs->Close();
    values->Close();
    m_addInfoFilled = true;
    FormatAddInfoGrid(false);
}

// Sets columns and headings, then, unless only the layout is wanted, shades the descriptions and
// enables the grid if it has fields. Shading works through the current cell and so moves it; the
// first value cell is made current at the end.
void frmCustDetail::FormatAddInfoGrid(bool blnLayoutOnly)
{
    forms::FlexGrid& grid = *flexAddInfo;
    grid.Cols(5);
    grid.FixedRows(1);
    grid.FixedCols(0);
    const long widths[] = {0, 2500, 4500, 0, 0};
    for (long c = 0; c < 5; ++c) grid.ColWidth(c, widths[c]);
    grid.TextMatrix(0, kAddInfoDesc, QStringLiteral("Description"));
    grid.TextMatrix(0, kAddInfoData, QStringLiteral("Data"));
    grid.ColAlignmentFixed(kAddInfoDesc, 1);
    grid.ColAlignmentFixed(kAddInfoData, 1);
    if (blnLayoutOnly) return;
    grid.Enabled(m_addInfoRows > 0);
    for (long row = 1; row < grid.Rows(); ++row) {
        grid.Row(row);
        grid.Col(kAddInfoDesc);
        grid.CellBackColor(14737632);
    }
    if (grid.Rows() > 1) {
        grid.Row(1);
        grid.Col(kAddInfoData);
    }
}

// Beeps and refuses when the database level is below 2, the heading row is current or the column
// is not the value column.
bool frmCustDetail::CanEditAddInfoCell()
{
    const forms::FlexGrid& grid = *flexAddInfo;
    // Only the value column is editable (first and last editable column 2).
    if (xavora::g->g_intDBLevel >= 2 && grid.Row() >= 1 && grid.Col() == kAddInfoData) return true;
    forms::Beep();
    return false;
}

bool frmCustDetail::PlaceGridEditor()
{
    forms::FlexGrid& grid = *flexAddInfo;
    // The box opens only over its cell in view: the grid scrolls to it first.
    if (!grid.ShowEditorCell()) return false;
    txtGridAmend->Move(grid.CellLeft() + grid.Left() + 10, grid.CellTop() + grid.Top() + 10, grid.CellWidth() - 40,
                       grid.CellHeight() - 20);
    const QString type = grid.TextMatrix(grid.Row(), kAddInfoType);
    // The length test matters because contains() is also true for an empty string and for runs
    // such as "IL". A MaxLength of 0 means no limit, so only the remaining types, such as text,
    // are held to their field size.
    const bool unlimited = QStringLiteral("ILDSEBM").contains(type) && type.size() == 1;
    txtGridAmend->MaxLength(unlimited ? 0 : grid.TextMatrix(grid.Row(), kAddInfoSize).toInt());
    return true;
}

// A null strFirstKey edits the existing value with all of it selected; otherwise the typed
// character replaces the value and the caret stands after it.
void frmCustDetail::startAddInfoEdit(const QString& strFirstKey)
{
    if (!CanEditAddInfoCell() || !PlaceGridEditor()) return;
    forms::FlexGrid& grid = *flexAddInfo;
    // The row is remembered here because checking and storing happen later, as the box loses
    // focus, and must not depend on the grid's current row.
    m_editRow = grid.Row();
    m_editCancelled = false;
    const QString text = strFirstKey.isNull() ? grid.TextMatrix(m_editRow, kAddInfoData) : strFirstKey;
    txtGridAmend->Text(text);
    txtGridAmend->Enabled(true);
    // The box must be enabled and visible before it can take the focus.
    txtGridAmend->Visible(true);
    txtGridAmend->ZOrder(0);
    txtGridAmend->SetFocus();
    if (strFirstKey.isNull()) {
        txtGridAmend->SelStart(0);
        txtGridAmend->SelLength(text.size());
    } else {
        txtGridAmend->SelStart(text.size());
    }
}

// Checks against the column type noted at load; only a field missing from m_addInfoTypes has its
// type worked out from the grid's letter and size.
bool frmCustDetail::acceptAddInfoValue(QString& strValue, QString& strRefusal) const
{
    const forms::FlexGrid& grid = *flexAddInfo;
    ulvshared::AddInfoField field;
    field.size = grid.TextMatrix(m_editRow, kAddInfoSize).toInt();
    field.name = grid.TextMatrix(m_editRow, kAddInfoDesc);
    const auto known = m_addInfoTypes.find(grid.TextMatrix(m_editRow, kAddInfoNo).toLong());
    field.type = known != m_addInfoTypes.end()
                     ? known->second
                     : ulvshared::AddInfoJetType(grid.TextMatrix(m_editRow, kAddInfoType), field.size);
    // strValue is also the output, so the typed text is copied first to keep input and result
    // apart.
    const QString typed = strValue;
    return ulvshared::CheckAddInfoValue(field, typed, strValue, strRefusal);
}

// Wires the editing cycle: a double-click, Enter or a character in the grid opens the box, and
// leaving the box runs Validate, which stores or refuses the value. Enter and Escape in the box
// work by moving the focus back to the grid.
void frmCustDetail::connectAddInfo()
{
    flexAddInfo->DblClick = [this] { startAddInfoEdit(QString()); };
    flexAddInfo->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            startAddInfoEdit(QString());
            return;
        }
        // Control characters such as Tab and Backspace are left to the grid.
        if (KeyAscii < 32) return;
        // Every character opens the editor with it; the value is checked as
        // the editor is left.
        const QChar ch(KeyAscii);
        KeyAscii = 0;
        startAddInfoEdit(QString(ch));
    };
    txtGridAmend->KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 13 || KeyAscii == 27) KeyAscii = 0;
    };
    txtGridAmend->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyEscape) {
            KeyCode = 0;
            // Set before the box is hidden and the focus moves, so that Validate skips its check
            // and the cell keeps its old value.
            m_editCancelled = true;
            txtGridAmend->Enabled(false);
            txtGridAmend->Visible(false);
            flexAddInfo->SetFocus();
        } else if (KeyCode == forms::vbKeyReturn) {
            KeyCode = 0;
            const long edited = m_editRow;
            // Moving the focus runs Validate, which hides the box on success and leaves it visible
            // on refusal; the next line reads the result from that. With four fields, Rows() is 5:
            // Enter on row 2 goes to row 3, and on row 4 sends Tab.
            flexAddInfo->SetFocus();
            if (txtGridAmend->Visible()) return;  // the value was refused
            if (edited + 1 < flexAddInfo->Rows()) {
                flexAddInfo->Row(edited + 1);
                flexAddInfo->Col(kAddInfoData);
            } else {
                // Past the last row the focus moves on from the grid.
                Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
            }
        }
    };
    txtGridAmend->Validate = [this](bool& Cancel) {
        if (m_editCancelled) {
            m_editCancelled = false;
            return;
        }
        QString value = txtGridAmend->Text();
        QString refusal;
        // A refused value stays in the box, selected for retyping, and Cancel keeps the focus
        // there.
        if (!acceptAddInfoValue(value, refusal)) {
            txtGridAmend->SelStart(0);
            txtGridAmend->SelLength(txtGridAmend->Text().size());
            forms::Beep();
            if (!refusal.isEmpty())
                modResize::MsgBoxCenterOnForm(refusal, forms::vbExclamation, xavora::g->g_strProgName, this);
            Cancel = true;
            return;
        }
        // The accepted value may differ from the typed text, as the check can rewrite it into its
        // stored form. It reaches only the grid here; the table is written by WriteAddInfo.
        flexAddInfo->TextMatrix(m_editRow, kAddInfoData, value);
        txtGridAmend->Enabled(false);
        txtGridAmend->Visible(false);
        txtGridAmend->Text(QString());
    };
}

// Saves every grid row into the customer's single Customers_AddInfo row. The id is a parameter
// because a new customer has none when the grid is loaded. A page that was not filled, or has no
// fields, leaves the table untouched.
void frmCustDetail::WriteAddInfo(std::int32_t lngNAID)
{
    if (!m_addInfoFilled || m_addInfoRows == 0) return;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers_AddInfo WHERE CAINAID = ") + QString::number(lngNAID), jet::dbOpenDynaset);
    // A row is added only when the customer has none; otherwise the existing one is amended, so
    // saving again makes no duplicate.
    if (rs->EOF_()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("CAINAID")).SetValue(vb::Variant(lngNAID));
    } else {
        rs->Edit();
    }
    const forms::FlexGrid& grid = *flexAddInfo;
    for (long row = 1; row < grid.Rows(); ++row) {
        const QString value = grid.TextMatrix(row, kAddInfoData);
        jet::Field& f = rs->Fields(QStringLiteral("CAIF") + grid.TextMatrix(row, kAddInfoNo));
        const QString type = grid.TextMatrix(row, kAddInfoType);
        // An emptied number, date or logical field is stored as Null, while text and memo fields
        // keep the empty string.
        if (value.isEmpty() && type != QLatin1String("T") && type != QLatin1String("M")) {
            f.SetValue(vb::Variant());
        } else if (type == QLatin1String("E")) {
            const QDate d = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
            f.SetValue(vb::Variant(vb::DateSerial(d.year(), d.month(), d.day())));
        } else if (type == QLatin1String("B")) {
            f.SetValue(vb::Variant(addInfoIsNumber(value) ? value.toDouble() != 0 : value == QLatin1String("TRUE")));
        } else if (type == QLatin1String("T") || type == QLatin1String("M")) {
            f.SetValue(vb::Variant(value));
        } else {
            // The number as its field holds it, read as the cell shows it
            // (money in exact decimal): what was shown is what is saved.
            const ulvshared::FieldNumber n =
                ulvshared::ReadFieldNumber(f.Type(), value, grid.TextMatrix(row, kAddInfoDesc));
            // Raised before Update, so one number that does not fit keeps the whole row from being
            // written.
            if (!n.fits) vb::Raise(13, QStringLiteral("frmCustDetail"), n.refusal);
            f.SetValue(n.Stored(f.Type()));
        }
    }
    rs->Update();
    rs->Close();
}
