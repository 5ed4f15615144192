// The explorer's lists of the farm business's own address ("MB"), the users
// who may log in ("PWD") and the customers ("C" outside payroll mode); the
// message panel that a list shows in place of its rows; the row helpers the
// lists share.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/ui/ImageList.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/os/Path.h"
#include "platform/vb/Variant.h"

// ---- Row helpers

void frmConfiguration::AddListColumn(const QString& strText, double dblWidth, int intAlignment)
{
    // Index 0 appends, so columns stand in the order of the calls. The first column takes a row's
    // own text, and SubItems(1) fills the second.
    lvListView->ColumnHeaders().Add(0, QString(), strText, dblWidth, intAlignment);
}

// Returns the new row so that a caller can chain its SubItems, colour or bold onto the call. The
// key's leading letters name the list and the rest names the record, as in "CUS" plus a customer's
// NAID.
forms::ListItem* frmConfiguration::AddListRow(const QString& strKey, const QString& strText, const QString& strIcon)
{
    forms::ListItem* item = lvListView->ListItems().Add(0, strKey, strText);
    // Spacer rows pass no icon name, so no picture is looked up for them.
    if (!strIcon.isEmpty()) item->SmallIcon(strIcon, QIcon(ProgramPicture(strIcon)));
    return item;
}

// A heading has neither key nor icon, which sets it apart from the rows that stand for a record or
// a setting.
forms::ListItem* frmConfiguration::AddListHeading(const QString& strText)
{
    forms::ListItem* item = lvListView->ListItems().Add(0, QString(), strText);
    item->Bold(true);
    return item;
}

// The row stays in the list with its key. Callers leave its value cell blank or clear a cell, so
// the grey look goes with missing details.
void frmConfiguration::MarkListRowNotInUse(forms::ListItem* item)
{
    item->Ghosted(true);
    item->ForeColor(forms::vbButtonFace);
}

// Only the colour is set here. What marks the row as an add row for other code is its key, which
// callers end in 0 in place of a record's number.
void frmConfiguration::MarkListRowAddNew(forms::ListItem* item) { item->ForeColor(forms::vbRed); }

// ---- The message panel

void frmConfiguration::BuildListControls()
{
    // ShowAreaMessage does nothing until this panel exists. It starts hidden because the list
    // normally shows rows.
    picMessage = Add<forms::PictureBox>(QStringLiteral("picMessage"));
    picMessage->BorderStyle(0);
    picMessage->BackColor(forms::vbButtonFace);
    picMessage->Move(0, 0, 4635, 1485);
    picMessage->Visible(false);
    // The animation and both labels are children of the panel, so they move, show and hide with it
    // and their positions count from its corner.
    auto* animation = Add<forms::Animation>(QStringLiteral("aniMessage"), picMessage);
    animation->Move(67, 0, 1125, 975);
    aniMessage = animation;
    // Both labels share one name and differ by index: 0 holds the main text, 1 the smaller text
    // below. Alignment 2 centres the text.
    lblMessage[0] = Add<forms::Label>(QStringLiteral("lblMessage"), picMessage, 0);
    lblMessage[0]->Alignment(2);
    lblMessage[0]->WordWrap(true);
    lblMessage[0]->FontBold(true);
    lblMessage[0]->FontSize(9.75);
    // The label must fit the panel: 1380 + 3015 = 4395 of 4635 across. It ends at 90 + 795 = 885
    // down, above the second label's top at 1050.
    lblMessage[0]->Move(1380, 90, 3015, 795);
    lblMessage[1] = Add<forms::Label>(QStringLiteral("lblMessage"), picMessage, 1);
    lblMessage[1]->Alignment(2);
    lblMessage[1]->WordWrap(true);
    lblMessage[1]->Move(885, 1050, 3135, 405);
}

// With blnShow false the two texts are ignored and the panel is put away. Callers that show a
// message return before they add columns or rows, so the panel covers an empty list.
void frmConfiguration::ShowAreaMessage(bool blnShow, const QString& strMainText, const QString& strSubText)
{
    if (!picMessage) return;
    // aniMessage is held under a more general type. The cast relies on BuildListControls having
    // stored a forms::Animation there.
    auto* animation = static_cast<forms::Animation*>(aniMessage);
    if (!blnShow) {
        picMessage->Visible(false);
        animation->Close();
        return;
    }
    // The main text's lines are joined by a carriage return.
    lblMessage[0]->Caption(QString(strMainText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lblMessage[1]->Caption(strSubText);
    // Centres the panel over the list at each showing, so a list resized since the last message is
    // allowed for. A list at Left 3000 and 8635 wide puts the panel at 3000 + (8635 - 4635) / 2 =
    // 5000.
    picMessage->Move(lvListView->Left() + (lvListView->Width() - picMessage->Width()) / 2,
                     lvListView->Top() + (lvListView->Height() - picMessage->Height()) / 2);
    // The two parts are joined as they stand, so the separator between folder and file must come
    // from one of them.
    animation->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
    picMessage->Visible(true);
    // Brings the panel to the front, as it lies over the list view.
    picMessage->ZOrder(0);
}

// ---- Main business ("MB")

void frmConfiguration::FillMainBusinessList()
{
    auto& g = *xavora::g;
    AddListColumn(QStringLiteral("Item"), 2385);
    AddListColumn(QStringLiteral("Details"), 2000);
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(g.g_lngHomeNAID), jet::dbOpenSnapshot);
    // A missing record does not stop the list: field() then yields empty text, and the business
    // name and country rows still appear.
    const bool found = !rs->EOF_();
    auto field = [&](const char* name) { return found ? vb::NzStr((*rs)(QString::fromLatin1(name))) : QString(); };
    // A row of the address, shown only when the field holds something.
    auto addressRow = [&](const char* name, const QString& text, bool always = false) {
        const QString value = field(name);
        if (!always && value.isEmpty()) return;
        // The key carries the field's name, so NATown gives "MBANATown". Renaming a field here
        // changes the key too.
        AddListRow(QStringLiteral("MBA") + QString::fromLatin1(name), text, QStringLiteral("FileAmendable"))
            ->SubItems(1, value);
    };
    AddListHeading(QStringLiteral("Main Address"));
    // Shown even when empty, unlike the address lines below it.
    addressRow("NABusName", QStringLiteral("Farm/Business"), true);
    addressRow("NAAdd1", QStringLiteral("Address 1"));
    addressRow("NAAdd2", QStringLiteral("Address 2"));
    addressRow("NAVillage", QStringLiteral("Village"));
    addressRow("NATown", QStringLiteral("Town"));
    addressRow("NACounty", QStringLiteral("County"));
    addressRow("NAPostCode", QStringLiteral("PostCode"));
    // A row without key, text or icon serves as a blank line.
    AddListRow(QString(), QString());
    // The stored value is a country code. Without the customer functions object the bare code is
    // shown.
    QString country = field("NACountryCode");
    if (g.C_customerFunctions) country = g.C_customerFunctions->GetCountryCodeText(country);
    // The key ends in "NACountry" while the field read is NACountryCode, so this row does not
    // follow addressRow's rule for keys.
    AddListRow(QStringLiteral("MBANACountry"), QStringLiteral("Country"), QStringLiteral("FileAmendable"))
        ->SubItems(1, country);
    AddListRow(QString(), QString());
    const QString holding = field("NAMAFFHold");
    if (!holding.isEmpty())
        AddListRow(QStringLiteral("MBANAMaffHold"), QStringLiteral("Holding Number"), QStringLiteral("FileAmendable"))
            ->SubItems(1, holding);
    rs->Close();
}

// ---- Users and passwords ("PWD")

void frmConfiguration::FillUsersList(bool blnAskPassword)
{
    auto& g = *xavora::g;
    bool blnAllUsers = true;
    jet::RecordsetPtr rs = Data_Handling::GetLoginUsersRS(blnAllUsers);
    // Reads the row the recordset stands on. The end test must come first, since there is no field
    // to read past the last row; a Null flag counts as not set.
    auto pwdSet = [&] { return !rs->EOF_() && vb::CBool(vb::Nz((*rs)(QStringLiteral("PWDSet")), false)); };
    // To the first user with a password; the first user when none has one.
    bool anySet = false;
    for (; !rs->EOF_(); rs->MoveNext())
        if (pwdSet()) {
            anySet = true;
            break;
        }
    // The password is asked for only when at least one user has one and the caller wants the
    // check. With none set, the set-up row below is reached without a question.
    if (anySet && blnAskPassword &&
        !Public_Functions::GetSysPwd(QStringLiteral("Password Set-Up"), this, g.g_lngHomeNAID, QString(), QString())) {
        ShowAreaMessage(true, QStringLiteral("Sorry but you do not have permission to enter this area"),
                        QStringLiteral("Please ask your Administrator if you require access to this function"));
        rs->Close();
        return;
    }
    // Columns wait until the password test is passed, so a refusal leaves the message panel over a
    // list without headers.
    AddListColumn(QStringLiteral("Name"), 3000);
    AddListColumn(QString(), 1000);
    // Until a first password exists, this single row replaces the whole list of users.
    if (!anySet) {
        MarkListRowAddNew(AddListRow(QStringLiteral("PWD0"), QStringLiteral("***Set Up Administrator Password***"),
                                     QStringLiteral("FileAmendable")));
        rs->Close();
        return;
    }
    // The search above stopped at the first user with a password, so users before that one would
    // be lost without this. anySet guarantees that there is a row to move to.
    rs->MoveFirst();
    AddListHeading(QStringLiteral("System"));
    std::int32_t lngLastNAID = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t naid = vb::NzLng((*rs)(QStringLiteral("NAID")));
        // The heading goes in just before the row that follows the home business's own. With home
        // NAID 5 and rows 5, 12, 20 the list reads System, 5, Operators, 12, 20. This needs a
        // query order that puts the home row first.
        if (lngLastNAID == g.g_lngHomeNAID) AddListHeading(QStringLiteral("Operators"));
        forms::ListItem* item = AddListRow(QStringLiteral("PWD") + QString::number(naid),
                                           vb::NzStr((*rs)(QStringLiteral("NABusName"))), QStringLiteral("FileAmendable"));
        if (!pwdSet()) item->SubItems(1, QStringLiteral("Not Set"));
        if (naid == g.g_lngHomeNAID) item->ForeColor(forms::vbBlue);
        lngLastNAID = naid;
    }
    rs->Close();
}

// ---- Customers ("C" outside payroll mode)

void frmConfiguration::FillCustomersList()
{
    // Used twice: as the filter for the query and, letter by letter, to decide which rows are in
    // use.
    const QString validTypes = vb::NzStr(xavora::g->g_cnstValidCustTypes);
    AddListColumn(QStringLiteral("Business Name"), 2385);
    AddListColumn(QStringLiteral("Contact"), 1790);
    AddListColumn(QStringLiteral("Sort Seq"), 1000);
    AddListColumn(QStringLiteral("User Ref"), 960);
    AddListColumn(QStringLiteral("Cust Type"), 1425);
    jet::RecordsetPtr rs;
    // A full list passes an empty filter in place of the valid types. The rows of other types that
    // this can bring in are greyed in the loop.
    xavora::pf->LoadCustomers(rs, FullList() ? QString() : validTypes, false, vb::Variant(), QStringLiteral("D"));
    // Added before the loop because rows are appended, which keeps it at the top.
    MarkListRowAddNew(
        AddListRow(QStringLiteral("CUS0"), QStringLiteral("***Add New Customer***"), QStringLiteral("FileAmendable")));
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        forms::ListItem* item = AddListRow(QStringLiteral("CUS") + QString::number(vb::NzLng((*rs)(QStringLiteral("NAID")))),
                                           vb::NzStr((*rs)(QStringLiteral("NABusName"))), QStringLiteral("FileAmendable"));
        item->SubItems(1, vb::NzStr((*rs)(QStringLiteral("NAName"))));
        item->SubItems(2, vb::NzStr((*rs)(QStringLiteral("NASeq"))));
        item->SubItems(3, vb::NzStr((*rs)(QStringLiteral("NAUserRef"))));
        const QString recType = vb::NzStr((*rs)(QStringLiteral("NARecType")));
        item->SubItems(4, recType);
        // Only the first letter of the type counts: with valid types "AB", a type "B2" is in use
        // and "X1" is not. The empty test is needed because contains() is true for an empty
        // string, which would pass a customer without a type.
        if (recType.isEmpty() || !validTypes.contains(recType.left(1))) {
            // Takes back the contact name set above. The name, sequence, reference and type stay
            // visible on the greyed row.
            item->SubItems(1, QString());
            MarkListRowNotInUse(item);
        }
    }
    if (rs) rs->Close();
}
