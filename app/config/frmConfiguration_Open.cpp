// The configuration explorer's item actions: opening the selected item by the
// prefix of its key, and the refresh and reselection that follow.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/business/accounts/frmAmendRptDetailEntry.h"
#include "app/business/customers/frmCustDetailEntry.h"
#include "app/config/editors/frmDescriptionEntry.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/frmLocGroupDetailEntry.h"
#include "app/config/editors/frmUBSEntry.h"
#include "app/config/frmProgramOptionsEntry.h"
#include "app/main/frmIntroEntry.h"
#include "app/main/frmPasswordControlEntry.h"
#include "app/main/frmUserPasswordEntry.h"
#include "app/records/Accounts_Reports.h"
#include "app/reports/output/designers/rptListViewReport.h"
#include "app/startup/VarSet.h"
#include "app/ui/API_Calls.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

bool OpenPrefixIn(const QString& prefix, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (prefix == QLatin1String(p)) return true;
    return false;
}

// An error an editor raised on opening (an unknown option set, an unknown
// report type): shown, and the explorer goes on.
void ShowOpeningRefusal(const vb::Error& e, forms::Form* owner)
{
    modResize::MsgBoxCenterOnForm(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" - ") +
                                      e.Description(),
                                  forms::vbCritical, xavora::g->g_strProgName, owner);
}

} // namespace

void frmConfiguration::openOptionsEditor(const QString& strOptionSet)
{
    try {
        frmProgramOptionsShow(strOptionSet, false, this);
    } catch (const vb::Error& e) {
        QApplication::restoreOverrideCursor();
        ShowOpeningRefusal(e, this);
    }
}

void frmConfiguration::openCustomerRecord(long lngNAID, bool blnNew, const QString& strFocusControl, bool blnPayroll,
                                          const QString& strBankCode)
{
    frmCustDetailArgs args;
    args.blnNew = blnNew;
    args.lngNAID = blnNew ? 0 : lngNAID;
    args.strBankCode = strBankCode;
    args.strRecType.clear();
    args.strFocusControl = strFocusControl;
    args.blnPayroll = blnPayroll;
    args.strLastAmendedField = QStringLiteral("NABusName");
    args.lngParentNAID = -1;
    // The editor answers for itself (its own messages); the pointer is the
    // normal one while it is shown.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    frmCustDetailShow(args, this);
}

void frmConfiguration::OpenSelectedItem()
{
    forms::ListItem* item = lvListView->SelectedItem();
    if (!item || item->SmallIcon() == QLatin1String("NoAmend")) {
        forms::Beep();
        return;
    }
    const QString key = item->Key();
    QString reselect = key;
    const QString prefix = key.left(3);
    const QString rest = key.mid(3);
    auto& g = *xavora::g;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Pointer {
        ~Pointer()
        {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        }
    } pointer;
    auto stop = [] { QApplication::restoreOverrideCursor(); };

    if (prefix == QLatin1String("MBA")) {
        openCustomerRecord(g.g_lngHomeNAID);
    } else if (prefix == QLatin1String("EPR")) {
        openCustomerRecord(g.g_lngHomeNAID, false, rest, true);
    } else if (prefix == QLatin1String("TAX")) {
        openCustomerRecord(static_cast<long>(vb::Val(rest)));
    } else if (prefix == QLatin1String("DUZ")) {
        if (key == QLatin1String("DUZShowRecent")) settingShowRecent();
    } else if (prefix == QLatin1String("PRP")) {
        openOptionsEditor(key);
    } else if (prefix == QLatin1String("DAD")) {
        if (key.mid(3, 3) == QLatin1String("ADD")) {
            openCustomerRecord(g.g_lngHomeNAID);
        } else {
            openOptionsEditor(key);
            if (g.g_strLastAmendedItem == QLatin1String("DADA")) {
                RebuildTreeKeepingState();
                g.g_strLastAmendedItem = QStringLiteral("DAD");
            }
        }
    } else if (prefix == QLatin1String("DAP")) {
        if (rest == QLatin1String("DAM")) {
            settingActiveModules();
        } else if (rest == QLatin1String("ASDN")) {
            settingShowDataName(item);
        } else {
            openOptionsEditor(key);
            VarSet::LoadScheduleParams();
        }
    } else if (prefix == QLatin1String("PWD")) {
        frmPasswordControlShow(static_cast<long>(vb::Val(rest)), false, QStringLiteral("PWD"), true, 0, QString(), this);
    } else if (prefix == QLatin1String("GGS")) {
        frmUserPasswordShow({rest, 1, false, this, {}});
    } else if (prefix == QLatin1String("PRN")) {
        if (rest == QLatin1String("OPT")) {
            settingOptimisePrinting(item);
        } else {
            API_Calls::SetLockedWindow(API_Calls::WindowHandle(this));
            API_Calls::ShowPrinterProperties(API_Calls::WindowHandle(this), item->Text());
            API_Calls::SetLockedWindow(0);
        }
    } else if (OpenPrefixIn(prefix, {"ACP", "ACN", "FMP"})) {
        if (item->Ghosted())
            forms::Beep();
        else if (key == QLatin1String("ACPDupVATOK"))
            settingDuplicateVAT();
        else
            openOptionsEditor(key);
    } else if (prefix == QLatin1String("CUS")) {
        if (!m_payrollMode) {
            // A number above 0 is a record on file; "CUS0" (or any other rest) adds one.
            const QString number = rest.trimmed();
            const long naid = vb::IsNumeric(vb::Variant(number)) ? static_cast<long>(vb::Val(number)) : 0;
            openCustomerRecord(naid, naid <= 0);
        }
    } else if (prefix == QLatin1String("XGR")) {
        try {
            frmLocGroupDetailShow(QStringLiteral("X1"), static_cast<long>(vb::Val(rest)), false, QString(), this);
        } catch (const vb::Error& e) {
            QApplication::restoreOverrideCursor();
            ShowOpeningRefusal(e, this);
        }
    } else if (OpenPrefixIn(prefix, {"OLC", "VAT", "FGR", "FRG", "FML", "SGR", "DSL", "DSG"})) {
        // nothing
    } else if (prefix == QLatin1String("PRC")) {
        rptListViewReport rpt;
        rpt.HeaderLines({rest, QString()});
        rpt.TextFile(rptListViewReport::TextFileForKey(key));
        rpt.FormToReturnTo(QStringLiteral("frmConfiguration"));
        stop();
        Hide();
        rpt.ShowPreview(forms::vbModal, this);
        Show();
    } else if (prefix == QLatin1String("NOM")) {
        openNominalCode(item, key);
    } else if (prefix == QLatin1String("ACR")) {
        const QString five = key.left(5);
        if (OpenPrefixIn(five, {"ACRPG", "ACRCG", "ACRBG"})) {
            // The accounts report groups: "P" and "B" by number, "G" by its
            // management-account code ("G" and the number).
            QString type = five == QLatin1String("ACRCG") ? QStringLiteral("G") : five.mid(3, 1);
            const QString number = five == QLatin1String("ACRCG") ? key.mid(6) : key.mid(5);
            long no = number.trimmed().toLong();
            QString text;
            frmAmendRptDetailShow(no, type, text, this);
        } else if (item->SmallIcon() == QLatin1String("FileAmendable")) {
            Public_Functions::ShowNotYetAvailable(this);
        } else {
            forms::Beep();
            return;
        }
    } else if (prefix == QLatin1String("PSC")) {
        openOptionsEditor(key);
    } else if (prefix == QLatin1String("BMP")) {
        openBovineSetting(rest, item, reselect);
    } else if (prefix == QLatin1String("SMP")) {
        if (OpenPrefixIn(rest, {"FRD", "Due", "VWP", "DRY", "S2S"}))
            openOptionsEditor(key);
        else if (rest == QLatin1String("AAge"))
            settingSheepAutoAge();
    } else if (OpenPrefixIn(prefix, {"SBR", "SSX", "GBR", "GSX"})) {
        openBreedOrSex(prefix, rest, reselect);
    } else if (prefix == QLatin1String("DSA")) {
        if (key.left(15) == QLatin1String("DSAZFCFFertHead"))
            settingFertHeading(item, key);
        else
            vb::Raise(33451, QStringLiteral("frmConfiguration"), QStringLiteral("Unknown Deadstock Analysis Type"));
    } else if (prefix == QLatin1String("DSI")) {
        openStockItem(item, key);
    } else if (prefix == QLatin1String("STD")) {
        openStandardDescription(key);
    } else if (prefix == QLatin1String("STK")) {
        Public_Functions::ShowNotYetAvailable(this, rest.startsWith(u'M') ? QString() : QStringLiteral("Wrong Version"));
    } else if (prefix == QLatin1String("SYT")) {
        if (item->SmallIcon() != QLatin1String("FileAmendable")) {
            forms::Beep();
            return;
        }
        runSystemTool(rest);
    } else if (prefix == QLatin1String("SOP")) {
        openOptionsEditor(QStringLiteral("SOP") + key);
    } else if (!(item->SmallIcon() == QLatin1String("FileAmendable") && !key.isEmpty())) {
        forms::Beep();
        return;
    }
    refreshAfterItemAction(reselect);
}

void frmConfiguration::openNominalCode(forms::ListItem* item, const QString& key)
{
    const QString code = key.mid(3).trimmed();
    const int position = code.isEmpty() ? 0 : static_cast<int>(QStringLiteral("ERALBCSM").indexOf(code.left(1))) + 1;
    switch (position) {
    case 1: case 2: case 3: case 4: case 6: case 7:
        if (key.mid(3, 1) == QLatin1String("S") && item->Ghosted())
            Public_Functions::ShowNotYetAvailable(this,
                                                  QStringLiteral("Please contact Ulvor if you need to create a new Stock Nominal"));
        else
            Public_Functions::ShowNotYetAvailable(this, QStringLiteral("Wrong Version"));
        break;
    case 5: {
        // The bank's own name-and-address record; none yet makes a new one.
        const long naid = static_cast<long>(vb::Val(xavora::pf->GetNominalField(code, QStringLiteral("NomNAID"))));
        const std::vector<forms::Form*> loaded = forms::Form::Forms();
        for (forms::Form* open : loaded)
            if (open->Name() == QLatin1String("frmCustDetail") && open->Loaded()) forms::Unload(*open);
        openCustomerRecord(naid, naid < 1, QString(), false, code);
        break;
    }
    case 8:
        Public_Functions::ShowNotYetAvailable(this, QStringLiteral("Wrong Version"));
        break;
    default:
        if (QStringLiteral("PVXY").contains(code.left(1)) && !code.isEmpty())
            forms::Beep();
        else
            Public_Functions::ShowNotYetAvailable(this);
        break;
    }
}

void frmConfiguration::openBovineSetting(const QString& sub, forms::ListItem* item, QString& /*strReselectKey*/)
{
    if (sub == QLatin1String("MPM")) {
        frmGenericAmendScreenArgs a;
        a.strMode = QStringLiteral("MPM");
        a.strType = QStringLiteral("B");
        a.owner = this;
        a.lngParam = 1;
        a.blnUseDate = true;   // the list opens on its month range
        try {
            frmGenericAmendScreenShow(a, this);
        } catch (const vb::Error& e) {
            QApplication::restoreOverrideCursor();
            ShowOpeningRefusal(e, this);
        }
    } else if (OpenPrefixIn(sub, {"FRD", "Due", "VWP", "DRY", "S2P", "ASSUMEPD"})) {
        settingFertilityDays();
    } else if (OpenPrefixIn(sub, {"MRR", "MFP", "MCC", "MSI", "MLC"})) {
        openOptionsEditor(QStringLiteral("MRD"));
    } else if (sub == QLatin1String("DMRO")) {
        settingDefaultMRO(item);
    } else if (sub == QLatin1String("PAPP")) {
        settingPassportMarking();
    } else if (sub == QLatin1String("CTSU") || sub == QLatin1String("CTSP")) {
        frmUserPasswordShow({QStringLiteral("CTS"), sub == QLatin1String("CTSU") ? 1L : 2L, false, this, {}});
    } else if (sub == QLatin1String("NVR")) {
        settingValidRecording();
    } else if (sub == QLatin1String("DPE")) {
        settingDiaryPeriod();
    } else if (sub == QLatin1String("LOCO")) {
        settingMobilityScoring(item);
    }
}

void frmConfiguration::openBreedOrSex(const QString& prefix, const QString& rest, QString& strReselectKey)
{
    const bool breed = prefix == QLatin1String("SBR") || prefix == QLatin1String("GBR");
    const QString type = prefix.startsWith(u'S') ? QStringLiteral("S") : QStringLiteral("G");
    const bool isNew = rest == QLatin1String("0");
    frmUBSShow(breed ? QStringLiteral("B") : QStringLiteral("S"), isNew, 0, rest, type, QString(), this);
    if (breed && !isNew) strReselectKey = xavora::g->g_strLastAmendedItem;
}

void frmConfiguration::openStandardDescription(const QString& key)
{
    if (key.size() > 3 && key.at(3).isDigit()) {
        frmDescriptionShow(false, static_cast<long>(vb::Val(key.mid(3))), QString(), QString(), this);
        return;
    }
    const QString use = key.mid(3, 1);
    const long number = static_cast<long>(vb::Val(key.mid(4)));
    if (number == 0)
        frmDescriptionShow(true, 0, QString(), use, this);
    else
        frmDescriptionShow(false, number, QString(), QString(), this);
}

void frmConfiguration::openStockItem(forms::ListItem* item, const QString& key)
{
    if (item->SmallIcon() == QLatin1String("OrvexItem")) {
        if (key.mid(3, 2) == QLatin1String("ZZ"))
            settingFixedItem(item, key);
        else
            forms::Beep();
        return;
    }
    Public_Functions::ShowNotYetAvailable(this, key.mid(3, 2) == QLatin1String("ZA") ? QString()
                                                                                     : QStringLiteral("Wrong Program"));
}

void frmConfiguration::refreshAfterItemAction(QString strReselectKey)
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    auto& g = *xavora::g;
    if (!g.g_strLastAmendedItem.isEmpty()) {
        const QString amended = g.g_strLastAmendedItem;
        if (amended.left(10) == QLatin1String("CFFertHead")) {
            VarSet::LoadFertilityHeadings();
        } else if (amended == QLatin1String("ACP")) {
            xavora::pf->WhereCreator(true, QStringLiteral("Invoice"));
            QString sql;
            m_capitalFlow = Accounts_Reports::LoadCapitalFlowRS(vb::Variant(), vb::Variant(), true, sql, true);
        } else if (amended.left(6) == QLatin1String("DAPPWD")) {
            ShowPasswordAreaState();
        } else if (amended == QLatin1String("Password")) {
            ShowPasswordAreaState();
            forms::Node* pwd = nullptr;
            forms::Node* dap = nullptr;
            try {
                pwd = tvTreeView->Nodes().Item(QStringLiteral("PWD"));
                dap = tvTreeView->Nodes().Item(QStringLiteral("DAP"));
            } catch (const vb::Error&) {
            }
            if (pwd && dap && pwd->ForeColor() == forms::vbButtonFace) {
                tvTreeView->SelectedItem(dap);
                strReselectKey = QStringLiteral("DAPLOG");
            }
        } else if (amended == QLatin1String("SOP")) {
            try {
                forms::Node* sop = tvTreeView->Nodes().Item(QStringLiteral("SOP"));
                QString name = vb::NzStr(xavora::pf->GetCFField(QStringLiteral("CFSOPName")));
                name.remove(u'&');
                if (sop->Text() != name) sop->Text(name);
            } catch (const vb::Error&) {
            }
        } else if (amended == QLatin1String("STCSHEEPORGOATS")) {
            strReselectKey = tvTreeView->SelectedItem() ? tvTreeView->SelectedItem()->Key() : QString();
            RebuildTreeKeepingState();
        }
        Refresh();
        if (pm_blnUDAccBalances) {
            pm_blnUDAccBalances = false;
            xavora::pf->WhereCreator(true, QStringLiteral("Invoice"));
            QString sql;
            m_capitalFlow = Accounts_Reports::LoadCapitalFlowRS(vb::Variant(), vb::Variant(), true, sql, true);
        }
        FillListForSelectedNode(false);
        if (m_lastForm == QLatin1String("frmIntro")) g.g_strLastAmendedItem.clear();
    }
    forms::ListItem* found = nullptr;
    try {
        found = lvListView->ListItems().Item(strReselectKey);
    } catch (const vb::Error&) {
        found = nullptr;
    }
    if (!found && lvListView->ListItems().Count() > 0) found = lvListView->ListItems().Item(1);
    if (found) {
        lvListView->SelectedItem(found);
        lvListView->tree()->scrollToItem(lvListView->tree()->currentItem());
    } else if (tvTreeView->widget()->isVisible()) {
        tvTreeView->SetFocus();
    }
}
