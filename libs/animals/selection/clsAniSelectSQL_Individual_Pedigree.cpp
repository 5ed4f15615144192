// The individual base query's columns of the animal's parents and identity
// details, current status, breeding values and offspring, and the later
// blocks: milk-recording identity, current feed, slaughter age, TB test,
// body condition and the group on a date.
#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/vb/Variant.h"

namespace {

// Each column carries its own ", " behind it, so a list built here is either empty or ends in a
// separator. Pieces can be strung together without a check, and whoever closes the select list has
// to deal with the last separator.
void addPedigree(QString& list, const QString& column)
{
    list += column;
    list += QStringLiteral(", ");
}

// One parent block: number, ear tag, management code, names, and the breed,
// which is blank also for the placeholder animal ({unknown} in the test).
void parentColumns(QString& c, const QString& alias, const QString& absent, const QString& placeholderTest)
{
    // This opening is left unfinished on purpose: it holds the iif and its test, and each column
    // below adds the rest of the test, the two results and the closing bracket. For GenDam it
    // becomes iif(isnull(first(GenDam.LSIDNo)) or (genetic dam = dam),0,first(GenDam.LSIDNo)) As
    // GenDamLSID.
    const QString none = QStringLiteral("iif(isnull(first(") + alias + QStringLiteral(".LSIDNo))") + absent;
    addPedigree(c, none + QStringLiteral(",0,first(") + alias + QStringLiteral(".LSIDNo)) As ") + alias + QStringLiteral("LSID"));
    addPedigree(c, none + QStringLiteral(",'',first(") + alias + QStringLiteral(".LSEarTag)) As ") + alias + QStringLiteral("EarTag"));
    addPedigree(c, none + QStringLiteral(",'',first(") + alias + QStringLiteral(".LSMgtCode)) As ") + alias
               + QStringLiteral("MgtCode"));
    addPedigree(c, none + QStringLiteral(",'',first(") + alias + QStringLiteral(".LSName)) As ") + alias + QStringLiteral("PedName"));
    addPedigree(c, none + QStringLiteral(",'',first(") + alias + QStringLiteral(".LSPedNo)) As ") + alias + QStringLiteral("PedNo"));
    // The placeholder test is added for the two breed columns alone, so a placeholder parent still
    // shows its number, tag and names. The breed is read from a join that must be named after the
    // parent, such as DamBreed.
    addPedigree(c, none + placeholderTest + QStringLiteral(",'',first(") + alias + QStringLiteral("Breed.BrdCode)) As ") + alias
               + QStringLiteral("BrdCode"));
    addPedigree(c, none + placeholderTest + QStringLiteral(",'',first(") + alias + QStringLiteral("Breed.BrdDesc)) As ") + alias
               + QStringLiteral("BrdDesc"));
}

} // namespace

// Builds the first run of optional columns from the Returns switches, which must be set
// beforehand. Each switch relies on the joins its columns name, such as Dam and DamBreed, being in
// the FROM part of the same query. Fragments given to col pass through v.fill, while the parent
// blocks and breeding values are added directly.
QString clsAniSelectSQL::IndividualParentColumns(const IndividualBuild& v)
{
    const clsAniSelectReturns& r = *Returns;
    QString c;
    auto col = [&](const char* fragment) { addPedigree(c, v.fill(QString::fromUtf8(fragment))); };
    const QString dam = QString::number(v.unknownDam);
    const QString sire = QString::number(v.unknownSire);
    const QString sameAsDam = QStringLiteral(" or (First(Livestock.LSGenDamID) = First(Livestock.LSDamID))");

    if (r.DamDetail)
        parentColumns(c, QStringLiteral("Dam"), QString(), QStringLiteral(" or (first(Dam.LSIDNo) = ") + dam + QLatin1Char(')'));
    if (r.DOBDetail) {
        // The birth date is read without first(), so the query has to group by it. The text form
        // would sort by day of the month, which is why the date's serial number follows as a
        // separate sort column.
        col("format(Livestock.LSDOB,'dd/mm/yy') AS XLSDOB");
        col("clng(Livestock.LSDOB) AS XLSDOBSort");
    }
    // The genetic dam counts as absent when she is the dam.
    if (r.GenDamDetail)
        parentColumns(c, QStringLiteral("GenDam"), sameAsDam,
                      QStringLiteral(" or (First(Livestock.LSGenDamID) = ") + dam + QLatin1Char(')'));
    if (r.LSComment) col("first(Livestock.LSComment) AS XLSComment");
    if (r.LSType) col("first(Livestock.LSIDType) AS XLSIDType");
    if (r.EID) col("first(Livestock.LSEID) AS XLSEID");
    if (r.PedDetail) {
        col("first(Livestock.LSName) AS XLSPedName");
        col("first(Livestock.LSPedNo) AS XLSPedNo");
    }
    if (r.SireDetail)
        parentColumns(c, QStringLiteral("Sire"), QString(),
                      QStringLiteral(" or (first(Sire.LSIDNo) = ") + sire + QLatin1Char(')'));
    if (r.LastWeaned) col("iif(isnull(first(WN.LastWeaned)),'',first(WN.LastWeaned)) AS LastWeanedDate");
    // The delete indicator outranks movements: 'R' reads Reference even for a sold animal. Blank,
    // Null or 'N' goes on to the leaving movement: none reads Alive, 'Y' Sold, 'Z' Dead. 'No
    // EarTag' therefore needs both 'N' and a movement of another kind. The question marks are
    // escaped because two of them before a quote form a trigraph.
    if (r.CurrentStatus)
        col("(iif(first(Livestock.LSDeleteInd) <> '' AND first(Livestock.LSDeleteInd) <> 'N', "
            "iif(first(Livestock.LSDeleteInd) = 'E', 'Deleted', iif(first(Livestock.LSDeleteInd) = 'R', 'Reference', "
            "'\?\?\?\?')), iif(isnull(first(MoveOff.MoveID)), 'Alive', iif((first(MoveOff.MoveSubType) = 'Y'), 'Sold', "
            "iif((first(MoveOff.MoveSubType) = 'Z'), 'Dead', iif(first(Livestock.LSDeleteInd) = 'N', 'No EarTag', '')))))) "
            "AS CurrentStatus");
    if (r.EBVs) {
        for (const char* name : {"BWEBV", "GLEBV", "CEEBV", "CV", "2DMEBV", "2DGEBV", "4DGEBV", "MSEBV", "MDEBV", "BFEBV",
                                 "BV", "PV"}) {
            // A name beginning with a digit is written in brackets.
            const QString alias = QString::fromLatin1(name);
            // One name gives both the field and the column: 2DMEBV reads LSAddInfo.LSA2DMEBV and
            // is returned as [2DMEBV]. The field itself needs no brackets because the LSA prefix
            // puts a letter first.
            addPedigree(c, QStringLiteral("iif(isnull(first(LSAddInfo.LSALSID)),'',first(LSAddInfo.LSA%1)) As %2")
                       .arg(alias, alias.at(0).isDigit() ? QLatin1Char('[') + alias + QLatin1Char(']') : alias));
        }
    }
    // Offspring by their own real sex: a male's by sire, any other's by genetic dam.
    if (r.NoOfOffspring) {
        // The calf totals come ready from the two offspring joins, where a missing row means no
        // calves and reads 0. An animal whose real sex is unknown is counted as a dam.
        col("iif(first(Sex.SexReal) = 'M', iif(isnull(first(OffspringBySire.Heifers)), 0, first(OffspringBySire.Heifers)), "
            "iif(isnull(first(OffspringByDam.Heifers)), 0, first(OffspringByDam.Heifers))) As NoHeiferCalves");
        col("iif(first(Sex.SexReal) = 'M', iif(isnull(first(OffspringBySire.Bulls)), 0, first(OffspringBySire.Bulls)), "
            "iif(isnull(first(OffspringByDam.Bulls)), 0, first(OffspringByDam.Bulls))) As NoBullCalves");
        // Unlike the calf counts, a missing stillbirth row reads blank and not 0.
        col("iif(isnull(first(SB.NoStillBirths)), '', first(SB.NoStillBirths)) AS NoStillBirths");
    }
    return c;
}

// Adds the later optional blocks in the same separator-ended form. Several columns here use the
// alias of another column in the same select, which Jet allows, so renaming KillDaysSort,
// MaxUnderAgeDate or TBRestrict means changing its readers too.
QString clsAniSelectSQL::IndividualTailColumns(const IndividualBuild& v)
{
    const clsAniSelectReturns& r = *Returns;
    const clsAniSelectSelections& s = *Selection;
    const auto g = ulvanimals::g;
    QString c;
    auto col = [&](const char* fragment) { addPedigree(c, v.fill(QString::fromUtf8(fragment))); };

    // The milk-recording identity: the management code, or the line number
    // in four digits (the management code, or nothing, without one).
    const std::int32_t mroid = r.MROID;
    if (mroid == MRO_MCODE_ONLY) {
        col("iif(isnull(first(Livestock.LSMgtCode)),'',first(Livestock.LSMgtCode)) AS XLSMROID");
        col("iif(isnull(first(MgtCodeSort)),'',first(MgtCodeSort)) AS XLSMROIDSort");
    } else if (mroid != MRO_NONE) {
        // The mode is written into the SQL as a constant: mode 1 leaves an animal without a line
        // number blank, and the other modes fall back to its management code. Line number 37
        // becomes '000037' and is cut to '0037'.
        addPedigree(c, QStringLiteral("iif(isnull(first(MROLineNos.MROLSID)), iif(%1 = 1, '', iif(isnull(first(Livestock.LSMgtCode)),"
                              "'',first(Livestock.LSMgtCode))), right('0000' & first(MROLineNos.MROLNo), 4)) AS XLSMROID")
                   .arg(mroid));
        col("iif(isnull(first(MROCodeSort)),'',first(MROCodeSort)) AS XLSMROIDSort");
    }
    if (r.CurrentDailyFeed) {
        // Usage rows that are not current feed count as 0 or blank, so Max picks out the matching
        // row and an animal without one gets 0 or blank. The five maxima are taken separately and
        // describe one feed when a single row matches.
        col("Max(iif(UsageUsage.UseNAID = 0 AND Deadstock.DSIDType = 'ZG', UsageUsage.UseDate, 0)) AS CurrentFeedStart");
        col("Max(iif(UsageUsage.UseNAID = 0 AND Deadstock.DSIDType = 'ZG', UsageUsage.UseDays, 0)) AS CurrentFeedDays");
        col("Max(iif(UsageUsage.UseNAID = 0 AND Deadstock.DSIDType = 'ZG', UsageUsage.UseDSID, 0)) AS CurrentFeedDSID");
        col("Max(iif(UsageUsage.UseNAID = 0 AND Deadstock.DSIDType = 'ZG', Deadstock.DSDesc, '')) AS CurrentFeedDesc");
        col("Max(iif(UsageUsage.UseNAID = 0 AND Deadstock.DSIDType = 'ZG', UsageUsage.UseQtyPerDay, 0)) "
            "AS CurrentFeedDailyAmount");
    }
    // Slaughter age: the date the animal reaches the age limit and the days
    // left to it from the date on farm.
    if (g && g->conTrasco > 0 && r.TR_KillDetail) {
        // The limit is counted in months: with 30, an animal born on 15 March 2020 reaches it on
        // 15 September 2022.
        addPedigree(c, QStringLiteral("DateAdd('m', %1, Livestock.LSDOB) AS MaxUnderAgeDate").arg(g->g_lngTR_AgeOverVCRemoved));
        if (vb::IsDate(vb::Variant(s.TR_DateOnFarm))) {
            // KillDays shows only the last days, 0 to 4, while KillDaysSort keeps the full
            // difference, negative once the limit has passed. With 3 days left both read 3; with
            // 14 left KillDays is blank and the sort column holds 14.
            col("iif(KillDaysSort >= 0 And KillDaysSort <= 4, KillDaysSort, '') AS KillDays");
            // A Jet date literal is read month first, hence the US form between the # signs.
            addPedigree(c, QStringLiteral("DateDiff('d', #") + ulvanimals::pf->DateToUSstr(s.TR_DateOnFarm)
                       + QStringLiteral("#, MaxUnderAgeDate) AS KillDaysSort"));
        } else if (r.SourceData) {
            // Without one fixed date, each row's own DateOnFarm column is used, so that column
            // must be in the same query. A row without a valid date gets blank and 0.
            col("iif(IsDate(DateOnFarm), iif(KillDaysSort >= 0 And KillDaysSort <= 4, KillDaysSort, ''), '') AS KillDays");
            col("iif(IsDate(DateOnFarm), DateDiff('d', DateValue(DateOnFarm), MaxUnderAgeDate), 0) AS KillDaysSort");
        } else {
            // Constants keep both columns in the result, so a reader can rely on them whenever the
            // slaughter detail is asked for.
            col("'' AS KillDays");
            col("0 AS KillDaysSort");
        }
    }
    // TB: restricted stock types, the latest test, and the latest date of the
    // next test (59 days after a clear test, 42 after birth when never tested).
    if (r.TBTesting) {
        // One to three locations give True. A missing stock type does too, because a Null test
        // takes the iif's last branch.
        col("iif(First(StockTypes.STNoLocs) = 0 OR First(StockTypes.STNoLocs) > 3, False, True) AS TBRestrict");
        col("iif(not isnull(First(TBTest.XLSID)), Clng(First(TBTest.LastTBTestDate)), 0) AS TBLastTestDateLong");
        col("iif(not isnull(First(TBTest.XLSID)), format(First(TBTest.LastTBTestDate), 'dd/mm/yy'), '') AS TBLastTestDateDisp");
        col("iif(not isnull(First(TBTest.XLSID)), First(TBTest.LastTestResult), '') AS TBLastTestResult");
        col("iif(not isnull(First(TBTest.XLSID)), First(TBTest.LastTestOperatorName), '') AS TBLastTestResultOperatorName");
        col("iif(not isnull(First(TBTest.XLSID)), First(TBTest.LastTestOperatorNAID), 0) AS TBLastTestResultOperatorNAID");
        col("iif(not isnull(First(TBTest.XLSID)), First(TBTest.LastTestComment), '') AS TBLastTestResultComment");
        // A clear test on 1 March gives 29 April; an untested animal born on 1 March gives 12
        // April. A result other than '-' gives 0, as does an unrestricted stock type.
        col("iif(TBRestrict, iif(not isnull(First(TBTest.XLSID)), iif(TBLastTestResult = '-', TBLastTestDateLong + 59, 0), "
            "Clng(First(Livestock.LSDOB)) + 42), 0) AS TBLatestMDDateLong");
        // Zero stands for no date and must be caught here, or it would be shown as 30/12/99.
        col("iif(TBLatestMDDateLong > 0, Format(CDate(TBLatestMDDateLong), 'dd/mm/yy') , '') AS TBLatestMDDateDisp");
    }
    // Body condition of cows of cattle types; never scored reads 3.
    if (r.ConditionScore) {
        col("iif(First(Livestock.LSSex) = 'C' AND Left$(First(Livestock.LSIDType), 1) = 'B', "
            "iif(isnull(First(ConditionScore.LastBodyConditionScoreDate)), '', "
            "First(ConditionScore.LastBodyConditionScoreDate)), '') AS LastConditionScoreDate");
        col("iif(First(Livestock.LSSex) = 'C' AND Left$(First(Livestock.LSIDType), 1) = 'B', "
            "iif(isnull(First(ConditionScore.LastBodyConditionScoreDate)), 0, "
            "Clng(First(ConditionScore.LastBodyConditionScoreDate))), 0) AS LastConditionScoreDateSort");
        // The score is the highest 'Q' usage on the last scoring date, so 2.5 and 3 on one day
        // read 3. Animals other than these cows read 0, which keeps them apart from an unscored
        // cow's 3.
        col("iif(First(Livestock.LSSex) = 'C' AND Left$(First(Livestock.LSIDType), 1) = 'B', "
            "iif(isnull(First(ConditionScore.LastBodyConditionScoreDate)), 3, Max(iif(UsageUsage.UseDate = "
            "ConditionScore.LastBodyConditionScoreDate AND Deadstock.DSFixed = 'Q', UsageUsage.UseQtyPerDay, 0))), 0) "
            "AS LastConditionScore");
    }
    if (r.GroupAtDate) {
        // GRPAtDate may be named only when the group date is valid, so its join has to follow the
        // same flag; otherwise the present group stands in.
        if (v.groupDateValid) col("First(GRPAtDate.XGroup) AS GroupAtDate");
        else col("First(Livestock.LSGroup) AS GroupAtDate");
    }
    return c;
}
