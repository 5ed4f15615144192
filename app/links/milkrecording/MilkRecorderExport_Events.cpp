// The milk-recorder export's event queries, one per kind of event, and the
// working table they fill for the export file.
#include "app/links/milkrecording/MilkRecorderExport.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace Animal_Functions {

namespace {

// Dereferences the global pointer to the open data set on each call, so a data set has to be open
// before anything here runs. The working tables, their index and the event rows go through this
// same database.
jet::Database& eventsDb() { return *xavora::g_dbDataSet; }

// The highest EventField number. The SELECT text, the column list and the CREATE TABLE definition
// loop up to it, so raising it widens the three together. Eighteen is needed by the full-herd
// entry rows, which put the movement's description in the last one. The array has one more place
// so that its index equals the EventField number.
constexpr int kDetailFields = 18;
using Details = std::array<QString, kDetailFields + 1>;  // index 0 unused

// Fills the places with the SQL literal '' rather than leaving them as empty strings. A kind of
// event that sets three details still has to select eighteen columns, and an empty string would
// leave ", AS EventField4", which is not valid SQL.
Details emptyDetails()
{
    Details d;
    for (QString& f : d) f = QStringLiteral("''");
    return d;
}

// Turns a value into a quoted SQL literal. Column names and expressions go into the query text
// without it.
QString lit(const QString& text) { return ulvshared::SqlQuote(text); }

// The ear tag of the alias without a leading "UK" (and the blanks after it).
QString tagWithoutUK(const QString& alias)
{
    // "UK 123456" and "UK123456" both come out as "123456", while a tag that begins with other
    // letters, such as "IE123", is passed on unchanged.
    return QStringLiteral("cstr(iif(left(%1.LSEarTag,2) = 'UK', Trim$(mid(%1.LSEarTag,3)), %1.LSEarTag))").arg(alias);
}

// A parent's field, empty when the animal has no such parent or the parent
// is the placeholder animal.
QString parentField(const QString& alias, long placeholder, const QString& expr)
{
    // The parents come in through LEFT JOINs, so a missing one shows as a null identity and gives
    // '' here. The expression is filled in last, so a percent sign and number inside it would not
    // be taken for a place marker.
    return QStringLiteral("iif(isnull(%1.LSIDNo) OR %1.LSIDNo = %2, '', %3)").arg(alias).arg(placeholder).arg(expr);
}
// A parent's breed, looked up through its own alias.
QString parentBreed(const QString& parent, const QString& breed, long placeholder, const QString& expr)
{
    // The extra test on BrdCode covers a known parent whose breed found no row in Breed, which
    // would otherwise give a null instead of ''.
    return QStringLiteral("iif(isnull(%1.LSIDNo) OR %1.LSIDNo = %2 OR isnull(%3.BrdCode), '', %4)")
        .arg(parent)
        .arg(placeholder)
        .arg(breed)
        .arg(expr);
}

// Finds the identity of a placeholder animal by its ear tag. A tag that is not found, or that more
// than one animal carries, gives 0, so no placeholder is singled out and parents are then blanked
// only when they are missing.
long placeholderAnimal(const char* tag)
{
    Temp_Shared_Stuff::AnimalMatch match;
    if (!Temp_Shared_Stuff::FindAnimalByEarTag(QString::fromLatin1(tag), match)) return 0;
    return match.lngMatches > 1 ? 0 : match.lngLSIDNo;
}

// The parts of one event SELECT, which text() puts together. The identity, type, name, date, FROM
// and WHERE start empty and have to be filled for each kind of event. The first three defaults
// read the aliases Livestock and TQ, so a FROM without TQ must replace the line number and the
// previous calving.
struct Select {
    QString lsid = QStringLiteral("Livestock.LSIDNo");
    QString lineNo = QStringLiteral("TQ.XLSMROID");
    QString prevCalved = QStringLiteral("TQ.MRecPrevCalvedDate");
    QString id;
    // Plain text that text() quotes: "R" for a recording, "U" for a usage, "M" for a movement. It
    // tells from which table EventID was taken, as identities of different tables can be equal.
    QString type;
    // Already a piece of SQL, quoted by whoever sets it, unlike the type above. Plain text put
    // here would be read as a column name.
    QString name;
    long number = 0;
    QString date;
    int events = 7;
    Details fields = emptyDetails();
    QString from;
    QString where;
};

// Writes the columns in a fixed order: nine leading ones, then the eighteen details. INSERT INTO
// pairs them with the working table by position and not by alias, so this order must stay the same
// as the column list in BuildSABEventsTable.
QString text(const Select& s)
{
    QString sql = QStringLiteral("SELECT ") + s.lsid + QStringLiteral(" AS LSIDNo, ") + s.lineNo +
                  QStringLiteral(" AS LineNo, ") + s.prevCalved + QStringLiteral(" AS MRecPrevCalvedDate, ") + s.id +
                  QStringLiteral(" AS EventID, ") + lit(s.type) + QStringLiteral(" AS EventType, ") + s.name +
                  QStringLiteral(" AS EventName, ") + QString::number(s.number) + QStringLiteral(" AS EventNumber, ") +
                  s.date + QStringLiteral(" AS EventDate, ") + QString::number(s.events) + QStringLiteral(" AS Events");
    for (int i = 1; i <= kDetailFields; ++i)
        sql += QStringLiteral(", ") + s.fields[static_cast<std::size_t>(i)] + QStringLiteral(" AS EventField") +
               QString::number(i);
    return sql + QStringLiteral(" FROM ") + s.from + QStringLiteral(" WHERE ") + s.where;
}

// The codes of a comma list as the bracketed part of a transfer pattern: the
// first letter of the first code, then in brackets each code without it.
QString codePattern(const QStringList& codes)
{
    QString rest;
    for (const QString& c : codes) rest += c.mid(1).toUpper();
    // The codes D1 and D2 give "D[12]", and LIKE then accepts either of the two. The result is
    // upper case because it is compared with an upper-cased document number. At least one code is
    // needed, since front() may not be called on an empty list; the transfer branch returns before
    // this when a list is empty.
    return codes.front().left(1).toUpper() + QLatin1Char('[') + rest + QLatin1Char(']');
}

// Blank entries are dropped and the others trimmed, so "D1, ,D2" gives two codes. Callers can
// therefore use isEmpty() to tell that there is no usable code.
QStringList codeList(const QString& list)
{
    QStringList out;
    for (const QString& c : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) out << c.trimmed();
    return out;
}

QString quotedList(const QStringList& codes)
{
    // An empty list gives empty text, and "IN ()" is not valid SQL, so callers check that there
    // are codes before they use it.
    QStringList q;
    for (const QString& c : codes) q << lit(c);
    return q.join(QLatin1Char(','));
}

// A calving or service by the recording date of the animal of the alias.
QString calvedBy(const QString& alias, const QString& recDate)
{
    // The subquery refers to the animal of the outer query through the alias. It names its own
    // tables CU and CD so that they do not clash with a Usage or Deadstock of the outer query.
    return QStringLiteral("EXISTS (SELECT CU.UseID FROM Usage AS CU INNER JOIN Deadstock AS CD ON CU.UseDSID = "
                          "CD.DSIDNo WHERE CU.UseLSID = %1.LSIDNo AND CD.DSFixed = 'B' AND CU.UseDate <= %2)")
        .arg(alias, recDate);
}
QString servedBy(const QString& alias, const QString& recDate)
{
    // The item type is read from the usage row itself, so the item table needs no join here. Only
    // usages of type ZI count as a service in this test.
    return QStringLiteral("EXISTS (SELECT SU.UseID FROM Usage AS SU WHERE SU.UseLSID = %1.LSIDNo AND SU.UseDSIDType = "
                          "'ZI' AND SU.UseDate <= %2)")
        .arg(alias, recDate);
}

// The animals of the herd's stock types with a calving, a service or an
// insemination of any date, as a comma list (empty when there are none, or
// when a stock type is recorded by groups, whose selection reads a list
// differently): a superset of the animals the events table keeps, those with
// a lactation or with services on the farm.
QString bredAnimals(const QStringList& herdCodes)
{
    // An empty answer means "no list": the caller then leaves the selection unrestricted, which
    // costs time but does not change which animals are kept.
    if (herdCodes.isEmpty()) return {};
    for (const QString& c : herdCodes)
        if (xavora::pf->IsAniTypeDiary(c)) return {};
    // The calving and service rows are reached through their items' numbers
    // (the engine then searches the item index for each); the animals' own
    // index is kept off (it would read every row of every animal).
    QStringList items;
    {
        jet::RecordsetPtr rs = eventsDb().OpenRecordset(
            QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed IN ('B', 'U') OR DSIDType = 'ZI' ORDER BY DSIDNo"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            if (const vb::Variant v = rs->Fields(0L).Value(); !v.IsNull()) items << QString::number(vb::NzLng(v));
        rs->Close();
    }
    // Without an item there can be no calving or service, and the next query would contain an
    // empty IN list.
    if (items.isEmpty()) return {};
    // The animals of stock types of the herd's first letters (a code of one
    // letter stands for all its stock types).
    QStringList letters;
    // The codes D1, D2 and d3 leave the single letter D. Comparing by first letter may let in
    // animals of other stock types, which is allowed because the list may be wider than the result
    // but must not be narrower.
    for (const QString& c : herdCodes)
        if (!letters.contains(c.left(1).toUpper())) letters << c.left(1).toUpper();
    jet::RecordsetPtr rs = eventsDb().OpenRecordset(
        QStringLiteral("SELECT Usage.UseLSID FROM Usage WHERE Usage.UseDSID IN (") + items.join(QLatin1Char(',')) +
            QStringLiteral(") AND Usage.UseLSID + 0 IN (SELECT Livestock.LSIDNo FROM Livestock WHERE "
                           "Left(Livestock.LSIDType, 1) IN (") +
            quotedList(letters) + QStringLiteral("))"),
        jet::dbOpenForwardOnly);
    std::vector<long> bred;
    jet::Field& fId = rs->Fields(0L);
    for (; !rs->EOF_(); rs->MoveNext())
        if (const vb::Variant v = fId.Value(); !v.IsNull()) bred.push_back(vb::NzLng(v));
    rs->Close();
    // A cow comes back once for each of her calvings and services. unique() removes only
    // neighbouring duplicates, so the sort has to come first: 7, 3, 7 becomes 3, 7, 7 and then 3,
    // 7. The sort also puts the lowest identity in front, so the test for a number of 0 or less
    // needs to look at that one alone.
    std::sort(bred.begin(), bred.end());
    bred.erase(std::unique(bred.begin(), bred.end()), bred.end());
    // A list holds plain numbers only, and its first animal decides how the
    // selection reads it: any other number, or a first animal of a stock type
    // recorded by groups, and the selection reads every animal.
    if (bred.empty() || bred.front() <= 0) return {};
    if (xavora::pf->IsAniTypeDiary(
            vb::NzStr(xavora::pf->GetLSField(static_cast<std::int32_t>(bred.front()), QStringLiteral("LSIDType")))))
        return {};
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(bred.size()));
    for (long id : bred) ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

} // namespace

QString GetSABEventSQL(const QString& strOrganisation, const QString& strLetter, const QString& strHerdQuery,
                       long lngWatermark, vb::Date dtmRecDate, const QString& strStartDate, bool blnFullMode,
                       const QString& strDSIDType, long lngDSIDNo, const QString& strDSDesc,
                       const QString& strHerdCodes, const QString& strOtherCodes)
{
    // Only the exact code "NMR" selects the NMR layout; another organisation gets the common
    // layout.
    const bool nmr = strOrganisation == QLatin1String("NMR");
    const QString letter = strLetter;
    const QString recDate = ulvshared::SqlDate(vb::DateOnly(dtmRecDate));
    // Stays empty when the text is blank or cannot be read as a date. The event tests then rest on
    // the watermark alone.
    QString startDate;
    {
        vb::Date d;
        if (!strStartDate.trimmed().isEmpty() && vb::TryParseDate(strStartDate.trimmed(), d))
            startDate = ulvshared::SqlDate(vb::DateOnly(d));
    }
    const QString tq = QLatin1Char('[') + strHerdQuery + QStringLiteral("] AS TQ");
    const QString w = QString::number(lngWatermark);

    // Identity above the watermark (with an extra test), or dated after the
    // start date; then dated no later than the recording date.
    auto newOrAfter = [&](const QString& id, const QString& date, const QString& extra = {}) {
        // With a watermark of 500, a row numbered 501 is taken even if its date is old, so late
        // entries are not missed; row 480 is taken only if it is dated after the start date. The
        // extra test narrows the identity half and not the date half. The outer brackets are
        // needed because callers put other tests in front with AND, which binds more tightly than
        // OR.
        QString c = QStringLiteral("((") + id + QStringLiteral(" > ") + w + extra + QLatin1Char(')');
        if (!startDate.isEmpty()) c += QStringLiteral(" OR (") + date + QStringLiteral(" > ") + startDate + QLatin1Char(')');
        return c + QStringLiteral(") AND ") + date + QStringLiteral(" <= ") + recDate;
    };

    // The helpers below fill this one object in place. A branch calls its helper first and then
    // overwrites what differs, so calling a helper later would undo the branch's own settings.
    Select s;
    auto usage = [&](const QString& fixed, const QString& name, long number, int events) {
        s.id = QStringLiteral("Usage.UseID");
        s.type = QStringLiteral("U");
        s.name = lit(name);
        s.number = number;
        s.date = QStringLiteral("Usage.UseDate");
        s.events = events;
        s.from = QStringLiteral("(") + tq + QStringLiteral(" INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) "
                                                           "INNER JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID");
        // The condition ends in AND, so something must be appended to it. With an empty fixed code
        // the WHERE stays empty, and the service and stock-item branches write their own.
        if (!fixed.isEmpty())
            s.where = QStringLiteral("Usage.UseDSID = ") +
                      QString::number(xavora::pf->GetDSFixedNo(fixed, QStringLiteral("B"))) + QStringLiteral(" AND ");
    };
    // Leaves FROM and WHERE to the caller, because births reach the movement through the calf
    // while entries and departures reach it through the animal itself.
    auto movement = [&](const QString& name, long number, int events) {
        s.id = QStringLiteral("Movements.MoveID");
        s.type = QStringLiteral("M");
        s.name = lit(name);
        s.number = number;
        s.date = QStringLiteral("Movements.MoveDate");
        s.events = events;
    };
    auto quarters = [&](bool yesNo) {
        const char* q[] = {"FL", "FR", "BL", "BR"};
        // The quarters go into details 2 to 5 in the order FL, FR, BL, BR, leaving detail 1 for
        // the description. With yesNo a value above 0 becomes 'Y' and anything else 'N'; without
        // it the stored value is passed on.
        for (int i = 0; i < 4; ++i)
            s.fields[static_cast<std::size_t>(i + 2)] =
                yesNo ? QStringLiteral("iif(Usage.UseQuarter%1 > 0, 'Y', 'N')").arg(QString::fromLatin1(q[i]))
                      : QStringLiteral("Usage.UseQuarter%1").arg(QString::fromLatin1(q[i]));
    };

    if (letter == QLatin1String("R")) {
        s.id = QStringLiteral("MilkAn.MAID");
        s.type = QStringLiteral("R");
        s.name = lit(QStringLiteral("Recording"));
        s.number = 13;
        s.date = QStringLiteral("MilkAn.MADate");
        s.events = blnFullMode ? 11 : (nmr ? 4 : 5);
        s.fields[1] = QStringLiteral("MilkAn.MAQty1");
        s.fields[2] = QStringLiteral("MilkAn.MAQty2");
        s.fields[3] = QStringLiteral("MilkAn.MAQty3");
        // Pads the sample number to ten characters, so 1234 becomes "0000001234". An empty sample
        // number gives ten zeros, as & treats a null as empty text.
        if (!nmr) s.fields[5] = QStringLiteral("right('0000000000' & MilkAn.MASampleID,10)");
        if (blnFullMode) {
            s.fields[8] = QStringLiteral("MilkAn.MAFat");
            s.fields[9] = QStringLiteral("MilkAn.MAProtein");
            s.fields[10] = QStringLiteral("MilkAn.MALactose");
            s.fields[11] = QStringLiteral("MilkAn.MACellCount");
        }
        s.from = QStringLiteral("(") + tq + QStringLiteral(" INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) "
                                                           "INNER JOIN MilkAn ON Livestock.LSIDNo = MilkAn.MALSID");
        // Recordings are taken for the recording date alone. Neither the watermark nor the start
        // date plays a part, so exporting the same date again gives the same day's recordings.
        s.where = QStringLiteral("MilkAn.MADate = ") + recDate;
        return text(s);
    }

    // Pairs the export letter with the fixed code under which the stock item is looked up. The two
    // often differ: the letter M finds the item with fixed code Z, whereas the export letter Z
    // means a death and is answered from the movements further down. The name and number are
    // written into the rows as they stand here.
    struct Fixed {
        const char* letter;
        const char* fixed;
        const char* name;
        long number;
    };
    static const Fixed kFixed[] = {
        {"D", "D", "Dried off", 55},  {"A", "A", "Abortion", 68},     {"L", "L", "Lameness", 73},
        {"M", "Z", "Mastitis", 76},   {"H", "H", "Bulling", 90},      {"TB", "N", "TBTest", 91},
        {"W", "V", "Weight", 92},     {"BCS", "Q", "Body Condition", 93}, {"LS", "1", "Locomotion", 94},
        {"CMT", "X", "Californian Mastitis Test", 97},
    };
    for (const Fixed& f : kFixed) {
        if (letter != QLatin1String(f.letter)) continue;
        usage(QString::fromLatin1(f.fixed), QString::fromLatin1(f.name), f.number, letter == QLatin1String("CMT") ? 5 : 7);
        if (letter == QLatin1String("L") && blnFullMode) {
            s.fields[1] = QStringLiteral("Usage.UseDesc");
            quarters(true);
        } else if (letter == QLatin1String("M") && blnFullMode) {
            s.fields[1] = QStringLiteral("Usage.UseDesc");
            quarters(true);
            s.fields[6] = QStringLiteral("iif(Usage.UseAddInfo1 > 0, 'Y', 'N')");
            // Detail 7 passes on a location of 1 to 4 only when detail 6 is 'N'. With UseAddInfo1
            // at 0, location 3 gives 'N' and 3, and location 7 gives 'N' and 0; with UseAddInfo1
            // at 1 the result is 'Y' and 0 whatever the location.
            s.fields[7] = QStringLiteral("iif(Usage.UseAddInfo1 > 0, 0, iif(Usage.UseDSLoc IN (1,2,3,4), Usage.UseDSLoc, 0))");
        } else if (letter == QLatin1String("CMT")) {
            s.fields[1] = QStringLiteral("Usage.UseDesc");
            quarters(false);
        } else if (letter == QLatin1String("H")) {
            s.fields[1] = QStringLiteral("Usage.UseDesc");
        } else if (letter == QLatin1String("TB")) {
            s.fields[1] = QStringLiteral("Usage.UseDesc");
            // A '+' gives 2 and a '-' gives 0. Another subtype, or none, gives 1.
            s.fields[2] = QStringLiteral("iif(Usage.UseSubType = '+', 2, iif(Usage.UseSubType = '-', 0, 1))");
        } else if (letter == QLatin1String("W")) {
            s.fields[1] = QStringLiteral("Usage.UseDesc");
            s.fields[2] = QStringLiteral("Format(Usage.UseQtyPerDay, '###0.0')");
        } else if (letter == QLatin1String("BCS") || letter == QLatin1String("LS")) {
            s.fields[1] = QStringLiteral("Usage.UseDesc");
            s.fields[2] = QStringLiteral("Format(Usage.UseQtyPerDay, '#0.0')");
        }
        // Comes after usage(), which set the identity and date columns read here and began the
        // WHERE with the item test and its AND.
        s.where += newOrAfter(s.id, s.date);
        return text(s);
    }

    if (letter == QLatin1String("P-") || letter == QLatin1String("BAR") || letter == QLatin1String("P+")) {
        const bool plus = letter == QLatin1String("P+");
        usage(QStringLiteral("P"), plus ? QStringLiteral("PD +") : letter == QLatin1String("BAR") ? QStringLiteral("Barren")
                                                                                                 : QStringLiteral("PD -"),
              plus ? 66 : letter == QLatin1String("BAR") ? 67 : 65, 7);
        if (plus) {
            s.where += QStringLiteral("Usage.UseSubType = '+' AND ");
            if (blnFullMode) s.fields[1] = QStringLiteral("Usage.UseDays");
        } else {
            // The letters P- and BAR share the '-' subtype and are parted by the description:
            // "Barren, cull" goes out as event 67 and "Not in calf" as event 65. The * is the
            // wildcard of Jet's own LIKE.
            s.where += QStringLiteral("Usage.UseSubType = '-' AND ucase(Usage.UseDesc) ") +
                       (letter == QLatin1String("BAR") ? QStringLiteral("LIKE") : QStringLiteral("NOT LIKE")) +
                       QStringLiteral(" '*BARREN*' AND ");
        }
        s.where += newOrAfter(s.id, s.date);
        return text(s);
    }

    if (letter == QLatin1String("S")) {
        usage(QString(), QStringLiteral("Served"), 64, 7);
        // Replaces the FROM set by usage() to reach the bull through the insemination item, whose
        // DSAddInfo1 holds his identity. The bull is an inner join, so a service whose item points
        // to no animal gives no row. His breed is a left join, so a bull without a breed still
        // counts.
        s.from = QStringLiteral("(((") + tq +
                 QStringLiteral(" INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) INNER JOIN Usage ON "
                                "Livestock.LSIDNo = Usage.UseLSID) INNER JOIN Deadstock ON Usage.UseDSID = "
                                "Deadstock.DSIDNo) INNER JOIN (Livestock AS Bull LEFT JOIN Breed ON Bull.LSBreed = "
                                "Breed.BrdCode) ON (Deadstock.DSAddInfo1 = Bull.LSIDNo AND Deadstock.DSIDType = 'ZI')");
        s.fields[6] = QStringLiteral("Breed.BrdNMREqu");
        s.fields[7] = QStringLiteral("Bull.LSIDNo");
        s.where = QStringLiteral("Usage.UseDSIDType = 'ZI' AND ") + newOrAfter(s.id, s.date);
        return text(s);
    }

    if (letter == QLatin1String("X")) {
        usage(QStringLiteral("B"), QStringLiteral("Calved"), 43, 8);
        // These calvings come from usages and share event number 43 with the births taken from
        // movements under the letter B, so the final sort treats both alike. The event type, U or
        // M, tells them apart.
        s.fields[1] = QStringLiteral("Usage.UseDSLoc");
        s.where += newOrAfter(s.id, s.date, QStringLiteral(" AND Usage.UseDSLoc > 0"));
        return text(s);
    }

    if (letter == QLatin1String("MS")) {
        usage(QStringLiteral("G"), QStringLiteral("Absent from recording"), 61, 7);
        // Uses the watermark alone, without the start date, so a row that was numbered below it
        // does not come back. MilkingSuspended is a column of the herd table only for NMR, so this
        // letter can be asked for NMR only.
        s.where += QStringLiteral("(Usage.UseID > ") + w + QStringLiteral(" AND TQ.MilkingSuspended = 'Y') AND Usage.UseDate <= ") +
                   recDate;
        return text(s);
    }

    if (letter == QLatin1String("B")) {
        const long unknownSire = placeholderAnimal("UNKNOWN SIRE");
        movement(QStringLiteral("Calved"), 43, 8);
        // The event is dated by the calf's birth and not by the movement's own date. It has to be
        // set before the WHERE is built, since newOrAfter takes the date column from here.
        s.date = QStringLiteral("Calf.LSDOB");
        // A calf with an M movement of subtype Z on its day of birth is written as 'D' in place of
        // its sex. Born on 3 March with that movement on 3 March it gives 'D '; with the movement
        // on 5 March it gives its sex. The blank after the letter is part of the value.
        s.fields[1] = QStringLiteral("iif(isnull(CalfZMove.XMoveLSID), CalfSex.SexReal, iif(CalfZMove.XMoveDate = "
                                     "Calf.LSDOB, 'D', CalfSex.SexReal)) & ' '");
        s.fields[2] = QStringLiteral("Breed.BrdNMREqu");
        s.fields[3] = tagWithoutUK(QStringLiteral("Calf"));
        s.fields[4] = QStringLiteral("iif(Breed.BrdNMREqu < 17, 'D ', 'B ')");
        s.fields[5] = QStringLiteral("right(trim(Calf.LSMgtCode),4)");
        s.fields[6] = nmr ? QStringLiteral("Right(Calf.LSName, 20)")
                          : parentBreed(QStringLiteral("Sire"), QStringLiteral("SireBreed"), unknownSire,
                                        QStringLiteral("SireBreed.BrdNMREqu"));
        s.fields[7] = parentField(QStringLiteral("Sire"), unknownSire, QStringLiteral("Sire.LSIDNo"));
        s.fields[8] = parentField(QStringLiteral("Sire"), unknownSire, tagWithoutUK(QStringLiteral("Sire")));
        // The sire and his breed are joined one after the other (not as a
        // join of their own), so that the engine looks each calf's sire up
        // rather than working out the join for every animal.
        s.from = QStringLiteral("(((((((Movements INNER JOIN Livestock AS Calf ON Movements.MoveLSID = Calf.LSIDNo) "
                                "LEFT JOIN Sex AS CalfSex ON (left(Calf.LSIDType,1) = CalfSex.SexAT AND Calf.LSSex = "
                                "CalfSex.Sex)) LEFT JOIN Breed ON Calf.LSBreed = Breed.BrdCode) INNER JOIN ") +
                 tq +
                 QStringLiteral(" ON Calf.LSGenDamID = TQ.XLSIDNo) LEFT JOIN Livestock AS Sire ON Calf.LSSireID = "
                                "Sire.LSIDNo) LEFT JOIN Breed AS SireBreed ON Sire.LSBreed = SireBreed.BrdCode) "
                                "LEFT JOIN (SELECT MoveLSID AS XMoveLSID, MoveDate AS XMoveDate FROM Movements WHERE "
                                "MoveType = 'M' AND MoveSubType = 'Z') AS CalfZMove ON Calf.LSIDNo = "
                                "CalfZMove.XMoveLSID) INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo");
        // The row belongs to the dam: TQ is joined on the calf's LSGenDamID and Livestock on TQ,
        // so LSIDNo and the line number are hers while the details describe the calf. A birth
        // whose dam is not among the herd's animals gives no row.
        s.where = QStringLiteral("Movements.MoveIDType = 'B' AND ") + newOrAfter(s.id, s.date);
        return text(s);
    }

    const bool entered = letter == QLatin1String("N") || letter == QLatin1String("NI");
    const bool transfer = letter == QLatin1String("NI") || letter == QLatin1String("YI");
    if (entered || letter == QLatin1String("Z") || letter == QLatin1String("Y") || letter == QLatin1String("YI")) {
        const QStringList herd = codeList(strHerdCodes), other = codeList(strOtherCodes);
        // Both sides of a transfer need at least one code to build the pattern. The empty text
        // tells BuildSABEventsTable to pass over this kind.
        if (transfer && (herd.isEmpty() || other.isEmpty())) return {};
        movement(entered ? QStringLiteral("Entered Herd") : letter == QLatin1String("Z") ? QStringLiteral("Dead")
                                                                                          : QStringLiteral("Sold"),
                 entered ? 11 : letter == QLatin1String("Z") ? 79 : 82,
                 entered ? (blnFullMode ? 18 : (nmr ? 14 : 13)) : 7);

        QString from;
        if (transfer) {
            // Transfers read Livestock directly instead of the herd's animals, so the columns that
            // normally come from TQ are worked out here. A row in MROLineNos gives its number
            // padded to four digits, 57 becoming "0057"; without one the animal's management code
            // is used.
            s.lineNo = QStringLiteral("iif(isnull(MROLineNos.MROLSID), Livestock.LSMgtCode, right('0000' & "
                                      "MROLineNos.MROLNo, 4))");
            // Takes the place of the herd query's previous calving date: the latest calving up to
            // the recording date, or null when there is none.
            s.prevCalved = QStringLiteral("(SELECT Max(PU.UseDate) FROM Usage AS PU INNER JOIN Deadstock AS PD ON "
                                          "PU.UseDSID = PD.DSIDNo WHERE PU.UseLSID = Livestock.LSIDNo AND PD.DSFixed = "
                                          "'B' AND PU.UseDate <= ") +
                           recDate + QLatin1Char(')');
            from = QStringLiteral("(Livestock INNER JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID) LEFT JOIN "
                                  "MROLineNos ON Livestock.LSIDNo = MROLineNos.MROLSID");
            if (!blnFullMode)
                from = QLatin1Char('(') + from +
                       QStringLiteral(") INNER JOIN Sex ON (Livestock.LSSex = Sex.Sex AND left(Livestock.LSIDType,1) = "
                                      "Sex.SexAT)");
        } else {
            from = QStringLiteral("(") + tq +
                   QStringLiteral(" INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) INNER JOIN Movements ON "
                                  "Livestock.LSIDNo = Movements.MoveLSID");
        }

        QString where;
        if (transfer) {
            const bool in = letter == QLatin1String("NI");
            // For a herd with D1 and D2 and another enterprise D3, an entry looks for "[*][*]D[3]
            // TO D[12][*][*]", which matches "**D3 TO D1**". A departure has the two sides
            // exchanged. A star in square brackets stands for a real star and not for the
            // wildcard.
            const QString pattern = QStringLiteral("[*][*]") + codePattern(in ? other : herd) + QStringLiteral(" TO ") +
                                    codePattern(in ? herd : other) + QStringLiteral("[*][*]");
            where = QStringLiteral("left(Movements.MoveIDType,1) IN ('I','R','T','E') AND ucase(Movements.MoveDocNo) LIKE ") +
                    lit(pattern) + QStringLiteral(" AND ");
            // The herd's animals were already limited to females that calved or were served, but
            // transfers do not pass through them, so the limit is set again here. The Sex join
            // added above supplies SexReal for it.
            if (!blnFullMode)
                where += QStringLiteral("Sex.SexReal = 'F' AND (") + calvedBy(QStringLiteral("Livestock"), recDate) +
                         QStringLiteral(" OR (NOT ") + calvedBy(QStringLiteral("Livestock"), recDate) +
                         QStringLiteral(" AND ") + servedBy(QStringLiteral("Livestock"), recDate) +
                         QStringLiteral(")) AND ");
        } else if (entered) {
            where = blnFullMode ? QStringLiteral("(Movements.MoveIDType LIKE '*B*' OR Movements.MoveIDType LIKE '*P*') AND ")
                                : QStringLiteral("Movements.MoveIDType LIKE '*P*' AND ");
        } else {
            where = QStringLiteral("Movements.MoveIDType LIKE ") +
                    lit(QLatin1Char('*') + letter + QLatin1Char('*')) + QStringLiteral(" AND ");
        }
        s.where = where + newOrAfter(s.id, s.date);

        if (entered) {
            const long unknownSire = placeholderAnimal("UNKNOWN SIRE");
            const long unknownDam = placeholderAnimal("UNKNOWN DAM");
            // Sire and dam, then each one's breed, joined one after another
            // (as with the calvings).
            from = QStringLiteral("(((((") + from +
                   QStringLiteral(") LEFT JOIN Breed ON Livestock.LSBreed = Breed.BrdCode) LEFT JOIN Livestock AS Sire ON "
                                  "Livestock.LSSireID = Sire.LSIDNo) LEFT JOIN Breed AS SireBreed ON Sire.LSBreed = "
                                  "SireBreed.BrdCode) LEFT JOIN Livestock AS Dam ON Livestock.LSGenDamID = Dam.LSIDNo) "
                                  "LEFT JOIN Breed AS DamBreed ON Dam.LSBreed = DamBreed.BrdCode");
            s.fields[1] = QStringLiteral("Livestock.LSName");
            s.fields[2] = QStringLiteral("right(Livestock.LSName,20)");
            s.fields[3] = QStringLiteral("Breed.BrdNMREqu");
            s.fields[4] = QStringLiteral("format(Livestock.LSDOB,'dd/mm/yyyy')");
            // A UK tag is written as it stands, and another one is marked in front: "IE123"
            // becomes "OTHERIE123". Detail 7 is not set for entries and goes out as ''.
            s.fields[5] = QStringLiteral("cstr(iif(left(Livestock.LSEarTag,2) = 'UK', '', 'OTHER') & Livestock.LSEarTag)");
            s.fields[6] = QStringLiteral("Livestock.LSPedNo");
            // The lactation number at entry. For a transfer it is counted from the calvings up to
            // the day of the movement, so two calvings before it and one after give 2.
            s.fields[8] = transfer ? QStringLiteral("(SELECT Count(*) FROM Usage AS KU INNER JOIN Deadstock AS KD ON "
                                                    "KU.UseDSID = KD.DSIDNo WHERE KU.UseLSID = Livestock.LSIDNo AND "
                                                    "KD.DSFixed = 'B' AND KU.UseDate <= Movements.MoveDate)")
                                   : QStringLiteral("TQ.LactNoAtOnFarm");
            const QString sireId =
                transfer ? QStringLiteral("iif(trim(Sire.LSPedNo & '') <> '', Sire.LSPedNo, Sire.LSEarTag)")
                         : QStringLiteral("Sire.LSIDNo");
            const QString sire = QStringLiteral("Sire"), dam = QStringLiteral("Dam");
            // The two layouts differ from detail 9 on. NMR has the sire's pedigree number in
            // detail 11, which moves the dam's breed, tag and pedigree number to 12, 13 and 14;
            // the common layout has them in 11, 12 and 13. The common layout also pads breed
            // numbers to two digits, 5 becoming "05".
            if (!nmr) {
                s.fields[9] = parentBreed(sire, QStringLiteral("SireBreed"), unknownSire,
                                          QStringLiteral("right('00' & SireBreed.BrdNMREqu, 2)"));
                s.fields[10] = parentField(sire, unknownSire, sireId);
                s.fields[11] = parentBreed(dam, QStringLiteral("DamBreed"), unknownDam,
                                           QStringLiteral("right('00' & DamBreed.BrdNMREqu, 2)"));
                s.fields[12] = parentField(dam, unknownDam, tagWithoutUK(dam));
                s.fields[13] = parentField(dam, unknownDam, QStringLiteral("Dam.LSPedNo"));
            } else {
                s.fields[9] = parentBreed(sire, QStringLiteral("SireBreed"), unknownSire, QStringLiteral("SireBreed.BrdNMREqu"));
                s.fields[10] = parentField(sire, unknownSire, transfer ? tagWithoutUK(sire) : QStringLiteral("Sire.LSIDNo"));
                s.fields[11] = parentField(sire, unknownSire, QStringLiteral("Sire.LSPedNo"));
                s.fields[12] = parentBreed(dam, QStringLiteral("DamBreed"), unknownDam, QStringLiteral("DamBreed.BrdNMREqu"));
                s.fields[13] = parentField(dam, unknownDam, tagWithoutUK(dam));
                s.fields[14] = parentField(dam, unknownDam, QStringLiteral("Dam.LSPedNo"));
            }
            if (blnFullMode) {
                if (transfer) {
                    // Finds the seller and the price through the purchase movement and its
                    // invoice. Grouping by animal with First gives one row for each, so an animal
                    // bought twice does not double its entry row in the join.
                    from = QLatin1Char('(') + from +
                           QStringLiteral(") LEFT JOIN (SELECT Movements.MoveLSID, First(Movements.MoveInvID) AS "
                                          "MoveInvID, First(Customers.NABusName) AS SourceName, First(Invoice.InvNet) "
                                          "AS PurchNet, First(Invoice.InvVAT) AS PurchVAT FROM (Movements LEFT JOIN "
                                          "Invoice ON Movements.MoveInvID = Invoice.InvID) LEFT JOIN Customers ON "
                                          "Invoice.InvSorDestID = Customers.NAID WHERE Movements.MoveLastType LIKE "
                                          "'*P*' GROUP BY Movements.MoveLSID) AS MoveOn ON Livestock.LSIDNo = "
                                          "MoveOn.MoveLSID");
                    s.fields[15] = QStringLiteral("iif(isnull(MoveOn.SourceName) AND Livestock.LSDeleteInd = 'N', "
                                                  "'No EarTag', Left$(MoveOn.SourceName, 40))");
                    s.fields[16] = QStringLiteral("Format(iif(isnull(MoveOn.MoveLSID), 0, MoveOn.PurchNet + "
                                                  "MoveOn.PurchVAT), '###0.00')");
                } else {
                    // These TQ columns are kept in the herd table for the full herd only, which is
                    // why they are read in full mode alone.
                    s.fields[15] = QStringLiteral("Left$(TQ.SourceName, 40)");
                    s.fields[16] = QStringLiteral("Format(TQ.PurchNet + TQ.PurchVAT, '###0.00')");
                }
                s.fields[17] = QStringLiteral("Livestock.LSSex");
                s.fields[18] = QStringLiteral("Movements.MoveDesc");
            }
        } else if (blnFullMode) {
            const QString invoiceValue =
                QStringLiteral("iif(isnull(Invoice.InvID), '0', Format(Invoice.InvNet + Invoice.InvVAT, '###0.00'))");
            if (transfer) {
                // A transferred animal is not looked up in TQ, so its buyer and invoice are found
                // from its sale movement, again grouped to one row for each animal. The Invoice
                // join uses the sale found there and so has to come after it.
                from = QStringLiteral("((") + from +
                       QStringLiteral(") LEFT JOIN (SELECT Movements.MoveLSID, First(Movements.MoveInvID) AS SaleInvID, "
                                      "First(Customers.NABusName) AS DestName FROM Movements LEFT JOIN Customers ON "
                                      "Movements.MoveDestination = Customers.NAID WHERE Movements.MoveLastType LIKE "
                                      "'*S*' GROUP BY Movements.MoveLSID) AS MoveOff ON Livestock.LSIDNo = "
                                      "MoveOff.MoveLSID) LEFT JOIN Invoice ON MoveOff.SaleInvID = Invoice.InvID");
                s.fields[1] = QStringLiteral("iif(isnull(MoveOff.MoveLSID), '', Left$(MoveOff.DestName, 40))");
            } else {
                from = QLatin1Char('(') + from + QStringLiteral(") LEFT JOIN Invoice ON TQ.SaleInvID = Invoice.InvID");
                s.fields[1] = QStringLiteral("Left$(TQ.DestName, 40)");
            }
            s.fields[2] = invoiceValue;
            s.fields[3] = QStringLiteral("Movements.MoveDesc");
        }
        s.from = from;
        return text(s);
    }

    // Reached only with an empty letter and an item number above 0, which is how the full-herd
    // loop asks for the stock items that have no letter.
    if (letter.isEmpty() && lngDSIDNo > 0) {
        QString name = strDSDesc;
        if (name.isEmpty()) name = vb::NzStr(xavora::pf->GetDSField(static_cast<std::int32_t>(lngDSIDNo), QStringLiteral("DSDesc")));
        // The offsets keep item numbers apart from the fixed event numbers, which stay below 100:
        // item 45 becomes 10045 for type ZM and 20045 for another type.
        usage(QString(), QString(), strDSIDType == QLatin1String("ZM") ? lngDSIDNo + 10000 : lngDSIDNo + 20000, 7);
        // Set after usage(), which had put an empty name here. The description is free text, so it
        // is converted for SQL before the quotes go round it.
        s.name = QLatin1Char('\'') + xavora::pf->ConvertStrforSQLExactWrite(name) + QLatin1Char('\'');
        s.fields[1] = QStringLiteral("Usage.UseDesc");
        if (strDSIDType == QLatin1String("ZM")) {
            s.fields[2] = QStringLiteral("Format(Usage.UseQtyPerDay, '##0.000')");
            s.fields[3] = QStringLiteral("Format(Usage.UseDays, '##0')");
        } else {
            s.fields[2] = QStringLiteral("iif(Usage.UseValue <> 0, Format(Usage.UseValue, '###0.00'), '')");
            s.fields[3] = QStringLiteral("iif(Usage.UseDays <> 0, Format(Usage.UseDays, '##0'), '')");
            s.fields[4] = QStringLiteral("iif(Usage.UseQtyPerDay <> 0, Format(Usage.UseQtyPerDay, '###0.00'), '')");
        }
        s.where = QStringLiteral("Usage.UseDSID = ") + QString::number(lngDSIDNo) + QStringLiteral(" AND ") +
                  newOrAfter(s.id, s.date);
        return text(s);
    }
    // A letter that matches no branch gives empty text, which the caller passes over.
    return {};
}

// ---- The events table --------------------------------------------------------------

SABEventsPtr BuildSABEventsTable(const QString& strOrganisation, const QString& strEnterprises, long lngMoveID,
                                 long lngMAID, long lngUseID, vb::Date dtmRecDate, vb::Date dtmRecsFrom,
                                 QString& strHerdQuery, QString& strBaseQuery, bool, bool blnFullHerd,
                                 QString& strResultQuery)
{
    auto& g = *xavora::g;
    const QString pcid = g.g_strPCID;
    // The names end in this computer's identity, so computers working on the same data set do not
    // overwrite each other's queries. Queries of these names are deleted first, since an earlier
    // run may have left them behind.
    strBaseQuery = QStringLiteral("TEMP_CIS_SUB_Q") + pcid;
    strHerdQuery = QStringLiteral("TEMP_CIS_Q") + pcid;
    strResultQuery = QStringLiteral("TEMP_CIS_Q_1") + pcid;
    for (const QString* name : {&strBaseQuery, &strHerdQuery, &strResultQuery}) xavora::DAO_ADO->DBDeleteTempQuery(*name);

    const QString recDateText = vb::Format(vb::Variant(vb::DateOnly(dtmRecDate)), QStringLiteral("dd/mm/yyyy"));
    clsAniSelectSQL sel;
    sel.Selection->LSIDType = strEnterprises;
    // The full herd sets no limit on sex or lactation here, and further down it also goes without
    // the calved-or-served test.
    if (!blnFullHerd) {
        sel.Selection->RealSex = QStringLiteral("F");
        sel.Selection->LactRange(QStringLiteral(">=0"));
    }
    sel.Selection->DateStatusAt = recDateText;
    sel.Selection->StatusAtDate(ASL_UNKNOWN);
    // Only animals that have calved or been served are kept (below): the
    // selection is worked out for those alone.
    if (!blnFullHerd) {
        const QString bred = bredAnimals(codeList(strEnterprises));
        // The list only saves work. Which animals are kept is decided by the WHERE on the herd
        // table below, so a new reason to keep an animal has to be added in bredAnimals as well,
        // or the list would shut that animal out beforehand.
        if (!bred.isEmpty()) {
            sel.Selection->LSIDNoList = bred;
            sel.Selection->UseSelection_And_ID_List = true;
        }
    }
    // The columns asked for here are the ones the herd table and the event queries read. A column
    // added to the kept list below needs its flag set before sql() is called.
    sel.Returns->MRecPrevCalvedDate = true;
    sel.Returns->MROID = MRO_WITH_MCODE;
    sel.Returns->DestinationData = true;
    sel.Returns->LactNo = true;
    sel.Returns->LactNoAtOnFarm = true;
    // Only the NMR file has rows for cows absent from the recording.
    const bool nmr = strOrganisation == QLatin1String("NMR");
    sel.Returns->MilkingSuspended = nmr;
    if (blnFullHerd) {
        sel.Returns->SourceData = true;
        sel.Returns->PurchaseData = true;
        sel.Returns->SaleData = true;
    }
    sel.SubQueryName = strBaseQuery;
    const QString selection = sel.sql();
    xavora::DAO_ADO->CreateQueryDefX(strResultQuery, selection);
    // The herd's animals are worked out once into a table of this computer:
    // every event query and the file writer read them through the herd
    // animal query, which would otherwise work the selection out each time.
    const QString herdTable = QStringLiteral("TEMP_CIS_TQ") + pcid;
    // SELECT INTO makes the table itself and fails when one of that name exists, so the table of
    // an earlier run has to go first.
    xavora::DAO_ADO->DBDeleteTempTable(herdTable);
    // Only the columns the event queries and the file writer read are kept.
    QString kept = QStringLiteral("TQ.XLSIDNo, TQ.XLSMROID, TQ.MRecPrevCalvedDate, TQ.LactNoAtOnFarm, "
                                  "TQ.DateOffFarmSort, TQ.DestName");
    if (nmr) kept += QStringLiteral(", TQ.MilkingSuspended");
    if (blnFullHerd) kept += QStringLiteral(", TQ.SaleInvID, TQ.SourceName, TQ.PurchNet, TQ.PurchVAT");
    QString keep = QStringLiteral("SELECT ") + kept + QStringLiteral(" INTO [") + herdTable +
                   QStringLiteral("] FROM [") + strResultQuery + QStringLiteral("] AS TQ");
    // Cows, and heifers served while on the farm: those without a calving,
    // not sold, with a service or an insemination (the count of services of
    // the selection's fertility status, which is not worked out for this).
    if (!blnFullHerd)
        keep += QStringLiteral(" WHERE TQ.LactNo > 0 OR (TQ.LactNo = 0 AND NOT EXISTS (SELECT SM.MoveID FROM Movements AS "
                               "SM WHERE SM.MoveLSID = TQ.XLSIDNo AND SM.MoveLastType LIKE '*S*') AND EXISTS (SELECT "
                               "SU.UseID FROM Usage AS SU INNER JOIN Deadstock AS SD ON SU.UseDSID = SD.DSIDNo WHERE "
                               "SU.UseLSID = TQ.XLSIDNo AND (SD.DSFixed = 'U' OR SD.DSIDType = 'ZI') AND SU.UseDate >= 0))");
    // dbFailOnError raises an error when the statement fails. Without it rows could be lost
    // silently and the export would come out short.
    eventsDb().Execute(keep, jet::dbFailOnError);
    // Most event queries join the herd's animals on this column, so the index is made once before
    // they run.
    eventsDb().Execute(QStringLiteral("CREATE INDEX XLSIDNo ON [") + herdTable + QStringLiteral("] (XLSIDNo)"), jet::dbFailOnError);
    eventsDb().TableDefs().Refresh();
    // The event queries and the caller get a saved query and not the table, so they depend only on
    // the query's name.
    xavora::DAO_ADO->CreateQueryDefX(strHerdQuery, QStringLiteral("SELECT TQ.* FROM [") + herdTable + QStringLiteral("] AS TQ"));

    // Other enterprises of the same kind as the herd's.
    const QStringList herdCodes = codeList(strEnterprises);
    QString otherCodes;
    if (!herdCodes.isEmpty()) {
        QStringList others;
        // Codes that begin with the herd's first letter but are none of its codes.
        jet::RecordsetPtr rs = eventsDb().OpenRecordset(QStringLiteral("SELECT STType FROM StockTypes WHERE STType LIKE ") +
                                    lit(herdCodes.front().left(1) + QLatin1Char('*')) +
                                    QStringLiteral(" AND STType NOT IN (") + quotedList(herdCodes) + QLatin1Char(')'),
                                jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) others << vb::NzStr(rs->Fields(0L).Value()).trimmed();
        rs->Close();
        otherCodes = others.join(QLatin1Char(','));
    }

    const QString startText = vb::Format(vb::Variant(vb::DateOnly(dtmRecsFrom)), QStringLiteral("dd/mm/yyyy"));
    QStringList queries;
    // The watermark must come from the table whose identity the letter reads: MilkAn for R, Usage
    // for usages, Movements for births, entries and departures. With the wrong one, identities of
    // unrelated tables would be compared and events left out or repeated.
    auto ask = [&](const char* letter, long watermark) {
        queries << GetSABEventSQL(strOrganisation, QString::fromLatin1(letter), strHerdQuery, watermark, dtmRecDate,
                                  startText, blnFullHerd, {}, 0, {}, strEnterprises, otherCodes);
    };
    ask("R", lngMAID);
    for (const char* l : {"D", "P-", "P+", "L", "M"}) ask(l, lngUseID);
    ask("B", lngMoveID);
    ask("S", lngUseID);
    for (const char* l : {"N", "NI", "Z", "Y", "YI"}) ask(l, lngMoveID);
    ask("X", lngUseID);
    // Asked for NMR only, as the column this query reads is in the herd table for NMR alone.
    if (nmr) ask("MS", lngUseID);
    ask("BAR", lngUseID);
    ask("A", lngUseID);
    if (blnFullHerd) {
        for (const char* l : {"H", "TB", "W", "BCS", "LS", "CMT"}) ask(l, lngUseID);
        // Finds the stock items that have been used, so each gives one query for its usages. Type
        // ZI is left out because its usages already go out as services.
        jet::RecordsetPtr items = eventsDb().OpenRecordset(
            QStringLiteral("SELECT DISTINCT Deadstock.DSIDType, Deadstock.DSIDNo, Deadstock.DSDesc, Deadstock.DSFixed "
                           "FROM Deadstock INNER JOIN Usage ON Deadstock.DSIDNo = Usage.UseDSID WHERE Usage.UseType = "
                           "'U' AND Deadstock.DSLTypeUse LIKE '*B*' AND Deadstock.DSIDType <> 'ZI' ORDER BY "
                           "Deadstock.DSIDNo"),
            jet::dbOpenSnapshot);
        static const QString kSystemFixed = QStringLiteral("HALZPDGNVQ1BFU");
        for (; !items->EOF_(); items->MoveNext()) {
            const QString fixed = vb::NzStr(items->Fields(QStringLiteral("DSFixed")).Value()).trimmed();
            // Passes over items whose fixed code is one of these characters; codes such as D, L
            // and P already have a query of their own above, and their usages would appear twice.
            // The length test matters because contains() looks for a piece of text, so "HA" would
            // also be found.
            if (!fixed.isEmpty() && fixed.size() == 1 && kSystemFixed.contains(fixed)) continue;
            const QString type = vb::NzStr(items->Fields(QStringLiteral("DSIDType")).Value()).trimmed();
            const long no = vb::NzLng(items->Fields(QStringLiteral("DSIDNo")).Value());
            // An item number below 1 would not reach the stock-item branch of GetSABEventSQL.
            if (type.isEmpty() || no < 1) continue;
            queries << GetSABEventSQL(strOrganisation, QString(), strHerdQuery, lngUseID, dtmRecDate, startText, true,
                                      type, no, vb::NzStr(items->Fields(QStringLiteral("DSDesc")).Value()));
        }
        items->Close();
    }

    const QString table = QStringLiteral("TEMP_CIS_T") + pcid;
    xavora::DAO_ADO->DBDeleteTempTable(table);
    QString columns = QStringLiteral("LSIDNo, LineNo, MRecPrevCalvedDate, EventID, EventType, EventName, EventNumber, "
                                     "EventDate, Events");
    // The names and order match the column list above and the SELECT text. The details are MEMO
    // because one column holds different things for different events: a yield for a recording, a
    // sex for a calving and a name for an entry.
    QString definition = QStringLiteral("LSIDNo LONG, LineNo TEXT(6), MRecPrevCalvedDate DATE, EventID LONG, EventType "
                                        "TEXT(1), EventName TEXT(50), EventNumber LONG, EventDate DATE, Events LONG");
    for (int i = 1; i <= kDetailFields; ++i) {
        columns += QStringLiteral(", EventField") + QString::number(i);
        definition += QStringLiteral(", EventField") + QString::number(i) + QStringLiteral(" MEMO");
    }
    eventsDb().Execute(QStringLiteral("CREATE TABLE [") + table + QStringLiteral("] (") + definition + QLatin1Char(')'),
                 jet::dbFailOnError);
    // The table was made by an SQL statement, so the TableDefs collection is refreshed to show it.
    eventsDb().TableDefs().Refresh();
    for (const QString& q : queries) {
        if (q.isEmpty()) continue;
        // The kinds are inserted one after another into the same table. An error stops the run
        // with the rows of the earlier kinds already in the table, and the next run deletes the
        // table before it starts.
        eventsDb().Execute(QStringLiteral("INSERT INTO [") + table + QStringLiteral("] (") + columns + QStringLiteral(") ") + q,
                     jet::dbFailOnError);
    }

    // The rows by line number, animal and day (the engine sorts the rows'
    // numbers, not the rows of 27 fields).
    QString order = QStringLiteral("Right$('0000000000' & LineNo, 10), LSIDNo");
    // For the full herd an animal's entry comes before its other events, even those with an
    // earlier date.
    if (blnFullHerd) order += QStringLiteral(", iif(EventNumber = 11, 0, 1)");
    // Int drops the time, so events of one day count as equal and the calving, number 43, comes
    // first among them. A service or drying off entered for the same day therefore follows it.
    order += QStringLiteral(", Int(EventDate), iif(EventNumber = 43, 0, 1)");
    return eventsDb().OpenTableSnapshotInOrder(table, order);
}

} // namespace Animal_Functions
