// The explorer's lists of the field module (its parameters with the produce
// store's weekly checks "FMP", the soil types "FGT", the field report groups
// "FRG") and of the sheep parameters ("SMP").
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace {

// n, a blank and "day" or "days".
QString listsFieldSheepDays(std::int32_t n)
{
    // DoPlural picks the word to suit the number, so callers pass just the count.
    return QString::number(n) + QLatin1Char(' ') + xavora::pf->DoPlural(n, QStringLiteral("day"), true);
}

// A named parameter read as a whole number (0, or the default, when absent).
std::int32_t listsFieldSheepParameter(const char* name, const char* dflt = "0")
{
    const QString v = xavora::pf->GetParameterField(QString::fromLatin1(name), true, false, QString::fromLatin1(dflt));
    bool ok = false;
    // A fraction is cut off, so "2.9" becomes 2. The default stands in for an absent parameter
    // only: stored text that is not a number gives 0 whatever the default.
    const double d = v.trimmed().toDouble(&ok);
    return ok ? static_cast<std::int32_t>(d) : 0;
}

// Gives empty text both when the dictionary has not been set and when it lacks the key, so callers
// need no test of their own.
QString listsFieldSheepEntry(AutoNew<vb::Dictionary>& dic, const char* key)
{
    if (!dic.isSet()) return QString();
    const vb::Variant* v = dic->Find(vb::Variant(QString::fromLatin1(key)));
    return v ? vb::NzStr(*v) : QString();
}

} // namespace

void frmConfiguration::FillFieldAndSheepParameterList(const QString& strKey)
{
    auto& g = *xavora::g;
    // Shared by two lists: "FMP" shows it as a setting, and "FGT" gains a second soil type column
    // by it.
    const bool rb209 = xavora::g_intFMRecordRB209 > 0;
    // The branches exclude one another, and a key that matches none of the four leaves the list
    // untouched.
    if (strKey == QLatin1String("FMP")) {
        AddListColumn(QStringLiteral("Parameter"), 2250);
        AddListColumn(QStringLiteral("Description"), 1000);
        AddListColumn(QString(), 1500);
        jet::RecordsetPtr rs =
            xavora::g_dbDataSet->OpenRecordset(QStringLiteral("Select * FROM Control"), jet::dbOpenSnapshot);
        const bool hasRow = !rs->EOF_();
        const vb::Variant leraps = hasRow ? (*rs)(QStringLiteral("CFLerapsFlag")) : vb::Variant();
        // The weekly checks are stored as one comma list, three parts to a check: name, type and
        // decimal places. Both settings are copied out here, so the recordset can be closed before
        // the rows are built.
        const QStringList checks =
            (hasRow ? vb::NzStr((*rs)(QStringLiteral("CFPSWCDef"))) : QString()).split(QLatin1Char(','));
        rs->Close();

        AddListHeading(QStringLiteral("General"));
        forms::ListItem* item = AddListRow(QStringLiteral("FMPLeraps"), QStringLiteral("Record Leraps"), QStringLiteral("FileAmendable"));
        // Below level 2 the row is greyed and has no value, so it does not show a "No" that would
        // look like a choice.
        if (g.g_intFMLevel < 2)
            MarkListRowNotInUse(item);
        else
            item->SubItems(1, !leraps.IsNull() && !leraps.IsEmpty() && vb::CBool(leraps) ? QStringLiteral("Yes") : QStringLiteral("No"));
        AddListRow(QStringLiteral("FMPRB209"), QStringLiteral("Record RB209 Information"), QStringLiteral("FileAmendable"))
            ->SubItems(1, rb209 ? QStringLiteral("Yes") : QStringLiteral("No"));
        AddListRow(QString(), QString());
        AddListHeading(QStringLiteral("Produce Store"));
        AddListHeading(QStringLiteral("Weekly Checks"));
        // Gives empty text past the end of the list, so a short or empty setting leaves the later
        // checks unset.
        auto part = [&](int i) { return i < checks.size() ? checks.at(i) : QString(); };
        for (int n = 1; n <= 8; ++n) {
            // Check n starts at part 3 * (n - 1), so check 2 reads parts 3, 4 and 5.
            // "Temp,N,1,Smell,T,0" makes check 1 numeric with one decimal place and check 2 a
            // text, and leaves checks 3 to 8 "Not Set".
            const QString name = part(3 * (n - 1)), type = part(3 * (n - 1) + 1), places = part(3 * (n - 1) + 2);
            // These rows have "PSC" keys, 1 to 8, though they stand in the "FMP" list.
            forms::ListItem* check = AddListRow(QStringLiteral("PSC") + QString::number(n),
                                                QStringLiteral("Check ") + QString::number(n), QStringLiteral("FileAmendable"));
            // The name alone decides whether a check is set. Its type and places are not looked at
            // without one.
            if (name.isEmpty()) {
                check->SubItems(1, QStringLiteral("Not Set"));
                continue;
            }
            check->SubItems(1, QLatin1Char('\'') + name + QLatin1Char('\''));
            // Any type but "N" counts as text, an empty one included, and its decimal places are
            // ignored.
            if (type != QLatin1String("N")) {
                check->SubItems(2, QStringLiteral("Text"));
            } else {
                // Decimal places that are not a number count as none.
                const std::int32_t dp = places.trimmed().toInt();
                check->SubItems(2, QStringLiteral("Numeric - ") + QString::number(dp) +
                                       xavora::pf->DoPlural(dp, QStringLiteral("DP"), true));
            }
        }
    } else if (strKey == QLatin1String("FGT")) {
        // The first header names its source only when a second soil type column stands beside it.
        AddListColumn(rb209 ? QStringLiteral("Orvex Soil Type") : QStringLiteral("Soil Type"), 2500);
        if (rb209) AddListColumn(QStringLiteral("RB209 Soil Type"), 2500);
        MarkListRowAddNew(AddListRow(QStringLiteral("FGT0"), QStringLiteral("***Add New ***"), QStringLiteral("FileAmendable")));
        jet::RecordsetPtr rs;
        VarSet::LoadGroundTypes(rs, false);
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            forms::ListItem* item = AddListRow(QStringLiteral("FGT") + vb::NzStr((*rs)(QStringLiteral("OrvexGTID"))),
                                               vb::NzStr((*rs)(QStringLiteral("Type"))), QStringLiteral("FileAmendable"));
            // An RBGTID of 0 means that no RB209 type has been linked to this soil type. The cell
            // must be skipped without RB209, as its column does not exist then.
            if (rb209)
                item->SubItems(1, vb::NzLng((*rs)(QStringLiteral("RBGTID"))) == 0 ? QStringLiteral("*** Not Set ***")
                                                                                 : vb::NzStr((*rs)(QStringLiteral("RBType"))));
        }
        if (rs) rs->Close();
    } else if (strKey == QLatin1String("FRG")) {
        AddListColumn(QStringLiteral("Report Group Name"), 3000);
        MarkListRowAddNew(AddListRow(QStringLiteral("FRG0"), QStringLiteral("***Add New Group***"), QStringLiteral("FileAmendable")));
        // The recordset may come back unset, so the loop and the close both test it first.
        jet::RecordsetPtr rs = Report_Functions::GetReportGroupsRS(QStringLiteral("F"));
        for (; rs && !rs->EOF_(); rs->MoveNext())
            AddListRow(QStringLiteral("FRG") + vb::NzStr((*rs)(QStringLiteral("RGID"))), vb::NzStr((*rs)(QStringLiteral("RGDesc"))),
                       QStringLiteral("FileAmendable"));
        if (rs) rs->Close();
    } else if (strKey == QLatin1String("SMP")) {
        AddListColumn(QStringLiteral("Parameter"), 2385);
        AddListColumn(QStringLiteral("Description"), 2000);
        // The "NoAmend" icon sets this row apart from the other sheep parameters, which have the
        // amendable one.
        AddListRow(QStringLiteral("SMPGest"), QStringLiteral("Standard Gestation "), QStringLiteral("NoAmend"))
            ->SubItems(1, listsFieldSheepEntry(g.g_dicGest, "S") + QStringLiteral(" days"));
        // This row stands for a set of defaults, so its second column stays blank.
        AddListRow(QStringLiteral("SMPFRD"), QStringLiteral("Fertility Report Defaults"), QStringLiteral("FileAmendable"));
        AddListRow(QStringLiteral("SMPVWP"), QStringLiteral("Voluntary Waiting Period "), QStringLiteral("FileAmendable"))
            ->SubItems(1, listsFieldSheepDays(listsFieldSheepParameter("SMVWP")));
        // Kept as text and compared as text: "1" gives "1 day after Service" and "7" gives "7 days
        // after Service".
        const QString due = listsFieldSheepEntry(g.g_dicPredictDue, "S");
        AddListRow(QStringLiteral("SMPDue"), QStringLiteral("Predict Due Date "), QStringLiteral("FileAmendable"))
            ->SubItems(1, due + QStringLiteral(" day") + (due == QLatin1String("1") ? QString() : QStringLiteral("s")) +
                              QStringLiteral(" after Service"));
        AddListRow(QStringLiteral("SMPS2S"), QStringLiteral("Service to Scan "), QStringLiteral("FileAmendable"))
            ->SubItems(1, listsFieldSheepDays(listsFieldSheepParameter("SMSrv2Scan")));
        // The default of -1 makes an absent parameter show "Yes". A stored 0, or text that is not
        // a number, shows "No".
        AddListRow(QStringLiteral("SMPAAge"), QStringLiteral("Auto Age "), QStringLiteral("FileAmendable"))
            ->SubItems(1, listsFieldSheepParameter("SMAutoAge", "-1") != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}
