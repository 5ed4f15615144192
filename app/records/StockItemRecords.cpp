// Stock item reads and writes of the bulk data-entry grid (see the header).
#include "app/records/StockItemRecords.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <vector>

namespace {

// Reads stock types, groups, items and retail lists from the shared data set, and hands over a
// single item either as a recordset or as an array in a fixed field order. Most of the work is
// composing Jet SQL from the caller's choices, with blank or zero arguments widening the
// selection. Functions that return a recordset leave it open for the caller, while helper
// recordsets are closed here. The type and group list is the exception, being assembled row by row
// in memory so that headings can stand between the groups.
jet::Database& db() { return *xavora::g_dbDataSet; }

// The items' fixed stock-type order: the accounts' own types first.
QString TypeSortKey()
{
    // Resulting order: ZA under the empty key, field types under 1, other types by name, then ZW,
    // field revenue under ZY, and ZZ at the end. A type with no StockTypes record has no use
    // letters, so its key is the missing name.
    return QStringLiteral(
        "IIf(Deadstock.DSIDType = 'ZA', '', IIf(Deadstock.DSIDType IN ('ZW', 'ZZ'), Deadstock.DSIDType, "
        "IIf(InStr(StockTypes.STUseType, 'F') > 0, IIf(Deadstock.DSIDType = 'ZR', 'ZY', '1'), StockTypes.STName)))");
}

} // namespace

namespace DeadStockTest {

// Works in three steps: load the types, give each a sort key and sort them, then write a heading
// row for each type followed by its groups. The livestock letter only decides which of the
// numbered system groups appear; it does not remove types.
void LoadStockTypeGroupsRS(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& strLSType,
                           bool blnExcludeSystemTypes, bool blnAddFieldAndAnimal, const QString& strInclude,
                           const QString& strExcludeGroupTypes)
{
    auto& pf = *xavora::pf;
    // (Every type is offered whatever its use letters: the reference data
    // set's types carry the one letter "Z" for every kind, so a choice by the
    // livestock letter would leave a new data set's list empty.)
    jet::RecordsetPtr found;
    pf.LoadStockTypes(found, QStringLiteral("STName"), strInclude.isEmpty() ? QStringLiteral("Z") : strInclude,
                      blnExcludeSystemTypes ? QStringLiteral("ZZ") : QString());
    // The system's own items first (tasks, then animal items, then the
    // others), field types after the animal ones, revenue last but one; by
    // name within each.
    struct TypeRow { QString key, type, name; };
    std::vector<TypeRow> types;
    for (; found && !found->EOF_(); found->MoveNext()) {
        const QString type = vb::NzStr(found->Fields(QStringLiteral("STType")).Value()).trimmed();
        const QString name = vb::NzStr(found->Fields(QStringLiteral("STName")).Value()).trimmed();
        const QString uses = vb::NzStr(found->Fields(QStringLiteral("STUseType")).Value());
        QString key;
        // The test asks whether the code is a part of "ZZ", and an empty text is a part of any
        // text, hence the check for blank first. The digit keys 0 and 1 sort ahead of all names
        // that begin with a letter, while ZW and ZY fall near the end.
        if (!type.isEmpty() && QStringLiteral("ZZ").contains(type)) key = QStringLiteral("0");
        else if (!type.isEmpty() && QStringLiteral("ZA").contains(type)) key = QStringLiteral("1");
        else if (!type.isEmpty() && QStringLiteral("ZW").contains(type)) key = type;
        else if (uses.contains(QLatin1Char('F'), Qt::CaseInsensitive)) key = type == QLatin1String("ZR") ? QStringLiteral("ZY") : QStringLiteral("1");
        else key = name;
        types.push_back({key, type, name});
    }
    if (found) found->Close();
    // Types with the same key are ordered by name, both compared without regard to case. Because
    // the sort is stable, types equal in both keep the order in which they were loaded.
    std::stable_sort(types.begin(), types.end(), [](const TypeRow& a, const TypeRow& b) {
        const int byKey = a.key.compare(b.key, Qt::CaseInsensitive);
        return byKey != 0 ? byKey < 0 : a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    auto rs = VarSet::NewInMemoryList({{"STType", jet::ado::adVarChar, 2},
                                       {"SLGNo", jet::ado::adInteger, 0},
                                       {"FullDescription", jet::ado::adVarChar, 50}});
    if (blnAddFieldAndAnimal) {
        // Group number 0 marks a heading, which stands for the whole type. FM and AM are not stock
        // types but the selection codes that LoadDSItemsRS understands for field and animal items.
        VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("FM")), vb::Variant(0), vb::Variant(QStringLiteral("ARABLE"))});
        VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("AM")), vb::Variant(0), vb::Variant(QStringLiteral("ANIMAL"))});
    }
    const QString letter = strLSType.left(1).toUpper();
    // With the commas removed, a single letter can be looked up directly. A blank letter opens
    // both the arable and the animal headings.
    const QString animals = vb::NzStr(xavora::g->g_cnstValidAniLSTypes).remove(QLatin1Char(','));
    const bool arableHeadings = letter.isEmpty() || letter == QLatin1String("F");
    const bool animalHeadings = letter.isEmpty() || animals.contains(letter);
    for (const TypeRow& t : types) {
        QString type = t.type;
        // The heading is written before the groups are loaded, so a type without groups still
        // appears in the list.
        VarSet::AddListRow(*rs, {vb::Variant(type), vb::Variant(0), vb::Variant(t.name.toUpper())});
        jet::RecordsetPtr groups;
        pf.LoadLSGroups(groups, type, false, false, QStringLiteral("SLGDesc ASC"), true, QString(), false, false, QString(),
                        false, false, strExcludeGroupTypes);
        for (; groups && !groups->EOF_(); groups->MoveNext()) {
            const std::int32_t no = vb::CLng(groups->Fields(QStringLiteral("SLGNo")).Value());
            // Groups 88 and 89 are never offered. Groups 80 to 84 need a blank letter or F, and 85
            // to 87 a blank letter or one of the animal letters, so letter F lists group 82. Other
            // numbers pass whatever the letter.
            if (no == 88 || no == 89) continue;
            if (no >= 80 && no <= 84 && !arableHeadings) continue;
            if (no >= 85 && no <= 87 && !animalHeadings) continue;
            VarSet::AddListRow(*rs, {vb::Variant(type), vb::Variant(no),
                                     vb::Variant(vb::NzStr(groups->Fields(QStringLiteral("SLGDesc")).Value()).trimmed())});
        }
        if (groups) groups->Close();
    }
    VarSet::ToFirstRow(*rs);
    // The caller's pointer is replaced only once the list is complete, so an error on the way
    // leaves it as it was.
    rsOut = rs;
}

// The type may be a stock type code, FM for field items, AM for animal items, MIXZG for a fixed
// mixture, or blank, ALL or ANY for everything; case and outer spaces do not matter. Besides the
// rows, it sets lngHighestLocation, always overwriting what the caller passed in.
jet::RecordsetPtr LoadDSItemsRS(const QString& strType, std::int32_t& lngHighestLocation, bool blnUseUnits,
                                const DSItemColumns& columns, const QString& strLetter, std::int32_t lngGroup)
{
    const QString type = strType.trimmed().toUpper();
    const bool every = type.isEmpty() || type == QLatin1String("ALL") || type == QLatin1String("ANY");
    const bool fields = type == QLatin1String("FM"), animals = type == QLatin1String("AM");
    const bool mixed = type == QLatin1String("MIXZG");
    QString cols = QStringLiteral("Deadstock.DSIDNo, Deadstock.DSIDType, StockTypes.STName, StockLocGroup.SLGDesc, "
                                  "Deadstock.DSDesc, UoM.UoMCode AS UoPCode");
    // Optional columns are added only on request, so a caller must set the matching flag before
    // reading one of them by name.
    if (columns.blnCost) cols += QStringLiteral(", Deadstock.DSCost, Deadstock.DSASV");
    if (columns.blnConversion) cols += QStringLiteral(", Deadstock.DSUoMConv");
    if (columns.blnNominals) cols += QStringLiteral(", Deadstock.DSTradNom, StockTypes.STAssetNom, StockTypes.STCC");
    if (columns.blnVAT) cols += QStringLiteral(", NominalCodes.NomDFVAT");
    if (columns.blnUserRef) cols += QStringLiteral(", Deadstock.DSUserRef");
    // A group number belongs to its stock type: joined on both, an item is
    // listed once.
    QString from = QStringLiteral("((Deadstock LEFT JOIN StockLocGroup ON Deadstock.DSGroup = StockLocGroup.SLGNo AND "
                                  "StockLocGroup.SLGType = Deadstock.DSIDType) "
                                  "LEFT JOIN UoM ON Deadstock.") +
                   (blnUseUnits ? QStringLiteral("DSUseUoM") : QStringLiteral("DSPurchUoM")) +
                   QStringLiteral(" = UoM.UoMNo) LEFT JOIN StockTypes ON Deadstock.DSIDType = StockTypes.STType");
    // DSTradNom holds type and number in one text, so the two NominalCodes columns are put
    // together to match it: type E and number 120 match "E120". Jet needs the earlier joins in
    // brackets before another one is added.
    if (columns.blnVAT)
        from = QStringLiteral("(") + from +
               QStringLiteral(") LEFT JOIN NominalCodes ON Deadstock.DSTradNom = NominalCodes.NomType & "
                              "CStr(NominalCodes.NomNo)");
    // The flag switches between the two kinds: a call lists either stocked or non-stocked items,
    // not both.
    const QString stocked = columns.blnNonStocked ? QStringLiteral("Not Deadstock.DSStkFlag") : QStringLiteral("Deadstock.DSStkFlag");
    // The animal type letters as one Like class.
    const QString aniLetters = xavora::g->g_cnstValidAniLSTypes.ToString().remove(QLatin1Char(','));
    QStringList conditions{stocked};
    if (fields) conditions << QStringLiteral("InStr(Deadstock.DSLTypeUse, 'F') > 0");
    else if (animals) conditions << QStringLiteral("Deadstock.DSLTypeUse LIKE '*[") + aniLetters + QStringLiteral("]*'");
    else if (mixed)
        conditions << QStringLiteral("StockTypes.STType = 'ZG' OR (StockTypes.STType = 'ZR' AND "
                                     "InStr(Deadstock.DSLTypeUse, 'F') > 0 AND Deadstock.DSFixed = '')");
    else if (!every) conditions << QStringLiteral("StockTypes.STType = ") + ulvshared::SqlQuote(type);
    // FM, AM and MIXZG already choose by use letters, so the separate letter counts only for a
    // single type or for all types.
    if (!fields && !animals && !mixed && !strLetter.trimmed().isEmpty())
        conditions << QStringLiteral("InStr(Deadstock.DSLTypeUse, ") + ulvshared::SqlQuote(strLetter.trimmed()) +
                          QStringLiteral(") > 0");
    // Only the number is compared. Since numbers belong to a type, a selection over several types
    // returns the items of that number in each of them.
    if (lngGroup > 0) conditions << QStringLiteral("Deadstock.DSGroup = ") + QString::number(lngGroup);
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") +
            conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + TypeSortKey() +
            QStringLiteral(", StockTypes.STName, Deadstock.DSDesc"),
        jet::dbOpenSnapshot);
    // Going to the last row fills the snapshot, so that its record count is complete when the
    // caller asks for it. An empty recordset is left alone because there is no row to move to.
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }

    // The highest stock location of the selection's types.
    lngHighestLocation = 0;
    // For the mixture the result stays 0. Otherwise the same stocked and type choice applies as
    // above, but the letter and the group do not narrow it. Numbers from 80 upwards are left out,
    // as LoadStockTypeGroupsRS treats those as special headings.
    if (!mixed) {
        QStringList where{stocked, QStringLiteral("StockLocGroup.SLGNo < 80")};
        if (fields) where << QStringLiteral("InStr(Deadstock.DSLTypeUse, 'F') > 0");
        else if (animals) where << QStringLiteral("Deadstock.DSLTypeUse LIKE '*[") + aniLetters + QStringLiteral("]*'");
        else if (!every) where << QStringLiteral("Deadstock.DSIDType = ") + ulvshared::SqlQuote(type);
        // The join is on the type alone, so the highest number counts even if no item is in that
        // group, provided the type has an item that meets the conditions.
        jet::RecordsetPtr loc = db().OpenRecordset(
            QStringLiteral("SELECT TOP 1 StockLocGroup.SLGNo FROM Deadstock LEFT JOIN StockLocGroup ON "
                           "Deadstock.DSIDType = StockLocGroup.SLGType WHERE ") +
                where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY StockLocGroup.SLGNo DESC"),
            jet::dbOpenSnapshot);
        if (!loc->EOF_()) lngHighestLocation = vb::NzLng(loc->Fields(0L).Value());
        loc->Close();
    }
    return rs;
}

jet::RecordsetPtr LoadRetailStockItemsRS(std::int32_t lngGroup)
{
    // Several values share one column, divided by commas: group and item description, retail price
    // and cost, then purchase unit, use unit and default VAT. The & operator turns a missing value
    // into empty text, so the commas remain and each position keeps its meaning. The nominal is
    // split for its join, "E120" into type E and number 120.
    QString sql = QStringLiteral(
        "SELECT Deadstock.DSIDNo, StockLocGroup.SLGNo, "
        "StockLocGroup.SLGDesc & ',' & Deadstock.DSDesc AS StockDescs, "
        "Deadstock.DSRetailPrice & ',' & Deadstock.DSCost AS StockPrices, Deadstock.DSUoMConv, "
        "UoM.UoMCode & ',' & UoMUse.UoMCode & ',' & NominalCodes.NomDFVAT AS Units, "
        "Deadstock.DSDiscount, Deadstock.DSRetailPrice AS RetailPriceHeld "
        "FROM ((((Deadstock LEFT JOIN StockLocGroup ON Deadstock.DSGroup = StockLocGroup.SLGNo "
        "AND StockLocGroup.SLGType = Deadstock.DSIDType) "
        "LEFT JOIN UoM ON Deadstock.DSPurchUoM = UoM.UoMNo) "
        "LEFT JOIN StockTypes ON Deadstock.DSIDType = StockTypes.STType) "
        "LEFT JOIN UoM AS UoMUse ON Deadstock.DSUseUoM = UoMUse.UoMNo) "
        "LEFT JOIN NominalCodes ON Mid(Deadstock.DSTradNom, 1, 1) = NominalCodes.NomType "
        "AND CLng(Val(Mid(Deadstock.DSTradNom, 2))) = NominalCodes.NomNo "
        "WHERE InStr(Deadstock.DSLTypeUse, 'R') > 0");
    // Zero or a negative group lists the retail items of all groups.
    if (lngGroup > 0) sql += QStringLiteral(" AND Deadstock.DSGroup = ") + QString::number(lngGroup);
    sql += QStringLiteral(" ORDER BY StockLocGroup.SLGDesc, StockLocGroup.SLGNo, Deadstock.DSDesc");
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

const QStringList& DSFieldOrder()
{
    // The position in this list is a contract: LoadDSIDtoArray puts each field one place higher,
    // so DSIDNo, second here, lands at index 2. A new field belongs at the end, as one put in the
    // middle would shift the index of all that follow. The list is built once and shared by
    // reference.
    static const QStringList order = {
        QStringLiteral("DSIDType"),     QStringLiteral("DSIDNo"),        QStringLiteral("DSStkFlag"),
        QStringLiteral("DSQtyFlag"),    QStringLiteral("DSUserRef"),     QStringLiteral("DSDesc"),
        QStringLiteral("DSGroup"),      QStringLiteral("DSFixed"),       QStringLiteral("DSLTypeUse"),
        QStringLiteral("DSUseUoM"),     QStringLiteral("DSPurchUoM"),    QStringLiteral("DSUoMConv"),
        QStringLiteral("DSActionDays"), QStringLiteral("DSMilkQDays"),   QStringLiteral("DSMeatQDays"),
        QStringLiteral("DSCost"),       QStringLiteral("DSUseQty"),      QStringLiteral("DSYSDate"),
        QStringLiteral("DSYSStkQty"),   QStringLiteral("DSYSStkValue"),  QStringLiteral("DSAddInfo1"),
        QStringLiteral("DSAddInfo2"),   QStringLiteral("DSAddInfo3"),    QStringLiteral("DSFepaFlag"),
        QStringLiteral("DSASV"),        QStringLiteral("DSLerapsMaxDose"), QStringLiteral("DSLerapsRating"),
        QStringLiteral("DSBNoFlag"),    QStringLiteral("DSTradNom"),     QStringLiteral("DSRetailPrice"),
        QStringLiteral("DSDiscount"),   QStringLiteral("DSCC"),          QStringLiteral("DSAvPDate")};
    return order;
}

// Returns true or raises an error, never false. The caller's array is touched only after exactly
// one record has been found, so on failure it keeps its old contents.
bool LoadDSIDtoArray(std::int32_t lngDSIDNo, vb::VariantArray& vntFields)
{
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = ") + QString::number(lngDSIDNo), jet::dbOpenSnapshot);
    // The rows are counted by walking through them, so the check does not rely on the record count
    // of a snapshot that is not yet filled.
    long count = 0;
    for (; !rs->EOF_(); rs->MoveNext()) ++count;
    if (count != 1) {
        // Closed before the error is raised, because the close at the end of the method is not
        // reached on this path.
        rs->Close();
        vb::Raise(-2147221504L + 4001, QStringLiteral("LoadDSIDtoArray"),
                  QStringLiteral("DSID ") + QString::number(lngDSIDNo) + QStringLiteral(" NOT Found"));
    }
    // The count left the cursor behind the last row, where no field can be read.
    rs->MoveFirst();
    const QStringList& order = DSFieldOrder();
    // One element more than there are fields, so that indexes start at 1 and element 0 stays
    // empty: 33 fields need 34 elements.
    vntFields.assign(order.size() + 1, vb::Variant());
    for (int i = 0; i < order.size(); ++i) vntFields[i + 1] = rs->Fields(order.at(i)).Value();
    rs->Close();
    return true;
}

jet::RecordsetPtr OpenDSItemRS(std::int32_t lngDSIDNo)
{
    // The left join keeps an item whose type has no StockTypes record, with its asset nominal and
    // cost centre null. Item 0 opens all items. An unknown number gives an empty recordset, unlike
    // LoadDSIDtoArray, which raises an error.
    QString sql = QStringLiteral("SELECT Deadstock.*, StockTypes.STAssetNom, StockTypes.STCC FROM Deadstock LEFT JOIN "
                                 "StockTypes ON Deadstock.DSIDType = StockTypes.STType");
    if (lngDSIDNo != 0) sql += QStringLiteral(" WHERE Deadstock.DSIDNo = ") + QString::number(lngDSIDNo);
    return db().OpenRecordset(sql, jet::dbOpenSnapshot);
}

} // namespace DeadStockTest

namespace Data_Handling {

jet::RecordsetPtr LoadRetailGroupsRS()
{
    // The inner join leaves out groups without a retail item, and DISTINCT folds the one row per
    // item back into one per group. Only type ZR is listed here, whereas LoadRetailStockItemsRS
    // takes items of any type with the use letter R.
    return db().OpenRecordset(
        QStringLiteral("SELECT DISTINCT StockLocGroup.SLGNo, StockLocGroup.SLGDesc, StockLocGroup.SLGDFalt, "
                       "StockLocGroup.SLGType, StockLocGroup.SLGNAID FROM StockLocGroup INNER JOIN Deadstock ON "
                       "StockLocGroup.SLGNo = Deadstock.DSGroup AND StockLocGroup.SLGType = Deadstock.DSIDType "
                       "WHERE StockLocGroup.SLGType = 'ZR' AND InStr(Deadstock.DSLTypeUse, 'R') > 0 "
                       "ORDER BY StockLocGroup.SLGDesc"),
        jet::dbOpenSnapshot);
}

bool LoadMapSettings(QString& strProgram, QStringList& strParams, QStringList& strFiles)
{
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT CFMapProg, CFMapParams, CFMapFiles FROM Control"), jet::dbOpenSnapshot);
    // Cleared before reading, so that a Control table without a row gives empty results and not
    // the caller's earlier values. If there are several rows, only the first is used.
    strProgram.clear();
    strParams.clear();
    strFiles.clear();
    if (!rs->EOF_()) {
        strProgram = vb::NzStr(rs->Fields(QStringLiteral("CFMapProg")).Value());
        const QString params = vb::NzStr(rs->Fields(QStringLiteral("CFMapParams")).Value());
        const QString files = vb::NzStr(rs->Fields(QStringLiteral("CFMapFiles")).Value());
        // Splitting an empty text would give a list with one empty entry, so blank settings are
        // skipped and the list stays empty. Empty parts between commas are kept, which preserves
        // positions: "a,,b" gives three entries.
        if (!params.isEmpty()) strParams = params.split(QLatin1Char(','));
        if (!files.isEmpty()) strFiles = files.split(QLatin1Char(','));
    }
    rs->Close();
    return true;
}

} // namespace Data_Handling
