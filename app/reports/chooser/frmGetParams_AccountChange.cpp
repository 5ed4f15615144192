// The question from which accounting year on past records follow a new
// trading or profit account, asked in the parameter dialog.
#include "app/records/BulkAccountChange.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/chooser/frmGetParams_AccountChange.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/ado/Recordset.h"

namespace {

// Breaks the warning text for the trading account and both livestock group questions; the
// enterprise question passes bare carriage returns instead.
const QString kAccountChangeCrLf = QStringLiteral("\r\n");

} // namespace

// Turns the general parameter dialog into a year question with a red warning above it. The general
// set-up runs first, because everything after it shifts or resizes the controls relative to where
// they already stand. Calling it twice on one dialog would therefore push the controls down twice.
void frmGetParamsSetUpAccountChange(frmGetParams& dlg, const QString& strCaption, const QString& strLabel,
                                    const QString& strInfo, const std::shared_ptr<jet::ado::Recordset>& rsYears)
{
    forms::Load(dlg);
    dlg.frmGetParamsSetUpParams(strCaption, strLabel, QStringLiteral("ALL"), QString(), {}, {}, 1, {}, {}, {}, {}, {},
                                false, QStringLiteral("C"));
    ulvCombo* combo = dlg.ulvGPcboParamOne();
    combo->ListField(QStringLiteral("FullDescription"));
    combo->ADORecordset(rsYears);
    // Row 0 can be chosen only once the year list is bound, so this stays after the recordset is
    // set. It leaves the first year row selected when the dialog opens.
    dlg.cboParamOne->ListIndex(0);
    // The panel takes the top; the caption (two lines) and the combo, then
    // the buttons, move down under it.
    const double panel = 1800;
    // The caption and combo move down by 1800 + 120 = 1920. The buttons move by a further 240,
    // 2160 in all, to make room for the taller caption. The form grows by the same 2160, so the
    // gap between the buttons and the bottom edge stays as it was.
    const double drop = panel + 120;
    dlg.Height(dlg.Height() + drop + 240);
    for (forms::Control* c : std::initializer_list<forms::Control*>{dlg.lblParamOne, dlg.cboParamOne})
        c->Top(c->Top() + drop);
    for (forms::Control* c : std::initializer_list<forms::Control*>{dlg.cmdCommit, dlg.cmdAbandon, dlg.cmdHelp})
        c->Top(c->Top() + drop + 240);
    dlg.lblParamOne->Height(660);
    dlg.fraReason->Visible(true);
    // The frame is inset by 60 on both sides. The text box inside it keeps 90 free left and right;
    // it starts at 180 and is 1800 - 240 = 1560 high, so it ends at 1740, 60 above the bottom of
    // the frame.
    dlg.fraReason->Move(60, 60, dlg.ScaleWidth() - 120, panel);
    dlg.rtfReason->Move(90, 180, dlg.fraReason->Width() - 180, panel - 240);
    dlg.rtfReason->Text(strInfo);
    // The colour applies to the selected text, so the text is put in first, then selected as a
    // whole and coloured. Dropping the selection at the end keeps the warning from appearing
    // highlighted.
    dlg.rtfReason->edit()->selectAll();
    dlg.rtfReason->SelColor(forms::vbRed);
    dlg.rtfReason->SelLength(0);
}

namespace {

// Asks, then rewrites the records from the year answered; False when the
// dialog was abandoned.
bool accountChangeAsk(Block_Update_Delete::AccountChangeKind kind, const QString& strType, std::int32_t lngKey,
                      const QString& strNewCode, const QString& strCaption, const QString& strLabel,
                      const QString& strInfo, forms::Form* frmOwner)
{
    auto years = xavora::pf->MakeYearStartDatesList(true, true);
    frmGetParams dlg;
    frmGetParamsSetUpAccountChange(dlg, strCaption, strLabel, strInfo, years);
    // The answer travels through a global that other dialogs share. It is emptied before the
    // dialog opens, so that a leftover answer cannot pass for this one, and again after it is
    // read, so that the next dialog does not inherit it.
    xavora::g_vntAnswerOne = vb::Variant();
    dlg.Show(forms::vbModal, frmOwner);
    // The modal call can return with the form closed or merely hidden, so it is unloaded only when
    // it is still loaded.
    if (dlg.Loaded()) forms::Unload(dlg);
    // An answer made up only of spaces counts as no answer once trimmed, and then no record is
    // touched.
    const QString answer = vb::NzStr(xavora::g_vntAnswerOne).trimmed();
    xavora::g_vntAnswerOne = vb::Variant();
    if (answer.isEmpty()) return false;
    // The kind decides which of type and key carry meaning: a stock item has a key and an empty
    // type, an enterprise or group type has a type and key 0, and a single group has both. True
    // means that the question was answered and the update call returned; it does not say how many
    // records changed.
    Block_Update_Delete::ChangeAccountsSince(kind, strType, lngKey, strNewCode, answer);
    return true;
}

// Builds the warning for the three profit accounts, which differ in the account's name, the line
// breaks and the closing sentence. The trading account writes its own text because it also speaks
// of usage and stock take records.
QString accountChangeProfitInfo(const QString& strWhat, const QString& strBreak, const QString& strSelect)
{
    return QStringLiteral("WARNING - The ") + strWhat + QStringLiteral(" controls where the value of ")
           + QStringLiteral("profit records will be shown in your Profit & Loss, TB and Audit Trail reports") + strBreak
           + strSelect;
}

} // namespace

namespace Block_Update_Delete {

// The stock item's number goes along as the key, with no type. The carriage return in the label is
// what splits the caption over two lines, which is why the dialog's caption label is made 660
// high.
bool ChangeDSTradingAc(std::int32_t lngDSIDNo, const QString& strNewCode, forms::Form* frmOwner)
{
    const QString info = QStringLiteral("WARNING - The Trading Nominal A/c controls where the value of ")
                         + QStringLiteral("usage/profit/stock take records will be shown in your Profit & Loss, TB, "
                                          "Stock Take and Audit Trail reports")
                         + kAccountChangeCrLf + kAccountChangeCrLf
                         + QStringLiteral("Select a date to update all records since.");
    return accountChangeAsk(AccountChangeKind::StockItem, QString(), lngDSIDNo, strNewCode,
                            QStringLiteral("Change DS Trading A/c"),
                            QStringLiteral("Update Usage/Profit/\rStock Take Since"), info, frmOwner);
}

// The enterprise is identified by its type alone, so the key is passed as 0.
bool ChangeEnterpriseProfitAc(const QString& strType, const QString& strNewCode, forms::Form* frmOwner)
{
    return accountChangeAsk(AccountChangeKind::Enterprise, strType, 0, strNewCode,
                            QStringLiteral("Change Enterprise Profit A/c"), QStringLiteral("Update Profit Since"),
                            accountChangeProfitInfo(QStringLiteral("Enterprise Profit A/c"), QStringLiteral("\r\r"),
                                                    QStringLiteral("Select a date to update all records since.")),
                            frmOwner);
}

// Changes the account for a whole group type: no group number is given and the key is 0. For one
// group within a type, ChangeLSGroupProfitAc passes both.
bool ChangeLSGroupTypeProfitAc(const QString& strType, const QString& strNewCode, forms::Form* frmOwner)
{
    return accountChangeAsk(AccountChangeKind::GroupType, strType, 0, strNewCode,
                            QStringLiteral("Change LS Group Profit A/c"), QStringLiteral("Update Profit Since"),
                            accountChangeProfitInfo(QStringLiteral("Livestock Group Profit A/c"),
                                                    kAccountChangeCrLf + kAccountChangeCrLf,
                                                    QStringLiteral("Select a date to update all records since.")),
                            frmOwner);
}

// Needs the type and the group number together. Its closing sentence is longer than the others
// because it carries the note about the animal's group, and a single line break precedes it
// instead of two.
bool ChangeLSGroupProfitAc(const QString& strType, std::int32_t lngGroup, const QString& strNewCode,
                           forms::Form* frmOwner)
{
    return accountChangeAsk(
        AccountChangeKind::Group, strType, lngGroup, strNewCode, QStringLiteral("Change LS Group Profit A/c"),
        QStringLiteral("Update Profit Since"),
        accountChangeProfitInfo(QStringLiteral("Livestock Group Profit A/c"), kAccountChangeCrLf,
                                QStringLiteral("Select a date to update all records since. (NB this is the group the "
                                               "animal is still in!)")),
        frmOwner);
}

} // namespace Block_Update_Delete
