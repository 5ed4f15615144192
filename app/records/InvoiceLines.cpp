// Invoice lines and their payments: adding a line (with its payment, its
// analysis row, its profit record and the revaluation of its stock item),
// deleting one while keeping the document's payments in step, whether a
// document may still change, and opening a line for editing.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

jet::Database& InvLinesDb() { return *xavora::g_dbDataSet; }

bool InvLinesBlank(const vb::Variant& v)
{
    return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().trimmed().isEmpty());
}
QString InvLinesText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }
void InvLinesPut(const jet::RecordsetPtr& rs, const QString& field, const vb::Variant& v)
{
    if (!InvLinesBlank(v)) rs->Fields(field).SetValue(v);
}
void InvLinesPutText(const jet::RecordsetPtr& rs, const QString& field, const vb::Variant& v, int maxLen)
{
    if (!v.IsEmpty() && !v.IsNull()) rs->Fields(field).SetValue(InvLinesText(v).left(maxLen));
}

// The refusals of adding a line: shown in the error box, the line not added.
constexpr long kInvLinesStockYearRefused = -2147213504;
constexpr long kInvLinesBadVatFlag = 10021;
constexpr long kInvLinesECVatBatch = 10022;

// How many InCallersTransaction scopes are open.
int g_invLinesCallersTransactionDepth = 0;

// A savepoint for one writer: everything it wrote goes when it fails.  Inside
// an InCallersTransaction (with a transaction open) there is none: the
// caller undoes its whole transaction when the writer fails.
class InvLinesSavepoint {
public:
    InvLinesSavepoint()
        : m_own(g_invLinesCallersTransactionDepth == 0 || InvLinesDb().TransactionLevel() == 0)
    {
        if (m_own) InvLinesDb().BeginTrans();
    }
    ~InvLinesSavepoint()
    {
        if (m_own && !m_done) {
            try { InvLinesDb().Rollback(); } catch (...) {}
        }
    }
    void Commit()
    {
        if (m_own) InvLinesDb().CommitTrans();
        m_done = true;
    }

private:
    bool m_own;
    bool m_done = false;
};

// Whether every line of the recordset belongs to the line's document (an
// import hands one recordset to the lines of many documents).
bool InvLinesOneDocument(const jet::RecordsetPtr& rs, const vb::VariantArray& line)
{
    const std::int32_t naid = InvLinesBlank(line[2]) ? 0 : vb::CLng(line[2]);
    const double date = InvLinesBlank(line[3]) ? 0 : vb::CDate(line[3]).serial;
    const QString ref = InvLinesText(line[4]).left(10).trimmed();
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant d = rs->Fields(QStringLiteral("InvDate")).Value();
        if (vb::NzLng(rs->Fields(QStringLiteral("InvNAID")).Value()) != naid || !d.IsDateType() || vb::CDate(d).serial != date
            || InvLinesText(rs->Fields(QStringLiteral("InvRef")).Value()).trimmed() != ref)
            return false;
    }
    return true;
}

// A document's customer, day (its date's serial) and reference, the
// reference as the engine's text order compares it (capitals as small
// letters, trailing blanks left out).
struct InvLinesDocKey {
    std::int64_t naid = 0;
    double day = 0;
    QString ref;
    bool operator==(const InvLinesDocKey& o) const { return naid == o.naid && day == o.day && ref == o.ref; }
};
size_t qHash(const InvLinesDocKey& k, size_t seed = 0) { return qHashMulti(seed, k.naid, k.day, k.ref); }

// The same for a document whose reference is a plain number: digits only,
// trailing blanks aside, at most 18 of them and no leading zero.  Two such
// references compare equal exactly when their numbers are equal, and none
// compares equal to a reference of any other form, so the documents of
// numbered references are kept apart by number, with no text made.
struct InvLinesNumberedDocKey {
    std::int64_t naid = 0;
    double day = 0;
    std::uint64_t ref = 0;
    bool operator==(const InvLinesNumberedDocKey& o) const { return naid == o.naid && day == o.day && ref == o.ref; }
};
size_t qHash(const InvLinesNumberedDocKey& k, size_t seed = 0) { return qHashMulti(seed, k.naid, k.day, k.ref); }

// The number of a plain-number reference (see InvLinesNumberedDocKey);
// false for a reference of any other form.
bool InvLinesRefNumber(QStringView ref, std::uint64_t& out)
{
    qsizetype n = ref.size();
    while (n > 0 && ref.at(n - 1) == QLatin1Char(' ')) --n;
    if (n == 0 || n > 18 || (n > 1 && ref.at(0) == QLatin1Char('0'))) return false;
    std::uint64_t v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = ref.at(i).unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    out = v;
    return true;
}

// The reference as the text order compares it; false for one with a letter
// outside ASCII (which the text order may take as the same as another).
bool InvLinesFoldedRef(const QString& ref, QString& out)
{
    qsizetype n = ref.size();
    while (n > 0 && ref.at(n - 1) == QLatin1Char(' ')) --n;
    out.resize(n);
    QChar* to = out.data();
    const QChar* from = ref.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i].unicode();
        if (c >= 0x80) return false;
        to[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c);
    }
    return true;
}

// The documents on file and the lines their payments name, as one read of
// the invoice and payment tables found them, kept up with the lines added
// since: while the tables' write counts show that nothing else wrote them,
// a document not among them is not on file.
struct InvLinesDocuments {
    bool known = false;
    jet::Database::TableWriteCount lines, payments;
    QSet<InvLinesDocKey> keys;
    QSet<InvLinesNumberedDocKey> numbered;   // those of plain-number references
    // Customers' days with a reference the memory cannot compare.
    QSet<QPair<std::int64_t, double>> uncertain;
    QSet<std::int64_t> paidLines;
    // Lines written and noted since the invoice table's write count was
    // last taken: the next look-up expects that many more writes and
    // nothing else.
    std::int64_t noted = 0;
    long asked = 0;   // lines asked about since the memory was last dropped
    bool givenUp = false;
    // The document of the line last asked about, found new, is among the
    // documents already (noted when it was asked about, so that the one
    // look-up serves both): writing the line only counts it.
    bool askedNoted = false;
};

// The stock items held in stock, as one read of the item table found them,
// kept while its write count shows that nothing wrote it since.
struct InvLinesStockedItems {
    bool known = false;
    jet::Database::TableWriteCount items;
    // Item numbers of the items held in stock (and of any whose flag reads
    // as no answer): every other number is of an item not held in stock or
    // of none.
    QSet<std::int64_t> stocked;
    int reads = 0;
    bool givenUp = false;   // asked line by line from now on
};

// The reads of the item table a batch makes before it asks line by line
// (items written between its lines).
constexpr int kInvLinesItemReads = 8;

// The lines of documents of their own that a batch writes straight into the
// invoice table: one prepared insert of every field, each line's values
// worked out as a recordset of new lines would store them.
struct InvLinesKeptInsert {
    std::unique_ptr<jet::TableInserter> rows;
    // Each field's type, and what NoNullRecordLine writes into it when the
    // line leaves it Null, as the field stores it.
    std::vector<jet::JetType> types;
    std::vector<vb::Variant> defaults;
    // The places of the fields a line sets, in the order of InvLinesFields.
    std::vector<int> at;
    // The values of the line being written, one per field: each the line's
    // own, a default, or one worked out and kept in own (of the same place).
    std::vector<const vb::Variant*> values;
    std::vector<vb::Variant> own;
    bool refused = false;   // lines go through a recordset from now on
};

// What a StockTypeBatch keeps (for its data set only): the stock types by
// nominal, the documents on file, the items held in stock and the kept insert.
struct InvLinesStockTypes {
    const jet::Database* db = nullptr;
    QHash<QString, QString> byNominal;
    InvLinesDocuments documents;
    InvLinesStockedItems items;
    InvLinesKeptInsert insert;
};
int g_invLinesStockTypeDepth = 0;
InvLinesStockTypes g_invLinesStockTypes;

// The kept insert's lines stay (they are part of the transaction it was
// made in); it is gone afterwards.
void InvLinesEndKeptInsert(InvLinesKeptInsert& k)
{
    if (k.rows) {
        try {
            k.rows->Commit();
        } catch (const vb::Error&) {
            // Finished by a refused line, or the data set went first.
        }
    }
    k = InvLinesKeptInsert();
}

InvLinesStockTypes& InvLinesBatchMemory()
{
    if (g_invLinesStockTypes.db != xavora::g_dbDataSet.get()) {
        InvLinesEndKeptInsert(g_invLinesStockTypes.insert);
        g_invLinesStockTypes = InvLinesStockTypes();
        g_invLinesStockTypes.db = xavora::g_dbDataSet.get();
    }
    return g_invLinesStockTypes;
}

// The lines a batch asks about one by one before it reads the documents on
// file, and the rows of them it reads for each line asked so far: a batch
// of a few lines beside many documents keeps asking.
constexpr long kInvLinesAskedBeforeMemory = 64;
constexpr long kInvLinesRowsReadPerLineAsked = 32;

// Notes a line's document; false for one with a part Null (which no
// document's condition finds).
bool InvLinesNoteKey(InvLinesDocuments& m, const vb::Variant& naid, const vb::Variant& date, const vb::Variant& ref)
{
    if (naid.IsNull() || naid.IsEmpty() || date.IsNull() || date.IsEmpty() || ref.IsNull() || ref.IsEmpty())
        return false;
    // A customer number with a fraction (written around the engine) is noted
    // on both sides of it: it can only make the memory ask again.
    const double n = vb::CDbl(naid);
    const double day = vb::CDate(date).serial;
    const auto below = static_cast<std::int64_t>(std::floor(n));
    const auto above = static_cast<std::int64_t>(std::ceil(n));
    const QString text = ref.IsString() ? ref.StringRef() : ref.ToString();
    std::uint64_t number = 0;
    if (InvLinesRefNumber(text, number)) {
        m.numbered.insert({below, day, number});
        if (above != below) m.numbered.insert({above, day, number});
        return true;
    }
    QString folded;
    if (!InvLinesFoldedRef(text, folded)) {
        m.uncertain.insert({below, day});
        if (above != below) m.uncertain.insert({above, day});
        return true;
    }
    m.keys.insert({below, day, folded});
    if (above != below) m.keys.insert({above, day, std::move(folded)});
    return true;
}

// Reads the documents on file and the lines their payments name, unless
// there are more than the lines asked so far are worth.
bool InvLinesReadDocumentsOnFile(InvLinesDocuments& m)
{
    jet::Database& db = InvLinesDb();
    const long most = m.asked * kInvLinesRowsReadPerLineAsked;
    long rows = 0;
    m.keys.clear();
    m.numbered.clear();
    m.uncertain.clear();
    m.paidLines.clear();
    jet::RecordsetPtr rs =
        db.OpenRecordset(QStringLiteral("SELECT InvNAID, InvDate, InvRef FROM Invoice"), jet::dbOpenSnapshot);
    for (; !rs->EOF_() && rows <= most; rs->MoveNext(), ++rows)
        InvLinesNoteKey(m, rs->Fields(0L).Value(), rs->Fields(1L).Value(), rs->Fields(2L).Value());
    rs->Close();
    if (rows <= most) {
        rs = db.OpenRecordset(QStringLiteral("SELECT PayInvID FROM Payments"), jet::dbOpenSnapshot);
        for (; !rs->EOF_() && rows <= most; rs->MoveNext(), ++rows) {
            const vb::Variant v = rs->Fields(0L).Value();
            if (v.IsNull() || v.IsEmpty()) continue;
            const double n = vb::CDbl(v);
            m.paidLines.insert(static_cast<std::int64_t>(std::floor(n)));
            m.paidLines.insert(static_cast<std::int64_t>(std::ceil(n)));
        }
        rs->Close();
    }
    if (rows > most) {
        m.keys.clear();
        m.numbered.clear();
        m.uncertain.clear();
        m.paidLines.clear();
        return false;
    }
    m.lines = db.TableWrites(QStringLiteral("Invoice"));
    m.payments = db.TableWrites(QStringLiteral("Payments"));
    m.noted = 0;
    m.known = m.lines.rows >= 0 && m.payments.rows >= 0;
    return m.known;
}

// The same; a value it cannot read (written around the engine) leaves the
// batch asking line by line.
bool InvLinesReadDocuments(InvLinesDocuments& m)
{
    try {
        return InvLinesReadDocumentsOnFile(m);
    } catch (const vb::Error&) {
        m = InvLinesDocuments();
        m.givenUp = true;
        return false;
    }
}

void InvLinesDropDocuments(InvLinesDocuments& m)
{
    const bool givenUp = m.givenUp;
    m = InvLinesDocuments();
    m.givenUp = givenUp;
}

// Whether the batch's memory tells that no line of the document is on file
// and no payment names the line number: nullopt when it cannot tell (the
// read then answers).
std::optional<bool> InvLinesKnownNew(std::int32_t naid, double day, const QString& ref, std::int32_t id)
{
    if (g_invLinesStockTypeDepth == 0) return std::nullopt;
    InvLinesDocuments& m = InvLinesBatchMemory().documents;
    jet::Database& db = InvLinesDb();
    m.askedNoted = false;
    if (m.known) {
        const jet::Database::TableWriteCount lines = db.TableWrites(QStringLiteral("Invoice"));
        if (lines.SameApartFromRows(m.lines) && lines.rows == m.lines.rows + m.noted
            && db.TableWrites(QStringLiteral("Payments")).Same(m.payments)) {
            m.lines = lines;
            m.noted = 0;
        } else {
            InvLinesDropDocuments(m);
        }
    }
    if (!m.known) {
        if (m.givenUp) return std::nullopt;
        ++m.asked;
        // Tried when the lines asked reach each power of two from the first
        // worth it.
        if (m.asked < kInvLinesAskedBeforeMemory || (m.asked & (m.asked - 1)) != 0) return std::nullopt;
        if (!InvLinesReadDocuments(m)) return std::nullopt;
    }
    if (m.uncertain.contains({naid, day}) || m.paidLines.contains(id)) return std::nullopt;
    // One the memory holds is looked up: the read tells exactly.  One it
    // does not hold is noted with the same look-up (the line about to be
    // written is of it; should it not be written, the memory only asks the
    // data set about that document again).
    std::uint64_t number = 0;
    if (InvLinesRefNumber(ref, number)) {
        const qsizetype before = m.numbered.size();
        m.numbered.insert({naid, day, number});
        if (m.numbered.size() == before) return std::nullopt;
        m.askedNoted = true;
        return true;
    }
    QString folded;
    if (!InvLinesFoldedRef(ref, folded)) return std::nullopt;
    const qsizetype before = m.keys.size();
    m.keys.insert({naid, day, std::move(folded)});
    if (m.keys.size() == before) return std::nullopt;
    m.askedNoted = true;
    return true;
}

// Whether the batch's memory tells that the item is not held in stock (or
// not on file), which the accounting-year check of a line allows whatever
// its dates: false when it cannot tell.
bool InvLinesKnownNotStocked(std::int32_t item)
{
    if (g_invLinesStockTypeDepth == 0) return false;
    InvLinesStockedItems& m = InvLinesBatchMemory().items;
    jet::Database& db = InvLinesDb();
    const jet::Database::TableWriteCount now = db.TableWrites(QStringLiteral("Deadstock"));
    if (m.givenUp) return false;
    if (!m.known || !now.Same(m.items)) {
        const int reads = m.reads + 1;
        m = InvLinesStockedItems();
        if (now.rows < 0) return false;
        m.reads = reads;
        if (reads > kInvLinesItemReads) {
            m.givenUp = true;
            return false;
        }
        try {
            jet::RecordsetPtr rs =
                db.OpenRecordset(QStringLiteral("SELECT DSIDNo, DSStkFlag FROM Deadstock"), jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Variant no = rs->Fields(0L).Value();
                const vb::Variant flag = rs->Fields(1L).Value();
                if (no.IsNull() || no.IsEmpty() || flag.IsNull() || flag.IsEmpty()) continue;
                bool held = true;
                try {
                    held = vb::CBool(flag);
                } catch (const vb::Error&) {
                }
                if (!held) continue;
                const double n = vb::CDbl(no);
                m.stocked.insert(static_cast<std::int64_t>(std::floor(n)));
                m.stocked.insert(static_cast<std::int64_t>(std::ceil(n)));
            }
            rs->Close();
        } catch (const vb::Error&) {
            // A value it cannot read (written around the engine): each line
            // asks for its item.
            m = InvLinesStockedItems();
            m.givenUp = true;
            return false;
        }
        m.items = db.TableWrites(QStringLiteral("Deadstock"));
        m.known = m.items.Same(now);
        if (!m.known) return false;
    }
    return !m.stocked.contains(item);
}

// The line just written into the row of the recordset (its customer, date and
// reference as the row holds them) joins the batch's memory, which the next
// look-up keeps only when nothing but the lines noted was written into the
// invoice table (and nothing into the payments) since the memory was last
// brought up to date; else the memory goes.
void InvLinesNoteWritten(const vb::Variant& naid, const vb::Variant& date, const vb::Variant& ref)
{
    if (g_invLinesStockTypeDepth == 0) return;
    InvLinesDocuments& m = InvLinesBatchMemory().documents;
    m.askedNoted = false;
    if (!m.known) return;
    // A part the row leaves Null takes the table's default as it is stored:
    // the memory goes rather than guess it.
    if (!InvLinesNoteKey(m, naid, date, ref)) {
        InvLinesDropDocuments(m);
        return;
    }
    ++m.noted;
}

// The same for the line just written of the document last asked about
// (its customer, date and reference as the look-up was given them).
void InvLinesNoteWrittenAsAsked(const vb::Variant& naid, const vb::Variant& date, const vb::Variant& ref)
{
    if (g_invLinesStockTypeDepth == 0) return;
    InvLinesDocuments& m = InvLinesBatchMemory().documents;
    if (m.known && m.askedNoted) {
        m.askedNoted = false;
        ++m.noted;
        return;
    }
    InvLinesNoteWritten(naid, date, ref);
}

// The selection of no lines that new lines are added through, and that an
// import hands in as its document's lines.
const QString& InvLinesNoLines()
{
    static const QString sql = QStringLiteral("SELECT * FROM Invoice WHERE False");
    return sql;
}

// The fields a line sets, in the order InvLinesAloneValues names them.
const QStringList& InvLinesFields()
{
    static const QStringList names{
        QStringLiteral("InvID"),       QStringLiteral("InvNAID"),     QStringLiteral("InvDate"),
        QStringLiteral("InvRef"),      QStringLiteral("InvNom"),      QStringLiteral("InvCC"),
        QStringLiteral("InvType"),     QStringLiteral("InvDesc"),     QStringLiteral("InvNet"),
        QStringLiteral("InvVAT"),      QStringLiteral("InvBatchNo"),  QStringLiteral("InvVATRate"),
        QStringLiteral("InvStkID"),    QStringLiteral("InvLoc"),      QStringLiteral("InvOFDate"),
        QStringLiteral("InvDuzDate"),  QStringLiteral("InvVatClaim"), QStringLiteral("InvQty"),
        QStringLiteral("InvDueDate"),  QStringLiteral("InvPaidInd"),  QStringLiteral("InvSorDestID"),
        QStringLiteral("InvPRCreated")};
    return names;
}

// The batch's kept insert, made at its first line from a recordset of no
// lines (the caller's, or one of its own): what NoNullRecordLine writes into
// each field of a new line left Null.  Null when lines go through a
// recordset: a field it leaves Null (written as the table's default, which a
// recordset leaves out of its insert), or a line refused by the table before.
InvLinesKeptInsert* InvLinesKeptInsertOfBatch(const jet::RecordsetPtr& rsLines)
{
    InvLinesKeptInsert& k = InvLinesBatchMemory().insert;
    if (k.rows) return &k;
    if (k.refused) return nullptr;
    k.refused = true;
    bool kept = false;
    const bool callers = rsLines && rsLines->Updatable();
    const jet::RecordsetPtr rs = callers ? rsLines : animalrules::NewRowsRecordset(InvLinesNoLines(), kept);
    DAO_ADO_Functions::NewRecordLine line;
    xavora::DAO_ADO->NewRecordLineOf(rs, line);
    QStringList& names = line.names;
    k.types = std::move(line.types);
    k.defaults = std::move(line.values);
    if (!callers && !kept) rs->Close();
    for (const QString& name : InvLinesFields()) {
        const qsizetype i = names.isEmpty() ? -1 : names.indexOf(name);
        if (i < 0) {
            names.clear();
            break;
        }
        k.at.push_back(static_cast<int>(i));
    }
    if (names.isEmpty()) {
        k = InvLinesKeptInsert();
        k.refused = true;
        return nullptr;
    }
    k.rows = std::make_unique<jet::TableInserter>(xavora::g_dbDataSet, QStringLiteral("Invoice"), names,
                                                 jet::TableInserter::InCallersTransaction);
    k.refused = false;
    return &k;
}

// A value as a field of that type stores it (the recordset's conversion);
// raises what the conversion raises.
vb::Variant InvLinesStored(const vb::Variant& v, jet::JetType type)
{
    switch (type) {
    case jet::JetType::Long: return vb::Variant(static_cast<std::int32_t>(vb::CLng(v)));
    case jet::JetType::Currency: return vb::Variant(vb::CCur(v));
    case jet::JetType::Date: return vb::Variant(vb::CDate(v));
    case jet::JetType::Single: return vb::Variant(vb::CSng(v));
    case jet::JetType::Double: return vb::Variant(vb::CDbl(v));
    case jet::JetType::Integer: return vb::Variant(vb::CInt(v));
    case jet::JetType::Boolean: return vb::Variant(vb::CBool(v));
    case jet::JetType::Text:
    case jet::JetType::Memo: return v.IsString() ? v : vb::Variant(vb::CStr(v));
    default: throw vb::Error(13, QStringLiteral("AddNewInvoiceLine"), QString());
    }
}

// Whether a value is already as a field of that type stores it (the
// conversion would give the same value of the same kind).
bool InvLinesAlreadyStored(const vb::Variant& v, jet::JetType type)
{
    switch (type) {
    case jet::JetType::Long: return v.Type() == vb::VarType::Long;
    case jet::JetType::Currency: return v.Type() == vb::VarType::Currency;
    case jet::JetType::Date: return v.IsDateType();
    case jet::JetType::Double: return v.Type() == vb::VarType::Double;
    case jet::JetType::Text:
    case jet::JetType::Memo: return v.IsString();
    default: return false;
    }
}

// The values of a line that opens a document of its own as the recordset of
// new lines writes them (each field the line leaves Null taking what
// NoNullRecordLine writes, the line settled); false when a value cannot be
// stored, which the recordset then refuses in its own words.  Each field
// refers to its value where the line or the defaults hold it as the field
// stores it; a value worked out is kept in own.  What is referred to stays
// as it is until the line is written.
bool InvLinesAloneValues(InvLinesKeptInsert& k, const vb::VariantArray& line, std::int32_t id, bool ecVat,
                         const QString& origin, vb::Date due)
{
    enum { fID, fNAID, fDate, fRef, fNom, fCC, fType, fDesc, fNet, fVAT, fBatch, fRate, fStk, fLoc, fOF, fDuz, fClaim,
           fQty, fDue, fPaid, fSorDest, fOrigin };
    const std::vector<int>& at = k.at;
    std::vector<const vb::Variant*>& v = k.values;
    std::vector<vb::Variant>& own = k.own;
    if (v.size() != k.defaults.size()) {
        v.assign(k.defaults.size(), nullptr);
        own.assign(k.defaults.size(), vb::Variant());
        // Fields no line sets take their defaults in every line.
        for (std::size_t c = 0; c < v.size(); ++c) v[c] = &k.defaults[c];
    }
    try {
        auto place = [&](int f) { return static_cast<std::size_t>(at[static_cast<std::size_t>(f)]); };
        auto keep = [&](int f, vb::Variant value) {
            const std::size_t c = place(f);
            own[c] = std::move(value);
            v[c] = &own[c];
        };
        auto stored = [&](int f, const vb::Variant& value) {
            const std::size_t c = place(f);
            if (InvLinesAlreadyStored(value, k.types[c]))
                v[c] = &value;
            else
                keep(f, InvLinesStored(value, k.types[c]));
        };
        auto byDefault = [&](int f) {
            const std::size_t c = place(f);
            v[c] = &k.defaults[c];
        };
        auto put = [&](int f, const vb::Variant& value) {
            if (!InvLinesBlank(value))
                stored(f, value);
            else
                byDefault(f);
        };
        auto putText = [&](int f, const vb::Variant& value, int maxLen) {
            if (value.IsEmpty() || value.IsNull())
                byDefault(f);
            else if (value.IsString() && value.StringRef().size() <= maxLen)
                v[place(f)] = &value;
            else
                keep(f, InvLinesText(value).left(maxLen));
        };
        keep(fID, InvLinesStored(vb::Variant(id), k.types[place(fID)]));
        put(fNAID, line[2]);
        put(fDate, line[3]);
        putText(fRef, line[4], 10);
        putText(fNom, line[5], 4);
        if (!InvLinesBlank(line[6]))
            putText(fCC, line[6], 4);
        else
            byDefault(fCC);
        putText(fType, line[7], 1);
        putText(fDesc, line[8], 30);
        put(fNet, line[9]);
        if (ecVat) {
            keep(fBatch, InvLinesText(line[10]).left(15));
            keep(fVAT, InvLinesStored(vb::Currency(), k.types[place(fVAT)]));
        } else {
            put(fVAT, line[10]);
            putText(fBatch, line[14], 15);
        }
        putText(fRate, line[11], 2);
        put(fStk, line[12]);
        put(fLoc, line[13]);
        put(fOF, line[15]);
        put(fDuz, line[16]);
        put(fClaim, line[17]);
        put(fQty, line[18]);
        put(fDue, line[19]);
        putText(fPaid, line[20], 1);
        put(fSorDest, line[26]);
        keep(fOrigin, origin.size() <= 1 ? origin : origin.left(1));
        // The settling changes the paid mark and the due date: worked on as
        // the line's own.
        vb::Variant paid = *v[place(fPaid)];
        vb::Variant dueDate = *v[place(fDue)];
        Shared_Orvex_Data_Functions().SettleLoneLineValues(*v[place(fNet)], *v[place(fVAT)], *v[place(fType)], paid,
                                                           dueDate, due);
        keep(fPaid, std::move(paid));
        keep(fDue, InvLinesStored(dueDate, k.types[place(fDue)]));
    } catch (const vb::Error&) {
        return false;
    }
    return true;
}

// The stock type of the nominal, remembered while a StockTypeBatch lives.
QString InvLinesStockTypeOf(const QString& nominal)
{
    auto read = [&nominal] {
        return xavora::pf->GetNominalField(nominal, QStringLiteral("NomStkType")).trimmed();
    };
    if (g_invLinesStockTypeDepth == 0) return read();
    QHash<QString, QString>& byNominal = InvLinesBatchMemory().byNominal;
    auto it = byNominal.constFind(nominal);
    if (it != byNominal.constEnd()) return *it;
    // A blank answer (a nominal not on file, shown to the user as an error)
    // is asked again next time, as without the batch.
    const QString type = read();
    if (!type.isEmpty()) byNominal.insert(nominal, type);
    return type;
}

// The condition that picks a document's lines.
QString InvLinesDocumentWhere(std::int32_t lngNAID, const vb::Variant& dtmDate, const QString& strRef)
{
    return QStringLiteral("InvNAID = ") + QString::number(lngNAID) + QStringLiteral(" AND InvDate = ")
           + ulvshared::SqlDate(vb::CDate(dtmDate)) + QStringLiteral(" AND InvRef = ") + ulvshared::SqlQuote(strRef);
}

bool InvLinesNoneFound(const QString& sql)
{
    jet::RecordsetPtr rs = InvLinesDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool none = rs->EOF_();
    rs->Close();
    return none;
}

// Whether the line about to be written as line id will be the only line of
// its document and have no payment: no line of the document is on file, none
// of the document's payments names the new number, the line brings none, and
// the line as written is found by the document's customer, day and reference.
// Settling such a document reads nothing but the line.
// With remembered, a batch's memory of the documents may answer.
bool InvLinesOpensDocument(const vb::VariantArray& line, std::int32_t id, bool paid, bool remembered)
{
    if (paid || InvLinesBlank(line[2]) || InvLinesBlank(line[4]) || !line[3].IsDateType()) return false;
    const vb::Date day = vb::CDate(line[3]);
    if (vb::DateOnly(day).serial != day.serial) return false;
    const QString ref = InvLinesText(line[4]).left(10);
    if (ref.trimmed() != ref || ref.isEmpty()) return false;
    if (remembered)
        if (const std::optional<bool> known = InvLinesKnownNew(vb::CLng(line[2]), day.serial, ref, id)) return *known;
    // The document's lines are reached through the day's index, whatever the
    // planner's figures say of the references: a reference that most
    // documents hold alone is shared by others (every calf's line on the
    // farm's own account is "1Progeny"), and those grow with the herd.  The
    // reference is compared as text made from it, which no index serves.
    return InvLinesNoneFound(QStringLiteral("SELECT InvID FROM Invoice WHERE InvNAID = ") + QString::number(vb::CLng(line[2]))
                             + QStringLiteral(" AND InvDate = ") + ulvshared::SqlDate(day)
                             + QStringLiteral(" AND InvRef & '' = ") + ulvshared::SqlQuote(ref)
                             + QStringLiteral(" UNION ALL SELECT PayID FROM Payments WHERE PayInvID = ")
                             + QString::number(id));
}

} // namespace

namespace invoiceledger {

StockTypeBatch::StockTypeBatch()
{
    if (g_invLinesStockTypeDepth++ == 0) g_invLinesStockTypes = InvLinesStockTypes();
}

StockTypeBatch::~StockTypeBatch()
{
    if (--g_invLinesStockTypeDepth != 0) return;
    InvLinesEndKeptInsert(g_invLinesStockTypes.insert);
    g_invLinesStockTypes = InvLinesStockTypes();
}

InCallersTransaction::InCallersTransaction() { ++g_invLinesCallersTransactionDepth; }

InCallersTransaction::~InCallersTransaction() { --g_invLinesCallersTransactionDepth; }

// The lines and payments of one document, opened for updating.
void OpenDocumentRecordsets(std::int32_t lngNAID, const vb::Variant& dtmDate, const QString& strRef,
                            jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments)
{
    const QString where = InvLinesDocumentWhere(lngNAID, dtmDate, strRef);
    rsLines = InvLinesDb().OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE ") + where
                                             + QStringLiteral(" ORDER BY InvID"),
                                         jet::dbOpenDynaset);
    rsPayments = InvLinesDb().OpenRecordset(
        QStringLiteral("SELECT * FROM Payments WHERE PayInvID IN (SELECT InvID FROM Invoice WHERE ") + where
            + QStringLiteral(") ORDER BY PayID"),
        jet::dbOpenDynaset);
}

} // namespace invoiceledger

namespace DataBase_Update_Functions {

bool AddNewInvoiceLine(vb::VariantArray& vntLine, const jet::RecordsetPtr& rsLines,
                       const jet::RecordsetPtr& rsPayments, const vb::Variant& vntValue, std::int32_t& lngNextNo,
                       const vb::VariantArray* vntQuantities, const QString& strOrigin, bool blnFlag,
                       const QString& strPayOrigin)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (vntLine.size() < 27) vntLine.resize(27);
    const bool silent = !InvLinesBlank(vntValue) && vb::CBool(vntValue);
    const QString type = InvLinesText(vntLine[7]).trimmed();
    const QString nominal = InvLinesText(vntLine[5]).trimmed();
    const std::int32_t item = InvLinesBlank(vntLine[12]) ? 0 : vb::CLng(vntLine[12]);
    bool changed = false;
    std::int32_t id = 0;
    // What a batch remembers of the data set holds inside the transaction of
    // the caller it was read in: a line written in a transaction of its own
    // asks again.
    const bool remembered = g_invLinesStockTypeDepth > 0 && InvLinesDb().TransactionLevel() > 0;
    try {
        QString refusal;
        // A line without an on/off date is checked on its own date.
        const vb::Date onDate = vb::CDate(vntLine[3]);
        const vb::Date offDate = InvLinesBlank(vntLine[15]) ? onDate : vb::CDate(vntLine[15]);
        if (!(remembered && InvLinesKnownNotStocked(item))
            && !Data_Handling::CheckOnOffDateYears(item, type, onDate, offDate, refusal))
            vb::Raise(kInvLinesStockYearRefused, QStringLiteral("AddNewInvoiceLine"), refusal);
        const double claim = InvLinesBlank(vntLine[17]) ? 0.0 : vb::CDbl(vntLine[17]);
        if (claim >= 0 && type != QLatin1String("P") && type != QLatin1String("S"))
            vb::Raise(kInvLinesBadVatFlag, QStringLiteral("Add Invoice Line"),
                      QStringLiteral("Invalid Vat Claim flag for Type '") + type + QStringLiteral("' Invoice"));
        const bool ecVat = InvLinesText(vntLine[11]).trimmed() == QLatin1String("VX");
        if (ecVat && !InvLinesText(vntLine[14]).trimmed().isEmpty())
            vb::Raise(kInvLinesECVatBatch, QStringLiteral("AddNewInvoiceLine"), QString());

        InvLinesSavepoint savepoint;
        invoiceledger::NextLineNumber number(QStringLiteral("Add Invoice Line"));
        id = number.Current() < 1 ? 1 : number.Current();
        const std::int32_t expected = InvLinesBlank(vntLine[1]) ? 0 : vb::CLng(vntLine[1]);
        changed = expected != 0 && expected != id;
        vntLine[1] = id;
        lngNextNo = id;

        // Paid at once: the payment's nominal, date, amount, reference and
        // reconciliation mark are elements 21 to 25.
        const QString payNom = InvLinesText(vntLine[21]).trimmed();
        const bool paid = !payNom.isEmpty() && payNom.toUpper() != QLatin1String("NP");
        // The due date of the line.
        vb::Date due;
        if (vntLine[19].IsDateType()) due = vb::CDate(vntLine[19]);
        // A line that opens a document of its own is written settled.
        const bool alone = !blnFlag && InvLinesOpensDocument(vntLine, id, paid, remembered);

        // A line of a document of its own that a batch writes into its
        // caller's transaction, beside a recordset of no lines (an import's)
        // or none, goes straight into the table through the batch's kept
        // insert: the caller reads no line back, and undoes its whole
        // transaction should the table refuse one.
        const QString& kNewLine = InvLinesNoLines();
        const bool direct = alone && remembered && g_invLinesCallersTransactionDepth > 0
                            && !(rsLines && rsLines->Updatable() && rsLines->Name() != kNewLine);
        InvLinesKeptInsert* keptInsert = direct ? InvLinesKeptInsertOfBatch(rsLines) : nullptr;
        if (keptInsert && !InvLinesAloneValues(*keptInsert, vntLine, id, ecVat, strOrigin, due))
            keptInsert = nullptr;
        if (keptInsert) {
            jet::TableInserter& rows = *keptInsert->rows;
            const std::vector<const vb::Variant*>& values = keptInsert->values;
            for (std::size_t i = 0; i < values.size(); ++i) rows.Set(static_cast<int>(i), *values[i]);
            try {
                rows.Insert();
            } catch (...) {
                // The refused line is left unwritten: the caller undoes the
                // rest.
                keptInsert->rows.reset();
                keptInsert->refused = true;
                throw;
            }
            if (remembered) {
                const std::vector<int>& at = keptInsert->at;
                InvLinesNoteWrittenAsAsked(*values[static_cast<std::size_t>(at[1])],
                                           *values[static_cast<std::size_t>(at[2])],
                                           *values[static_cast<std::size_t>(at[3])]);
            }
        }

        // The line goes into the document's recordset; without one, through
        // an import's kept recordset of new lines or one of its own.
        bool kept = false;
        const bool intoDocument = rsLines && rsLines->Updatable();
        jet::RecordsetPtr rs = keptInsert ? nullptr
                               : intoDocument ? rsLines
                                              : animalrules::NewRowsRecordset(kNewLine, kept);
        if (rs) try {
            rs->AddNew();
            rs->Fields(QStringLiteral("InvID")).SetValue(id);
            InvLinesPut(rs, QStringLiteral("InvNAID"), vntLine[2]);
            InvLinesPut(rs, QStringLiteral("InvDate"), vntLine[3]);
            InvLinesPutText(rs, QStringLiteral("InvRef"), vntLine[4], 10);
            InvLinesPutText(rs, QStringLiteral("InvNom"), vntLine[5], 4);
            if (!InvLinesBlank(vntLine[6])) InvLinesPutText(rs, QStringLiteral("InvCC"), vntLine[6], 4);
            InvLinesPutText(rs, QStringLiteral("InvType"), vntLine[7], 1);
            InvLinesPutText(rs, QStringLiteral("InvDesc"), vntLine[8], 30);
            InvLinesPut(rs, QStringLiteral("InvNet"), vntLine[9]);
            if (ecVat) {
                rs->Fields(QStringLiteral("InvBatchNo")).SetValue(InvLinesText(vntLine[10]).left(15));
                rs->Fields(QStringLiteral("InvVAT")).SetValue(vb::Currency());
            } else {
                InvLinesPut(rs, QStringLiteral("InvVAT"), vntLine[10]);
                InvLinesPutText(rs, QStringLiteral("InvBatchNo"), vntLine[14], 15);
            }
            InvLinesPutText(rs, QStringLiteral("InvVATRate"), vntLine[11], 2);
            InvLinesPut(rs, QStringLiteral("InvStkID"), vntLine[12]);
            InvLinesPut(rs, QStringLiteral("InvLoc"), vntLine[13]);
            InvLinesPut(rs, QStringLiteral("InvOFDate"), vntLine[15]);
            InvLinesPut(rs, QStringLiteral("InvDuzDate"), vntLine[16]);
            InvLinesPut(rs, QStringLiteral("InvVatClaim"), vntLine[17]);
            InvLinesPut(rs, QStringLiteral("InvQty"), vntLine[18]);
            InvLinesPut(rs, QStringLiteral("InvDueDate"), vntLine[19]);
            InvLinesPutText(rs, QStringLiteral("InvPaidInd"), vntLine[20], 1);
            InvLinesPut(rs, QStringLiteral("InvSorDestID"), vntLine[26]);
            rs->Fields(QStringLiteral("InvPRCreated")).SetValue(strOrigin.left(1));
            xavora::DAO_ADO->NoNullRecordLine(rs);
            if (alone) Shared_Orvex_Data_Functions().SettleLoneLine(*rs, due);
            vb::Variant docNAID, docDate, docRef;
            if (remembered) {
                docNAID = rs->Fields(QStringLiteral("InvNAID")).Value();
                docDate = rs->Fields(QStringLiteral("InvDate")).Value();
                docRef = rs->Fields(QStringLiteral("InvRef")).Value();
            }
            rs->Update();
            if (remembered) InvLinesNoteWritten(docNAID, docDate, docRef);
            if (intoDocument) rs->SetBookmark(rs->LastModified());
        } catch (...) {
            if (kept) animalrules::ForgetNewRows(kNewLine);
            if (intoDocument) {
                try { rs->CancelUpdate(); } catch (...) {}
            }
            throw;
        }
        if (rs && !intoDocument && !kept) rs->Close();

        if (vntQuantities) AOAIAL(id, *vntQuantities);

        if (paid) {
            const bool intoPayments = rsPayments && rsPayments->Updatable();
            jet::RecordsetPtr rsPay = intoPayments ? rsPayments
                                                   : InvLinesDb().OpenRecordset(
                                                         QStringLiteral("SELECT * FROM Payments WHERE False"),
                                                         jet::dbOpenDynaset);
            rsPay->AddNew();
            rsPay->Fields(QStringLiteral("PayInvID")).SetValue(id);
            rsPay->Fields(QStringLiteral("PayNom")).SetValue(payNom.left(4));
            InvLinesPut(rsPay, QStringLiteral("PayDate"), vntLine[22]);
            InvLinesPut(rsPay, QStringLiteral("PayAmnt"), vntLine[23]);
            InvLinesPutText(rsPay, QStringLiteral("PayRef"), vntLine[24], 10);
            InvLinesPut(rsPay, QStringLiteral("PayBRec"), vntLine[25]);
            if (!strPayOrigin.isEmpty()) rsPay->Fields(QStringLiteral("PayPRCreated")).SetValue(strPayOrigin.left(1));
            xavora::DAO_ADO->NoNullRecordLine(rsPay);
            rsPay->Update();
            if (!intoPayments) rsPay->Close();
        }

        // The stock side of a line on a stock-item nominal: its profit record
        // and the revaluation of the item.
        if (item > 0 && !nominal.isEmpty()) {
            const QString stockType = InvLinesStockTypeOf(nominal);
            if (stockType.startsWith(QLatin1Char('Z'))) {
                const double qty = InvLinesBlank(vntLine[18]) ? 0.0 : vb::CDbl(vntLine[18]);
                if (stockType == QLatin1String("ZR") || (type == QLatin1String("P") && qty <= 0)
                    || (type == QLatin1String("S") && qty > 0)) {
                    vb::VariantArray profit(27);
                    profit[1] = id;
                    profit[3] = vntLine[3];
                    profit[5] = nominal;
                    profit[6] = QString();
                    profit[7] = type;
                    profit[12] = item;
                    profit[13] = vntLine[13];
                    profit[14] = ecVat ? vb::Variant(InvLinesText(vntLine[10]).left(15)) : vntLine[14];
                    profit[18] = vntLine[18];
                    const QString costCentre = stockType == QLatin1String("ZR")
                                                   ? QString()
                                                   : InvLinesText(pf.GetSTField(stockType, QStringLiteral("STCC")));
                    std::int32_t useID = 0;
                    AAPRofitRec(useID, profit, stockType, InvLinesText(pf.GetDSField(item, QStringLiteral("DSTradNom"))),
                                true, costCentre);
                }
                const vb::Variant ofDate = InvLinesBlank(vntLine[15]) ? vntLine[3] : vntLine[15];
                bool revalued = false;
                Stock_Valuation::SV_UpdateStockVal(revalued, item, QStringLiteral("Invoice"),
                                                   pf.YearDateOrdinal(vb::CDate(ofDate)));
            }
        }

        number.Save(id + 1);
        g.g_lngNextACCHash = id + 1;

        if (!blnFlag && !alone) {
            jet::RecordsetPtr lines = rsLines, payments = rsPayments;
            if (!intoDocument || !payments || !payments->Updatable() || !InvLinesOneDocument(rsLines, vntLine))
                invoiceledger::OpenDocumentRecordsets(InvLinesBlank(vntLine[2]) ? 0 : vb::CLng(vntLine[2]), vntLine[3],
                                                      InvLinesText(vntLine[4]).left(10), lines, payments);
            Shared_Orvex_Data_Functions().InvoiceChecker(lines, payments, due);
        }
        savepoint.Commit();
    } catch (const vb::Error& e) {
        if (e.Number() == kInvLinesStockYearRefused || e.Number() == kInvLinesBadVatFlag) {
            const ErrorHandling::ErrorBoxText box = ErrorHandling::ErrorText(e.Number(), e.Source(), e.Description());
            forms::MsgBox(box.prompt, box.buttons, g.g_strProgName);
        } else if (e.Number() == kInvLinesECVatBatch) {
            const ErrorHandling::ErrorBoxText box = ErrorHandling::ErrorText(0, QString(), QString());
            forms::MsgBox(box.prompt, box.buttons, g.g_strProgName);
        } else {
            ErrorHandling::ShowErrorAndEnd(e);
        }
        if (rsLines) {
            try { rsLines->Requery(); } catch (...) {}
        }
        if (rsPayments) {
            try { rsPayments->Requery(); } catch (...) {}
        }
        return false;
    }
    if (rsLines && !rsLines->EOF_()) {
        try { rsLines->MoveLast(); } catch (const vb::Error&) {}
    }

    if (changed && !silent)
        modResize::MsgBoxCenterOnForm(QStringLiteral("Another user has saved data - Your Invoice has been updated to #No ")
                                          + QString::number(id),
                                      forms::vbInformation, g.g_strProgName);

    if (g.g_blnAutoDepreciate && nominal.startsWith(QLatin1Char('A')) && !InvLinesBlank(vntLine[3])
        && pf.YearDateOrdinal(vb::CDate(vntLine[3])) == 0)
        Data_Handling::RecalculateDepreciation(nominal, false);
    return true;
}

bool OpenInvoiceForEdit(jet::RecordsetPtr& rsOut, std::int32_t lngInvID)
{
    auto& g = *xavora::g;
    for (;;) {
        try {
            rsOut = InvLinesDb().OpenRecordset(
                QStringLiteral("SELECT DISTINCTROW Invoice.* FROM Invoice WHERE InvID = ") + QString::number(lngInvID),
                jet::dbOpenDynaset);
            long rows = 0;
            for (; !rsOut->EOF_() && rows < 2; rsOut->MoveNext()) ++rows;
            if (rows == 1) {
                if (!invoiceledger::RecordLockFree(QStringLiteral("Invoice"), lngInvID))
                    vb::Raise(3027, QStringLiteral("OpenInvoiceForEdit"), QStringLiteral("Couldn't update; currently locked."));
            }
            if (!rsOut->BOF_() || !rsOut->EOF_()) rsOut->MoveFirst();
            return true;
        } catch (const vb::Error& e) {
            if (e.Number() == 3027) {
                const int answer = modResize::MsgBoxCenterOnForm(
                    QStringLiteral("The requested Invoice is not available for editing.\r\n\r\n"
                                   "This may be due to another user currently running Bank Reconcilation or VAT Period End."
                                   "\r\n\r\nDo you wish to try again or cancel the edit request?"),
                    forms::vbRetryCancel | forms::vbQuestion, g.g_strProgName);
                if (answer == forms::vbRetry) continue;
                return false;
            }
            ErrorHandling::ShowErrorAndEnd(e);
            return false;
        }
    }
}

} // namespace DataBase_Update_Functions
