// Animal lists: the animal-selection grid and the live-animal lists, built
// on the animal selection; the group-recorded list on the flock movements.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QStringList>

// Builds Jet SQL from the caller's filters and returns the result as a snapshot recordset, using
// saved temporary queries as stepping stones. An animal selection supplies the inner SQL, which is
// saved under its own name and then joined to the livestock and related tables by a second
// statement. The live list first decides whether the stock is recorded singly or in groups, and
// then follows one of two separate paths. The work runs on the one data set held in ulvanimals::g,
// which must be open before either public method is called.
XAVORA_REGISTER_CLASS(UlvAnimals, CAniReports, CAniReports)

namespace {

// Both public methods get their database here, so a missing global or a closed data set ends in
// error 91 under the caller's own name instead of a null dereference.
jet::Database& DataSet(const QString& source)
{
    const auto& g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source, QStringLiteral("No data set is open"));
    return *g->DBDll;
}

// The suffix keeps the saved queries of users with different g_strPCID values apart when they
// share a database. With no global state the bare stem is returned.
QString TempName(const QString& stem)
{
    return stem + (ulvanimals::g ? ulvanimals::g->g_strPCID : QString());
}

// Deletes a saved query; one that does not exist is no error.
void DeleteTempQuery(jet::Database& db, const QString& name)
{
    if (db.QueryDefs().Count() == 0) return;
    try {
        db.QueryDefs().Delete(name);
    } catch (const vb::Error& e) {
        // 3265 is DAO's "item not found in this collection". Other errors still reach the caller,
        // since the name would then remain taken and the next CreateQueryDef would fail.
        if (e.Number() != 3265) throw;
    }
}

// The SQL names saved queries, so those must still exist when this runs; the callers delete them
// only after it has returned.
jet::RecordsetPtr Snapshot(jet::Database& db, const QString& sql)
{
    return db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
}

// A comma list of animal numbers handed in: digits and commas only.
QString CheckedIdList(const QString& list, const QString& source)
{
    // Spaces are dropped first, so "12, 40" becomes "12,40". The result goes into an IN list
    // without quotes, which is why a list from outside has to pass through here. The error text
    // shows the list as it was handed in.
    const QString compact = QString(list).remove(QLatin1Char(' '));
    if (!ulvshared::IsNumberList(compact))
        vb::Raise(5, source, QStringLiteral("Invalid Animal List: ") + list);
    return compact;
}

// "(left(X.LSEarTag, 8)) & (right(X.LSEarTag, 5))": a parent's tag sort key.
QString ParentColumns(const QString& alias, const QString& name)
{
    // Returns two columns, for example DamLSEarTag and DamLSEarTagSort for the alias LivestockDam.
    // The text ends in a comma, so another column must follow it. For a tag of 14 characters the
    // key takes characters 1 to 8 and 10 to 14 and so leaves out the ninth.
    return QStringLiteral("(") + alias + QStringLiteral(".LSEarTag) AS ") + name + QStringLiteral("LSEarTag, ((left(") + alias
           + QStringLiteral(".LSEarTag, 8)) & (right(") + alias + QStringLiteral(".LSEarTag, 5))) AS ") + name
           + QStringLiteral("LSEarTagSort, ");
}

const QString kLive = QStringLiteral("LoadLiveAniRecords");

// The individual live list up to its WHERE filters: the latest main
// movement of each animal of the saved selection, with its destination.
QString LiveAniRecordsSQL(const QString& strQuery, std::int32_t lngMode, bool blnList)
{
    // The caller ends this statement with GROUP BY Livestock.LSIDNo, so each column except that id
    // has to sit inside first(); Jet rejects a bare column that is neither grouped nor aggregated.
    QString s = QStringLiteral(
        "SELECT Livestock.LSIDNo AS RLSIDNo, first(' ') AS TagCol, first(TQ.XLSEarTag) AS RLSEarTag, "
        "first(TQ.XLSEarTagSort) AS RLSEarTagSort, first(TQ.XLSMgtCode) AS RLSMgtCode, first(TQ.XLSDOB) AS RLSDOB, "
        "first(TQ.XLSDOBSort) AS RLSDOBSort, first(TQ.SexDesc) AS RSexDesc, first(TQ.BrdOfficial) AS RBrdOfficial, "
        "first(Usage.MoveDate) AS RUseDate, first(iif(isnull(Usage.MoveDate), 0, clng(Usage.MoveDate))) AS RUseDateSort, "
        "first(Usage.MoveType) AS RUseType, first(Usage.MoveSubType) AS RUseSubType, "
        "first(Customers.NAMAFFHold) AS RNAMAFFHold, first(Customers.NARecType) AS RNARecType, first(' ') AS TagText, "
        "first(TQ.SexReal) as RSexReal, first(TQ.Sex) as RSex");
    // The status columns keep their names: arg replaces both places of %1, giving for example
    // First(TQ.TBRestrict) AS TBRestrict. The selection must return each of them, which the
    // switches set in LoadLiveAniRecords ask for.
    for (const char* c : {"BSPSStatus", "BSPSRetained", "MeatQuarantine", "MilkQuarantine", "TreatmentNeeded",
                          "TBLatestMDDateLong", "TBLatestMDDateDisp", "TBRestrict", "TBLastTestDateLong",
                          "TBLastTestDateDisp", "TBLastTestResult"})
        s += QStringLiteral(", First(TQ.%1) AS %1").arg(QString::fromLatin1(c));
    // The five opening brackets pair with the five joins below, as Jet wants several joins nested;
    // a further join needs one more bracket here. The WHERE tests columns of Usage, so an animal
    // without a matching movement drops out in spite of the LEFT JOIN. The bracket opened after
    // WHERE is closed by whichever return is taken.
    s += QStringLiteral(" FROM ((((( ") + strQuery + QStringLiteral(" AS TQ ");
    s += QStringLiteral("LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) "
                        "LEFT JOIN Breed ON (Breed.BrdCode = Livestock.LSBreed AND left(Livestock.LSIDType,1) = Breed.BrdLiveType)) "
                        "LEFT JOIN StockLocGroup ON Livestock.LSGroup = StockLocGroup.SLGNo) "
                        "LEFT JOIN Movements As Usage ON (Usage.MoveLSID = Livestock.LSIDNo)) "
                        "LEFT JOIN Customers ON (Customers.NAID = Usage.MoveDestination)) "
                        "WHERE ( Usage.MoveType LIKE '[MN]' AND Usage.MoveLastType LIKE '*M*' ");
    // A list of numbers skips the subtype and destination tests, so the animals asked for are not
    // filtered by where they went. There is no trailing AND because the caller adds no further
    // filters in this case.
    if (blnList) return s + QStringLiteral(") ");
    s += QStringLiteral("AND ( (not(Usage.MoveSubType like '[YZ]')) ) ");
    // Mode 1 keeps destinations whose NARecType matches the pattern and mode 2 those that do not
    // match; modes 0 and 3 make no test. A Null NARecType, as when no customer is joined, passes
    // neither, because a comparison with Null is not true and its negation is not either.
    if (lngMode == 1) s += QStringLiteral("AND ( (Customers.NARecType like '*[^@]*') ) ");
    else if (lngMode == 2) s += QStringLiteral("AND ( (not(Customers.NARecType like '*[^@]*')) ) ");
    // The open AND is deliberate: LiveFilters either continues after it or cuts it off.
    return s + QStringLiteral(") AND ");
}

// The filters of the live lists, each ending in "AND ", the last cut off.
QString LiveFilters(QString s, bool blnGroupPath, const QStringList& types, const QString& strBreed,
                    std::int32_t lngPhysGroupIn, const QString& strPhysGroupPartIn, const QString& strSex,
                    const QString& strSexReal)
{
    using ulvshared::SqlQuote;
    // Joins the alternatives for one field in brackets, so that the OR does not spread into the
    // neighbouring AND terms. Two types give "(field like first OR field like second) AND ", each
    // value passing through SqlQuote.
    auto orList = [](const QString& field, const QStringList& values, const char* op) {
        QStringList parts;
        for (const QString& v : values)
            parts << field + QString::fromLatin1(op) + SqlQuote(v);
        return QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ");
    };
    if (!types.isEmpty()) s += orList(QStringLiteral("Livestock.LSIDType"), types, " like ");
    // Breed codes are compared whole with "=" and are not trimmed after the split, while the types
    // above use like.
    if (!strBreed.trimmed().isEmpty())
        s += orList(QStringLiteral("Livestock.LSBreed"), strBreed.split(QLatin1Char(',')), " = ");
    // Group number 0 means no filter on the group. The name filter below uses LIKE without adding
    // wildcards, so a partial match depends on the text passed in.
    if (lngPhysGroupIn != 0) s += QStringLiteral("(Livestock.LSGroup =") + QString::number(lngPhysGroupIn) + QStringLiteral(") AND ");
    // The group name is the joined group's on both paths.
    if (!strPhysGroupPartIn.isEmpty())
        s += QStringLiteral("StockLocGroup.SLGDesc LIKE ") + SqlQuote(strPhysGroupPartIn) + QStringLiteral(" AND ");
    if (!strSex.trimmed().isEmpty()) s += QStringLiteral("(Livestock.LSSex like ") + SqlQuote(strSex) + QStringLiteral(" ) AND ");
    // The real sex comes from a different place on each path: the group query joins the Sex table
    // itself, while the individual query reads it from the selection, whose alias is TQ.
    if (!strSexReal.trimmed().isEmpty())
        s += QStringLiteral("(") + (blnGroupPath ? QStringLiteral("Sex") : QStringLiteral("TQ")) + QStringLiteral(".SexReal = ")
             + SqlQuote(strSexReal) + QStringLiteral(" ) AND ");
    // Removes the four characters "AND ". On the group path the text starts empty, but that path
    // without a list is reached only with at least one type, so there is always a filter to cut
    // from.
    s.chop(4);
    return s;
}

// The group-recorded list: head count per breed and sex of the group
// records of strQuery, from their flock movements.
jet::RecordsetPtr LoadDiaryAniRecords(jet::Database& db, const QString& strQuery, std::int32_t lngMode)
{
    const QString nos = TempName(QStringLiteral("TEMP_DIARY_ANIS_NOS_QUERY"));
    const QString move = TempName(QStringLiteral("TEMP_DIARY_ANIS_MOVE_QUERY"));
    // Queries left by a run that stopped on an error are cleared here, since CreateQueryDef
    // refuses a name that is already in use.
    DeleteTempQuery(db, nos);
    DeleteTempQuery(db, move);
    auto reports = std::make_shared<CAniReports>();
    db.CreateQueryDef(move, reports->SDMovementDataQuery(strQuery, vb::Date(), vb::Date(), QString(), QString(), 0, 0,
                                                         QString(), false, true, false, QString(), false, QString()));
    // Adds up NetOn for each pair of sex and breed. The first LSIDNo of the pair stands for the
    // whole group, and the next statement uses it to reach the livestock record and its sex
    // description.
    db.CreateQueryDef(nos, QStringLiteral("SELECT sum(%1.NetOn) AS TotNo, first(%1.LSIDNo) AS LSIDNo, first(%1.LSSex) AS LSSex, "
                                          "first(%1.LSBreed) AS LSBreed FROM %1 GROUP BY %1.LSSex,LSBreed "
                                          "ORDER BY %1.LSBreed, %1.LSSex")
                               .arg(move));
    // With a total of 12, breed LIM and description Cow, Type reads "12 LIM Cows". TypeSort pads
    // the breed to five characters and adds the place of the sex letter in LMGER, so LIM with E
    // gives "LIM  4". A letter outside that set gives 0.
    QString s = QStringLiteral(
                    "SELECT Livestock.LSIDNo AS LSIDNo, ' ' AS TagCol, "
                    "%1.TotNo & ' ' & Livestock.LSBreed & ' ' & Sex.SexDesc & 's' AS Type, "
                    "left(Livestock.LSBreed & '     ',5) & instr('LMGER',Livestock.LSSex) AS TypeSort, "
                    "%1.TotNo AS TotNo, %1.TotNo AS ActiveTot, Sex.SexReal as SexReal, Sex.Sex as Sex, ' ' AS TagText, "
                    "Livestock.LSBreed & ' ' & Sex.SexDesc & 's' AS TypeDesc "
                    "FROM ((%1 LEFT JOIN Livestock ON (%1.LSIDNo = Livestock.LSIDNo)) "
                    "LEFT JOIN Sex ON ((left(Livestock.LSIDType, 1) &  Livestock.LSSex) = (Sex.SexAT & Sex.Sex))) ")
                    .arg(nos);
    // Modes 0 to 2 hide groups whose total is zero, negative or Null. Mode 3 shows them, and it is
    // also what the caller passes for a given list of animals.
    if (lngMode < 3) s += QStringLiteral("WHERE ") + nos + QStringLiteral(".TotNo > 0 ");
    s += QStringLiteral("ORDER BY instr('LMGER',Livestock.LSSex)");
    jet::RecordsetPtr rs = Snapshot(db, s);
    DeleteTempQuery(db, nos);
    DeleteTempQuery(db, move);
    return rs;
}

} // namespace

// Saves the selection's SQL as one query and reads it joined to Livestock and to the three
// parents. The argument blnTagAfterCode changes only the order of the columns, and blnForOutputIn
// adds one at the end.
jet::RecordsetPtr CAniReports::LoadAniSelectGridRecords2(
    const QString& strType, const QString& strDateOnFF, const QString& strDateOnFT, std::int32_t lngSourceID,
    std::int32_t lngGroup, const QString& strBreed, const vb::Variant&, const vb::Variant&, const QString& strSex,
    const QString& strSexReal, std::int32_t lngStatus, const QString& strWeight, const QString& strAgeIn,
    bool blnForOutputIn, const QString& strLactNoIn, const QString& strGroup, const QString& strTagIn,
    bool blnExactTagMatch, bool blnTagAfterCode, bool blnTBEnterprises, bool blnMatchMCodeOnly,
    bool blnExactMCodeMatch)
{
    jet::Database& db = DataSet(QStringLiteral("LoadAniSelectGridRecords2"));
    const QString subBase = TempName(QStringLiteral("TEMP_ANI_SELECT_SUBBASE2"));
    const QString base = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE2"));
    // Both names are freed before the selection is built, as subBase is handed to it as its
    // SubQueryName and base is created from its text.
    DeleteTempQuery(db, subBase);
    DeleteTempQuery(db, base);

    QString selectText;
    {
        clsAniSelectSQL selection;
        selection.SubQueryName = subBase;
        clsAniSelectSelections& s = *selection.Selection;
        s.LSIDType = strType;
        s.IndividualOnly = true;
        s.Group = lngGroup;
        s.PartGroupName = strGroup;
        s.BreedCode = strBreed;
        s.Sex = strSex;
        s.RealSex = strSexReal;
        s.DateOnFarmFrom = strDateOnFF;
        s.DateOnFarmTo(strDateOnFT);
        s.Status = lngStatus;
        s.WeightRange(strWeight);
        s.AgeRange(strAgeIn);
        s.SourceID = lngSourceID;
        s.LactRange(strLactNoIn);
        s.EarTag = strTagIn;
        s.ExactEarTagMatch = blnExactTagMatch;
        s.MatchManagementCodeOnly = blnMatchMCodeOnly;
        s.ExactMCodeMatch = blnExactMCodeMatch;
        s.LSIDTypeTB = blnTBEnterprises;
        clsAniSelectReturns& r = *selection.Returns;
        // The SELECT below names columns such as SourceName, DestName and BSPSStatus, so the
        // selection has to return them. Jet takes an unknown name for a parameter, and the query
        // would then fail to open.
        r.SourceData = r.DestinationData = r.BSPSStatus = r.RetentionStatus = r.QuaranteenStatus = r.TreatmentRequired = true;
        selectText = selection.sql();
    }
    db.CreateQueryDef(base, selectText);

    // The selection's columns the grid shows.
    auto sel = [](std::initializer_list<const char*> names) {
        // Turns {"A", "B"} into "A, B, ". The trailing comma lets pieces be chained, so the last
        // piece of the SELECT must be one without it. These names carry no table prefix, while
        // Livestock columns need one because that table is joined four times.
        QString out;
        for (const char* n : names) out += QString::fromLatin1(n) + QStringLiteral(", ");
        return out;
    };
    QString s = QStringLiteral("SELECT Livestock.LSIDNo, ");
    if (blnTagAfterCode)
        s += QStringLiteral("Livestock.LSEarTag, ") + sel({"XLSEarTagSort"}) + QStringLiteral("Livestock.LSMgtCode, ")
             + sel({"XLSMgtCodeSort"}) + QStringLiteral("'' As Tag, ");
    else
        s += QStringLiteral("'' As Tag, Livestock.LSEarTag, ") + sel({"XLSEarTagSort"}) + QStringLiteral("Livestock.LSMgtCode, ")
             + sel({"XLSMgtCodeSort"});
    // LSDoBSort is the day number of the birth date, so that the column can be sorted by date; 1
    // January 2000 is 36526.
    s += QStringLiteral("Livestock.LSDoB, clng(Livestock.LSDoB) AS LSDoBSort, ")
         + sel({"AgeInDays", "AgeInMonths", "SexDesc", "BrdOfficial", "BrdDesc"})
         + QStringLiteral("Livestock.LSColour, Livestock.LSName, ") + sel({"SLGDesc", "DateOnFarm", "DateOnFarmSort", "SourceName"});
    s += ParentColumns(QStringLiteral("LivestockDam"), QStringLiteral("Dam"));
    s += ParentColumns(QStringLiteral("LivestockGenDam"), QStringLiteral("GenDam"));
    s += ParentColumns(QStringLiteral("LivestockSire"), QStringLiteral("Sire"));
    s += sel({"DateOffFarm", "DateOffFarmSort", "DestName", "BSPSStatus", "BSPSRetained", "MeatQuarantine", "MilkQuarantine",
              "TreatmentNeeded"})
         + QStringLiteral("'' AS TagText");
    // TagText ends the fixed columns without a comma, so this optional column brings its own in
    // front.
    if (blnForOutputIn) s += QStringLiteral(", Livestock.LSEID");
    // Four brackets for four joins. The parents are Livestock again under other aliases, and the
    // LEFT JOINs keep animals with no recorded dam, genetic dam or sire.
    s += QStringLiteral(" FROM (((( ") + base + QStringLiteral(" LEFT JOIN Livestock ON ") + base
         + QStringLiteral(".XLSIDNo = Livestock.LSIDNo) "
                          "LEFT JOIN Livestock AS LivestockDam ON Livestock.LSDamID = LivestockDam.LSIDNo) "
                          "LEFT JOIN Livestock AS LivestockGenDam ON Livestock.LSGenDamID = LivestockGenDam.LSIDNo) "
                          "LEFT JOIN Livestock AS LivestockSire ON Livestock.LSSireID = LivestockSire.LSIDNo)");
    jet::RecordsetPtr rs = Snapshot(db, s);
    DeleteTempQuery(db, subBase);
    DeleteTempQuery(db, base);
    return rs;
}

jet::RecordsetPtr CAniReports::LoadLiveAniRecords(const QString& strType, const QString& strBreed, const vb::Variant&,
                                                  const vb::Variant&, std::int32_t lngPhysGroupIn,
                                                  const QString& strPhysGroupPartIn, const QString& strWeight,
                                                  const QString& strSex, const QString& strSexReal,
                                                  std::int32_t lngAllLive0OnFarmLive1OffFarmLive2AllForDiary3,
                                                  const vb::Variant& vntLSIDNos, const QString& strAgeRange)
{
    const std::int32_t mode = lngAllLive0OnFarmLive1OffFarmLive2AllForDiary3;
    jet::Database& db = DataSet(kLive);
    // A. The selection.
    const QString listText = vntLSIDNos.IsNull() || vntLSIDNos.IsEmpty() ? QString() : vb::CStr(vntLSIDNos);
    const bool blnList = !listText.isEmpty();
    // The list is checked before a query is deleted or created, so a bad one changes nothing in
    // the database.
    const QString list = blnList ? CheckedIdList(listText, kLive) : QString();
    const QString liveQ = TempName(QStringLiteral("TEMP_LIVE_ANI_Q"));
    DeleteTempQuery(db, liveQ);
    clsAniSelectSQL selection;
    selection.SubQueryName = TempName(QStringLiteral("TEMP_LIVE_ANI_SUBQ"));
    selection.Selection->LSIDType = strType;
    clsAniSelectReturns& r = *selection.Returns;
    r.EarTag = r.DOBDetail = r.BSPSStatus = r.TBTesting = r.QuaranteenStatus = r.RetentionStatus = r.TreatmentRequired = true;
    // Each mode sets one status on the selection; a value outside 0 to 3 leaves the status as the
    // selection was constructed.
    switch (mode) {
    case 0: selection.Selection->Status = ASL_ALIVE; break;
    case 1: selection.Selection->Status = ASL_ON_FARM; break;
    case 2: selection.Selection->Status = ASL_OFF_FARM; break;
    case 3: selection.Selection->Status = ASL_UNKNOWN; break;
    default: break;
    }
    selection.Selection->AgeRange(strAgeRange);
    selection.Selection->WeightRange(strWeight);

    // B. Which way the stock is recorded.
    const auto& pf = ulvanimals::pf;
    if (!pf) vb::Raise(91, kLive, QStringLiteral("The library is not bound"));
    bool groupPath = false;
    QStringList types;
    if (blnList) {
        // The first number alone decides the path for the whole list, so "12,40" is judged by
        // animal 12 and the list should hold one kind of record. An animal whose type comes back
        // Null or Empty leads to the individual path.
        const vb::Variant first = pf->GetLSField(list.section(QLatin1Char(','), 0, 0).toInt(), QStringLiteral("LSIDType"));
        groupPath = !first.IsNull() && !first.IsEmpty() && pf->IsAniTypeDiary(vb::CStr(first));
        if (!groupPath) selection.Selection->LSIDNoList = list;
    } else if (!strType.trimmed().isEmpty()) {
        types = strType.split(QLatin1Char(','));
        int diary = 0;
        for (const QString& t : types) {
            // The length is checked before any trimming, so "B" raises 94993 and so does a
            // two-letter code with a space beside it.
            if (t.size() != 2)
                vb::Raise(94993, kLive, QStringLiteral("Partial LSIDType Supplied - Cannot Handle!"));
            if (pf->IsAniTypeDiary(t)) ++diary;
        }
        // One group type among three gives 1 > 0 and 1 < 3 and raises. Past this point either none
        // or all of the types are group-recorded, so one flag is enough.
        if (diary > 0 && diary < types.size())
            vb::Raise(94994, kLive, QStringLiteral("Request for Mixed Individual & Diary Type Records - Cannot Handle!"));
        groupPath = diary > 0;
    }

    // This path reads Livestock directly and never calls selection.sql(), so the age and weight
    // ranges set above play no part in it.
    if (groupPath) {
        // E. The group list.
        const QString anisQ = TempName(QStringLiteral("TEMP_DIARY_ANIS_QUERY"));
        DeleteTempQuery(db, anisQ);
        // Sex is joined by type prefix and sex letter because the real-sex filter needs it. The
        // text stops at WHERE, and one of the two branches below must supply a condition.
        QString s = QStringLiteral("SELECT Livestock.LSIDNo FROM (Livestock LEFT JOIN Sex ON (Livestock.LSIDType LIKE Sex.SexAT & '*' "
                                   "AND Livestock.LSSex = Sex.Sex)) LEFT JOIN StockLocGroup ON (Livestock.LSGroup = "
                                   "StockLocGroup.SLGNo) WHERE ");
        if (blnList)
            s += QStringLiteral("(Livestock.LSIDNo IN (") + list + QStringLiteral("))");
        else
            s += LiveFilters(QString(), true, types, strBreed, lngPhysGroupIn, strPhysGroupPartIn, strSex, strSexReal);
        db.CreateQueryDef(anisQ, s);
        jet::RecordsetPtr rs = LoadDiaryAniRecords(db, anisQ, blnList ? 3 : mode);
        DeleteTempQuery(db, anisQ);
        return rs;
    }

    // C. The individual list.
    db.CreateQueryDef(liveQ, selection.sql());
    QString s = LiveAniRecordsSQL(liveQ, mode, blnList);
    // D. The filters.
    if (!blnList) s = LiveFilters(s, false, types, strBreed, lngPhysGroupIn, strPhysGroupPartIn, strSex, strSexReal);
    // F. One row per animal, by ear tag and movement date.
    s += QStringLiteral("GROUP BY Livestock.LSIDNo ORDER BY first( ( left  (Livestock.LSEarTag, 8) ) +  ( right (Livestock.LSEarTag, 5) )), "
                        "first(Usage.MoveDate) ;");
    jet::RecordsetPtr rs = Snapshot(db, s);
    DeleteTempQuery(db, liveQ);
    return rs;
}
