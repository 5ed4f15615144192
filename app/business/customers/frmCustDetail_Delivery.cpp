// The customer record form's delivery addresses: the page listing them, the
// nested form that edits one, and the addresses of a new customer held until
// it is committed.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/records/CustomerQueries.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// The text fills columns 1, 2, 3, 5 and 7 of the add row. The code recognises that row by the -1
// in column 0, so the wording can change freely but the -1 cannot.
const QString kCustDeliveryAddRow = QStringLiteral("*** ADD NEW DELIVERY ADDRESS *** :");
// Highest slot of a pending entry. Slots count from 1, so the vector and the field table are both
// sized 43 and index 0 stays unused.
const int kCustDeliverySlots = 42;

} // namespace

// Tabs are numbered from 1 to Count. The key must match exactly, including case, and an empty
// strip gives false.
bool frmCustDetail::hasTab(const QString& strKey) const
{
    for (int i = 1; i <= tabCustomer->Count(); ++i)
        if (tabCustomer->Item(i)->Key() == strKey) return true;
    return false;
}

void frmCustDetail::loadDeliveryRows()
{
    // The old recordset is closed and dropped before the load, so the grid is never rebuilt from
    // the previous customer's rows.
    if (m_rsDelivery) m_rsDelivery->Close();
    m_rsDelivery.reset();
    // A new customer, a pending entry and a nested delivery form have no stored addresses of their
    // own to list, so they pass -1 in place of a customer number.
    Data_Handling::LoadDeliveryAddressesRS(m_new || m_entry > 0 || m_delivery ? -1 : m_naid, m_rsDelivery);
    FormatDeliveryGrid();
}

// Rebuilds the grid from nothing. Column 0 tells the kinds of row apart: a stored address has its
// record number, a pending one 0 and the add row -1. Columns 1 to 6 hold the address and column 7
// the pending entry's position. OpenDeliveryAddress and PrintRecord both depend on this layout.
void frmCustDetail::FormatDeliveryGrid()
{
    forms::FlexGrid& grid = *flexDelAddress;
    grid.Rows(1);
    grid.Cols(8);
    grid.FixedRows(1);
    grid.FixedCols(0);
    const char* headers[] = {"", "Address 1", "", "", "Town", "", "PostCode", ""};
    const long widths[] = {0, 0, 0, 0, 2400, 0, 1400, 0};
    for (long c = 0; c < 8; ++c) {
        grid.TextMatrix(0, c, QString::fromLatin1(headers[c]));
        grid.ColWidth(c, widths[c]);
    }
    // Address 1 takes the width left beside Town (2400), PostCode (1400) and a 90 margin, but
    // never less than 600. A grid 7000 wide gives it 3110.
    grid.ColWidth(1, std::max(600.0, grid.Width() - 2400 - 1400 - 90));
    auto addRow = [&grid](const QStringList& cells) {
        grid.Rows(grid.Rows() + 1);
        for (long c = 0; c < 8 && c < cells.size(); ++c) grid.TextMatrix(grid.Rows() - 1, c, cells[static_cast<int>(c)]);
    };
    if (m_rsDelivery && !(m_rsDelivery->BOF_() && m_rsDelivery->EOF_())) {
        for (m_rsDelivery->MoveFirst(); !m_rsDelivery->EOF_(); m_rsDelivery->MoveNext()) {
            QStringList cells;
            // Fields are read by position, so the query must return the record number first and
            // then the six address parts in grid order.
            for (long f = 0; f < 7; ++f) cells << vb::NzStr(m_rsDelivery->Fields(static_cast<int>(f)).Value());
            cells << QString();
            addRow(cells);
        }
    }
    if (!m_delivery) {
        // Pending addresses follow the stored ones. A nested delivery form skips them, as they
        // belong to the customer form that opened it.
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            QStringList cells{QStringLiteral("0")};
            // Slots 7 to 12 land in columns 1 to 6, so the town in slot 10 falls under column 4
            // and the postcode in slot 12 under column 6.
            for (int slot = 7; slot <= 12; ++slot) cells << m_pending[i][static_cast<std::size_t>(slot)].ToString();
            // The position is kept counting from 1, which leaves 0 free to mean "no pending entry"
            // when the address is opened.
            cells << QString::number(i + 1);
            addRow(cells);
        }
    }
    // The add row, in red, "As Copy" under the town and "As Blank" under the postcode.
    addRow({QStringLiteral("-1"), kCustDeliveryAddRow, kCustDeliveryAddRow, kCustDeliveryAddRow, QStringLiteral("As Copy"),
            kCustDeliveryAddRow, QStringLiteral("As Blank"), kCustDeliveryAddRow});
    const long last = grid.Rows() - 1;
    grid.Row(last);
    for (long c = 0; c < 8; ++c) {
        grid.Col(c);
        grid.CellForeColor(255);
    }
    // The cursor is left on the add row in column 1, so pressing Enter straight away adds an
    // address as a copy, not a blank one.
    grid.Row(last);
    grid.Col(1);
}

// Opens the address under the cursor in a second copy of this form. That form reports a change
// through g_strLastAmendedItem, which is why the global is emptied before the call and tested
// after it.
void frmCustDetail::OpenDeliveryAddress()
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *flexDelAddress;
    bool ok = false;
    // The header row and a cell that holds no number both leave ok false, and the method then
    // beeps and stops.
    const long number = grid.Row() >= 1 ? grid.TextMatrix(grid.Row(), 0).toLong(&ok) : 0;
    if (txtNABusName->Text().trimmed().isEmpty() || txtNASeq->Text().trimmed().isEmpty() || !ok) {
        forms::Beep();
        return;
    }
    // The caller's value is put back at the end, so opening an address does not disturb whatever
    // the global meant to the form outside.
    const QString kept = g.g_strLastAmendedItem;
    g.g_strLastAmendedItem.clear();
    // Column 6 of the add row reads "As Blank". Any other column of that row adds a copy.
    const bool clean = number == -1 && grid.Col() == 6;
    // A 0 in column 0 marks a pending row, and column 7 then gives its position from 1. Stored
    // rows and the add row pass 0.
    const int entry = number == 0 ? grid.TextMatrix(grid.Row(), 7).toInt() : 0;
    {
        frmCustDetail nested;
        forms::Load(nested);
        bool isNew = number == -1;
        nested.frmCustDetailSetUpParams(isNew, number > 0 ? number : 0, QString(), QStringLiteral("D"),
                                        QStringLiteral("NAADD1"), false, QStringLiteral("NABusName"), true, clean,
                                        m_new ? 0 : m_naid, &m_pending, entry, this);
        // Loaded is tested before showing, because the set-up may leave the form unloaded, and
        // again afterwards, because the form may have been unloaded while it was open.
        if (nested.Loaded()) forms::Dialogs::ShowModalForm(nested, this);
        if (nested.Loaded()) forms::Unload(nested);
    }
    if (!g.g_strLastAmendedItem.isEmpty()) {
        g.g_strLastAmendedItem.clear();
        loadDeliveryRows();
    }
    g.g_strLastAmendedItem = kept;
}

// Packs the boxes into numbered slots. loadFromEntry and the field table in
// SaveNewDeliveryAddresses use the same numbers, so a slot that moves must move in all three, and
// slots 7 to 12 in FormatDeliveryGrid as well.
std::vector<vb::Variant> frmCustDetail::entryFromFields()
{
    std::vector<vb::Variant> e(kCustDeliverySlots + 1);
    auto status = chosenCode(m_rsStatus, cboNAStatus->Text());
    e[1] = QString();
    e[2] = txtNAUserRef->Text().trimmed();
    e[3] = typeText();
    e[4] = txtNABusName->Text().trimmed().left(35);
    e[5] = txtNAName->Text();
    e[6] = txtNASeq->Text();
    e[7] = txtNAAdd1->Text();
    e[8] = txtNAAdd2->Text();
    e[9] = txtNAVillage->Text();
    e[10] = txtNATown->Text();
    e[11] = txtNACounty->Text();
    e[12] = txtNAPostCode->Text();
    e[13] = txtNAWorkTel->Text();
    e[14] = txtNAHomeTel->Text();
    e[15] = txtNAMobileTel->Text();
    e[16] = txtNAFaxTel->Text();
    e[17] = txtNAEMailADD->Text();
    e[18] = txtNABankName->Text();
    e[19] = maskedToStore(mebNASortCode, m_sortCode, Public_Functions::FormatSortCode);
    e[20] = txtNAAccNo->Text();
    e[21] = txtNAAutoRef->Text();
    e[22] = txtNAAccName->Text();
    e[23] = txtNABeneRef->Text();
    e[24] = txtNADebitCard->Text();
    e[25] = txtNAVATNo->Text();
    e[26] = maskedToStore(mebNAMAFFHold, m_holding, Public_Functions::FormatCPHFromMask);
    e[27] = datacboNACountryCode->Enabled() ? chosenCode(m_rsCountry, datacboNACountryCode->Text()) : QString();
    e[28] = txtNAFABBL->Text();
    e[29] = txtNAACCS->Text();
    e[30] = txtNAOrganic->Text();
    e[31] = txtNAOtherRef->Text();
    e[32] = txtNAComment->Text();
    e[33] = 0;
    e[34] = vb::Val(txtNADiscount->Text());
    e[35] = chosenCode(m_rsInvType, cboNAInvType->Text());
    e[36] = Public_Functions::AmountFromText(txtNACost->Text());
    // Status "A" is held as an empty string, and loadFromEntry turns the empty string back into
    // "A".
    e[37] = status == QLatin1String("A") ? QString() : status;
    e[38] = static_cast<std::int32_t>(m_parentNAID < 0 ? 0 : m_parentNAID);
    e[39] = txtNAMobileTel2->Text();
    e[40] = txtNAMobileTel3->Text();
    e[41] = chosenCode(m_rsPayType, cboNAPayType->Text());
    // Both boxes ticked give "EF", email alone "E", neither an empty string.
    e[42] = QString(chkStatementEmail->Value() == 1 ? QStringLiteral("E") : QString()) +
            (chkStatementFax->Value() == 1 ? QStringLiteral("F") : QString());
    return e;
}

// Puts a pending entry back into the boxes. Slots not named here, such as 4 (name) and 6
// (sequence), leave their boxes as they are.
void frmCustDetail::loadFromEntry(const std::vector<vb::Variant>& e)
{
    // A slot past the end of a shorter entry reads as empty instead of running off the vector.
    auto at = [&e](int slot) { return slot < static_cast<int>(e.size()) ? e[static_cast<std::size_t>(slot)].ToString() : QString(); };
    txtNAUserRef->Text(at(2));
    txtNAName->Text(at(5));
    txtNAAdd1->Text(at(7));
    txtNAAdd2->Text(at(8));
    txtNAVillage->Text(at(9));
    txtNATown->Text(at(10));
    txtNACounty->Text(at(11));
    txtNAPostCode->Text(at(12));
    txtNAWorkTel->Text(at(13));
    txtNAHomeTel->Text(at(14));
    txtNAMobileTel->Text(at(15));
    txtNAFaxTel->Text(at(16));
    txtNAEMailADD->Text(at(17));
    txtNABankName->Text(at(18));
    showMasked(mebNASortCode, m_sortCode, at(19));
    txtNAAccNo->Text(at(20));
    txtNAAutoRef->Text(at(21));
    txtNAAccName->Text(at(22));
    txtNABeneRef->Text(at(23));
    txtNADebitCard->Text(at(24));
    txtNAVATNo->Text(at(25));
    showMasked(mebNAMAFFHold, m_holding, at(26));
    txtNAFABBL->Text(at(28));
    txtNAACCS->Text(at(29));
    txtNAOrganic->Text(at(30));
    txtNAOtherRef->Text(at(31));
    txtNAComment->Text(at(32));
    txtNADiscount->Text(at(34));
    txtNAMobileTel2->Text(at(39));
    txtNAMobileTel3->Text(at(40));
    showByCode(cboNAStatus, m_rsStatus, at(37).isEmpty() ? QStringLiteral("A") : at(37));
    showByCode(cboNAPayType, m_rsPayType, at(41));
    chkStatementEmail->Value(at(42).contains(QLatin1Char('E')) ? 1 : 0);
    chkStatementFax->Value(at(42).contains(QLatin1Char('F')) ? 1 : 0);
}

// Writes the pending addresses once the new customer has a number, since each row needs that
// number as its parent.
void frmCustDetail::SaveNewDeliveryAddresses(std::int32_t lngNewNAID)
{
    // The index is the slot number and a null means the loop does not write that slot. Slots 4 and
    // 38 are null because the name and the parent are set after the loop.
    static const char* const fields[kCustDeliverySlots + 1] = {
        nullptr,       nullptr,       "NAUserRef",   "NARecType",  nullptr,      "NAName",      "NASeq",
        "NAAdd1",      "NAAdd2",      "NAVillage",   "NATown",     "NACounty",   "NAPostCode",  "NAWorkTel",
        "NAHomeTel",   "NAMobileTel", "NAFaxTel",    "NAEMailADD", "NABankName", "NASortCode",  "NAAccNo",
        "NAAutoRef",   "NAAccName",   "NABeneRef",   "NADebitCard", "NAVATNo",   "NAMAFFHold",  "NACountryCode",
        "NAFABBL",     "NAACCS",      "NAOrganic",   "NAOtherRef", "NAComment",  "NAGroup",     "NADiscount",
        "NAInvType",   "NACost",      "NAStatus",    nullptr,      "NAMobileTel2", "NAMobileTel3", nullptr,
        nullptr};
    // The recordset serves only to add rows; nothing is read from it.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Customers where NAID = 0"),
                                                              jet::dbOpenDynaset);
    for (const std::vector<vb::Variant>& e : m_pending) {
        rs->AddNew();
        for (int slot = 1; slot <= kCustDeliverySlots && slot < static_cast<int>(e.size()); ++slot) {
            if (!fields[slot]) continue;
            // An empty country is not written, so the field keeps whatever a new row starts with.
            if (slot == 27 && e[27].ToString().isEmpty()) continue;
            rs->Fields(QString::fromLatin1(fields[slot])).SetValue(e[static_cast<std::size_t>(slot)]);
        }
        // The name comes from the customer's own box, not from slot 4, so a name changed after the
        // address was entered still reaches it.
        rs->Fields(QStringLiteral("NABusName")).SetValue(txtNABusName->Text().trimmed());
        rs->Fields(QStringLiteral("NAParent")).SetValue(vb::Variant(lngNewNAID));
        // A result of 0 means the row was not added. The error leaves the loop at once, so later
        // entries are not tried.
        if (DataBase_Update_Functions::AddCustomerRecord(rs, true) == 0)
            vb::Raise(3022, QStringLiteral("SaveNewDeliveryAddresses"), QStringLiteral("New Customer NOT Added!"));
    }
    rs->Close();
}
