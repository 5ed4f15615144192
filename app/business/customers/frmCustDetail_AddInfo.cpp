// The customer record form's additional-information page: one row per extra
// field of the customer-database option (Customers_AddInfo_Def), its value
// edited in place, written back to the customer's Customers_AddInfo row.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/customers/AddInfoTypes.h"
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

enum { kAddInfoNo = 0, kAddInfoDesc = 1, kAddInfoData = 2, kAddInfoType = 3, kAddInfoSize = 4 };

// The keys a value of the type may be typed with; empty: any.
QString addInfoKeysOf(const QString& type)
{
    if (type == QLatin1String("I") || type == QLatin1String("L")) return QStringLiteral("-+1234567890");
    if (type == QLatin1String("D") || type == QLatin1String("S")) return QStringLiteral("-+1234567890.");
    if (type == QLatin1String("E")) return QStringLiteral("1234567890/");
    if (type == QLatin1String("B")) return QStringLiteral("1234567890TRUEFALSE");
    return QString();
}


bool addInfoIsNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void frmCustDetail::LoadAddInfoGrid()
{
    m_addInfoFilled = false;
    m_addInfoRows = 0;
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
            jet::Field& f = values->Fields(name);
            type = ulvshared::AddInfoTypeLetter(f.Type());
            size = f.Size();
            if (!values->EOF_()) {
                const vb::Variant v = f.Value();
                value = type == QLatin1String("E") && !v.IsNull() ? vb::Format(v, QStringLiteral("dd/mm/yyyy")) : vb::NzStr(v);
            }
        } catch (const vb::Error&) {
            continue;  // a field the definitions name but the table lacks
        }
        grid.Rows(grid.Rows() + 1);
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

bool frmCustDetail::CanEditAddInfoCell()
{
    const forms::FlexGrid& grid = *flexAddInfo;
    // Only the value column is editable (first and last editable column 2).
    if (xavora::g->g_intDBLevel >= 2 && grid.Row() >= 1 && grid.Col() == kAddInfoData) return true;
    forms::Beep();
    return false;
}

void frmCustDetail::PlaceGridEditor()
{
    forms::FlexGrid& grid = *flexAddInfo;
    txtGridAmend->Move(grid.CellLeft() + grid.Left() + 10, grid.CellTop() + grid.Top() + 10, grid.CellWidth() - 40,
                       grid.CellHeight() - 20);
    const QString type = grid.TextMatrix(grid.Row(), kAddInfoType);
    const bool unlimited = QStringLiteral("ILDSEBM").contains(type) && type.size() == 1;
    txtGridAmend->MaxLength(unlimited ? 0 : grid.TextMatrix(grid.Row(), kAddInfoSize).toInt());
}

void frmCustDetail::startAddInfoEdit(const QString& strFirstKey)
{
    if (!CanEditAddInfoCell()) return;
    forms::FlexGrid& grid = *flexAddInfo;
    m_editRow = grid.Row();
    m_editCancelled = false;
    PlaceGridEditor();
    const QString text = strFirstKey.isNull() ? grid.TextMatrix(m_editRow, kAddInfoData) : strFirstKey;
    txtGridAmend->Text(text);
    txtGridAmend->Enabled(true);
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

bool frmCustDetail::acceptAddInfoValue(QString& strValue, QString& strRefusal) const
{
    strRefusal.clear();
    const QString type = flexAddInfo->TextMatrix(m_editRow, kAddInfoType);
    const QString text = strValue;
    if (type == QLatin1String("I") || type == QLatin1String("L") || type == QLatin1String("D") ||
        type == QLatin1String("S")) {
        if (text.trimmed().isEmpty()) return true;
        if (!addInfoIsNumber(text)) return false;
        // The number must be one the field holds: its range, and a whole
        // number in a whole-number field.
        const double n = text.trimmed().toDouble();
        const QString field = flexAddInfo->TextMatrix(m_editRow, kAddInfoDesc);
        const auto whole = [&](double low, double high) {
            if (n >= low && n <= high && n == std::floor(n)) return true;
            strRefusal = field + QStringLiteral(" must be a whole number from ") + QString::number(low, 'f', 0) +
                         QStringLiteral(" to ") + QString::number(high, 'f', 0) + QStringLiteral(".");
            return false;
        };
        if (type == QLatin1String("I"))
            return flexAddInfo->TextMatrix(m_editRow, kAddInfoSize).toInt() == 1 ? whole(0, 255)
                                                                                  : whole(-32768, 32767);
        if (type == QLatin1String("L")) return whole(-2147483648.0, 2147483647.0);
        if (type == QLatin1String("S") && !(std::fabs(n) <= 3.402823e38)) {
            strRefusal = field + QStringLiteral(" must be a number from -3.402823E+38 to 3.402823E+38.");
            return false;
        }
        return std::isfinite(n);
    }
    if (type == QLatin1String("E")) {
        if (text.trimmed().isEmpty()) return true;
        vb::Date d;
        if (!forms::ReadTypedDate(text, d)) return false;
        strValue = vb::Format(vb::Variant(vb::DateOnly(d)), QStringLiteral("dd/mm/yyyy"));
        return true;
    }
    if (type == QLatin1String("B")) {
        const QString upper = text.trimmed().toUpper();
        if (upper.isEmpty() || addInfoIsNumber(upper)) return true;
        if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
            strValue = upper;
            return true;
        }
        return false;
    }
    return true;
}

void frmCustDetail::connectAddInfo()
{
    flexAddInfo->DblClick = [this] { startAddInfoEdit(QString()); };
    flexAddInfo->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            startAddInfoEdit(QString());
            return;
        }
        if (KeyAscii < 32) return;
        const QString keys = addInfoKeysOf(flexAddInfo->TextMatrix(flexAddInfo->Row(), kAddInfoType));
        const QChar ch(KeyAscii);
        if (!keys.isEmpty() && !keys.contains(ch)) return;
        KeyAscii = 0;
        startAddInfoEdit(QString(ch));
    };
    txtGridAmend->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == 13 || KeyAscii == 27) {
            KeyAscii = 0;
            return;
        }
        if (KeyAscii == 8) return;
        const QString keys = addInfoKeysOf(flexAddInfo->TextMatrix(m_editRow, kAddInfoType));
        if (!keys.isEmpty() && !keys.contains(QChar(KeyAscii))) {
            KeyAscii = 0;
            forms::Beep();
        }
    };
    txtGridAmend->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyEscape) {
            KeyCode = 0;
            m_editCancelled = true;
            txtGridAmend->Enabled(false);
            txtGridAmend->Visible(false);
            flexAddInfo->SetFocus();
        } else if (KeyCode == forms::vbKeyReturn) {
            KeyCode = 0;
            const long edited = m_editRow;
            flexAddInfo->SetFocus();
            if (txtGridAmend->Visible()) return;  // the value was refused
            if (edited + 1 < flexAddInfo->Rows()) {
                flexAddInfo->Row(edited + 1);
                flexAddInfo->Col(kAddInfoData);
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
        if (!acceptAddInfoValue(value, refusal)) {
            txtGridAmend->SelStart(0);
            txtGridAmend->SelLength(txtGridAmend->Text().size());
            forms::Beep();
            if (!refusal.isEmpty())
                modResize::MsgBoxCenterOnForm(refusal, forms::vbExclamation, xavora::g->g_strProgName, this);
            Cancel = true;
            return;
        }
        flexAddInfo->TextMatrix(m_editRow, kAddInfoData, value);
        txtGridAmend->Enabled(false);
        txtGridAmend->Visible(false);
        txtGridAmend->Text(QString());
    };
}

void frmCustDetail::WriteAddInfo(std::int32_t lngNAID)
{
    if (!m_addInfoFilled || m_addInfoRows == 0) return;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers_AddInfo WHERE CAINAID = ") + QString::number(lngNAID), jet::dbOpenDynaset);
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
            f.SetValue(vb::Variant(value.toDouble()));
        }
    }
    rs->Update();
    rs->Close();
}
