// The explorer's lists of the data set's switches ("DAP") and of the
// printers ("PRN").
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/config/InstalledPrinters.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Variant.h"

#include <QStringList>

void frmConfiguration::FillDataSetParametersList()
{
    auto& g = *xavora::g;
    AddListColumn(QStringLiteral("Parameter"), 4500);
    AddListColumn(QString(), 3800);
    auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
    // Returns the row so that the caller can style it further, as the master switch does with
    // bold.
    auto valueRow = [this](const QString& key, const QString& text, const QString& value) {
        forms::ListItem* item = AddListRow(key, text, QStringLiteral("FileAmendable"));
        item->SubItems(1, value);
        return item;
    };
    // A switch that only counts when its condition holds: not in use otherwise.
    auto switchRow = [&](const QString& key, const QString& text, bool inUse, bool on) {
        forms::ListItem* item = AddListRow(key, text, QStringLiteral("FileAmendable"));
        // A switch that is not in use gets no value, so a "No" in this list means that the switch
        // counts but is off.
        if (inUse) item->SubItems(1, yesNo(on));
        else MarkListRowNotInUse(item);
    };
    // Read by position: 1 VAT, 2 debtors and creditors, 3 animal notifications, 4 birthdays. The
    // rows below must keep to the order in which the array is filled.
    const auto& sw = xavora::g_blnScheduleSwitches;
    // The master switch. When it is off, each of the six rows under it is greyed, whatever its own
    // setting.
    const bool events = g.g_blnGenerateSysRecs;

    AddListHeading(QStringLiteral("System Events"));
    valueRow(QStringLiteral("DAPMaster"), QStringLiteral("Allow System Generated Events"), yesNo(events))->Bold(true);
    switchRow(QStringLiteral("DAPStats"), QStringLiteral("Update Stats on Entry"), events, g.g_blnAutoUpStats);
    switchRow(QStringLiteral("DAPVAT"), QStringLiteral("Check for VAT Update"), events, sw[1]);
    switchRow(QStringLiteral("DAPDC"), QStringLiteral("Check for Debtors / Creditors"), events, sw[2]);
    // Only the wording depends on the home country. The key and the switch behind it stay the
    // same.
    switchRow(QStringLiteral("DAPAniMaff"),
              g.g_strHomeCountry == QLatin1String("I") ? QStringLiteral("Check for Birth / Death Notifications Rqd.")
                                                       : QStringLiteral("Check for Passport / Movement Notifications Rqd."),
              events, sw[3]);
    // Two conditions must hold. At accounts level 1 the row is greyed even with system events on
    // and g_blnAutoDepreciate set.
    switchRow(QStringLiteral("DAPADep"), QStringLiteral("Auto Calculate Asset Depreciation"),
              g.g_intACCLevel > 1 && events, g.g_blnAutoDepreciate);
    // Greyed unless g_blnPR is set as well as the master switch.
    switchRow(QStringLiteral("DAPEB"), QStringLiteral("Add Reminder for Employees Birthdays"), g.g_blnPR && events, sw[4]);

    AddListHeading(QStringLiteral("Default Views"));
    // The three view rows show the chosen view's name rather than Yes or No, as neither choice
    // means off.
    valueRow(QStringLiteral("DAPDAY"), QStringLiteral("Animal Ages View"),
             g.g_blnDaysView ? QStringLiteral("Days") : QStringLiteral("Months"));
    valueRow(QStringLiteral("DAPHEC"), QStringLiteral("Area View"),
             g.g_blnAcresView ? QStringLiteral("Acres") : QStringLiteral("Hectares"));
    valueRow(QStringLiteral("DAPCJV"), QStringLiteral("Contractors Job View"),
             g.g_blnCDListView ? QStringLiteral("List") : QStringLiteral("Job"));

    {
        // The block ends the life of this recordset, so the modules query further down can use the
        // name rs again.
        jet::RecordsetPtr rs =
            xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
        // Without a Control row the settings below fall back to login method "N", the pound sign
        // and 2 decimal places.
        const bool hasRow = !rs->EOF_();
        AddListHeading(QStringLiteral("Login Method"));
        const QString method = hasRow ? vb::NzStr((*rs)(QStringLiteral("CFLoginMethod"))) : QStringLiteral("N");
        // Stays empty for a code other than N, O or P, so such a value shows as a blank cell and
        // not as "None".
        QString methodText;
        if (method == QLatin1String("N")) methodText = QStringLiteral("None");
        else if (method == QLatin1String("O")) methodText = QStringLiteral("Operator");
        else if (method == QLatin1String("P")) methodText = QStringLiteral("Password");
        valueRow(QStringLiteral("DAPLOG"), QStringLiteral("Method"), methodText);

        AddListHeading(QStringLiteral("Currency Setting"));
        // One field holds the symbol and the decimal places, parted by a comma. "$,0" gives "$"
        // and 0, while "$" alone gives "$" and the default of 2. Splitting an empty text still
        // yields one empty part, so the default places apply there too.
        const QString currency = hasRow ? vb::NzStr((*rs)(QStringLiteral("CFCurrency"))).trimmed() : QString();
        const QStringList parts = currency.split(QLatin1Char(','));
        valueRow(QStringLiteral("DAPCURSY"), QStringLiteral("Symbol"), currency.isEmpty() ? QStringLiteral("\u00A3") : parts.at(0));
        valueRow(QStringLiteral("DAPCURDP"), QStringLiteral("Decimal Places"),
                 parts.size() < 2 ? QStringLiteral("2") : parts.at(1));
        rs->Close();
    }

    AddListHeading(QStringLiteral("DataSet Active Modules"));
    // This text stands when no data parameters are stored, as an empty field means that nothing
    // has been restricted.
    QString modules = QStringLiteral("All Purchased Modules");
    {
        jet::RecordsetPtr rs =
            xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFDataParameters FROM Control"), jet::dbOpenSnapshot);
        const QString p = rs->EOF_() ? QString() : vb::NzStr((*rs)(QStringLiteral("CFDataParameters"))).trimmed();
        rs->Close();
        if (!p.isEmpty()) {
            // Two strings are consulted from here on: the stored parameters through P and the
            // options derived from them through O. A position means something different in each,
            // so the two must not be swapped.
            const QString o = VarSet::LoginPermissionsToOptions(p, true);
            auto P = [&](int k) { return xavora::pf->TranslateParamString(p, k); };
            auto O = [&](int k) { return xavora::pf->TranslateParamString(o, k); };
            QStringList names;
            if (P(1) == 1) names << QStringLiteral("Accounts");
            if (P(4) == 1) names << QStringLiteral("Arable");
            if (P(2) == 1) names << QStringLiteral("Cattle");
            // Option 41 replaces Contractors, Retail Sales and Order Processing. With options 32
            // and 41 both 1, the list names Ledger Management and leaves out Contractors.
            if (O(32) == 1 && O(41) == 0) names << QStringLiteral("Contractors");
            if (O(52) == 1 && O(41) == 0) names << QStringLiteral("Retail Sales");
            if (O(25) == 1 && O(41) == 0) names << QStringLiteral("Order Processing");
            if (O(41) == 1) names << QStringLiteral("Ledger Management");
            if (P(5) == 1) names << QStringLiteral("Sheep");
            if (P(6) == 1) names << QStringLiteral("Payroll");
            // Replaces the default text even when no flag was 1, in which case the cell is blank.
            modules = names.join(QStringLiteral(", "));
        }
    }
    valueRow(QStringLiteral("DAPDAM"), QStringLiteral("Modules"), modules);

    AddListHeading(QStringLiteral("Other"));
    // An absent setting is read as "0" and shows "No".
    const QString showName = xavora::pf->GetParameterField(QStringLiteral("CFShowDataName"), true, false, QStringLiteral("0"));
    bool numeric = false;
    // Any number but zero means yes, so both "1" and "-1" show "Yes". Text that is not a number
    // shows "No".
    const double shown = showName.trimmed().toDouble(&numeric);
    valueRow(QStringLiteral("DAPASDN"), QStringLiteral("Show Dataset Name on all screens "),
             numeric && shown != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void frmConfiguration::FillPrintersList()
{
    AddListColumn(QStringLiteral("Name"), 2385);
    AddListColumn(QStringLiteral("Port"), 800);
    AddListColumn(QString(), 800);
    // Opened whether or not the settings part is shown, and closed at the very end. A return added
    // in between would have to close it too.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("Select * FROM Control"), jet::dbOpenSnapshot);
    // The dot matrix option appears only with this flag set. The printers below are listed either
    // way.
    if (xavora::g->g_blnAR2Installed) {
        AddListHeading(QStringLiteral("Settings"));
        const QString params = rs->EOF_() ? QString() : vb::NzStr((*rs)(QStringLiteral("CFPrintParams")));
        bool numeric = false;
        // The option is the first of several parts divided by "|". An empty text still splits into
        // one empty part, so at(0) exists and the row shows "No". "-1|5" shows "Yes".
        const double dotMatrix = params.split(QLatin1Char('|')).at(0).trimmed().toDouble(&numeric);
        AddListRow(QStringLiteral("PRNOPT"), QStringLiteral("Optimise for Dot Matrix"), QStringLiteral("FileAmendable"))
            ->SubItems(1, numeric && dotMatrix != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    AddListHeading(QStringLiteral("Printers"));
    // The list and the default printer's name are taken in one call, so the "Default" mark belongs
    // to the same reading as the rows.
    const InstalledPrinters::PrinterList printers = InstalledPrinters::Current();
    for (const InstalledPrinters::Printer& p : printers.Printers) {
        // Printers on a fax port are left out, in whatever case the port name is written.
        if (p.Port.contains(QLatin1String("PUB:FAX:"), Qt::CaseInsensitive)) continue;
        // The device name serves as both the text and the tail of the key, so the key leads
        // straight back to the printer.
        forms::ListItem* item = AddListRow(QStringLiteral("PRN") + p.DeviceName, p.DeviceName, QStringLiteral("Printer"));
        item->SubItems(1, p.Port);
        // The names must match exactly, including case. If none does, no row is marked.
        if (p.DeviceName == printers.DefaultDeviceName) item->SubItems(2, QStringLiteral("Default"));
    }
    rs->Close();
}
