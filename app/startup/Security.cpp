/*
 * Turns short strings of permission digits into the option levels and switches held in xavora::g.
 * An area string is expanded into 52 option digits, and option strings are merged so that the
 * stricter digit wins. SetDataSetOptions has to run first, because it refills g_strOptionsAllowed;
 * ApplyLoginPermissions then narrows that same string for the user and calls SetOptionLevels,
 * which copies its digits into separate globals. SetDataSetActiveModules stores a new area string
 * in the Control row and repeats this sequence, so the change takes effect while the data set is
 * open.
 */
#include "app/startup/Security.h"

#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/utilities/ProgramLog.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kOptionPositions = 52;
constexpr int kAreaPositions = 15;
// A digit above 0 here takes rights away instead of granting them, which is why merging treats
// this position differently from the others.
constexpr int kReportingOnly = 23;

// The digit at a 1-based position; 0 for a missing position or a non-digit.
int digitAt(const QString& s, int position)
{
    if (position < 1 || position > s.size()) return 0;
    const QChar c = s.at(position - 1);
    return c.isDigit() ? c.digitValue() : 0;
}

int implemented(int option)
{
    return static_cast<int>(xavora::pf->GetMaximumOptionsImplemented(option));
}

// Lifts a digit but never lowers it, so areas that share an option, such as 31 in areas 1, 2, 4
// and 5, can be handled in any order. The clamp keeps the level to one character; option must be a
// position inside the string.
void raise(QString& options, int option, int level)
{
    level = std::clamp(level, 0, 9);
    if (digitAt(options, option) < level) options[option - 1] = QChar(u'0' + level);
}

void raiseToImplemented(QString& options, std::initializer_list<int> list)
{
    for (int option : list) raise(options, option, implemented(option));
}

} // namespace

namespace VarSet {

// Starts from all zeros and lets each granted area raise its options to the level the program
// implements. For most areas the digit is a plain yes or no: 1 and 8 grant the same.
QString LoginPermissionsToOptions(const QString& strPermissionsIn, bool blnDataSet)
{
    QString options(kOptionPositions, QLatin1Char('0'));
    for (int area = 1; area <= std::min<int>(strPermissionsIn.size(), kAreaPositions); ++area) {
        const int digit = digitAt(strPermissionsIn, area);
        // A 9 counts as not granted, just like 0 or a character that is no digit.
        if (digit < 1 || digit > 8) continue;
        switch (area) {
        case 1:
            raiseToImplemented(options, {1, 7, 8, 9, 10, 11, 12, 13, 14, 31, 35, 48});
            // A seven-character string has no positions 8 and 9, the areas that grant options 32
            // and 25, so area 1 grants both in their place.
            if (strPermissionsIn.size() == 7) raiseToImplemented(options, {25, 32});
            break;
        case 2:
            raiseToImplemented(options, {2, 3, 15, 16, 17, 18, 19, 20, 24, 27, 29, 31, 36, 40, 42, 43, 45, 46, 47});
            break;
        case 4: raiseToImplemented(options, {4, 21, 28, 31, 33, 38, 51}); break;
        case 5: raiseToImplemented(options, {5, 15, 16, 30, 31, 37, 45, 47}); break;
        case 6: raiseToImplemented(options, {6}); break;
        // Written directly, without asking for the implemented level: the restriction applies
        // whatever the program offers.
        case 7: options[kReportingOnly - 1] = QLatin1Char('2'); break;
        case 8: raiseToImplemented(options, {32}); break;
        case 9: raiseToImplemented(options, {25}); break;
        case 10:
        case 11: {
            const int option = area == 10 ? 41 : 44;
            // Here the size of the digit matters for a user: with an implemented level of 2, digit
            // 1 gives 1 and digit 5 gives 2. For a data set any granted digit gives the full 2,
            // leaving the user's own digit to lower it when the strings are merged.
            raise(options, option, blnDataSet ? implemented(option) : std::min(digit, implemented(option)));
            if (area == 10) raiseToImplemented(options, {48});
            break;
        }
        case 12: raiseToImplemented(options, {52}); break;
        default: break;
        }
    }
    // Granted whatever the areas say, so even an empty permission string yields these three at
    // their implemented level.
    raiseToImplemented(options, {22, 49, 50});
    return options;
}

// Brings a string of any length to 15 characters: "3000000005" becomes "100000000200000", the 3
// being cut to 1 and the 5 at position 10 to 2.
QString NormaliseLoginPermissions(const QString& strPermissionsIn)
{
    QString out(kAreaPositions, QLatin1Char('0'));
    for (int area = 1; area <= kAreaPositions; ++area) {
        const int digit = digitAt(strPermissionsIn, area);
        if (digit > 0) out[area - 1] = QLatin1Char('1');
        if ((area == 10 || area == 11) && digit > 1) out[area - 1] = QLatin1Char('2');
    }
    return out;
}

QString OptionsToLoginPermissions(const QString& strOptionsIn)
{
    // Entry n - 1 is the option that stands for area n, so area 7 is read from option 23 and area
    // 8 from 32. Area 3 can come back as granted when just area 2 was, because area 2 also raises
    // option 3.
    static const int fromOption[] = {1, 2, 3, 4, 5, 6, 23, 32, 25, 41, 44};
    QString out(kAreaPositions, QLatin1Char('0'));
    for (int area = 1; area <= 11; ++area)
        if (digitAt(strOptionsIn, fromOption[area - 1]) > 0) out[area - 1] = QLatin1Char('1');
    return out;
}

} // namespace VarSet

namespace Security {

QString MergeOptionStrings(const QString& strOptionsA, const QString& strOptionsB)
{
    const int length = static_cast<int>(std::max(strOptionsA.size(), strOptionsB.size()));
    QString out(length, QLatin1Char('0'));
    for (int position = 1; position <= length; ++position) {
        const int a = digitAt(strOptionsA, position);
        const int b = digitAt(strOptionsB, position);
        // Digits 3 and 1 merge to 1, but at position 23 digits 0 and 2 merge to 2, so a
        // restriction in either string survives.
        out[position - 1] = QChar(u'0' + (position == kReportingOnly ? std::max(a, b) : std::min(a, b)));
    }
    return out;
}

// The globals are copies and do not follow g_strOptionsAllowed by themselves; call this after each
// change to that string. Positions a short string lacks read as 0 and switch their module off.
void SetOptionLevels()
{
    auto& g = *xavora::g;
    const QString& o = g.g_strOptionsAllowed;
    auto level = [&](int position) { return static_cast<std::int16_t>(digitAt(o, position)); };
    auto on = [&](int position) { return digitAt(o, position) != 0; };
    g.g_intACCLevel = level(1);
    g.g_intBMLevel = level(2);
    g.g_intHMLevel = level(3);
    g.g_intFMLevel = level(4);
    g.g_intSMLevel = level(5);
    g.g_blnPR = on(6);
    g.g_intBULevel = level(7);
    g.g_blnAOChq = on(8);
    g.g_blnAOInv = on(9);
    g.g_blnAOSO = on(10);
    g.g_blnAOPO = on(11);
    g.g_blnAR = on(12);
    g.g_blnTRF = on(13);
    g.g_blnBACS = on(14);
    g.g_blnEWS = on(15);
    g.g_blnEID = on(16);
    g.g_blnBCMSEMail = on(17);
    g.g_intHMPL = level(18);
    g.g_blnHMMROInput = on(20);
    g.g_blnIACSE = on(21);
    g.g_blnUDE = on(22);
    g.g_blnRPT = on(23) || xavora::g_blnArchiveData;
    g.g_blnHUKI = on(24);
    g.g_blnOrderProcessing = on(25);
    g.g_intMMLevel = level(26);
    g.g_intQMLevel = level(27);
    g.g_intPocketFMLevel = level(28);
    g.g_intPocketBMLevel = level(29);
    g.g_intPocketSMLevel = level(30);
    g.g_intPocketDSLevel = level(31);
    g.g_blnCD = on(32);
    g.g_blnFertAnalysis = on(33);
    g.g_blnStockControl = on(35);
    g.g_intBMAR = level(36);
    g.g_intSMAR = level(37);
    g.g_intFMAR = level(38);
    g.g_blnHMMROOutput = on(40);
    g.g_intLMLevel = level(41);
    g.g_blnCTSWS = on(43);
    g.g_intDBLevel = level(44);
    g.g_intMedBookLevel = level(45);
    g.g_intOZRIReports = level(46);
    g.g_intMoveBookLevel = level(47);
    g.g_blnDD = on(48);
    g.g_intXavLevel = level(49);
    g.g_intMerivoLevel = level(50);
    g.g_intFMDataLink = level(51);
    g.g_blnRetailSales = on(52);
}

void SetDataSetOptions(const QString& strDataParameters)
{
    auto& g = *xavora::g;
    g.g_strOptionsProgramMax = g.g_strOptionsImplemented.ToString();
    // An empty string: every module the program offers is active.
    g.g_strOptionsDataMax =
        strDataParameters.trimmed().isEmpty()
            ? g.g_strOptionsProgramMax
            : MergeOptionStrings(g.g_strOptionsProgramMax, VarSet::LoginPermissionsToOptions(strDataParameters, true));
    // Discards any narrowing made for a user earlier, so ApplyLoginPermissions has to follow
    // before the levels fit the login again.
    g.g_strOptionsAllowed = g.g_strOptionsDataMax;
}

bool ApplyLoginPermissions()
{
    auto& g = *xavora::g;
    ProgramLog::Write(QStringLiteral("Setting Options According to Login"));
    const QString user = QString::number(g.g_lngEffectiveUserNAID);
    // The administrator is the user whose number equals the home address's, so g_lngHomeNAID must
    // already be set for this data set.
    if (g.g_lngEffectiveUserNAID != g.g_lngHomeNAID) {
        auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Logins WHERE LONAID = ") + user,
                                                     jet::dbOpenSnapshot);
        if (rs->EOF_()) {
            rs->Close();
            return false;
        }
        const vb::Variant v = rs->Fields(QStringLiteral("LOPermissions")).Value();
        rs->Close();
        // A null permission field is read as an empty string, which leaves the user with little
        // more than options 22, 49 and 50.
        const QString options =
            VarSet::LoginPermissionsToOptions(v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v), false);
        // Narrows the string in place. Repeating it for the same user changes nothing, but another
        // user would inherit these limits unless SetDataSetOptions runs in between.
        g.g_strOptionsAllowed = MergeOptionStrings(g.g_strOptionsAllowed, options);
        ProgramLog::Write(QStringLiteral("Parameters for User ") + user + QStringLiteral(": ") + options);
    } else {
        ProgramLog::Write(QStringLiteral("Administrator Login ") + user + QStringLiteral(": ") + g.g_strOptionsAllowed);
    }
    ProgramLog::Write(QStringLiteral("Active parameters post Login: ") + g.g_strOptionsAllowed);
    SetOptionLevels();
    return true;
}

bool SetDataSetActiveModules(const QString& strPermissionsIn, bool blnLockIn, bool* blnChangedOut)
{
    auto& g = *xavora::g;
    if (blnChangedOut) *blnChangedOut = false;
    // A caller that already holds the Control lock passes blnLockIn as false and keeps the duty of
    // releasing it.
    if (blnLockIn && !xavora::pf->LockControl(QStringLiteral("Add Data Parameters"), g.g_strCurrentDataSet))
        return false;
    bool changed = false;
    try {
        if (!g.g_rsControl) vb::Raise(91, QStringLiteral("SetDataSetActiveModules"), QStringLiteral("Control row not open"));
        const vb::Variant stored = g.g_rsControl->Fields(QStringLiteral("CFDataParameters")).Value();
        const QString current = stored.IsNull() || stored.IsEmpty() ? QString() : vb::CStr(stored);
        // An unchanged string is not written, logged or applied again, and the function still
        // returns true.
        if (current != strPermissionsIn) {
            g.g_rsControl->Edit();
            g.g_rsControl->Fields(QStringLiteral("CFDataParameters")) = vb::Variant(strPermissionsIn);
            g.g_rsControl->Update();
            g.g_strLastAmendedItem = QStringLiteral("Data Params");
            ProgramLog::Write(QStringLiteral("DataSet Active Modules Set"));
            changed = true;
        }
    } catch (const vb::Error&) {
        // The lock is given back before the error travels on; otherwise it would stay held after a
        // failed write.
        if (blnLockIn) xavora::pf->UnlockControl();
        throw;
    }
    if (blnLockIn) xavora::pf->UnlockControl();
    if (changed) {
        // Set before the options are applied, so a caller that catches 999001 can still tell that
        // the new string was stored.
        if (blnChangedOut) *blnChangedOut = true;
        SetDataSetOptions(strPermissionsIn);
        SetOptionLevels();
        if (!ApplyLoginPermissions())
            vb::Raise(999001, QStringLiteral("DataSet Active Modules Commit"),
                      QStringLiteral("An Error Occured setting the active modules for this dataset."));
    }
    return true;
}

} // namespace Security
