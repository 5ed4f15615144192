// Stock item queries: the in-use test, the rescaling of stored quantities
// after a change of unit conversion, the item group list and the cattle
// event types.
#include "app/records/StockItemRecords.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

#include <algorithm>

namespace {

// Answers whether a stock item is referred to, rescales its stored quantities, and builds the item
// group and event type lists, working on the one shared data set returned here. Text from callers
// enters the Jet statements only quoted, cut down to letters and digits, or turned into numbers.
// The in-use test closes its own snapshot, while the group list hands an open one to the caller.
// The event types are copied into an in-memory list, because fixed entries that have no Deadstock
// record must be sorted in among the real items.
jet::Database& StockQueriesDb() { return *xavora::g_dbDataSet; }

// A conversion factor as the plain number written into the statements.
QString StockQueriesFactor(float f) { return QString::number(static_cast<double>(f), 'g', 9); }

// Letters of a fixed-code set for a Like class: only letters and digits.
QString StockQueriesLetters(const QString& text)
{
    // Dropping everything else keeps a bracket, quote, hyphen or exclamation mark from changing
    // the meaning of the Like class: "U,R" becomes "UR". A text without letters or digits gives an
    // empty result, which callers must test, since an empty class is no filter.
    QString out;
    for (const QChar c : text)
        if (c.isLetterOrNumber()) out += c;
    return out;
}

} // namespace

namespace DeadStockTest {

bool DSItemInUse(std::int32_t lngDSIDNo)
{
    // A use record counts in two ways: the item was the one used, or the used item has fixed code
    // U or R and this item stands as its location in UseDSLoc. Stock takes count as well. Invoices
    // and orders are not looked at here.
    const QString item = QString::number(lngDSIDNo);
    jet::RecordsetPtr rs = StockQueriesDb().OpenRecordset(
        QStringLiteral("SELECT TOP 1 Usage.UseDate FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                       "WHERE (UseDSID = %1) OR (DSFixed LIKE '[UR]' AND UseDSLoc = %1) "
                       "UNION ALL SELECT TOP 1 STKDate FROM StockTake WHERE STKDSID = %1")
            .arg(item),
        jet::dbOpenSnapshot);
    // Only the presence of a row matters, so TOP 1 in each half of the union is enough and the
    // dates themselves are never read.
    const bool used = !rs->EOF_();
    rs->Close();
    return used;
}

// The mode picks the tables: 1 invoices and orders, 2 usage, 3 stock takes, 4 all of them; other
// values change nothing. Each call multiplies what is stored at that moment, so it must run once
// for a change of conversion, and a second call would scale again.
void RescaleDSQuantities(std::int32_t lngDSIDNo, float sngOld, float sngNew, std::int32_t intMode)
{
    if (intMode < 1 || intMode > 4) return;
    bool usageFree = false;
    QString whereUsed;
    // An item that could be deleted is left alone. The two output arguments are needed for the
    // call only and are not read afterwards.
    if (Public_Functions::CanDeleteDSItem(QString::number(lngDSIDNo), usageFree, whereUsed)) return;
    jet::Database& db = StockQueriesDb();
    const QString format = ulvshared::SqlQuote(xavora::g->strQtyFormat.isEmpty() ? QStringLiteral("0.00")
                                                                                 : xavora::g->strQtyFormat);
    // Builds old quantity / old factor * new factor, rounded by the quantity format: 10 with
    // factors 25 and 50 gives 10 / 25 * 50 = 20. Format returns text, so CDbl turns it back into a
    // number. The factors carry nine significant digits, enough to reproduce a float exactly.
    auto scaled = [&](const QString& field) {
        return QStringLiteral("CDbl(Format((%1 / %2) * %3, %4))")
            .arg(field, StockQueriesFactor(sngOld), StockQueriesFactor(sngNew), format);
    };
    const QString item = QString::number(lngDSIDNo);
    if (intMode == 1 || intMode == 4) {
        db.Execute(QStringLiteral("UPDATE Invoice SET InvQty = ") + scaled(QStringLiteral("InvQty")) +
                       QStringLiteral(" WHERE InvStkID = ") + item + QStringLiteral(" AND (InvType = 'P' OR InvType = 'S')"),
                   jet::dbFailOnError);
        // The Orders table need not exist in a data set, and an UPDATE on a missing table would
        // raise an error.
        if (Shared_Functions::TempTableExists(QStringLiteral("Orders")))
            db.Execute(QStringLiteral("UPDATE Orders SET OrdQty = ") + scaled(QStringLiteral("OrdQty")) +
                           QStringLiteral(" WHERE OrdDSID = ") + item,
                       jet::dbFailOnError);
    }
    // Only use records of type U are rescaled; other usage types of the item keep their figures.
    if (intMode == 2 || intMode == 4)
        db.Execute(QStringLiteral("UPDATE Usage SET UseQtyPerDay = ") + scaled(QStringLiteral("UseQtyPerDay")) +
                       QStringLiteral(" WHERE UseDSID = ") + item + QStringLiteral(" AND UseType = 'U'"),
                   jet::dbFailOnError);
    if (intMode == 3 || intMode == 4)
        db.Execute(QStringLiteral("UPDATE StockTake SET STKQtySeen = ") + scaled(QStringLiteral("STKQtySeen")) +
                       QStringLiteral(" WHERE STKDSID = ") + item,
                   jet::dbFailOnError);
}

jet::RecordsetPtr LoadDSGroupsRS(const QString& strLSType, const QString& strGroups, const QString& strDSIDType,
                                 const QString& strFixedExclude, bool blnStockedOnly, const QString& strTypesExclude,
                                 std::int32_t lngDSIDInclude, const QString& strFixedInclude, bool blnCheckInterval)
{
    // Each argument that is set adds one condition, and they are later joined by AND; blank or
    // false arguments add nothing.
    QStringList conditions;
    const QString letter = strLSType.trimmed().left(1);
    if (!letter.isEmpty())
        conditions << QStringLiteral("InStr(DSLTypeUse, ") + ulvshared::SqlQuote(letter) + QStringLiteral(") > 0");
    // The group numbers as numbers only.
    QStringList groups;
    // Entries that are not whole numbers are dropped: "3, x, 07" gives the list 3, 7.
    for (const QString& g : strGroups.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long n = g.trimmed().toLong(&ok);
        if (ok) groups << QString::number(n);
    }
    // A lone 0 stands for all groups, so it adds no condition. A 0 beside other numbers stays in
    // the list.
    if (!groups.isEmpty() && !(groups.size() == 1 && groups.first() == QLatin1String("0")))
        conditions << QStringLiteral("Deadstock.DSGroup IN (") + groups.join(QStringLiteral(", ")) + QStringLiteral(")");
    if (!strDSIDType.trimmed().isEmpty())
        conditions << QStringLiteral("Deadstock.DSIDType = ") + ulvshared::SqlQuote(strDSIDType.trimmed());
    // The negated class matches exactly one character, so an empty fixed code would fail it. The
    // IIf sends empty codes to LIKE '*' instead, which keeps items without a code in the list.
    const QString exclude = StockQueriesLetters(strFixedExclude);
    if (!exclude.isEmpty())
        conditions << QStringLiteral("IIf(Deadstock.DSFixed <> '', Deadstock.DSFixed LIKE '[!") + exclude +
                          QStringLiteral("]', Deadstock.DSFixed LIKE '*')");
    if (blnStockedOnly) conditions << QStringLiteral("DSStkFlag = True");
    QStringList types;
    // Types may come with or without single quotes: 'ZR','ZG' and ZR,ZG both give two inequalities
    // joined by AND, so an item must differ from every one of them.
    for (const QString& t : strTypesExclude.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString type = t.trimmed().remove(QLatin1Char('\''));
        if (!type.isEmpty()) types << QStringLiteral("DSIDType <> ") + ulvshared::SqlQuote(type);
    }
    if (!types.isEmpty()) conditions << QStringLiteral("(") + types.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    const QString include = StockQueriesLetters(strFixedInclude);
    if (!include.isEmpty()) conditions << QStringLiteral("Deadstock.DSFixed LIKE '[") + include + QStringLiteral("]'");
    if (blnCheckInterval) conditions << QStringLiteral("Deadstock.DSChkInterval > 0");
    QString where;
    // The brackets hold the conditions together so that the OR added next applies to the whole
    // set. The included item then brings in its group even where it fails a condition, for
    // instance when it is not stocked.
    if (!conditions.isEmpty()) where = QStringLiteral("(") + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    if (lngDSIDInclude != 0)
        where = where.isEmpty() ? QStringLiteral("DSIDNo = %1").arg(lngDSIDInclude)
                                : where + QStringLiteral(" OR DSIDNo = %1").arg(lngDSIDInclude);
    // Grouping gives one row for each description and type, however many items share it. For
    // display, "Arable Seeds" is cut from its eighth character to "Seeds". ZZ groups sort first
    // under an empty key, and ZR groups sort under ZZ, behind the other types.
    return StockQueriesDb().OpenRecordset(
        QStringLiteral("SELECT StockLocGroup.SLGDesc, IIf(InStr(StockLocGroup.SLGDesc, 'Arable') > 0, "
                       "Mid(StockLocGroup.SLGDesc, 8), StockLocGroup.SLGDesc) AS SLGDescDisplay "
                       "FROM (Deadstock LEFT JOIN StockLocGroup ON Deadstock.DSGroup = StockLocGroup.SLGNo AND "
                       "StockLocGroup.SLGType = Deadstock.DSIDType) "
                       "LEFT JOIN UoM ON Deadstock.DSUseUoM = UoM.UoMNo ") +
            (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where + QLatin1Char(' ')) +
            QStringLiteral("GROUP BY StockLocGroup.SLGDesc, SLGType ORDER BY IIf(SLGType = 'ZZ', '', IIf(SLGType = "
                           "'ZR', 'ZZ', SLGType)), StockLocGroup.SLGDesc ASC"),
        jet::dbOpenSnapshot);
}

std::shared_ptr<jet::ado::Recordset> LoadEventTypesRS(std::int32_t lngDSIDInclude, bool /*blnTreat*/,
                                                      bool blnNoMovementOn)
{
    auto list = VarSet::NewInMemoryList({{"DSIDNo", jet::ado::adInteger, 0},
                                         {"DSIDType", jet::ado::adVarChar, 2},
                                         {"DSDesc", jet::ado::adVarChar, 50},
                                         {"DSFixed", jet::ado::adVarChar, 1},
                                         {"DUZFixed", jet::ado::adVarChar, 1},
                                         {"Sort", jet::ado::adVarChar, 52}});
    // The key is the first letter, a class letter, then the full text, so entries stay together by
    // initial and the class decides within it. "Movement On" gets MB and "Movement Off" gets MC,
    // which puts On before Off although the alphabet would not. The Sort column is 52 wide for the
    // 50 of the description plus these two.
    auto sortKey = [](const QString& desc, const QString& cls) { return desc.left(1) + cls + desc; };
    const QString fixed = QStringLiteral("ABDHLOPQXZ1") +
                          (xavora::g->g_strHomeCountry == QLatin1String("I") ? QStringLiteral("T") : QString());
    jet::RecordsetPtr items;
    xavora::pf->GetDSforLS(items, QStringLiteral("B"), {}, QStringLiteral("ZZ"), {}, false, false, {}, lngDSIDInclude,
                           fixed);
    if (items) {
        for (; !items->EOF_(); items->MoveNext()) {
            const QString desc = vb::NzStr(items->Fields(QStringLiteral("DSDesc")).Value());
            const QString code = vb::NzStr(items->Fields(QStringLiteral("DSFixed")).Value());
            // Items with fixed code B or H come ahead of the other items that share their initial.
            const QString cls = (code == QLatin1String("B") || code == QLatin1String("H")) ? QStringLiteral("A")
                                                                                            : QStringLiteral("B");
            VarSet::AddListRow(*list, {items->Fields(QStringLiteral("DSIDNo")).Value(),
                                       vb::Variant(vb::NzStr(items->Fields(QStringLiteral("DSIDType")).Value())),
                                       vb::Variant(desc), vb::Variant(code), vb::Variant(QString()),
                                       vb::Variant(sortKey(desc, cls))});
        }
        items->Close();
    }
    struct FixedEntry { std::int32_t id; const char* type; const char* desc; const char* duz; const char* cls; };
    // The negative ids keep these entries apart from Deadstock item numbers. Their code goes into
    // DUZFixed with DSFixed left empty, the reverse of the item rows above, so a reader can tell
    // the two kinds apart by the filled column.
    static const FixedEntry entries[] = {{-1, "ZZ", "Movement On", "P", "B"},
                                         {-2, "ZI", "Served", "I", "A"},
                                         {-3, "ZZ", "Movement Off", "O", "C"},
                                         {-4, "ZZ", "Treat", "T", "A"},
                                         {-5, "ZZ", "Other Event", "E", "A"}};
    for (const FixedEntry& e : entries) {
        if (e.id == -1 && blnNoMovementOn) continue;
        const QString desc = QString::fromLatin1(e.desc);
        VarSet::AddListRow(*list, {vb::Variant(e.id), vb::Variant(QString::fromLatin1(e.type)), vb::Variant(desc),
                                   vb::Variant(QString()), vb::Variant(QString::fromLatin1(e.duz)),
                                   vb::Variant(sortKey(desc, QString::fromLatin1(e.cls)))});
    }
    // Sorting waits until both sources are in, and the cursor is then put on the first row for the
    // caller.
    list->setSort(QStringLiteral("Sort"));
    VarSet::ToFirstRow(*list);
    return list;
}

} // namespace DeadStockTest
