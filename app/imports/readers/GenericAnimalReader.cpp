// Reader of the generic animal file: comma-separated, one heading line that
// names the columns (in any order, several synonyms for most), then one
// animal per line with its identities, birth, breed, parents, the movement
// by which it came onto the farm and the one by which it left, and a live
// weight on its date of birth.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/OutsideNumbers.h"
#include "app/imports/driver/ImportTextFile.h"

#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Headings = QHash<QString, int>;

// The position of the first of the headings present; -1 when none is.
int columnOf(const Headings& h, std::initializer_list<const char*> names)
{
    // The order of the list decides: when a file has both LACT NO and LACTATION, the name listed
    // first is used, wherever its column stands.
    for (const char* n : names) {
        const auto it = h.constFind(QString::fromUtf8(n));
        if (it != h.constEnd()) return it.value();
    }
    return -1;
}

// The test for empty text keeps a blank cell from counting as a number.
bool numeric(const QString& s) { return !s.isEmpty() && vb::IsNumeric(vb::Variant(s)); }

// The number a numeric text reads as; false where it reads as none (past
// what a number can hold).
bool readNumber(const QString& s, double& v)
{
    bool ok = false;
    v = s.toDouble(&ok);
    if (ok && std::isfinite(v)) return true;
    return vb::TryParseNumber(s, v) && std::isfinite(v);
}

double numberOf(const QString& s)
{
    double v = 0;
    // Text that is no number and a number that cannot be held both give 0, so a caller that has to
    // tell them from a real 0 needs readNumber.
    if (!numeric(s) || !readNumber(s, v)) return 0;
    return v;
}

// The heading line: the first line that is not blank, and its position.
bool headingLine(const QStringList& lines, int& index)
{
    // index stays as it was when every line is blank, so callers must go by the result.
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) {
            index = i;
            return true;
        }
    return false;
}

// Column positions count from 0 and include unnamed columns, which take up a place without getting
// an entry. For "EARTAG,,SEX" the map holds EARTAG at 0 and SEX at 2.
Headings headingsOf(const QString& line)
{
    Headings h;
    const QStringList f = line.split(QLatin1Char(','));
    for (int p = 0; p < f.size(); ++p) {
        const QString name = f[p].trimmed().toUpper();
        // The first of two equal headings wins. ValidGenericFile refuses such a file when the
        // heading is a known one.
        if (!name.isEmpty() && !h.contains(name)) h.insert(name, p);
    }
    return h;
}

// The position of the last column the headings name; -1 when they name none.
int lastColumnOf(const Headings& h) { return h.isEmpty() ? -1 : *std::max_element(h.cbegin(), h.cend()); }

// Every heading the reader knows.
const QStringList& knownHeadings()
{
    // Built once, on first use. It has to hold every name passed to columnOf in ImportGenericData:
    // a heading missing here would escape the check for duplicates, and a file with no other known
    // heading would be read as having no animals. fromUtf8 is needed for the names with a pound
    // sign.
    static const QStringList names = [] {
        QStringList out;
        for (const char* n :
             {"ANIMAL ID", "EARTAG", "ANIMAL EARTAG", "MGT CODE", "LINE NO", "EID", "ELECTRONIC ID", "DOB",
              "DATE OF BIRTH", "SEX", "BREED CODE", "BREED", "COLOUR", "DAM EARTAG", "GENETIC DAM EARTAG", "DAM ID",
              "GENETIC DAM ID", "SURROGATE DAM EARTAG", "SURROGATE DAM ID", "SIRE EARTAG", "SIRE ID", "LACT NO",
              "LACTATION", "LACTATION NO", "PED NO", "PEDIGREE NO", "PEDIGREE NUMBER", "HERDBOOK", "PED NAME",
              "PEDIGREE NAME", "NAME", "DATE ON", "ON DATE", "PURCHASE DATE", "SOURCE", "1ST HOLDING", "ON HOLDING",
              "PURCHASE GROSS \u00a3", "PURCHASE GROSS", "PURCHASE NET \u00a3", "PURCHASE NET", "PURCHASE VAT \u00a3",
              "PURCHASE VAT", "DATE OFF", "OFF DATE", "SALE DATE", "DESTINATION", "SALE DOD", "SALE DATE OF DEATH",
              "DATE OF DEATH", "SALE LWT", "LWT", "SALE DWT", "DWT", "GRADE", "STOCK GRADE", "FAT CLASS",
              "SALE GROSS \u00a3", "SALE GROSS", "SALE NET \u00a3", "SALE NET", "SALE VAT \u00a3", "SALE VAT"})
            out << QString::fromUtf8(n);
        return out;
    }();
    return names;
}

// Upper-cased holding number or business name -> (client number, record
// type letters).
class HoldingLookup {
public:
    // The first entry of a name fixes its client number; later ones can add record type letters
    // but not change the number. HILL FARM entered with 12 and "B", then with 0 and "@", ends as
    // 12 and "B@". Clients must therefore be entered before the names from the file, which carry
    // 0.
    void Enter(const QString& name, std::int32_t naid, const QString& letters)
    {
        if (name.isEmpty()) return;
        auto it = m_entries.find(name);
        if (it == m_entries.end()) {
            m_entries.insert(name, {naid, letters});
            return;
        }
        for (const QChar c : letters)
            if (!it->second.contains(c)) it->second += c;
    }
    // A name that was not entered gives 0 and no letters, the same number as a holding known only
    // from the file.
    std::pair<std::int32_t, QString> Find(const QString& name) const
    {
        return m_entries.value(name, {0, QString()});
    }

private:
    QHash<QString, std::pair<std::int32_t, QString>> m_entries;
};

} // namespace

// The checks read the file through the same helpers as ImportGenericData, so that both agree on
// the heading line and the columns. strMessage is empty when the result is true and holds the
// reason when it is false.
bool CImportFile::ValidGenericFile(QString& strMessage)
{
    // Every layout of columns is accepted; a heading given twice, or an
    // animal line too short for the columns its headings name (as the
    // reader reads them), is refused naming it.
    strMessage.clear();
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    int first = 0;
    // An empty or blank file passes, as there is nothing in it to refuse; the import then finds no
    // animal lines.
    if (!headingLine(lines, first)) return true;
    const QStringList names = lines[first].split(QLatin1Char(','));
    QHash<QString, int> seen;
    for (int p = 0; p < names.size(); ++p) {
        const QString name = names[p].trimmed().toUpper();
        // Unknown headings may repeat freely, since nothing is read from them. Two different
        // synonyms, such as DOB and DATE OF BIRTH, are not taken as a repeat.
        if (name.isEmpty() || !knownHeadings().contains(name)) continue;
        if (seen.contains(name)) {
            strMessage = QStringLiteral("The heading '") + name + QStringLiteral("' is given twice in line ") +
                         QString::number(first + 1) + QStringLiteral(" of the file.");
            return false;
        }
        seen.insert(name, p);
    }
    // The last named column sets the length, whether or not its heading is known. Empty headings
    // at the end of the line ask for nothing.
    const int last = lastColumnOf(headingsOf(lines[first]));
    for (int i = first + 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        // Counting commas gives the number of fields without splitting. With headings in columns 0
        // to 3, last is 3; a line with two commas has 3 fields, and is refused as having 3 where 4
        // are named.
        const qsizetype have = lines[i].count(QLatin1Char(',')) + 1;
        if (have <= last) {
            strMessage = QStringLiteral("Line %1 of the file has %2 fields, but its headings name %3.")
                             .arg(i + 1)
                             .arg(have)
                             .arg(last + 1);
            return false;
        }
    }
    return true;
}

// Gives the upper-cased headings with their positions counted from 0. A file without a heading
// line gives an empty dictionary, not a null pointer.
vb::DictionaryPtr CImportFile::LoadGenericHeadings()
{
    auto dic = std::make_shared<vb::Dictionary>();
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    int first = 0;
    if (!headingLine(lines, first)) return dic;
    const Headings h = headingsOf(lines[first]);
    for (auto it = h.constBegin(); it != h.constEnd(); ++it) dic->Add(vb::Variant(it.key()), vb::Variant(long(it.value())));
    return dic;
}

// The work runs in stages that build on each other: find the columns, split the lines, drop those
// with values that do not fit, gather the holdings, then fill one animal per remaining line. A
// recordings load skips the value checks and the item list, and leaves each animal once it is
// identified and, with advanced matching, given its line number and sex.
void CImportFile::ImportGenericData(long lngSection)
{
    Declarations& g = *xavora::g;
    PublicFunctions& pf = *xavora::pf;
    const long s = lngSection;
    const QString letter = m_strEnterprise.left(1);
    const QString herdChar = m_strEnterprise.right(1);

    StartReaderProgress(QStringLiteral("Reading Generic Import Data"), s);
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    int first = 0;
    const bool hasHeadings = headingLine(lines, first);
    Headings h;
    if (hasHeadings) {
        // The headings come from the method that also serves other callers of the dictionary,
        // which reads the file again; first still points at the same heading line.
        const vb::DictionaryPtr dic = LoadGenericHeadings();
        for (const vb::Variant& k : dic->Keys()) h.insert(vb::CStr(k), int(dic->Item(k).ToLong()));
    }
    const bool lactColumn = columnOf(h, {"LACT NO", "LACTATION", "LACTATION NO"}) >= 0;
    RaiseReadingFileUpdated(s + 1, QString());

    // Each of these is -1 when the file has none of the names. at turns -1 into empty text, so
    // most values need no test of their own; where a missing column means something else than an
    // empty cell, the code below tests the position.
    const int cAnimalId = columnOf(h, {"ANIMAL ID"});
    const int cEarTag = columnOf(h, {"EARTAG", "ANIMAL EARTAG"});
    const int cMgt = columnOf(h, {"MGT CODE", "LINE NO"});
    const int cEID = columnOf(h, {"EID", "ELECTRONIC ID"});
    const int cDOB = columnOf(h, {"DOB", "DATE OF BIRTH"});
    const int cSex = columnOf(h, {"SEX"});
    const int cBreedCode = columnOf(h, {"BREED CODE"});
    const int cBreed = columnOf(h, {"BREED"});
    const int cColour = columnOf(h, {"COLOUR"});
    const int cDamTag = columnOf(h, {"DAM EARTAG", "GENETIC DAM EARTAG"});
    const int cDamId = columnOf(h, {"DAM ID", "GENETIC DAM ID"});
    const int cSurTag = columnOf(h, {"SURROGATE DAM EARTAG"});
    const int cSurId = columnOf(h, {"SURROGATE DAM ID"});
    const int cSireTag = columnOf(h, {"SIRE EARTAG"});
    const int cSireId = columnOf(h, {"SIRE ID"});
    const int cLact = columnOf(h, {"LACT NO", "LACTATION", "LACTATION NO"});
    const int cPedNo = columnOf(h, {"PED NO", "PEDIGREE NO", "PEDIGREE NUMBER", "HERDBOOK"});
    const int cPedName = columnOf(h, {"PED NAME", "PEDIGREE NAME", "NAME"});
    const int cOnDate = columnOf(h, {"DATE ON", "ON DATE", "PURCHASE DATE"});
    const int cSource = columnOf(h, {"SOURCE"});
    const int cFirstHolding = columnOf(h, {"1ST HOLDING", "ON HOLDING"});
    const int cPurchGross = columnOf(h, {"PURCHASE GROSS \u00a3", "PURCHASE GROSS"});
    const int cPurchNet = columnOf(h, {"PURCHASE NET \u00a3", "PURCHASE NET"});
    const int cPurchVAT = columnOf(h, {"PURCHASE VAT \u00a3", "PURCHASE VAT"});
    const int cOffDate = columnOf(h, {"DATE OFF", "OFF DATE", "SALE DATE"});
    const int cDestination = columnOf(h, {"DESTINATION"});
    const int cDeath = columnOf(h, {"SALE DOD", "SALE DATE OF DEATH", "DATE OF DEATH"});
    const int cLive = columnOf(h, {"SALE LWT", "LWT"});
    const int cDead = columnOf(h, {"SALE DWT", "DWT"});
    const int cGrade = columnOf(h, {"GRADE"});
    const int cStockGrade = columnOf(h, {"STOCK GRADE"});
    const int cFatClass = columnOf(h, {"FAT CLASS"});
    const int cSaleGross = columnOf(h, {"SALE GROSS \u00a3", "SALE GROSS"});
    const int cSaleNet = columnOf(h, {"SALE NET \u00a3", "SALE NET"});
    const int cSaleVAT = columnOf(h, {"SALE VAT \u00a3", "SALE VAT"});

    // The animal lines, split and trimmed; a line shorter than the columns
    // named stops the read naming it.  A heading line that names none of
    // the columns read is no animal file: it has no animal lines.
    const int lastColumn = lastColumnOf(h);
    const bool knowsAColumn = std::any_of(h.keyBegin(), h.keyEnd(),
                                          [](const QString& name) { return knownHeadings().contains(name); });
    std::vector<std::pair<int, QStringList>> rows;
    if (hasHeadings && knowsAColumn)
        for (int i = first + 1; i < lines.size(); ++i) {
            if (lines[i].trimmed().isEmpty()) continue;
            QStringList f = lines[i].split(QLatin1Char(','));
            // Trimmed once here, so the checks, the holdings and the animals all see the same
            // text.
            for (QString& v : f) v = v.trimmed();
            // A field count equal to the last position is already one short, because positions
            // start at 0. Here the whole import stops with an error, whereas a value that does not
            // fit costs just its own line.
            if (f.size() <= lastColumn)
                vb::Raise(62, QStringLiteral("ImportGenericData"),
                          QStringLiteral("Line %1 of the file has %2 fields, but its headings name %3.")
                              .arg(i + 1)
                              .arg(f.size())
                              .arg(lastColumn + 1));
            // The line's position is kept beside its fields, since blank lines are left out of
            // rows and the messages need the number in the file.
            rows.emplace_back(i, std::move(f));
        }
    auto at = [](const QStringList& f, int c) { return c >= 0 && c < f.size() ? f[c] : QString(); };

    // Every value is checked against the data set's field it goes into: a
    // text longer than its field, or a number past what its field holds,
    // refuses its line, told with the reason once the rest of the file is
    // imported (a recordings load writes none of them).  A value that is not
    // a number where one is read counts as 0, as ever, and is no reason.
    if (!m_blnRecordingsLoad) {
        using Value = std::function<QString(const QStringList&)>;
        // These small makers give each check a function that picks its value from a line. They
        // hold the column by value because c ends with the call, and at by reference because it
        // outlives them.
        auto column = [&](int c) -> Value { return [&at, c](const QStringList& f) { return at(f, c); }; };
        auto upper = [&](int c) -> Value { return [&at, c](const QStringList& f) { return at(f, c).toUpper(); }; };
        // A parent's id is its ear tag where its ear tag is not given.
        auto idAsTag = [&](int id, int tag) -> Value {
            return [&at, id, tag](const QStringList& f) { return at(f, tag).isEmpty() ? at(f, id) : QString(); };
        };
        // A male's lactation cell is not read later on, so it must not get the line refused.
        // Without a SEX column every animal counts as female and the cell is checked.
        auto female = [&](int c) -> Value {
            return [&at, c, cSex](const QStringList& f) {
                return cSex >= 0 && at(f, cSex).toUpper().startsWith(QLatin1Char('M')) ? QString() : at(f, c);
            };
        };
        // One check: the wording for the message, the database field that sets the limit, and the
        // way to get the value. With table null, own carries the limit in its place.
        struct Room {
            const char* what;
            const char* table;   // null: a value the import holds itself, as ownType
            const char* field;
            Value value;
            jet::ColumnDef own = {};
        };
        jet::ColumnDef keyPart;
        keyPart.type = jet::JetType::Text;
        keyPart.size = kKeyPartWidth;
        // A breed code or a lactation that is a number is held as a whole number.
        jet::ColumnDef whole;
        whole.type = jet::JetType::Long;
        // A row here must pick its value as the animal loop below does, or a line could be refused
        // for a value that is not used, or get through with one that does not fit.
        const Room rooms[] = {
            {"animal id", nullptr, nullptr, column(cAnimalId), keyPart},
            {"ear tag", "Livestock", "LSEarTag", column(cEarTag)},
            {"management code", "Livestock", "LSMgtCode", column(cMgt)},
            {"electronic id", "Livestock", "LSEID", column(cEID)},
            {"breed code", nullptr, nullptr,
             [&at, cBreed, cBreedCode](const QStringList& f) {
                 const QString breed = at(f, cBreed);
                 // The same choice as where the breed is set: a breed of up to three characters
                 // replaces the breed code. "AA" is taken as it is, "ANGUS" falls back to BREED
                 // CODE. A code that is not a number gives empty text here and is not checked.
                 const bool replaced = cBreed >= 0 && !breed.isEmpty() && breed.size() <= 3;
                 const QString code = replaced ? breed : at(f, cBreedCode);
                 return numeric(code) ? code : QString();
             },
             whole},
            {"colour", "Livestock", "LSColour", upper(cColour)},
            {"lactation number", nullptr, nullptr, female(cLact), whole},
            {"pedigree number", "Livestock", "LSPedNo", column(cPedNo)},
            {"pedigree name", "Livestock", "LSName", column(cPedName)},
            {"sire's ear tag", "Livestock", "LSEarTag", column(cSireTag)},
            {"sire id", "Livestock", "LSEarTag", idAsTag(cSireId, cSireTag)},
            {"dam's ear tag", "Livestock", "LSEarTag", column(cDamTag)},
            {"dam id", "Livestock", "LSEarTag", idAsTag(cDamId, cDamTag)},
            {"surrogate dam's ear tag", "Livestock", "LSEarTag", column(cSurTag)},
            {"surrogate dam id", "Livestock", "LSEarTag", idAsTag(cSurId, cSurTag)},
            // A holding the data set does not know is added as a business of that name.
            {"source", "Customers", "NABusName", upper(cSource)},
            {"first holding", "Customers", "NABusName", upper(cFirstHolding)},
            {"destination", "Customers", "NABusName", upper(cDestination)},
            {"purchase gross", "Invoice", "InvNet", column(cPurchGross)},
            {"purchase net", "Invoice", "InvNet", column(cPurchNet)},
            {"purchase VAT", "Invoice", "InvVAT", column(cPurchVAT)},
            {"sale gross", "Invoice", "InvNet", column(cSaleGross)},
            {"sale net", "Invoice", "InvNet", column(cSaleNet)},
            {"sale VAT", "Invoice", "InvVAT", column(cSaleVAT)},
            // The sale weights are the quantities of their weighings, the grade their batch.
            {"live weight", "Usage", "UseQtyPerDay", column(cLive)},
            {"dead weight", "Usage", "UseQtyPerDay", column(cDead)},
            {"grade", "Usage", "UseBatchNo",
             [&at, cGrade, cStockGrade, cFatClass](const QStringList& f) {
                 // Mirrors the grade given to the leaving movement. The test is on the column, so
                 // a GRADE column with an empty cell does not fall back to the stock grade and fat
                 // class.
                 return cGrade >= 0 ? at(f, cGrade)
                                    : (at(f, cStockGrade) + QLatin1Char(' ') + at(f, cFatClass)).trimmed();
             }},
        };
        // The limits are read from the data set's own field definitions, keyed as table, dot and
        // upper-cased field name, for example Livestock.LSEARTAG.
        QHash<QString, jet::ColumnDef> fields;
        for (const char* table : {"Livestock", "Customers", "Invoice", "Usage"})
            for (const auto& [def, ordinal] : g.DBDll->FieldsOf(QString::fromLatin1(table)))
                fields.insert(QString::fromLatin1(table) + QLatin1Char('.') + def.name.toUpper(), def);
        std::vector<std::pair<const Room*, jet::ColumnDef>> checks;
        for (const Room& r : rooms) {
            if (!r.table) {
                checks.emplace_back(&r, r.own);
                continue;
            }
            const auto it = fields.constFind(QString::fromLatin1(r.table) + QLatin1Char('.') +
                                             QString::fromLatin1(r.field).toUpper());
            // A field that the data set does not define adds no check, so its value goes through
            // without a limit.
            if (it != fields.constEnd()) checks.emplace_back(&r, *it);
        }
        // The first value that does not fit settles the line, so a line with two such values gets
        // one message. Refused lines go before the holdings are gathered, so their names are not
        // entered there.
        std::erase_if(rows, [&](const std::pair<int, QStringList>& row) {
            for (const auto& [r, def] : checks) {
                const QString value = r->value(row.second);
                // An empty cell has nothing to fit and passes.
                if (value.isEmpty()) continue;
                QString reason;
                if (def.type == jet::JetType::Text) {
                    // A size of 0 sets no limit. With a size of 20, a text of 20 characters passes
                    // and one of 21 is refused.
                    if (def.size > 0 && value.size() > def.size)
                        reason = QStringLiteral("is longer than the %1 characters it may have.").arg(def.size);
                } else if (def.type != jet::JetType::Memo && numeric(value)) {
                    double v = 0;
                    // Two ways to fail: the text reads as a number too large for a double, or it
                    // reads well but is past the range of the field's own type.
                    if (!readNumber(value, v) || !importnumber::FitsNumberField(def.type, v))
                        reason = QStringLiteral("is beyond the range of numbers it may have.");
                }
                if (!reason.isEmpty()) {
                    m_strRefusedLines << QStringLiteral("Line %1: the %2 \"%3\" ")
                                                 .arg(row.first + 1)
                                                 .arg(QString::fromLatin1(r->what), value) +
                                             reason;
                    return true;
                }
            }
            return false;
        });
    }

    // Holdings: the clients, then the names of the file.
    HoldingLookup holdings;
    {
        struct Client {
            std::int32_t naid;
            QString name, holding, type;
        };
        std::vector<Client> clients;
        // The order by name matters, since the first client entered under a holding number keeps
        // it.
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT NAID, NABusName, NAMAFFHold, NARecType FROM Customers ORDER BY NABusName"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString type = vb::NzStr(rs->Fields(QStringLiteral("NARecType")).Value());
            // Clients with none of these four letters are left out, so their names do not resolve
            // to a client number.
            if (!type.contains(QLatin1Char('B')) && !type.contains(QLatin1Char('@')) && !type.contains(QLatin1Char('K')) &&
                !type.contains(QLatin1Char('^')))
                continue;
            clients.push_back({std::int32_t(rs->Fields(QStringLiteral("NAID")).Value().ToLong()),
                               vb::NzStr(rs->Fields(QStringLiteral("NABusName")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("NAMAFFHold")).Value()), type});
        }
        // Clients with "^" move to the front and so win where two share a holding number or name.
        // The partition is stable, which keeps the order by name within each group.
        std::stable_partition(clients.begin(), clients.end(),
                              [](const Client& c) { return c.type.contains(QLatin1Char('^')); });
        for (const Client& c : clients) {
            // A client can be found by its holding number or its business name. Empty ones are
            // ignored by Enter.
            holdings.Enter(c.holding.trimmed().toUpper(), c.naid, c.type);
            holdings.Enter(c.name.trimmed().toUpper(), c.naid, c.type);
        }
    }
    RaiseReadingFileUpdated(s + 2, QString());
    if (cSource >= 0 || cFirstHolding >= 0 || cDestination >= 0)
        for (const auto& row : rows) {
            // The number 0 marks a name that is so far known from the file alone. A name that a
            // client already has keeps the client's number and gains the letter if it was missing.
            holdings.Enter(at(row.second, cSource).toUpper(), 0, QStringLiteral("B"));
            holdings.Enter(at(row.second, cFirstHolding).toUpper(), 0, QStringLiteral("@"));
            holdings.Enter(at(row.second, cDestination).toUpper(), 0, QStringLiteral("B"));
        }

    RaiseReadingFileUpdated(s + 3, QString());
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    if (!m_blnRecordingsLoad) items.LoadExistingDeadstock(m_strEnterprise);
    RaiseReadingFileUpdated(s + 4, QString());

    // The farm's own holding.
    QString home;
    // Both branches find the same thing, the holding number or, when that is empty, the business
    // name; the query serves when the customer functions are not set up.
    if (g.C_customerFunctions) {
        home = g.C_customerFunctions->NA_GetNAField(g.g_lngHomeNAID, QStringLiteral("NAMAFFHold"), true).trimmed();
        if (home.isEmpty())
            home = g.C_customerFunctions->NA_GetNAField(g.g_lngHomeNAID, QStringLiteral("NABusName"), true).trimmed();
    } else {
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT NAMAFFHold, NABusName FROM Customers WHERE NAID = ") + QString::number(g.g_lngHomeNAID),
            jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            home = vb::NzStr(rs->Fields(QStringLiteral("NAMAFFHold")).Value()).trimmed();
            if (home.isEmpty()) home = vb::NzStr(rs->Fields(QStringLiteral("NABusName")).Value()).trimmed();
        }
    }
    home = home.toUpper();
    // Upper-cased above like the other keys. No letters are given, so a home that is already
    // entered stays as it was.
    holdings.Enter(home, g.g_lngHomeNAID, QString());

    // Parents come without a date of birth in this file, so they all get this fixed one.
    const vb::Date placeholderDOB = vb::DateSerial(1996, 6, 1);
    auto dateOf = [](const QString& text, vb::Date& out) { return !text.isEmpty() && vb::TryParseDate(text, out); };
    // Amounts are rounded to two decimals, and a cell that is not a number counts as 0.
    auto money = [](const QString& text) { return numeric(text) ? vb::Round(numberOf(text), 2) : 0.0; };
    auto weight = [](const QString& text) { return numeric(text) ? numberOf(text) : 0.0; };
    // Looked up once for all animals. The pointer is null when the list has no such item, and the
    // number 0 is used then.
    const std::shared_ptr<CDeadstock> weighing = items.Item(vb::Variant(QStringLiteral("V")));
    const std::int32_t weighingNo = weighing ? weighing->DSIDNo() : 0;

    for (const auto& row : rows) {
        const QStringList& f = row.second;
        const QString animalId = at(f, cAnimalId), earTag = at(f, cEarTag), mgt = at(f, cMgt), eid = at(f, cEID);
        vb::Date dob, onDate, offDate, death;
        const bool hasDOB = dateOf(at(f, cDOB), dob);
        const bool hasOn = dateOf(at(f, cOnDate), onDate);
        const bool hasOffField = dateOf(at(f, cOffDate), offDate);
        const bool hasDeath = dateOf(at(f, cDeath), death);
        // Without a SEX column everything is female. With one, any text starting with M is male
        // and all else, an empty cell included, is female.
        const QString sex = cSex >= 0 ? at(f, cSex).toUpper() : QStringLiteral("F");
        const bool male = sex.startsWith(QLatin1Char('M'));
        const double live = weight(at(f, cLive)), dead = weight(at(f, cDead));

        // The key is held in a variable because IdentifyFileAnimal takes it along with the ear tag
        // and electronic id. A null result skips the line.
        QString key = CreateImportAnimalKey(animalId, QStringLiteral("1"), earTag, herdChar, mgt);
        const std::shared_ptr<CLivestock> animal = IdentifyFileAnimal(key, earTag, eid);
        if (!animal) continue;
        CLivestock& a = *animal;
        // DOBDefault marks that the file gave no readable date; the animal's own DOB is left alone
        // and is still used below for the age and the birth movement.
        if (hasDOB) a.DOB = dob;
        else a.DOBDefault = true;

        // The day it left: its death, else the off date.
        const bool died = hasDeath || (dead > 0 && hasOffField);
        // died holds with a date of death, or with an off date and a dead weight above 0. A line
        // with a dead weight of 310, an off date and no date of death counts as a death on the off
        // date.
        bool hasOff = false;
        vb::Date off;
        if (died) {
            hasOff = true;
            off = hasDeath ? death : offDate;
        } else if (hasOffField) {
            hasOff = true;
            off = offDate;
        }
        // The variable has two meanings: for a female it is the lactation number, for a male the
        // age in whole months.
        std::int32_t lact = 0;
        if (male) {
            const vb::Date until = hasOff ? off : g.g_dtmToday;
            // The fallback is the mean length of a month, 365.25 / 12, and also keeps the division
            // from meeting a zero. 730 days / 30.4375 is 23.98, cut to 23 months.
            const double factor = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375;
            lact = std::int32_t(std::trunc((until.serial - a.DOB.serial) / factor));
        } else if (lactColumn && numeric(at(f, cLact))) {
            // Rounded to the nearest whole number, so 2.6 gives 3. A missing column or a cell that
            // is no number leaves 0.
            lact = importnumber::WholeOrOverflow<std::int32_t>(std::round(numberOf(at(f, cLact))),
                                                              QStringLiteral("ImportGenericData"));
        }
        // Reads lact by reference, so it must be called after lact is set. Any lactation above 0
        // gives the dam's sex, 0 the sex of a female that has not calved.
        auto femaleSex = [&] { return lact > 0 ? pf.GetDamSex(letter) : pf.GetLact0Sex(letter); };
        auto setLine = [&] {
            a.MgtCode = mgt;
            // MgtCode keeps the text as written, while the number loses leading zeros: 0123 gives
            // the MROID 123.
            if (pf.NumericMgtCode(mgt)) a.MROID = QString::number(qint64(numberOf(mgt)));
        };
        if (m_blnAdvancedAnimalMatching) {
            setLine();
            // A male that left at 24 months or younger is a steer; one that is older, or is still
            // here, is a sire. At 30.4375 days a month, 760 days gives 24 and a steer, 761 days
            // gives 25 and a sire.
            if (!male) a.Sex = femaleSex();
            else a.Sex = hasOff && lact <= 24 ? pf.GetSteerSex(letter) : pf.GetSireSex(letter);
        }
        // The rest changes the animal's record or adds movements and usages, none of which a
        // recordings load wants.
        if (m_blnRecordingsLoad) continue;

        if (a.LSIDNo == 0) a.LSIDType = m_strEnterprise;
        // Repeats the call above for the case where advanced matching is off and that block did
        // not run.
        setLine();
        a.LSDeleteInd.clear();
        // With advanced matching the sex is already set and must not be overwritten, as this
        // simpler choice knows no steers.
        if (!m_blnAdvancedAnimalMatching) a.Sex = male ? pf.GetSireSex(letter) : femaleSex();
        const QString breed = at(f, cBreed);
        // A breed longer than three characters is taken for a name and not used; BREED CODE serves
        // instead if the file has that column. Without the column the breed is left as it was.
        if (cBreed >= 0 && !breed.isEmpty() && breed.size() <= 3) a.SetBreed(breed);
        else if (cBreedCode >= 0) a.SetBreed(at(f, cBreedCode).toUpper());
        a.Colour = at(f, cColour).toUpper();
        // A male's lact is his age in months and must not end up as a lactation number.
        if (!male) a.LactNo = lact;
        a.PedNo = at(f, cPedNo);
        a.PedName = at(f, cPedName);

        // Parents.
        auto parent = [&](CLivestock& p, const QString& tag, const QString& id, const QString& psex) {
            // Tag and id stand in for each other: with no tag and the id 77, both arguments become
            // 77. The callers make sure that at least one of them is given.
            p.Init(tag.isEmpty() ? id : tag, QString(), id.isEmpty() ? tag : id, 0, true);
            p.Sex = psex;
            p.DOB = placeholderDOB;
        };
        const QString sireTag = at(f, cSireTag), sireId = at(f, cSireId);
        if (!sireTag.isEmpty() || !sireId.isEmpty()) parent(*a.Sire(), sireTag, sireId, pf.GetSireSex(letter));
        const QString damTag = at(f, cDamTag), damId = at(f, cDamId);
        const QString surTag = at(f, cSurTag), surId = at(f, cSurId);
        if (!damTag.isEmpty() || !damId.isEmpty()) {
            parent(*a.GeneticDam(), damTag, damId, pf.GetDamSex(letter));
            // When the file names no surrogate, the genetic dam is entered as the surrogate dam
            // too. A surrogate that is named is set below on its own, even if no genetic dam is
            // given.
            if (surTag.isEmpty() && surId.isEmpty()) parent(*a.SurrogateDam(), damTag, damId, pf.GetDamSex(letter));
        }
        if (!surTag.isEmpty() || !surId.isEmpty()) parent(*a.SurrogateDam(), surTag, surId, pf.GetDamSex(letter));

        // Movements.
        const QString source = at(f, cSource).toUpper(), firstHolding = at(f, cFirstHolding).toUpper();
        // The farm's own holding is assumed when the column is missing. An empty cell in a column
        // that exists stays empty.
        const QString holding = cFirstHolding >= 0 ? firstHolding : home;
        const QString destination = at(f, cDestination).toUpper();
        const auto src = holdings.Find(source), fh = holdings.Find(holding), dst = holdings.Find(destination);
        const double purchNet = money(at(f, cPurchNet)), saleNet = money(at(f, cSaleNet));
        // The net amount is preferred, and VAT is kept only along with it. Net 100 with VAT 20
        // gives 100 and 20; no net and gross 120 gives 120 with VAT 0, so the VAT is not counted
        // on top of a gross amount.
        const double purchValue = purchNet > 0 ? purchNet : money(at(f, cPurchGross));
        const double purchVAT = purchNet > 0 ? money(at(f, cPurchVAT)) : 0;
        const double saleValue = saleNet > 0 ? saleNet : money(at(f, cSaleGross));
        const double saleVAT = saleNet > 0 ? money(at(f, cSaleVAT)) : 0;
        CMovements& moves = *a.Movements()->Movements();
        // A purchase needs an on date and a source that is empty or differs from the holding. A
        // source equal to the holding means the animal was born there, and without an on date
        // there is no day to book a purchase on.
        const bool bought = (holding != source || source.isEmpty()) && hasOn;
        // Every animal gets this first movement, dated the on date for a purchase and the date of
        // birth otherwise.
        moves.Create(bought ? onDate : a.DOB, bought ? QStringLiteral("P") : QStringLiteral("B"), source, src.first,
                     vb::Currency::FromDouble(purchValue), 0, live, dead, src.second, vb::Currency::FromDouble(purchVAT),
                     holding, fh.first, fh.second);
        QString grade = at(f, cGrade);
        if (cGrade < 0) grade = (at(f, cStockGrade) + QLatin1Char(' ') + at(f, cFatClass)).trimmed();
        // At most one leaving movement is made, and a death goes before a sale. A line with an off
        // date and a date of death gives one "Z" on the date of death; the "Y" movement carries no
        // dead weight, since a dead weight above 0 would have made it a death.
        if (died)
            moves.Create(hasDeath ? death : offDate, QStringLiteral("Z"), destination, dst.first,
                         vb::Currency::FromDouble(saleValue), 0, live, dead, dst.second,
                         vb::Currency::FromDouble(saleVAT), QString(), 0, QStringLiteral("B"), grade);
        else if (hasOffField)
            moves.Create(offDate, QStringLiteral("Y"), destination, dst.first, vb::Currency::FromDouble(saleValue), 0,
                         live, 0, dst.second, vb::Currency::FromDouble(saleVAT), QString(), 0, QStringLiteral("B"),
                         grade);

        // Live weight at birth.
        a.Usages()->Usages()->Create(a.DOB, weighingNo, QStringLiteral("V"), QStringLiteral("L"), 0, QStringLiteral("ZZ"),
                                     QString(), 50);
    }
    RaiseReadingFileUpdated(s + 5, QString());
}
