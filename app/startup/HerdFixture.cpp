// The herd fixture: set-up rows, the random dairy herd and scenario files.
#include "app/startup/HerdFixture.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/BirthEvents.h"
#include "app/animals/rules/EventRecording.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Format.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <exception>
#include <map>
#include <queue>

namespace HerdFixture {

int Random::Int(int lo, int hi)
{
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t v;
    do v = m_engine();
    while (v >= limit);
    return lo + static_cast<int>(v % span);
}

double Random::Real()
{
    return static_cast<double>(m_engine() >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

using Animal_Functions::AnimalsTable;
using Animal_Functions::UsageArray;
using Temp_Shared_Stuff::BatchTable;

const QString kType = QStringLiteral("B1");   // the dairy herd's stock type
const QString kBreed = QStringLiteral("HO");
// The heading of the livestock observations among the general items.
constexpr std::int32_t kObservations = 86;
constexpr std::int32_t kHome = 1;            // the farm's own holding

jet::Database& Db() { return *xavora::g_dbDataSet; }

int DayNo(vb::Date d) { return static_cast<int>(std::floor(d.serial)); }
vb::Date DateOf(int day) { return vb::Date(static_cast<double>(day)); }

vb::Variant First(const QString& sql)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v;
}

void Exec(const QString& sql) { Db().Execute(sql, jet::dbFailOnError); }

// The group moves have no index (a data set's table has none): each search
// of one animal's moves, which every group move, purchase, birth and sale
// makes, reads the whole table, so that a herd takes longer to make per
// animal the larger it grows.  While the herd is written an index of the
// animal, made in the core alone (the data set's catalogue never knows of
// it), keeps those searches to the animal's rows.  It goes again before the
// commit and around each analysis, so that the data set holds the same rows,
// tables and planner figures as one made without it.
void MoveSearchIndex(bool on)
{
    const char* sql = on ? "CREATE INDEX HerdFixtureMovesByAnimal ON GroupMove (GPMLSID)"
                         : "DROP INDEX IF EXISTS HerdFixtureMovesByAnimal";
    char* error = nullptr;
    if (sqlite3_exec(Db().handle(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        vb::Raise(3000, QStringLiteral("HerdFixture"), text);
    }
}

[[noreturn]] void LineError(int lineNo, const QString& text)
{
    vb::Raise(kScenarioError, QStringLiteral("HerdFixture"),
              QStringLiteral("Scenario line %1: %2").arg(lineNo).arg(text));
}

// ---- Set-up rows: looked up by name, made when missing.  No routine of the
// system makes these; names from a scenario go in quoted.

std::int32_t Business(const QString& name)
{
    const vb::Variant id = First(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = ") + ulvshared::SqlQuote(name));
    if (!id.IsEmpty() && !id.IsNull()) return vb::NzLng(id);
    const std::int32_t next = vb::NzLng(First(QStringLiteral("SELECT Max(NAID) FROM Customers"))) + 1;
    Exec(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (%1, 'B', %2)")
             .arg(next)
             .arg(ulvshared::SqlQuote(name)));
    // The data set's next customer number moves past it, as when the program
    // adds a customer, so that one added later does not take it again.
    Exec(QStringLiteral("UPDATE Control SET CFNextNA = %1 WHERE CFNextNA IS NULL OR CFNextNA <= %2").arg(next + 1).arg(next));
    return next;
}

std::int32_t Group(const QString& name)
{
    const vb::Variant id = First(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = ") +
                                 ulvshared::SqlQuote(kType) + QStringLiteral(" AND SLGDesc = ") + ulvshared::SqlQuote(name));
    if (!id.IsEmpty() && !id.IsNull()) return vb::NzLng(id);
    const std::int32_t next = std::max<std::int32_t>(
        200, vb::NzLng(First(QStringLiteral("SELECT Max(SLGNo) FROM StockLocGroup WHERE SLGType = ") + ulvshared::SqlQuote(kType))))
        + 1;
    Exec(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt) VALUES (%1, %2, %3, 0, False)")
             .arg(ulvshared::SqlQuote(kType))
             .arg(next)
             .arg(ulvshared::SqlQuote(name)));
    return next;
}

// The group a new stock item of the type goes in, as the stock item screen
// will not save one without: the type's default group (or its only one),
// else one made under the type's name and numbered as the program numbers
// groups (from the Control row).  A general event (type "ZZ") is one of the
// livestock observations, as the system's health items are.
std::int32_t ItemGroup(const QString& type)
{
    if (type == QLatin1String("ZZ")) return kObservations;
    const std::int32_t found = xavora::pf->GetSLGID(type, QString(), true, true, true);
    if (found != 0) return found;
    const QString name = type == QLatin1String("ZM")   ? QStringLiteral("Medicines")
                         : type == QLatin1String("ZI") ? QStringLiteral("Semen")
                         : type == QLatin1String("ZG") ? QStringLiteral("Feeds")
                                                       : QStringLiteral("General");
    // The type's groups are numbered from 101, below them its locations.
    const std::int32_t next = std::max<std::int32_t>(101, vb::NzLng(First(QStringLiteral("SELECT CFNextSLGNo FROM Control"))));
    Exec(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt) VALUES (%1, %2, %3, 0, False)")
             .arg(ulvshared::SqlQuote(type))
             .arg(next)
             .arg(ulvshared::SqlQuote(name)));
    Exec(QStringLiteral("UPDATE Control SET CFNextSLGNo = %1").arg(next + 1));
    return next;
}

// A stock item (a sire's semen "ZI", a medicine "ZM", a feed "ZG", an event
// "ZZ"), in its group.
std::int32_t Item(const QString& type, const QString& name)
{
    const vb::Variant id = First(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSIDType = ") + ulvshared::SqlQuote(type) +
                                 QStringLiteral(" AND DSDesc = ") + ulvshared::SqlQuote(name));
    if (!id.IsEmpty() && !id.IsNull()) return vb::NzLng(id);
    const std::int32_t group = ItemGroup(type);
    const std::int32_t next = std::max<std::int32_t>(100, vb::NzLng(First(QStringLiteral("SELECT Max(DSIDNo) FROM Deadstock")))) + 1;
    Exec(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, "
                        "DSLTypeUse) VALUES (%1, %2, False, True, %3, %4, '', 'B')")
             .arg(ulvshared::SqlQuote(type))
             .arg(next)
             .arg(ulvshared::SqlQuote(name))
             .arg(group));
    return next;
}

// A cattle stock type of the data set, made from the farm's dairy type as
// a beef enterprise ("Beef Cattle", not a dairy type) when it has none.
QString CattleType(const QString& type)
{
    if (type == kType) return type;
    if (vb::NzLng(First(QStringLiteral("SELECT COUNT(*) FROM StockTypes WHERE STType = ") + ulvshared::SqlQuote(type))) > 0)
        return type;
    QStringList names, values;
    for (const auto& column : Db().FieldsOf(QStringLiteral("StockTypes"))) {
        const QString& f = column.first.name;
        names << QLatin1Char('[') + f + QLatin1Char(']');
        if (f.compare(QLatin1String("STType"), Qt::CaseInsensitive) == 0) values << ulvshared::SqlQuote(type);
        else if (f.compare(QLatin1String("STName"), Qt::CaseInsensitive) == 0) values << QStringLiteral("'Beef Cattle'");
        else if (f.compare(QLatin1String("STBNoFlag"), Qt::CaseInsensitive) == 0) values << QStringLiteral("True");
        else values << QLatin1Char('[') + f + QLatin1Char(']');
    }
    Exec(QStringLiteral("INSERT INTO StockTypes (%1) SELECT %2 FROM StockTypes WHERE STType = %3")
             .arg(names.join(u','), values.join(u','), ulvshared::SqlQuote(kType)));
    return type;
}

void PrepareDataSet()
{
    // The cattle enterprise is the farm's dairy herd; semen is a stock type.
    Exec(QStringLiteral("UPDATE StockTypes SET STBNoFlag = False, STNAID = 1, STName = 'Dairy Herd' WHERE STType = 'B1'"));
    if (vb::NzLng(First(QStringLiteral("SELECT COUNT(*) FROM StockTypes WHERE STType = 'ZI'"))) == 0)
        Exec(QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STName, STUseType, STStkFlag) "
                            "VALUES ('ZI', 1, 'Semen', 'Z', True)"));
    if (vb::NzLng(First(QStringLiteral("SELECT COUNT(*) FROM NominalCodes WHERE NomType = 'S' AND NomNo = 2"))) == 0)
        Exec(QStringLiteral("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) "
                            "VALUES ('S', 'A', 2, 'B1', 'Dairy Cows')"));
    if (vb::NzLng(First(QStringLiteral("SELECT COUNT(*) FROM Sex WHERE SexAT = 'B' AND Sex = 'B'"))) == 0)
        Exec(QStringLiteral("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('B', 'B', 'Bull', 'M', 'M')"));
    // A fixture's farm is set up: it opens on its main screen, not the set-up wizard.
    Exec(QStringLiteral("UPDATE Control SET CFSetup = True"));
}

// The refusals the routines show are kept instead of shown.
class QuietDialogs {
public:
    QuietDialogs()
        : m_had(forms::Dialogs::HasAnswerer())
    {
        if (!m_had)
            forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
                last = r.prompt.simplified();
                return forms::DialogAnswer{};
            });
    }
    ~QuietDialogs()
    {
        if (!m_had) forms::Dialogs::SetAnswerer({});
    }
    QString last;

private:
    bool m_had;
};

// ---- The writes, each through the system's routine.

class Writer {
public:
    explicit Writer(Summary& s) : sum(s) {}

    std::int32_t Purchase(vb::Date date, const QString& tag, const QString& sex, vb::Date dob, std::int32_t group,
                          std::int32_t seller, const QString& damTag, const QString& sireTag, double price,
                          const QString& mgt, const QString& breed = kBreed, const QString& type = kType)
    {
        BatchTable t = Animal_Functions::NewAnimalsTable(43, 1);
        t[1][1] = type;
        t[3][1] = tag;
        if (!mgt.isEmpty()) t[4][1] = mgt;
        t[12][1] = group;
        t[13][1] = dob;
        t[14][1] = sex;
        t[15][1] = breed;
        t[23][1] = damTag;
        t[25][1] = sireTag;
        t[29][1] = price;
        t[31][1] = 0.0;
        t[37][1] = 0;
        jet::RecordsetPtr lines, payments;
        const std::int32_t lsid = Temp_Shared_Stuff::AddAniPurchOrSale(
            t, 1, QStringLiteral("P"), seller, seller, kHome, date, date, QStringLiteral("P") + tag.right(8),
            QStringLiteral("N1"), -2, QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr,
            QStringLiteral("S2"));
        if (seller == kHome) ++sum.births; else ++sum.purchases;
        moves.erase(lsid);
        return lsid;
    }

    // The line's nominal is the dairy herd's stock nominal for cattle; any
    // other animal (a recorded sheep) takes that of its own stock type, as
    // the sale entry gives it, so that its movement stays under its type.
    void SaleOrDeath(vb::Date date, std::int32_t lsid, const QString& tag, bool death, std::int32_t buyer, double price,
                     const vb::Variant& weight = vb::Variant(), bool cattle = true)
    {
        BatchTable t = Animal_Functions::NewAnimalsTable(26, 1);
        t[1][1] = lsid;
        t[2][1] = death ? QStringLiteral("Z") : QStringLiteral("Y");
        t[3][1] = weight;
        t[5][1] = price;
        t[11][1] = tag;
        t[24][1] = 0;
        jet::RecordsetPtr lines, payments;
        Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("S"), buyer, buyer, kHome, date, date,
                                             QStringLiteral("S") + tag.right(8), QStringLiteral("N1"), -2,
                                             QStringLiteral("D"), lines, payments, nullptr, vb::Date(), nullptr,
                                             cattle ? QStringLiteral("S2") : QString());
        if (death) ++sum.deaths; else ++sum.sales;
        moves.erase(lsid);
    }

    // The cow's calving with one calf (a heifer "H", a bull "B" or "D" born dead); the
    // calf's LSIDNo (0 for a dead one).
    std::int32_t Calving(vb::Date date, std::int32_t lsid, const QString& tag, const QString& calfTag,
                         const QString& calfSex, std::int32_t sire, std::int32_t group)
    {
        if (!OnFarm(date, lsid, tag)) return 0;
        // The cow goes to the herd's milking group as the record layer moves her.
        HerdGroup(QStringLiteral("AutoCalvedGrp"), QStringLiteral("Milking"), calvedGroupSet);
        const CountMove counted(lsid, sum);
        AnimalsTable cow = One(lsid, tag);
        Animal_Functions::ProgenyTable calf = Animal_Functions::NewAnimalsTable(10, 1);
        calf[1][1] = calfSex;
        calf[2][1] = calfTag.right(6);
        calf[3][1] = calfTag;
        calf[5][1] = group;
        calf[6][1] = kBreed;
        UsageArray u = Data_Handling::NewUsageArray();
        u[1] = QStringLiteral("ZZ");
        u[2] = birthItem;
        u[3] = kType;
        u[4] = lsid;
        u[5] = QStringLiteral("U");
        bool stLoaded = false, sexChange = false, pe = false, peRefused = false;
        const bool done = Animal_Functions::ApplyBirthEvent(
            QString(), false, false, cow, 1, u, calf, date, kType, QStringLiteral("Calving"), kType, QString(), kHome,
            false, 1, 0, sire, false, 0, false, QString(), QString(), QString(), stLoaded, sexChange, nullptr, pe,
            peRefused, calfSex == QLatin1String("H"));
        if (!done) Refused();
        // A heifer that calves is a cow, as a farm's calving makes her.
        if (sexChange) Animal_Functions::TakeDamSexAfterBirth(lsid);
        ++sum.calvings;
        if (calfSex == QLatin1String("D") || calfTag.isEmpty()) return 0;
        return vb::NzLng(First(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = ") + ulvshared::SqlQuote(calfTag)));
    }

    // Head of a flock (a stock type recorded as groups) of one sex and breed:
    // bought from seller, or born when the seller is the farm itself, as the
    // flock entry writes them (the group record found or made, an invoice
    // line and a movement line carrying the count).
    std::int32_t FlockIn(vb::Date date, const QString& type, const QString& sex, const QString& breed, int count,
                         std::int32_t seller, double price, const QString& docNo, const QString& mark)
    {
        BatchTable t = Animal_Functions::NewAnimalsTable(43, 1);
        t[1][1] = type;
        t[14][1] = sex;
        t[15][1] = breed;
        t[16][1] = count;
        t[29][1] = price;
        t[31][1] = 0.0;
        t[33][1] = mark;
        t[37][1] = 0;
        const vb::VariantArray details = FlockDetails(docNo, mark);
        jet::RecordsetPtr lines, payments;
        const std::int32_t lsid = Temp_Shared_Stuff::AddAniPurchOrSale(
            t, 1, QStringLiteral("P"), seller, seller, kHome, date, date,
            QStringLiteral("F%1").arg(++flockRefs), QStringLiteral("N1"), -2, QStringLiteral("R"), lines, payments,
            nullptr, vb::Date(), &details);
        ++sum.flockMoves;
        return lsid;
    }

    // Head of a flock group record sold to buyer or dead.
    void FlockOut(vb::Date date, std::int32_t lsid, int count, bool death, std::int32_t buyer, double price,
                  const QString& docNo, const QString& mark)
    {
        BatchTable t = Animal_Functions::NewAnimalsTable(26, 1);
        t[1][1] = lsid;
        t[2][1] = death ? QStringLiteral("Z") : QStringLiteral("Y");
        t[4][1] = count;
        t[5][1] = price;
        t[17][1] = kHome;
        t[24][1] = 0;
        const vb::VariantArray details = FlockDetails(docNo, mark);
        jet::RecordsetPtr lines, payments;
        Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("S"), buyer, buyer, kHome, date, date,
                                             QStringLiteral("F%1").arg(++flockRefs), QStringLiteral("N1"), -2,
                                             QStringLiteral("D"), lines, payments, nullptr, vb::Date(), &details);
        ++sum.flockMoves;
    }

    // Head moved from one category of a flock to another (lambs become
    // ewes): the decrease on the old group record and, numbered next, the
    // increase on the new one.
    void FlockAge(vb::Date date, std::int32_t fromLsid, std::int32_t toLsid, int count)
    {
        if (!IndividualAnimalStatusModule::RecordAnimalMovement(fromLsid, date, 0, kHome, 0, QStringLiteral("-"), QStringLiteral("Ageing"),
                                               QString(), false, kHome, 0, count)
            || !IndividualAnimalStatusModule::RecordAnimalMovement(toLsid, date, 0, kHome, 0, QStringLiteral("+"), QStringLiteral("Ageing"),
                                                  QString(), false, kHome, 0, count))
            Refused();
        ++sum.flockMoves;
    }

    // An individually recorded sheep bought (or born on the farm when the
    // seller is the farm itself), through the purchase routine.
    std::int32_t SheepIn(vb::Date date, const QString& tag, const QString& sex, vb::Date dob, const QString& breed,
                         std::int32_t seller, double price)
    {
        BatchTable t = Animal_Functions::NewAnimalsTable(43, 1);
        t[1][1] = SheepType();
        t[3][1] = tag;
        t[12][1] = 0;
        t[13][1] = dob;
        t[14][1] = sex;
        t[15][1] = breed;
        t[29][1] = price;
        t[31][1] = 0.0;
        t[37][1] = 0;
        jet::RecordsetPtr lines, payments;
        const std::int32_t lsid = Temp_Shared_Stuff::AddAniPurchOrSale(
            t, 1, QStringLiteral("P"), seller, seller, kHome, date, date, QStringLiteral("P") + tag.right(8),
            QStringLiteral("N1"), -2, QStringLiteral("R"), lines, payments);
        ++sum.sheep;
        return lsid;
    }

    // A ewe's lambing: the birth event on the ewe and a record for each lamb
    // (tags and sexes in the same order), as the lambing entry writes them.
    void Lambing(vb::Date date, std::int32_t lsid, const QString& tag, const QStringList& lambs, const QStringList& sexes,
                 const QString& breed)
    {
        const QString type = SheepType();
        AnimalsTable ewe = One(lsid, tag);
        const auto n = static_cast<int>(lambs.size());
        Animal_Functions::ProgenyTable young = Animal_Functions::NewAnimalsTable(10, n);
        bool female = false;
        for (int i = 0; i < n; ++i) {
            const auto c = static_cast<std::size_t>(i + 1);
            young[1][c] = sexes.at(i);
            young[2][c] = lambs.at(i).right(6);
            young[3][c] = lambs.at(i);
            young[5][c] = 0;
            young[6][c] = breed;
            female = female || QStringLiteral("ELG").contains(sexes.at(i));
        }
        UsageArray u = Data_Handling::NewUsageArray();
        u[1] = QStringLiteral("ZZ");
        u[2] = birthItem;
        u[3] = type;
        u[4] = lsid;
        u[5] = QStringLiteral("U");
        bool stLoaded = false, sexChange = false, pe = false, peRefused = false;
        const bool done = Animal_Functions::ApplyBirthEvent(
            QString(), true, false, ewe, 1, u, young, date, type, QStringLiteral("Lambing"), type, QString(), kHome, false,
            n, 0, 0, false, 0, false, QString(), QString(), QString(), stLoaded, sexChange, nullptr, pe, peRefused, female);
        if (!done) Refused();
        if (sexChange) Animal_Functions::TakeDamSexAfterBirth(lsid);
        ++sum.lambings;
    }

    // The stock type of individually recorded sheep, made when the data set
    // has none.
    static QString SheepType()
    {
        const vb::Variant t = First(QStringLiteral("SELECT STType FROM StockTypes WHERE STType LIKE 'S*' AND STBNoFlag = True "
                                                   "ORDER BY STType"));
        if (!t.IsEmpty() && !t.IsNull()) return vb::NzStr(t);
        Exec(QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STNAID, STName, STUseType, STStkFlag, STBNoFlag, "
                            "STDFBarM, STDFBarF) VALUES ('S2', 1, %1, 'Recorded Sheep', 'Z', True, True, 'R', 'E')")
                 .arg(kHome));
        return QStringLiteral("S2");
    }

    // The group record of a flock's sex and breed, made when missing.
    static std::int32_t FlockRecord(const QString& type, const QString& sex, const QString& breed)
    {
        BatchTable t = Animal_Functions::NewAnimalsTable(43, 1);
        t[1][1] = type;
        t[14][1] = sex;
        t[15][1] = breed;
        std::int32_t lsid = 0;
        Temp_Shared_Stuff::CheckDiaryAniExists(t, 1, lsid, true);
        return lsid;
    }

    void Heat(vb::Date date, std::int32_t lsid, const QString& tag)
    {
        if (!OnFarm(date, lsid, tag)) return;
        UsageArray u = Event(heatItem, lsid, date);
        bool r = false, pe = false, per = false;
        if (!Animal_Functions::RecordHeat(QString(), false, One(lsid, tag), 1, u, QString(), nullptr, r, pe, per)) Refused();
        ++sum.heats;
    }

    void Service(vb::Date date, std::int32_t lsid, const QString& tag, std::int32_t sireItem)
    {
        if (!OnFarm(date, lsid, tag)) return;
        UsageArray u;
        bool pe = false;
        if (!Animal_Functions::RecordInsemination(QString(), false, One(lsid, tag), kType, 1, u, QStringLiteral("ZI"),
                                                  sireItem, date, QStringLiteral("1"), QString(), kHome, QString(),
                                                  vb::Variant(1), nullptr, pe))
            Refused();
        ++sum.services;
    }

    void Diagnosis(vb::Date date, std::int32_t lsid, const QString& tag, bool positive)
    {
        if (!OnFarm(date, lsid, tag)) return;
        UsageArray u = Event(pdItem, lsid, date);
        bool r = false, pe = false, per = false;
        if (!Animal_Functions::RecordPD(QString(), false, One(lsid, tag), 1, kType, u, positive, false,
                                        positive ? 6 : 0, QString(), 0, 0, 0, vb::Date(), kHome, nullptr, r, pe, true,
                                        per))
            Refused();
        ++sum.diagnoses;
    }

    // The cow goes to the herd's dry group as the record layer moves her.
    void DryOff(vb::Date date, std::int32_t lsid, const QString& tag)
    {
        if (!OnFarm(date, lsid, tag)) return;
        HerdGroup(QStringLiteral("AutoDryGrp"), QStringLiteral("Dry Cows"), dryGroupSet);
        const CountMove counted(lsid, sum);
        UsageArray u = Event(dryItem, lsid, date);
        bool r = false, pe = false, per = false;
        if (!Animal_Functions::RecordDryOff(QString(), false, One(lsid, tag), 1, u, nullptr, r, pe, per)) Refused();
        ++sum.dryOffs;
    }

    void Treatment(vb::Date date, std::int32_t lsid, const QString& tag, std::int32_t medicine, double qty, double days)
    {
        if (!OnFarm(date, lsid, tag)) return;
        UsageArray u;
        bool pe = false;
        if (!Animal_Functions::RecordTreatment(QString(), false, false, One(lsid, tag), kType, 1, u, QStringLiteral("ZM"),
                                               medicine, date, false, false, qty, days, QString(), kHome, QString(),
                                               vb::Variant(1), 0, QString(), nullptr, pe))
            Refused();
        ++sum.treatments;
    }

    // A re-tag as the animal record keeps one: a row of Movements of type "R"
    // with the old tag in MoveDocNo and the new one in MoveIDMark, and the
    // animal's ear tag changed.  False (nothing written) when another animal
    // already carries the new tag.
    bool Retag(vb::Date date, std::int32_t lsid, const QString& oldTag, const QString& newTag)
    {
        if (vb::NzLng(First(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = ") + ulvshared::SqlQuote(newTag) +
                            QStringLiteral(" AND LSIDNo <> %1").arg(lsid))) > 0)
            return false;
        const QString type = vb::NzStr(First(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(lsid)));
        Exec(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDocNo, "
                            "MoveIDMark, MoveQty) VALUES (%1, %2, 'R', '', %3, %4, %5, 1)")
                 .arg(ulvshared::SqlQuote(type))
                 .arg(lsid)
                 .arg(ulvshared::SqlDate(date), ulvshared::SqlQuote(oldTag), ulvshared::SqlQuote(newTag)));
        Exec(QStringLiteral("UPDATE Livestock SET LSEarTag = %1 WHERE LSIDNo = %2").arg(ulvshared::SqlQuote(newTag)).arg(lsid));
        ++sum.retags;
        return true;
    }

    // A move into the group, as the group-move screen adds it: the animal's
    // chain rebuilt after it, so that it stands in that group; False
    // (nothing written) when already in it.
    bool GroupMove(vb::Date date, std::int32_t lsid, std::int32_t group)
    {
        QString msg;
        const bool added = Temp_Shared_Stuff::AddGroupMove(
            Temp_Shared_Stuff::NewGroupMoveArray(lsid, date, group, xavora::g->g_lngHomeNAID), nullptr, true, msg);
        if (added) ++sum.groupMoves;
        return added;
    }

    // A mastitis case in the quarters given, of a severity (MASTITIS_SEVERITY).
    void Mastitis(vb::Date date, std::int32_t lsid, const QString& tag, bool fl, bool fr, bool bl, bool br,
                  std::int32_t severity)
    {
        if (!OnFarm(date, lsid, tag)) return;
        UsageArray u = Event(HealthItem(QStringLiteral("Z"), QStringLiteral("Mastitis")), lsid, date);
        bool r = false, pe = false, per = false;
        if (!Animal_Functions::RecordMastitis(QString(), false, One(lsid, tag), 1, u, fl, fr, bl, br, false, severity,
                                              nullptr, r, pe, per))
            Refused();
        ++sum.mastitis;
    }

    // A lameness case with its lesion (LAME_LESION_TYPE).
    void Lameness(vb::Date date, std::int32_t lsid, std::int32_t lesion)
    {
        if (!OnFarm(date, lsid)) return;
        UsageArray u = Event(HealthItem(QStringLiteral("L"), QStringLiteral("Lameness")), lsid, date);
        bool pe = false;
        if (!Animal_Functions::RecordQuarterEvent(QString(), false, vb::Variant(), vb::Variant(), u, false, false, false,
                                                  false, vb::Variant(lesion), nullptr, pe))
            Refused();
        ++sum.lameness;
    }

    // A vet action required (an item of fixed code "2", made when the data
    // set has none), left open for the vet's visit.
    void VetAction(vb::Date date, std::int32_t lsid, const QString& action)
    {
        if (!OnFarm(date, lsid)) return;
        UsageArray u = Event(HealthItem(QStringLiteral("2"), QStringLiteral("Vet Action Required")), lsid, date);
        u[11] = action.isEmpty() ? QStringLiteral("Vet Action Required") : action;
        bool f1 = false, pe = false, f2 = false;
        if (!Animal_Functions::RecordVetActionRequired(QString(), false, vb::Variant(), vb::Variant(), u, QString(),
                                                       false, nullptr, f1, pe, f2))
            Refused();
        ++sum.vetActions;
    }

    // A score of the kind: the condition score (the score item) or an event
    // of that name.
    void Score(vb::Date date, std::int32_t lsid, const QString& kind, double value)
    {
        if (!OnFarm(date, lsid)) return;
        const std::int32_t item = kind.compare(QLatin1String("Condition Score"), Qt::CaseInsensitive) == 0
                                      ? HealthItem(QStringLiteral("Q"), QStringLiteral("Condition Score"))
                                      : Item(QStringLiteral("ZZ"), kind);
        UsageArray u = Event(item, lsid, date);
        bool pe = false;
        if (!Animal_Functions::RecordEventQuantity(QString(), false, vb::Variant(), vb::Variant(), u,
                                                   QString::number(value), nullptr, pe))
            Refused();
        ++sum.scores;
    }

    // A mobility score (0 sound to 3 severely lame): the quantity of the
    // mobility score item (fixed code "1", made when the data set has none).
    void MobilityScore(vb::Date date, std::int32_t lsid, int score)
    {
        if (!OnFarm(date, lsid)) return;
        UsageArray u = Event(HealthItem(QStringLiteral("1"), QStringLiteral("Mobility Score")), lsid, date);
        bool pe = false;
        if (!Animal_Functions::RecordEventQuantity(QString(), false, vb::Variant(), vb::Variant(), u,
                                                   QString::number(score), nullptr, pe))
            Refused();
        ++sum.mobilityScores;
    }

    // A weighing: the weighing item's quantity, a dead (carcass) weight with
    // its grade marked by the sub-type "D".
    void Weighing(vb::Date date, std::int32_t lsid, double kg, bool dead, const QString& grade)
    {
        if (!dead && !OnFarm(date, lsid)) return;
        if (!weightItem) weightItem = HealthItem(QStringLiteral("V"), QStringLiteral("Weight"));
        UsageArray u = Event(weightItem, lsid, date);
        if (dead) u[6] = QStringLiteral("D");
        if (!grade.isEmpty()) u[14] = grade;
        bool pe = false;
        if (!Animal_Functions::RecordEventQuantity(QString(), false, vb::Variant(), vb::Variant(), u,
                                                   QString::number(kg), nullptr, pe))
            Refused();
        ++sum.weighings;
    }

    // A feed given to a group over days (a drop of a quantity a day, the
    // feed-method code 5): a group record (no animal, no stock type) with
    // the group's quantity a day as its estimate, its value shared by the
    // animal-days of the group that the recount works out.
    void GroupFeed(vb::Date date, std::int32_t group, std::int32_t feed, double qty, double days, double value)
    {
        UsageArray u = Data_Handling::NewUsageArray();
        u[1] = QStringLiteral("ZG");
        u[2] = feed;
        u[3] = QString();
        u[4] = 0;
        u[5] = QStringLiteral("U");
        u[6] = QString();
        u[7] = date;
        u[9] = qty;
        u[29] = qty;
        u[10] = days;
        u[12] = vb::Currency::FromDouble(value);
        u[13] = 5;
        u[26] = group;
        u[32] = 2;
        std::int32_t useID = 0;
        if (!Data_Handling::CreateSimpleUsageRecord(u, nullptr, false, false, true, &useID, true, nullptr, true))
            Refused();
        Temp_Shared_Stuff::RecalcGroupFeedUsage(useID, 0);
        ++sum.groupFeeds;
    }

    // A milk recording: a row of the recordings table (there is no routine).
    void MilkRecording(vb::Date date, std::int32_t lsid, double yield, double fat, double protein, double cells)
    {
        if (!milk)
            milk = Db().OpenRecordset(QStringLiteral("SELECT * FROM MilkAn WHERE MAID = 0"), jet::dbOpenDynaset);
        milk->AddNew();
        milk->Fields(QStringLiteral("MALSID")) = vb::Variant(lsid);
        milk->Fields(QStringLiteral("MADate")) = vb::Variant(date);
        milk->Fields(QStringLiteral("MAQty1")) = vb::Variant(static_cast<float>(yield));
        milk->Fields(QStringLiteral("MAFat")) = vb::Variant(static_cast<float>(fat));
        milk->Fields(QStringLiteral("MAProtein")) = vb::Variant(static_cast<float>(protein));
        milk->Fields(QStringLiteral("MACellCount")) = vb::Variant(static_cast<float>(cells));
        milk->Update();
        ++sum.milkRecordings;
    }

    // A Johne's test result: a row of the results table (there is no routine).
    void JohnesTest(vb::Date date, std::int32_t lsid, double value, int result, double threshold)
    {
        if (!johnes)
            johnes = Db().OpenRecordset(QStringLiteral("SELECT * FROM JohnesAn WHERE JAID = 0"), jet::dbOpenDynaset);
        johnes->AddNew();
        johnes->Fields(QStringLiteral("JALSID")) = vb::Variant(lsid);
        johnes->Fields(QStringLiteral("JADate")) = vb::Variant(date);
        johnes->Fields(QStringLiteral("JAValue")) = vb::Variant(static_cast<float>(value));
        johnes->Fields(QStringLiteral("JAResult")) = vb::Variant(static_cast<std::int16_t>(result));
        johnes->Fields(QStringLiteral("JAThresholdP")) = vb::Variant(static_cast<float>(threshold));
        johnes->Update();
        ++sum.johnes;
    }

    void Close()
    {
        if (milk) milk->Close();
        milk.reset();
        if (johnes) johnes->Close();
        johnes.reset();
    }

    void Load()
    {
        birthItem = Data_Handling::LookUpDSFixed(QStringLiteral("B"));
        pdItem = Data_Handling::LookUpDSFixed(QStringLiteral("P"));
        dryItem = Data_Handling::LookUpDSFixed(QStringLiteral("D"));
        // Without one of them the herd's events would have no item: the
        // herd is not made.
        if (birthItem == 0 || pdItem == 0 || dryItem == 0)
            vb::Raise(44320, QStringLiteral("HerdFixture"),
                      QStringLiteral("The data set must hold each of the fixed items B, P and D once"));
        heatItem = vb::NzLng(First(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'H' AND DSLTypeUse LIKE '*B*'")));
    }

    // Set when a routine refused; the caller decides what a refusal means.
    std::function<void()> onRefusal;
    Summary& sum;

private:
    void Refused()
    {
        ++sum.refused;
        if (onRefusal) onRefusal();
    }

    // Whether the animal is on the farm on the day, as the program matches
    // an event to an animal: it arrived (born or bought) on or before the day
    // and has not left (sold or died) since, before the day; the day it
    // leaves it is still there.  An event of an animal that is not is
    // refused as the recorders refuse one: their message, then False.
    bool OnFarm(vb::Date date, std::int32_t lsid, const QString& tag = QString())
    {
        auto it = moves.find(lsid);
        if (it == moves.end()) {
            std::vector<std::pair<int, bool>> days;
            jet::RecordsetPtr rs = Db().OpenRecordset(
                QStringLiteral("SELECT MoveDate, MoveIDType FROM Movements WHERE MoveLSID = %1 AND MoveType = 'M' "
                               "AND left(MoveIDType, 1) IN ('B', 'P', 'Y', 'Z')")
                    .arg(lsid),
                jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const QString kind = vb::NzStr(rs->Fields(1L).Value()).left(1);
                days.emplace_back(DayNo(vb::CDate(rs->Fields(0L).Value())),
                                  kind == QLatin1String("B") || kind == QLatin1String("P"));
            }
            rs->Close();
            it = moves.emplace(lsid, std::move(days)).first;
        }
        const int day = DayNo(date);
        int arrived = std::numeric_limits<int>::min();
        for (const auto& [d, arrival] : it->second)
            if (arrival && d <= day) arrived = std::max(arrived, d);
        bool there = arrived != std::numeric_limits<int>::min();
        for (const auto& [d, arrival] : it->second)
            if (there && !arrival && d < day && d > arrived) there = false;
        if (there) return true;
        const QString shown =
            tag.isEmpty() ? vb::NzStr(First(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1").arg(lsid))) : tag;
        Animal_Functions::ShowRefusal(One(lsid, shown), 1,
                                      QStringLiteral("Not on the farm on ") + vb::Format(vb::Variant(date), QStringLiteral("dd/mm/yyyy")) +
                                          QLatin1Char('.'));
        Refused();
        return false;
    }

    // Counts the group move the record layer makes while it lives: the
    // animal's group changed.
    struct CountMove {
        CountMove(std::int32_t lsid, Summary& s) : id(lsid), sum(s), before(GroupOf(lsid)) {}
        ~CountMove()
        {
            if (std::uncaught_exceptions() == 0 && GroupOf(id) != before) ++sum.groupMoves;
        }
        static std::int32_t GroupOf(std::int32_t lsid)
        {
            return vb::NzLng(First(QStringLiteral("SELECT LSGroup FROM Livestock WHERE LSIDNo = %1").arg(lsid)));
        }
        std::int32_t id;
        Summary& sum;
        std::int32_t before;
    };

    // A group a calving or a drying off moves a cow into, as the record
    // layer moves her: named by the stock type's parameter (the type
    // followed by "AutoCalvedGrp" or "AutoDryGrp"), which is set to the
    // herd's group of that name (made when missing) when the data set names
    // none.
    void HerdGroup(const QString& parameter, const QString& name, bool& known)
    {
        if (known) return;
        known = true;
        const QString key = kType + parameter;
        if (xavora::pf->GetParameterField(key, true, false, QStringLiteral("0")).toDouble() != 0) return;
        xavora::pf->Add_Amend_Parameter_Field(key, QString::number(Group(name)));
    }
    static AnimalsTable One(std::int32_t lsid, const QString& tag)
    {
        AnimalsTable t = Animal_Functions::NewAnimalsTable(6, 1);
        t[1][1] = lsid;
        t[2][1] = vb::NzStr(xavora::pf->GetRealSex(lsid));
        t[3][1] = xavora::pf->GetLSField(lsid, QStringLiteral("LSSex"));
        t[4][1] = tag;
        return t;
    }
    static UsageArray Event(std::int32_t item, std::int32_t lsid, vb::Date date)
    {
        UsageArray u;
        Animal_Functions::FillEventUsageArray(u, QStringLiteral("ZZ"), item, lsid, date, QString(), kHome, false,
                                              vb::Currency(), QString());
        return u;
    }

    // The system item of a fixed code, made (a system event of the cattle)
    // when the data set has none.
    std::int32_t HealthItem(const QString& fixed, const QString& name)
    {
        std::int32_t& known = healthItems[fixed];
        if (known) return known;
        const vb::Variant id = First(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = ") + ulvshared::SqlQuote(fixed));
        if (!id.IsEmpty() && !id.IsNull()) return known = vb::NzLng(id);
        const std::int32_t next = std::max<std::int32_t>(100, vb::NzLng(First(QStringLiteral("SELECT Max(DSIDNo) FROM Deadstock")))) + 1;
        Exec(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, "
                            "DSLTypeUse) VALUES ('ZZ', %1, False, False, %2, %3, %4, 'B')")
                 .arg(next)
                 .arg(ulvshared::SqlQuote(name))
                 .arg(kObservations)
                 .arg(ulvshared::SqlQuote(fixed)));
        return known = next;
    }

    static vb::VariantArray FlockDetails(const QString& docNo, const QString& mark)
    {
        vb::VariantArray d(12);
        d[3] = docNo;
        d[8] = mark;
        return d;
    }

    std::int32_t birthItem = 0, pdItem = 0, dryItem = 0, heatItem = 0, weightItem = 0;
    int flockRefs = 0;
    QMap<QString, std::int32_t> healthItems;
    jet::RecordsetPtr milk, johnes;
    // Each animal's arrivals and departures (day, arrival), read when first
    // needed and forgotten when one is written.
    std::map<std::int32_t, std::vector<std::pair<int, bool>>> moves;
    bool calvedGroupSet = false, dryGroupSet = false;
};

// ---- The random herd.

struct Animal {
    std::int32_t lsid = 0;
    QString tag;
    int born = 0;
    bool alive = true;
    bool culled = false;
    bool milking = false;
    int lactations = 0;
    int services = 0;
    int lastService = 0;
    int calved = 0;
    // On the farm from inDay to outDay (0: to the end), and its calvings there.
    int inDay = 0, outDay = 0;
    std::vector<int> calvings;
};

enum Kind { evCalve, evHeat, evServe, evPD, evDryOff, evTreat, evSellCalf, evCull, evDie, evHeiferGroup };

struct Event {
    int day;
    std::uint64_t seq;
    Kind kind;
    int animal;
    bool operator>(const Event& o) const { return day != o.day ? day > o.day : seq > o.seq; }
};

class RandomHerd {
public:
    RandomHerd(const Options& o, Writer& w) : opt(o), rnd(o.seed), out(w) {}

    void Run()
    {
        endDay = DayNo(opt.endDate);
        startDay = DayNo(vb::DateSerial(vb::Year(opt.endDate) - opt.years, vb::Month(opt.endDate), vb::Day(opt.endDate))) + 1;
        sellers = {Business(QStringLiteral("Hill Farm")), Business(QStringLiteral("Vale Farm")),
                   Business(QStringLiteral("Moor Farm"))};
        market = Business(QStringLiteral("County Market"));
        knacker = Business(QStringLiteral("Fallen Stock Collection"));
        milkingGroup = Group(QStringLiteral("Milking"));
        dryGroup = Group(QStringLiteral("Dry Cows"));
        heiferGroup = Group(QStringLiteral("Heifers"));
        calfGroup = Group(QStringLiteral("Calves"));
        for (const char* s : {"Bull Alpha", "Bull Bravo", "Bull Charlie", "Bull Delta", "Bull Echo"})
            sires.push_back(Item(QStringLiteral("ZI"), QString::fromLatin1(s)));
        for (const char* m : {"Penicillin", "Mastitis Tubes", "Footbath Treatment", "Anti-inflammatory"})
            medicines.push_back(Item(QStringLiteral("ZM"), QString::fromLatin1(m)));

        // The herd bought in over the first weeks, each cow in calf.
        for (int i = 0; i < opt.cows; ++i) {
            const int day = startDay + i / 40;
            Animal a;
            a.tag = NewTag();
            a.born = day - rnd.Int(2 * 365, 7 * 365);
            a.lactations = rnd.Int(1, 4);
            const bool dry = rnd.Chance(0.2);
            a.lsid = out.Purchase(DateOf(day), a.tag, QStringLiteral("C"), DateOf(a.born), dry ? dryGroup : milkingGroup,
                                  sellers[static_cast<std::size_t>(rnd.Int(0, 2))], QString(), QString(),
                                  1200.0 + rnd.Int(0, 600), a.tag.right(6));
            a.milking = !dry;
            a.calved = day - rnd.Int(10, 200);
            a.inDay = day;
            animals.push_back(a);
            ++live;
            const int idx = static_cast<int>(animals.size()) - 1;
            const int calve = day + (dry ? rnd.Int(5, 60) : rnd.Int(60, 280));
            if (!dry) Push(calve - rnd.Int(50, 65), evDryOff, idx);
            Push(calve, evCalve, idx);
        }
        // Monthly milk recordings on the tenth.
        int nextRecording = NextRecordingDay(startDay);
        while (!queue.empty() || nextRecording <= endDay) {
            if (nextRecording <= endDay && (queue.empty() || nextRecording <= queue.top().day)) {
                Recording(nextRecording);
                nextRecording = NextRecordingDay(nextRecording + 1);
                // The herd's history grows month by month: the planner's
                // figures are brought up to date as it doubles, so searches
                // by animal keep to the animal's index.
                if (++recordings == nextAnalysis) {
                    MoveSearchIndex(false);
                    Db().Analyze();
                    MoveSearchIndex(true);
                    nextAnalysis *= 2;
                }
                continue;
            }
            const Event ev = queue.top();
            queue.pop();
            if (ev.day > endDay) continue;
            Handle(ev);
        }
        if (opt.healthEvents) HealthEvents();
        if (opt.johnesTests) JohnesTests();
        if (opt.mobilityScores) MobilityScores();
    }

private:
    int recordings = 0;
    int nextAnalysis = 1;

    QString NewTag() { return QStringLiteral("UK345678%1").arg(++serial + 100000, 6, 10, QLatin1Char('0')); }
    void Push(int day, Kind k, int idx) { queue.push(Event{day, ++seq, k, idx}); }

    static int NextRecordingDay(int from)
    {
        vb::Date d = DateOf(from);
        vb::Date tenth = vb::DateSerial(vb::Year(d), vb::Month(d), 10);
        if (DayNo(tenth) < from) tenth = vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 10);
        return DayNo(tenth);
    }

    void Recording(int day)
    {
        for (const Animal& a : animals) {
            if (!a.alive || !a.milking || a.lsid == 0) continue;
            const int dim = std::max(1, day - a.calved);
            // A lactation curve: a rise to a peak near seven weeks, then a slow fall.
            const double curve = 18.0 * std::pow(dim, 0.2) * std::exp(-0.004 * dim);
            const double yield = std::max(2.0, curve * (0.85 + 0.3 * rnd.Real()));
            out.MilkRecording(DateOf(day), a.lsid, std::round(yield * 10) / 10, 3.6 + rnd.Real(),
                              3.0 + 0.6 * rnd.Real(), 50 + rnd.Int(0, 400));
        }
    }

    void Handle(const Event& ev)
    {
        Animal& a = animals[static_cast<std::size_t>(ev.animal)];
        if (!a.alive) return;
        const vb::Date date = DateOf(ev.day);
        switch (ev.kind) {
        case evCalve: Calve(ev.animal, ev.day); break;
        case evHeat: out.Heat(date, a.lsid, a.tag); break;
        case evServe:
            if (a.culled) break;
            ++a.services;
            a.lastService = ev.day;
            out.Service(date, a.lsid, a.tag, sires[static_cast<std::size_t>(rnd.Int(0, static_cast<int>(sires.size()) - 1))]);
            Push(ev.day + rnd.Int(35, 45), evPD, ev.animal);
            break;
        case evPD: {
            const bool positive = rnd.Chance(a.services >= 3 ? 0.6 : 0.75);
            out.Diagnosis(date, a.lsid, a.tag, positive);
            if (positive) {
                const int calve = a.lastService + rnd.Int(279, 287);
                if (a.lactations > 0) Push(calve - rnd.Int(55, 65), evDryOff, ev.animal);
                Push(calve, evCalve, ev.animal);
            } else if (a.services < 4) {
                Push(ev.day + rnd.Int(5, 21), evServe, ev.animal);
            } else {
                a.culled = true;
                Push(ev.day + rnd.Int(7, 30), evCull, ev.animal);
            }
            break;
        }
        case evDryOff:
            if (!a.milking) break;
            out.DryOff(date, a.lsid, a.tag);
            a.milking = false;
            break;
        case evTreat:
            out.Treatment(date, a.lsid, a.tag, medicines[static_cast<std::size_t>(rnd.Int(0, static_cast<int>(medicines.size()) - 1))],
                          1.0, rnd.Int(1, 5));
            break;
        case evSellCalf:
        case evCull:
            out.SaleOrDeath(date, a.lsid, a.tag, false, market, ev.kind == evCull ? 600.0 + rnd.Int(0, 300) : 40.0 + rnd.Int(0, 200),
                            vb::Variant(ev.kind == evCull ? 550 + rnd.Int(0, 150) : 45 + rnd.Int(0, 20)));
            a.alive = false;
            a.outDay = ev.day;
            if (ev.kind == evCull) --live;
            break;
        case evDie:
            out.SaleOrDeath(date, a.lsid, a.tag, true, knacker, 0.0);
            a.alive = false;
            a.outDay = ev.day;
            --live;
            break;
        case evHeiferGroup:
            out.GroupMove(date, a.lsid, heiferGroup);
            break;
        }
    }

    void Calve(int idx, int day)
    {
        const vb::Date date = DateOf(day);
        Animal cow = animals[static_cast<std::size_t>(idx)];
        const int r = rnd.Int(0, 99);
        const QString sex = r < 3 ? QStringLiteral("D") : r < 51 ? QStringLiteral("H") : QStringLiteral("B");
        const QString calfTag = NewTag();   // a calf born dead is recorded with its tag too
        const std::int32_t calf = out.Calving(date, cow.lsid, cow.tag, calfTag, sex, 0, calfGroup);
        Animal& a = animals[static_cast<std::size_t>(idx)];
        a.milking = true;
        a.calved = day;
        a.services = 0;
        ++a.lactations;
        a.calvings.push_back(day);
        if (rnd.Chance(0.7)) Push(day + rnd.Int(30, 50), evHeat, idx);
        Push(day + rnd.Int(55, 85), evServe, idx);
        if (rnd.Chance(0.3)) Push(day + rnd.Int(3, 250), evTreat, idx);
        if (rnd.Chance(0.02)) {
            Push(day + rnd.Int(1, 300), evDie, idx);
        } else if (rnd.Chance(0.18) || a.lactations >= 7) {
            a.culled = true;
            Push(day + rnd.Int(200, 300), evCull, idx);
        }
        if (calf == 0) return;
        Animal c;
        c.lsid = calf;
        c.tag = calfTag;
        c.born = day;
        c.milking = false;
        c.calved = day;
        c.inDay = day;
        animals.push_back(c);
        const int cIdx = static_cast<int>(animals.size()) - 1;
        // Heifer calves are kept while the herd (cows and heifers) is short,
        // the rest sold young.
        if (sex == QLatin1String("H") && live < opt.cows * 3 / 2) {
            ++live;
            Push(day + rnd.Int(85, 100), evHeiferGroup, cIdx);
            Push(day + rnd.Int(420, 480), evServe, cIdx);
        } else {
            Push(day + rnd.Int(10, 28), evSellCalf, cIdx);
        }
    }

    // Mastitis cases (some with a repeat a few days on) and a condition
    // score at each calving in the lactations on the farm, and lameness
    // cases through the years of the cows, from their own random stream.
    void HealthEvents()
    {
        Random hr(opt.seed * 0x9E3779B97F4A7C15ULL + 0x5EED);
        for (const Animal& a : animals) {
            if (a.lsid == 0) continue;
            const int last = a.outDay > 0 ? a.outDay : endDay;
            std::vector<int> lactations = a.calvings;
            if (a.calved < a.inDay && a.lactations > 0) lactations.insert(lactations.begin(), a.inDay);
            for (const int start : lactations) {
                if (start >= last) continue;
                out.Score(DateOf(start), a.lsid, QStringLiteral("Condition Score"), 2.0 + 0.25 * hr.Int(0, 8));
                if (!hr.Chance(0.3)) continue;
                const int day = start + hr.Int(0, 250);
                if (day >= last) continue;
                const int quarter = hr.Int(0, 3);
                out.Mastitis(DateOf(day), a.lsid, a.tag, quarter == 0, quarter == 1, quarter == 2, quarter == 3,
                             hr.Int(0, 4));
                const int again = day + hr.Int(2, 12);
                if (hr.Chance(0.3) && again < last)
                    out.Mastitis(DateOf(again), a.lsid, a.tag, quarter == 0, quarter == 1, quarter == 2, quarter == 3,
                                 hr.Int(0, 4));
            }
            if (a.calvings.empty() && a.lactations == 0) continue;
            for (int year = std::max(a.inDay, startDay); year + 365 <= last; year += 365) {
                if (!hr.Chance(0.15)) continue;
                out.Lameness(DateOf(year + hr.Int(0, 364)), a.lsid, hr.Int(0, 4));
            }
        }
    }

    // Each cow that has calved is tested at the herd's quarterly test dates
    // (the first of January, April, July and October) while she is on the
    // farm, the last five of them kept.  A few cows carry the infection:
    // their values run high.
    void JohnesTests()
    {
        Random jr(opt.seed * 0xD1B54A32D192ED03ULL + 0x10E5);
        std::vector<int> herdTests;
        const vb::Date first = DateOf(startDay);
        for (vb::Date d = vb::DateSerial(vb::Year(first), 1, 1); DayNo(d) <= endDay;
             d = vb::DateSerial(vb::Year(d), vb::Month(d) + 3, 1))
            if (DayNo(d) >= startDay) herdTests.push_back(DayNo(d));
        for (const Animal& a : animals) {
            if (a.lsid == 0) continue;
            const int firstCalving = a.lactations > 0 ? a.inDay : a.calvings.empty() ? 0 : a.calvings.front();
            if (firstCalving == 0) continue;
            const int last = a.outDay > 0 ? a.outDay : endDay + 1;
            std::vector<int> days;
            for (const int d : herdTests)
                if (d >= std::max(a.inDay, firstCalving) && d < last) days.push_back(d);
            if (days.size() > 5) days.erase(days.begin(), days.end() - 5);
            const bool infected = jr.Chance(0.05);
            for (const int d : days) {
                const double value = std::round((infected ? 0.15 + 0.85 * jr.Real() : 0.15 * jr.Real()) * 100) / 100;
                const int result = value >= 0.25 ? 2 : value >= 0.2 ? 1 : 0;
                out.JohnesTest(DateOf(d), a.lsid, value, result, 0.25);
            }
        }
    }

    // The cows in milk (within 305 days of a calving, or of coming to the
    // farm for a cow bought in) are mobility scored quarterly, on the
    // fifteenth of February, May, August and November; a few are missed on
    // the day.  Most walk soundly (0) or nearly so (1), some are lame (2)
    // and a few badly (3); a cow lame at one session is likelier lame at the
    // next.
    void MobilityScores()
    {
        Random mr(opt.seed * 0xA0761D6478BD642FULL + 0x0B17);
        std::vector<int> sessions;
        const vb::Date first = DateOf(startDay);
        for (vb::Date d = vb::DateSerial(vb::Year(first), 2, 15); DayNo(d) <= endDay;
             d = vb::DateSerial(vb::Year(d), vb::Month(d) + 3, 15))
            if (DayNo(d) >= startDay) sessions.push_back(DayNo(d));
        for (const Animal& a : animals) {
            if (a.lsid == 0) continue;
            std::vector<int> starts = a.calvings;
            if (a.born < a.inDay) starts.insert(starts.begin(), a.inDay);   // bought in as a cow
            if (starts.empty()) continue;
            const int last = a.outDay > 0 ? a.outDay : endDay + 1;
            int previous = 0;
            for (const int d : sessions) {
                if (d < a.inDay || d >= last) continue;
                const auto began = std::upper_bound(starts.begin(), starts.end(), d);
                if (began == starts.begin() || d - *(began - 1) > 305) continue;
                if (mr.Chance(0.05)) continue;
                const double r = mr.Real();
                const int score = previous >= 2 ? (r < 0.3 ? 1 : r < 0.8 ? 2 : 3)
                                                : (r < 0.5 ? 0 : r < 0.85 ? 1 : r < 0.97 ? 2 : 3);
                out.MobilityScore(DateOf(d), a.lsid, score);
                previous = score;
            }
        }
    }

    const Options& opt;
    Random rnd;
    Writer& out;
    std::vector<Animal> animals;
    std::priority_queue<Event, std::vector<Event>, std::greater<Event>> queue;
    std::uint64_t seq = 0;
    int serial = 0;
    int live = 0;
    int startDay = 0, endDay = 0;
    std::vector<std::int32_t> sellers, sires, medicines;
    std::int32_t market = 0, knacker = 0, milkingGroup = 0, dryGroup = 0, heiferGroup = 0, calfGroup = 0;
};

// ---- Scenario files.

struct KindRule {
    const char* kind;
    QStringList required;
    QStringList optional;
};

const std::vector<KindRule>& Rules()
{
    static const std::vector<KindRule> rules = {
        {"purchase", {"sex", "dob"}, {"breed", "dam", "sire", "seller", "group", "price", "mgt", "type"}},
        {"sale", {}, {"buyer", "price", "weight"}},
        {"death", {}, {"price"}},
        {"birth", {"sex"}, {"breed", "dam", "sire", "group", "mgt"}},
        {"calving", {"calf", "sex"}, {"sire", "group"}},
        {"heat", {}, {}},
        {"service", {}, {"sire"}},
        {"pd", {"result"}, {}},
        {"dryoff", {}, {}},
        {"treatment", {}, {"medicine", "qty", "days"}},
        {"group", {"group"}, {}},
        {"milk", {"yield"}, {"fat", "protein", "cells"}},
        {"mastitis", {}, {"quarters", "severity"}},
        {"lameness", {}, {"lesion"}},
        {"score", {"value"}, {"kind"}},
        {"mobility", {"value"}, {}},
        {"johnes", {"value", "result"}, {"threshold"}},
        {"vetaction", {}, {"action"}},
        {"retag", {"new"}, {}},
        // Ledger lines: the line's third word is the invoice reference.
        {"invoice", {"party", "nominal", "net"}, {"type", "vat", "cc", "desc"}},
        {"payment", {"party", "amount"}, {"account", "ref"}},
        {"flock", {"move", "sex", "breed", "count"}, {"to", "seller", "buyer", "price", "doc", "mark"}},
        {"sheep", {"sex", "dob"}, {"breed", "seller", "price"}},
        {"lambing", {"lambs", "sexes"}, {"breed"}},
        // A live or dead weighing of the animal.
        {"weight", {"value"}, {"dead", "grade"}},
        // A feed given to a group: the line's third word is the group's name.
        {"groupfeed", {"feed", "qty", "days", "value"}, {}},
    };
    return rules;
}

// Splits a line into words; a double-quoted part keeps its spaces ("" stands
// for one quote inside).  False for an unclosed quote.
bool SplitWords(const QString& line, QStringList& words)
{
    QString word;
    bool inQuote = false, any = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuote) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    word += c;
                    ++i;
                } else {
                    inQuote = false;
                }
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuote = any = true;
        } else if (c.isSpace()) {
            if (any || !word.isEmpty()) words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (inQuote) return false;
    if (any || !word.isEmpty()) words << word;
    return true;
}

bool IsoDate(const QString& text, vb::Date& out)
{
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return false;
    out = vb::DateSerial(d.year(), d.month(), d.day());
    return true;
}

bool Number(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && std::isfinite(out);
}

// The udder quarters of "quarters=FL,BR" (also "+" or "/" between them, or
// "none"): front left, front right, back left, back right.  False for a
// word that is not a quarter.
bool Quarters(const QString& text, std::array<bool, 4>& out)
{
    out = {false, false, false, false};
    static const QStringList names{QStringLiteral("FL"), QStringLiteral("FR"), QStringLiteral("BL"), QStringLiteral("BR")};
    static const QRegularExpression separators(QStringLiteral("[,+/ ]+"));
    for (const QString& w : text.toUpper().split(separators, Qt::SkipEmptyParts)) {
        if (w == QLatin1String("NONE")) continue;
        const int i = static_cast<int>(names.indexOf(w));
        if (i < 0) return false;
        out[static_cast<std::size_t>(i)] = true;
    }
    return true;
}

// A code of a list given by name (any case) or by number; -1 when neither.
int CodeOf(const QString& text, const std::vector<std::pair<int, QStringList>>& codes)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    for (const auto& [code, names] : codes) {
        if (ok && n == code) return code;
        for (const QString& name : names)
            if (text.compare(name, Qt::CaseInsensitive) == 0) return code;
    }
    return -1;
}

// Mastitis severities (unknown 0 to toxic 4) and lameness lesions.
int Severity(const QString& text)
{
    static const std::vector<std::pair<int, QStringList>> codes{
        {0, {QStringLiteral("unknown")}}, {1, {QStringLiteral("mild")}}, {2, {QStringLiteral("moderate")}},
        {3, {QStringLiteral("severe")}}, {4, {QStringLiteral("toxic")}}};
    return CodeOf(text, codes);
}

int Lesion(const QString& text)
{
    static const std::vector<std::pair<int, QStringList>> codes{
        {0, {QStringLiteral("OT"), QStringLiteral("Other")}},
        {1, {QStringLiteral("DD"), QStringLiteral("Digital Dermatitis")}},
        {2, {QStringLiteral("FO"), QStringLiteral("Foul")}},
        {3, {QStringLiteral("SU"), QStringLiteral("Solar Ulcer")}},
        {4, {QStringLiteral("WLL"), QStringLiteral("White Line Lesion")}},
        {5, {QStringLiteral("CL"), QStringLiteral("Claw")}},
        {6, {QStringLiteral("FR"), QStringLiteral("Foot Rot")}},
        {7, {QStringLiteral("SC"), QStringLiteral("Scald")}},
        {8, {QStringLiteral("SFR"), QStringLiteral("Strawberry Foot Rot")}}};
    return CodeOf(text, codes);
}

// The values of an invoice line or a payment, as the ledger entry takes them:
// amounts of money (a credit line negative), a sale or purchase, a nominal
// code (type letter and number) and a cost-centre code (M and its number).
void CheckLedgerLine(ScenarioLine& s)
{
    static const QRegularExpression nominalCode(QStringLiteral("^[A-Z][0-9]{1,3}$"));
    static const QRegularExpression costCentreCode(QStringLiteral("^M[0-9]{1,3}$"));
    for (const QString& key : {QStringLiteral("net"), QStringLiteral("vat"), QStringLiteral("amount")}) {
        double v = 0;
        if (s.values.contains(key) && !Number(s.values.value(key), v))
            LineError(s.lineNo, QStringLiteral("%1 \"%2\" is not an amount").arg(key, s.values.value(key)));
    }
    if (s.values.contains(QStringLiteral("type"))) {
        const QString type = s.values.value(QStringLiteral("type")).toUpper();
        if (type != QLatin1String("S") && type != QLatin1String("P"))
            LineError(s.lineNo, QStringLiteral("type \"%1\" is not S (sale) or P (purchase)").arg(s.values.value(QStringLiteral("type"))));
        s.values[QStringLiteral("type")] = type;
    }
    for (const QString& key : {QStringLiteral("nominal"), QStringLiteral("account")}) {
        if (!s.values.contains(key)) continue;
        const QString code = s.values.value(key).toUpper();
        if (!nominalCode.match(code).hasMatch())
            LineError(s.lineNo, QStringLiteral("%1 \"%2\" is not a nominal code (a letter and a number)").arg(key, s.values.value(key)));
        s.values[key] = code;
    }
    if (s.values.contains(QStringLiteral("cc"))) {
        const QString code = s.values.value(QStringLiteral("cc")).toUpper();
        if (!costCentreCode.match(code).hasMatch())
            LineError(s.lineNo, QStringLiteral("cc \"%1\" is not a cost-centre code (M and a number)").arg(s.values.value(QStringLiteral("cc"))));
        s.values[QStringLiteral("cc")] = code;
    }
    if (s.values.value(QStringLiteral("desc")).size() > 30)
        LineError(s.lineNo, QStringLiteral("desc is longer than 30 characters"));
    if (s.values.value(QStringLiteral("ref")).size() > 10)
        LineError(s.lineNo, QStringLiteral("ref is longer than 10 characters"));
}

} // namespace

std::vector<ScenarioLine> ParseScenario(const QString& text)
{
    std::vector<ScenarioLine> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        QStringList words;
        if (!SplitWords(trimmed, words)) LineError(lineNo, QStringLiteral("a quote is not closed"));
        if (words.size() < 3) LineError(lineNo, QStringLiteral("a date, a kind of event and an ear tag are needed"));
        ScenarioLine s;
        s.lineNo = lineNo;
        if (!IsoDate(words.at(0), s.date))
            LineError(lineNo, QStringLiteral("\"%1\" is not a date (yyyy-mm-dd)").arg(words.at(0)));
        s.kind = words.at(1).toLower();
        const auto rule = std::find_if(Rules().begin(), Rules().end(),
                                       [&](const KindRule& r) { return s.kind == QLatin1String(r.kind); });
        if (rule == Rules().end()) LineError(lineNo, QStringLiteral("unknown kind of event \"%1\"").arg(words.at(1)));
        s.tag = words.at(2).trimmed();
        const bool ledger = s.kind == QLatin1String("invoice") || s.kind == QLatin1String("payment");
        if (s.tag.isEmpty() || s.tag.contains(QLatin1Char('=')))
            LineError(lineNo, ledger ? QStringLiteral("the invoice reference is missing") : QStringLiteral("the ear tag is missing"));
        if (ledger && s.tag.size() > 10) LineError(lineNo, QStringLiteral("the invoice reference is longer than 10 characters"));
        if (s.tag.size() > 20) LineError(lineNo, QStringLiteral("the ear tag is longer than 20 characters"));
        for (int w = 3; w < words.size(); ++w) {
            const int eq = words.at(w).indexOf(QLatin1Char('='));
            if (eq <= 0) LineError(lineNo, QStringLiteral("\"%1\" is not key=value").arg(words.at(w)));
            const QString key = words.at(w).left(eq).toLower();
            if (!rule->required.contains(key) && !rule->optional.contains(key))
                LineError(lineNo, QStringLiteral("\"%1\" is not known for %2").arg(key, s.kind));
            if (s.values.contains(key)) LineError(lineNo, QStringLiteral("\"%1\" is given twice").arg(key));
            s.values.insert(key, words.at(w).mid(eq + 1).trimmed());
        }
        for (const QString& key : rule->required)
            if (s.values.value(key).isEmpty()) LineError(lineNo, QStringLiteral("%1 needs %2=").arg(s.kind, key));
        // Values checked now so that nothing is written for a bad file.
        for (const QString& key : {QStringLiteral("price"), QStringLiteral("weight"), QStringLiteral("qty"),
                                   QStringLiteral("days"), QStringLiteral("yield"), QStringLiteral("fat"),
                                   QStringLiteral("protein"), QStringLiteral("cells"), QStringLiteral("value"),
                                   QStringLiteral("threshold")}) {
            double v = 0;
            if (s.values.contains(key) && (!Number(s.values.value(key), v) || v < 0))
                LineError(lineNo, QStringLiteral("%1 \"%2\" is not a number").arg(key, s.values.value(key)));
        }
        if (ledger) CheckLedgerLine(s);
        static const QRegularExpression cattleType(QStringLiteral("^B[0-9A-Z]$"));
        if (s.kind == QLatin1String("purchase") && s.values.contains(QStringLiteral("type")) &&
            !cattleType.match(s.values.value(QStringLiteral("type"))).hasMatch())
            LineError(lineNo, QStringLiteral("type \"%1\" is not a cattle stock type (B and a letter or digit)")
                                  .arg(s.values.value(QStringLiteral("type"))));
        vb::Date dob;
        if (s.values.contains(QStringLiteral("dob")) && !IsoDate(s.values.value(QStringLiteral("dob")), dob))
            LineError(lineNo, QStringLiteral("dob \"%1\" is not a date (yyyy-mm-dd)").arg(s.values.value(QStringLiteral("dob"))));
        if (s.values.contains(QStringLiteral("dob")) && dob > s.date)
            LineError(lineNo, QStringLiteral("the animal is born after the date of the line"));
        const QString sex = s.values.value(QStringLiteral("sex")).toUpper();
        if (s.kind == QLatin1String("sheep") || s.kind == QLatin1String("lambing")) {
            static const QRegularExpression sheepSexes(QStringLiteral("^[ERLMGSUW](,[ERLMGSUW])*$"));
            const QString key = s.kind == QLatin1String("sheep") ? QStringLiteral("sex") : QStringLiteral("sexes");
            const QString v = s.values.value(key).toUpper();
            if (!sheepSexes.match(v).hasMatch() || (s.kind == QLatin1String("sheep") && v.size() != 1))
                LineError(lineNo, QStringLiteral("%1 \"%2\" is not among E/R/L/M/G/S/U/W").arg(key, s.values.value(key)));
            s.values[key] = v;
            if (s.kind == QLatin1String("lambing")) {
                const QStringList lambs = s.values.value(QStringLiteral("lambs")).split(QLatin1Char(','));
                if (lambs.size() != v.split(QLatin1Char(',')).size())
                    LineError(lineNo, QStringLiteral("lambs and sexes must name as many lambs"));
                for (const QString& l : lambs)
                    if (l.trimmed().isEmpty() || l.size() > 20)
                        LineError(lineNo, QStringLiteral("\"%1\" is not a lamb's ear tag").arg(l));
            } else {
                vb::Date born;
                if (!IsoDate(s.values.value(QStringLiteral("dob")), born) || born > s.date)
                    LineError(lineNo, QStringLiteral("dob must be a date (yyyy-mm-dd) not after the line's"));
            }
            out.push_back(s);
            continue;
        }
        if (s.kind == QLatin1String("flock")) {
            // The tag's place holds the flock's stock type; the sexes are the
            // sheep categories.
            static const QStringList moves{QStringLiteral("bought"), QStringLiteral("born"), QStringLiteral("sold"),
                                           QStringLiteral("died"), QStringLiteral("aged")};
            static const QRegularExpression sheepSex(QStringLiteral("^[ERLMGSUW]$"));
            const QString move = s.values.value(QStringLiteral("move")).toLower();
            if (!moves.contains(move)) LineError(lineNo, QStringLiteral("move must be one of %1").arg(moves.join(QLatin1Char('/'))));
            s.values[QStringLiteral("move")] = move;
            if (s.tag.size() != 2 || !s.tag.startsWith(QLatin1Char('S')))
                LineError(lineNo, QStringLiteral("\"%1\" is not a sheep stock type").arg(s.tag));
            for (const QString& key : {QStringLiteral("sex"), QStringLiteral("to")}) {
                if (!s.values.contains(key)) continue;
                const QString v = s.values.value(key).toUpper();
                if (!sheepSex.match(v).hasMatch())
                    LineError(lineNo, QStringLiteral("%1 \"%2\" is not one of E/R/L/M/G/S/U/W").arg(key, s.values.value(key)));
                s.values[key] = v;
            }
            if (move == QLatin1String("aged") && !s.values.contains(QStringLiteral("to")))
                LineError(lineNo, QStringLiteral("aged needs to="));
            bool whole = false;
            const int count = s.values.value(QStringLiteral("count")).toInt(&whole);
            if (!whole || count <= 0) LineError(lineNo, QStringLiteral("count must be a whole number above 0"));
            out.push_back(s);
            continue;
        }
        // Cows, heifers, bulls and steers are bought; calves are born heifers
        // or bulls (or dead).
        const QStringList sexes = s.kind == QLatin1String("calving") ? QStringList{QStringLiteral("H"), QStringLiteral("B"), QStringLiteral("D")}
                                  : s.kind == QLatin1String("birth") ? QStringList{QStringLiteral("H"), QStringLiteral("B")}
                                                                     : QStringList{QStringLiteral("C"), QStringLiteral("H"), QStringLiteral("B"), QStringLiteral("S")};
        if (s.values.contains(QStringLiteral("sex")) && !sexes.contains(sex))
            LineError(lineNo, QStringLiteral("sex \"%1\" is not one of %2").arg(s.values.value(QStringLiteral("sex")), sexes.join(QLatin1Char('/'))));
        if (s.values.contains(QStringLiteral("sex"))) s.values[QStringLiteral("sex")] = sex;
        if (s.kind == QLatin1String("pd")) {
            const QString r = s.values.value(QStringLiteral("result"));
            if (r != QLatin1String("+") && r != QLatin1String("-"))
                LineError(lineNo, QStringLiteral("result must be + or -"));
        }
        if (s.kind == QLatin1String("mobility")) {
            bool whole = false;
            const int v = s.values.value(QStringLiteral("value")).toInt(&whole);
            if (!whole || v < 0 || v > 3)
                LineError(lineNo, QStringLiteral("value must be a mobility score from 0 (sound) to 3 (severely lame)"));
        }
        if (s.kind == QLatin1String("johnes")) {
            bool whole = false;
            const int r = s.values.value(QStringLiteral("result")).toInt(&whole);
            if (!whole || r < 0 || r > 9)
                LineError(lineNo, QStringLiteral("result must be a whole number from 0 to 9 (0 negative, 2 positive)"));
        }
        std::array<bool, 4> quarters{};
        if (s.values.contains(QStringLiteral("quarters")) && !Quarters(s.values.value(QStringLiteral("quarters")), quarters))
            LineError(lineNo, QStringLiteral("quarters \"%1\" are not among FL, FR, BL and BR").arg(s.values.value(QStringLiteral("quarters"))));
        if (s.values.contains(QStringLiteral("severity")) && Severity(s.values.value(QStringLiteral("severity"))) < 0)
            LineError(lineNo, QStringLiteral("severity \"%1\" is not one of unknown/mild/moderate/severe/toxic").arg(s.values.value(QStringLiteral("severity"))));
        if (s.values.contains(QStringLiteral("lesion")) && Lesion(s.values.value(QStringLiteral("lesion"))) < 0)
            LineError(lineNo, QStringLiteral("lesion \"%1\" is not a lesion (0 to 8, DD, FO, SU, WLL, OT, CL, FR, SC, SFR)").arg(s.values.value(QStringLiteral("lesion"))));
        if (s.values.value(QStringLiteral("new")).size() > 20)
            LineError(lineNo, QStringLiteral("the new ear tag is longer than 20 characters"));
        if (s.kind == QLatin1String("retag") && s.values.value(QStringLiteral("new")) == s.tag)
            LineError(lineNo, QStringLiteral("the new ear tag is the animal's own"));
        if (s.values.value(QStringLiteral("calf")).size() > 20)
            LineError(lineNo, QStringLiteral("the calf's ear tag is longer than 20 characters"));
        out.push_back(s);
    }
    return out;
}

std::vector<ScenarioLine> ReadScenarioFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        vb::Raise(53, QStringLiteral("HerdFixture"), QStringLiteral("Scenario file not found - ") + path);
    return ParseScenario(QString::fromUtf8(f.readAll()));
}

namespace {

// One sale or purchase line of an invoice, written as the ledger entry
// writes it (numbered from the data set's next invoice number).
void LedgerInvoiceLine(const ScenarioLine& s, std::int32_t party)
{
    vb::VariantArray line(27);
    line[2] = party;
    line[3] = s.date;
    line[4] = s.tag;
    line[5] = s.values.value(QStringLiteral("nominal"));
    line[6] = s.values.value(QStringLiteral("cc"));
    line[7] = s.values.value(QStringLiteral("type"), QStringLiteral("P"));
    line[8] = s.values.value(QStringLiteral("desc"));
    line[9] = vb::Currency::FromDouble(s.values.value(QStringLiteral("net")).toDouble());
    line[10] = vb::Currency::FromDouble(s.values.value(QStringLiteral("vat"), QStringLiteral("0")).toDouble());
    line[12] = 0;
    line[13] = 0;
    line[15] = s.date;
    line[17] = 0;
    line[18] = 1.0f;
    line[19] = s.date;
    line[20] = QStringLiteral("N");
    std::int32_t next = 0;
    DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, vb::Variant(), next);
}

// A payment against the sale or purchase lines of the party's invoice of
// that reference: one Payments row per line, the amount shared by the lines'
// gross amounts (the last line takes what the pence leave); a line paid in
// full is marked paid.
void LedgerPayment(const ScenarioLine& s, std::int32_t party)
{
    jet::RecordsetPtr lines = Db().OpenRecordset(
        QStringLiteral("SELECT InvID, InvNet + InvVAT AS Gross FROM Invoice WHERE InvRef = %1 AND InvNAID = %2 "
                       "AND (InvType = 'S' OR InvType = 'P') ORDER BY InvID")
            .arg(ulvshared::SqlQuote(s.tag))
            .arg(party),
        jet::dbOpenSnapshot);
    std::vector<std::pair<std::int32_t, double>> gross;
    double total = 0;
    for (; !lines->EOF_(); lines->MoveNext()) {
        gross.emplace_back(vb::NzLng(lines->Fields(0L).Value()), vb::NzDbl(lines->Fields(1L).Value()));
        total += gross.back().second;
    }
    lines->Close();
    if (gross.empty())
        LineError(s.lineNo, QStringLiteral("no invoice \"%1\" of \"%2\"").arg(s.tag, s.values.value(QStringLiteral("party"))));
    const vb::Currency amount = vb::Currency::FromDouble(s.values.value(QStringLiteral("amount")).toDouble());
    vb::Currency left = amount;
    for (std::size_t i = 0; i < gross.size(); ++i) {
        const bool last = i + 1 == gross.size();
        vb::Currency part = last ? left
                            : total == 0 ? (i == 0 ? amount : vb::Currency())
                                         : vb::Currency::FromDouble(std::round(amount.ToDouble() * gross[i].second / total * 100.0) / 100.0);
        left = left - part;
        jet::RecordsetPtr pay = Db().OpenRecordset(QStringLiteral("SELECT * FROM Payments WHERE False"), jet::dbOpenDynaset);
        pay->AddNew();
        pay->Fields(QStringLiteral("PayInvID")).SetValue(gross[i].first);
        pay->Fields(QStringLiteral("PayNom")).SetValue(s.values.value(QStringLiteral("account"), QStringLiteral("B1")));
        pay->Fields(QStringLiteral("PayDate")).SetValue(vb::Variant(s.date));
        pay->Fields(QStringLiteral("PayAmnt")).SetValue(vb::Variant(part));
        pay->Fields(QStringLiteral("PayRef")).SetValue(s.values.value(QStringLiteral("ref")));
        pay->Fields(QStringLiteral("PayBRec")).SetValue(0);
        xavora::DAO_ADO->NoNullRecordLine(pay);
        pay->Update();
        pay->Close();
        const double paid = vb::NzDbl(First(QStringLiteral("SELECT Sum(PayAmnt) FROM Payments WHERE PayInvID = %1").arg(gross[i].first)));
        if (std::abs(paid) >= std::abs(gross[i].second) - 0.005)
            Exec(QStringLiteral("UPDATE Invoice SET InvPaidInd = 'Y' WHERE InvID = %1").arg(gross[i].first));
    }
}

void ApplyScenario(const std::vector<ScenarioLine>& lines, Writer& out, QuietDialogs& dialogs)
{
    const ScenarioLine* current = nullptr;
    out.onRefusal = [&] { LineError(current->lineNo, QStringLiteral("refused: ") + dialogs.last); };
    auto lsidOf = [&](const QString& tag) {
        const std::int32_t id = vb::NzLng(First(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = ") +
                                                ulvshared::SqlQuote(tag) + QStringLiteral(" AND LSDeleteInd <> 'R'")));
        if (id <= 0) LineError(current->lineNo, QStringLiteral("no animal with ear tag \"%1\"").arg(tag));
        return id;
    };
    auto num = [&](const QString& key, double fallback) {
        return current->values.contains(key) ? current->values.value(key).toDouble() : fallback;
    };
    auto text = [&](const QString& key, const QString& fallback) {
        const QString v = current->values.value(key);
        return v.isEmpty() ? fallback : v;
    };
    for (const ScenarioLine& s : lines) {
        current = &s;
        try {
            const QString& k = s.kind;
            if (k == QLatin1String("purchase") || k == QLatin1String("birth")) {
                const bool birth = k == QLatin1String("birth");
                vb::Date dob = s.date;
                if (!birth) IsoDate(s.values.value(QStringLiteral("dob")), dob);
                out.Purchase(s.date, s.tag, s.values.value(QStringLiteral("sex")), dob,
                             Group(text(QStringLiteral("group"), birth ? QStringLiteral("Calves") : QStringLiteral("Milking"))),
                             birth ? kHome : Business(text(QStringLiteral("seller"), QStringLiteral("Hill Farm"))),
                             s.values.value(QStringLiteral("dam")), s.values.value(QStringLiteral("sire")),
                             num(QStringLiteral("price"), 0.0), s.values.value(QStringLiteral("mgt")),
                             text(QStringLiteral("breed"), kBreed), CattleType(text(QStringLiteral("type"), kType)));
            } else if (k == QLatin1String("sale") || k == QLatin1String("death")) {
                const bool death = k == QLatin1String("death");
                const std::int32_t lsid = lsidOf(s.tag);
                const bool cattle = vb::NzStr(First(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(lsid)))
                                        .startsWith(QLatin1Char('B'));
                out.SaleOrDeath(s.date, lsid, s.tag, death,
                                Business(text(death ? QStringLiteral("-") : QStringLiteral("buyer"),
                                              death ? QStringLiteral("Fallen Stock Collection") : QStringLiteral("County Market"))),
                                num(QStringLiteral("price"), 0.0),
                                s.values.contains(QStringLiteral("weight")) ? vb::Variant(num(QStringLiteral("weight"), 0)) : vb::Variant(),
                                cattle);
            } else if (k == QLatin1String("calving")) {
                const QString sire = s.values.value(QStringLiteral("sire"));
                out.Calving(s.date, lsidOf(s.tag), s.tag, s.values.value(QStringLiteral("calf")),
                            s.values.value(QStringLiteral("sex")), sire.isEmpty() ? 0 : lsidOf(sire),
                            Group(text(QStringLiteral("group"), QStringLiteral("Calves"))));
            } else if (k == QLatin1String("heat")) {
                out.Heat(s.date, lsidOf(s.tag), s.tag);
            } else if (k == QLatin1String("service")) {
                out.Service(s.date, lsidOf(s.tag), s.tag, Item(QStringLiteral("ZI"), text(QStringLiteral("sire"), QStringLiteral("Bull Alpha"))));
            } else if (k == QLatin1String("pd")) {
                out.Diagnosis(s.date, lsidOf(s.tag), s.tag, s.values.value(QStringLiteral("result")) == QLatin1String("+"));
            } else if (k == QLatin1String("dryoff")) {
                out.DryOff(s.date, lsidOf(s.tag), s.tag);
            } else if (k == QLatin1String("treatment")) {
                out.Treatment(s.date, lsidOf(s.tag), s.tag, Item(QStringLiteral("ZM"), text(QStringLiteral("medicine"), QStringLiteral("Penicillin"))),
                              num(QStringLiteral("qty"), 1.0), num(QStringLiteral("days"), 1.0));
            } else if (k == QLatin1String("group")) {
                if (!out.GroupMove(s.date, lsidOf(s.tag), Group(s.values.value(QStringLiteral("group")))))
                    LineError(s.lineNo, QStringLiteral("the animal is already in that group"));
            } else if (k == QLatin1String("mastitis")) {
                std::array<bool, 4> q{};
                Quarters(s.values.value(QStringLiteral("quarters")), q);
                out.Mastitis(s.date, lsidOf(s.tag), s.tag, q[0], q[1], q[2], q[3],
                             std::max(0, Severity(text(QStringLiteral("severity"), QStringLiteral("0")))));
            } else if (k == QLatin1String("lameness")) {
                out.Lameness(s.date, lsidOf(s.tag), std::max(0, Lesion(text(QStringLiteral("lesion"), QStringLiteral("0")))));
            } else if (k == QLatin1String("score")) {
                out.Score(s.date, lsidOf(s.tag), text(QStringLiteral("kind"), QStringLiteral("Condition Score")),
                          num(QStringLiteral("value"), 0));
            } else if (k == QLatin1String("mobility")) {
                out.MobilityScore(s.date, lsidOf(s.tag), static_cast<int>(num(QStringLiteral("value"), 0)));
            } else if (k == QLatin1String("johnes")) {
                out.JohnesTest(s.date, lsidOf(s.tag), num(QStringLiteral("value"), 0),
                               static_cast<int>(num(QStringLiteral("result"), 0)), num(QStringLiteral("threshold"), 0.25));
            } else if (k == QLatin1String("vetaction")) {
                out.VetAction(s.date, lsidOf(s.tag), s.values.value(QStringLiteral("action")));
            } else if (k == QLatin1String("retag")) {
                const QString newTag = s.values.value(QStringLiteral("new"));
                if (!out.Retag(s.date, lsidOf(s.tag), s.tag, newTag))
                    LineError(s.lineNo, QStringLiteral("another animal carries ear tag \"%1\"").arg(newTag));
            } else if (k == QLatin1String("invoice")) {
                LedgerInvoiceLine(s, Business(s.values.value(QStringLiteral("party"))));
                ++out.sum.invoiceLines;
            } else if (k == QLatin1String("payment")) {
                LedgerPayment(s, Business(s.values.value(QStringLiteral("party"))));
                ++out.sum.payments;
            } else if (k == QLatin1String("sheep")) {
                vb::Date dob;
                IsoDate(s.values.value(QStringLiteral("dob")), dob);
                out.SheepIn(s.date, s.tag, s.values.value(QStringLiteral("sex")), dob, text(QStringLiteral("breed"), QStringLiteral("TEX")),
                            Business(text(QStringLiteral("seller"), QStringLiteral("Hill Farm"))), num(QStringLiteral("price"), 0.0));
            } else if (k == QLatin1String("lambing")) {
                out.Lambing(s.date, lsidOf(s.tag), s.tag, s.values.value(QStringLiteral("lambs")).split(QLatin1Char(',')),
                            s.values.value(QStringLiteral("sexes")).split(QLatin1Char(',')), text(QStringLiteral("breed"), QStringLiteral("TEX")));
            } else if (k == QLatin1String("flock")) {
                const QString move = s.values.value(QStringLiteral("move"));
                const QString sex = s.values.value(QStringLiteral("sex"));
                const QString breed = s.values.value(QStringLiteral("breed"));
                const int count = s.values.value(QStringLiteral("count")).toInt();
                const QString doc = s.values.value(QStringLiteral("doc"));
                const QString mark = s.values.value(QStringLiteral("mark"));
                if (move == QLatin1String("bought") || move == QLatin1String("born"))
                    out.FlockIn(s.date, s.tag, sex, breed, count,
                                move == QLatin1String("born") ? kHome : Business(text(QStringLiteral("seller"), QStringLiteral("Hill Farm"))),
                                num(QStringLiteral("price"), 0.0), doc, mark);
                else if (move == QLatin1String("aged"))
                    out.FlockAge(s.date, Writer::FlockRecord(s.tag, sex, breed),
                                 Writer::FlockRecord(s.tag, s.values.value(QStringLiteral("to")), breed), count);
                else
                    out.FlockOut(s.date, Writer::FlockRecord(s.tag, sex, breed), count, move == QLatin1String("died"),
                                 Business(text(move == QLatin1String("died") ? QStringLiteral("-") : QStringLiteral("buyer"),
                                               move == QLatin1String("died") ? QStringLiteral("Fallen Stock Collection")
                                                                             : QStringLiteral("County Market"))),
                                 num(QStringLiteral("price"), 0.0), doc, mark);
            } else if (k == QLatin1String("weight")) {
                const QString dead = s.values.value(QStringLiteral("dead")).toUpper();
                out.Weighing(s.date, lsidOf(s.tag), num(QStringLiteral("value"), 0),
                             dead == QLatin1String("Y") || dead == QLatin1String("YES"), s.values.value(QStringLiteral("grade")));
            } else if (k == QLatin1String("groupfeed")) {
                out.GroupFeed(s.date, Group(s.tag), Item(QStringLiteral("ZG"), s.values.value(QStringLiteral("feed"))),
                              num(QStringLiteral("qty"), 0), num(QStringLiteral("days"), 1), num(QStringLiteral("value"), 0));
            } else if (k == QLatin1String("milk")) {
                out.MilkRecording(s.date, lsidOf(s.tag), num(QStringLiteral("yield"), 0), num(QStringLiteral("fat"), 0),
                                  num(QStringLiteral("protein"), 0), num(QStringLiteral("cells"), 0));
            }
        } catch (const vb::Error& e) {
            if (e.Number() == kScenarioError) throw;
            LineError(s.lineNo, QStringLiteral("%1 (error %2)").arg(e.Description()).arg(e.Number())
                                    + (dialogs.last.isEmpty() ? QString() : QStringLiteral(": ") + dialogs.last));
        }
    }
    out.onRefusal = nullptr;
}

} // namespace

void SetFixtureGlobals(vb::Date today)
{
    auto& g = *xavora::g;
    ulvanimals::g = xavora::g;
    if (g.g_strProgName.isEmpty()) g.g_strProgName = QStringLiteral("Xavora");
    if (g.g_strPCID.isEmpty()) g.g_strPCID = QStringLiteral("FIXTURE");
    g.g_lngHomeNAID = kHome;
    g.g_strHomeCountry = QStringLiteral("E");
    g.g_dtmToday = today;
    xavora::g_strFirstBovineType = kType;
}

Summary BuildHerd(const Options& options)
{
    QElapsedTimer timer;
    timer.start();
    // The scenario is read whole before anything is written.
    std::vector<ScenarioLine> scenario;
    if (!options.scenarioFile.isEmpty()) scenario = ReadScenarioFile(options.scenarioFile);

    Summary sum;
    QuietDialogs dialogs;
    Writer out(sum);
    jet::Database& db = Db();
    // As during an import, the fertility run that each recorded event would
    // start is held back while the herd is written; the fertility picture is
    // gathered when the data set is used.
    struct HoldFertility {
        bool saved = xavora::g->g_NoFertility;
        HoldFertility() { xavora::g->g_NoFertility = true; }
        ~HoldFertility() { xavora::g->g_NoFertility = saved; }
    } holdFertility;
    db.BeginTrans();
    try {
        PrepareDataSet();
        if (!options.farmName.isEmpty()) {
            // The data set's own details and the farm's holding.
            Exec(QStringLiteral("UPDATE Control SET CFBusinessName = ") + ulvshared::SqlQuote(options.farmName));
            Exec(QStringLiteral("UPDATE Customers SET NABusName = %1 WHERE NAID = %2")
                     .arg(ulvshared::SqlQuote(options.farmName))
                     .arg(kHome));
        }
        out.Load();
        MoveSearchIndex(true);
        if (options.randomHerd && options.cows > 0 && options.years > 0) {
            RandomHerd herd(options, out);
            herd.Run();
        }
        ApplyScenario(scenario, out, dialogs);
        out.Close();
        MoveSearchIndex(false);
        db.CommitTrans();
    } catch (...) {
        out.Close();
        db.Rollback();
        throw;
    }
    sum.seconds = timer.elapsed() / 1000.0;
    return sum;
}

Summary MakeHerdDataSet(const QString& blankPath, const QString& target, const Options& options)
{
    const QString work = target + QStringLiteral(".building");
    QFile::remove(work);
    if (!QFile::copy(blankPath, work))
        vb::Raise(53, QStringLiteral("HerdFixture"), QStringLiteral("Reference Data missing - ") + blankPath);
    QFile(work).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Summary sum;
    try {
        xavora::OpenDataSet(work);
        SetFixtureGlobals(options.endDate);
        sum = BuildHerd(options);
        xavora::ClearOpenDataSet();
    } catch (...) {
        xavora::ClearOpenDataSet();
        QFile::remove(work);
        throw;
    }
    QFile::remove(target);
    if (!QFile::rename(work, target))
        vb::Raise(75, QStringLiteral("HerdFixture"), QStringLiteral("Unable to create Data Set - ") + target);
    return sum;
}

} // namespace HerdFixture
