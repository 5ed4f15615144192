// The fertility engine's event recordset: the usages that are fertility events
// (and those asked for besides), with their items and sires, ordered by
// animal, date and the precedence of event kinds within a day.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/fertility/CFertility_Internal.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <deque>
#include <variant>

using namespace cfertility;

namespace {

const QString kSource = QStringLiteral("CFertility.CreateFertilityRecordset");

// Event letters asked for besides the fertility ones: letters and digits only,
// as they are written into a pattern and a search text of the query.
void CheckEventLetters(const QString& strLetters)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9]*$"));
    if (!ok.match(strLetters).hasMatch())
        throw vb::Error(5, kSource, QStringLiteral("Invalid event codes requested: ") + strLetters);
}

// The animal query: a saved query's name or the library's own SELECT in brackets.
void CheckAnimalQuery(const QString& sAnimalQuery)
{
    if (sAnimalQuery.isEmpty()) return;
    static const QRegularExpression name(QStringLiteral("^(\\[[A-Za-z0-9_ ]+\\]|[A-Za-z0-9_]+)$"));
    const QString q = sAnimalQuery.trimmed();
    const bool bracketedSelect = q.startsWith(QLatin1Char('(')) && q.endsWith(QLatin1Char(')'))
                                 && q.mid(1).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    if (!bracketedSelect && !name.match(q).hasMatch())
        throw vb::Error(5, kSource, QStringLiteral("Invalid animal query: ") + sAnimalQuery);
}

} // namespace

void CFertility::CreateFertilityRecordset(std::int32_t lngLSIDNo, const QString& strLSType,
                                          const QString& strUseDateFrom, const QString& strUseDateTo,
                                          const QString& strDSFixedInclude, bool bOrderByLSIDType,
                                          bool bIncludeSirePedigree, const QString& sAnimalQuery,
                                          const QString& sDSIDTypeInclude, vb::Date dtmDSIDTypeIncFrom,
                                          bool bIncUseID, bool bIncDSDesc, const QString& sRunAnimals,
                                          bool bReadEveryUsage)
{
    CheckEventLetters(strDSFixedInclude);
    CheckAnimalQuery(sAnimalQuery);
    if (!sRunAnimals.isEmpty() && !sRunAnimals.trimmed().startsWith(QLatin1Char('(')))
        throw vb::Error(5, kSource, QStringLiteral("Invalid animal query: ") + sRunAnimals);
    CheckAnimalQuery(sRunAnimals);
    Declarations& g = G("CreateFertilityRecordset");

    m_blnSirePedigree = bIncludeSirePedigree;
    m_strLSType = strLSType;
    const QString species = Species();
    ReadSpeciesParameters(species);
    if (bIncludeSirePedigree) bIncDSDesc = true;

    const QString inc = strDSFixedInclude;
    const QString typeText = ulvshared::SqlEscape(sDSIDTypeInclude);
    const QString typeTest = sDSIDTypeInclude.length() == 2 ? QStringLiteral("      Deadstock.DSIDType = '")
                                                            : QStringLiteral("      Deadstock.DSIDType LIKE '");

    QString s = QStringLiteral("SELECT ");
    s += QStringLiteral("   Usage.UseLSID, Usage.UseDate, Usage.UseDSID, Usage.UseDSIDType, Usage.UseSubType, "
                        "Usage.UseDays, Usage.UseDesc, UseChecked, Deadstock.DSFixed, ");
    s += QStringLiteral("   Deadstock.DSMilkQDays AS SireFactor, ");
    s += QStringLiteral("   Deadstock.DSIDNo AS SireDSID, ");
    s += QStringLiteral("   ImplantSire.DSMilkQDays AS OtherSireFactor, ");
    s += QStringLiteral("   ImplantSire.DSIDNo AS OtherSireDSID ");
    if (inc.contains(QLatin1Char('Z'))) s += QStringLiteral("  ,Usage.UseAddInfo1 ");
    if (inc.contains(QLatin1Char('L'))) s += QStringLiteral("  ,Usage.UseDSLoc AS LameLesion ");
    if (inc.contains(QLatin1Char('Q')) || inc.contains(QLatin1Char('V'))) s += QStringLiteral("  ,Usage.UseQtyPerDay ");
    if (bOrderByLSIDType) s += QStringLiteral("  ,Livestock.LSIDType ");
    if (bIncludeSirePedigree) {
        s += QStringLiteral("  ,iif(SireLS.LSName <> '', SireLS.LSName, SireLS.LSEarTag) AS SireName, ");
        s += QStringLiteral("   SireLS.LSEarTag AS SireEarTag, ");
        s += QStringLiteral("   SireLS.LSPedNo AS SirePedNo, ");
        s += QStringLiteral("   iif(OtherSireLS.LSName <> '', OtherSireLS.LSName, OtherSireLS.LSEarTag) AS OtherSireName, ");
        s += QStringLiteral("   OtherSireLS.LSEarTag AS OtherSireEarTag, ");
        s += QStringLiteral("   OtherSireLS.LSPedNo AS OtherSirePedNo, ");
        s += QStringLiteral("   Deadstock.DSDesc AS SireDSDesc, ");
        s += QStringLiteral("   ImplantSire.DSDesc AS OtherSireDSDesc ");
    }
    if (bIncUseID) s += QStringLiteral("  ,Usage.UseID ");
    if (bIncDSDesc) s += QStringLiteral("  ,Deadstock.DSDesc ");
    // Without the stock type first, the rows are put in order after reading
    // (sorting every wide row in the database costs several times as much):
    // the order of the events of a day and the entry number come along.
    const QString kindOrder = QStringLiteral("iif(Usage.UseDSIDType = 'ZI', 4, instr('BPH URDWAO2") + inc
                              + QStringLiteral("', Deadstock.DSFixed))");
    const bool orderAfterReading = !bOrderByLSIDType;
    if (orderAfterReading) {
        s += QStringLiteral("  ,") + kindOrder + QStringLiteral(" AS XEventOrder ");
        if (!bIncUseID) s += QStringLiteral("  ,Usage.UseID AS XUseID ");
    }

    s += QStringLiteral("FROM ");
    s += QStringLiteral("   ((");
    if (bIncludeSirePedigree) s += QStringLiteral("((");
    if (!sAnimalQuery.isEmpty()) {
        s += QStringLiteral("(");
        s += QStringLiteral("   ") + sAnimalQuery + QStringLiteral(" AS TQ ");
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Usage ON TQ.XLSIDNo = Usage.UseLSID) ");
    } else {
        s += QStringLiteral("   Usage ");
    }
    s += QStringLiteral("   LEFT JOIN ");
    s += QStringLiteral("      Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) ");
    s += QStringLiteral("   LEFT JOIN ");
    s += QStringLiteral("      Deadstock AS ImplantSire ON Usage.UseDSLoc = ImplantSire.DSIDNo) ");
    if (bIncludeSirePedigree) {
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Livestock AS SireLS ON Deadstock.DSAddInfo1 = SireLS.LSIDNo) ");
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Livestock AS OtherSireLS ON ImplantSire.DSAddInfo1 = OtherSireLS.LSIDNo) ");
    }
    if (bOrderByLSIDType) {
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Livestock ON Usage.UseLSID = Livestock.LSIDNo ");
    }

    s += QStringLiteral("WHERE ");
    if (lngLSIDNo < 1) {
        if (sAnimalQuery.isEmpty() && !strLSType.isEmpty()) {
            s += QStringLiteral("   UseLSIDType LIKE '") + ulvshared::SqlEscape(species) + QStringLiteral("*' ");
            s += QStringLiteral("   AND ");
        }
    } else {
        s += QStringLiteral("   Usage.UseLSID = ") + QString::number(lngLSIDNo) + QStringLiteral(" ");
        s += QStringLiteral("   AND ");
    }
    // The number plus 0 is not looked up through the index: every usage row
    // is read in turn and tested against the run's animals.
    if (!sRunAnimals.isEmpty())
        s += (bReadEveryUsage ? QStringLiteral("   Usage.UseLSID + 0 IN ") : QStringLiteral("   Usage.UseLSID IN ")) +
             sRunAnimals + QStringLiteral(" AND ");
    if (vb::IsDate(vb::Variant(strUseDateFrom))) {
        s += QStringLiteral("   UseDate >= #") + ulvanimals::pf->DateToUSstr(strUseDateFrom) + QStringLiteral("# ");
        s += QStringLiteral("   AND ");
    }
    if (vb::IsDate(vb::Variant(strUseDateTo))) {
        s += QStringLiteral("   UseDate <= #") + ulvanimals::pf->DateToUSstr(strUseDateTo) + QStringLiteral("# ");
        s += QStringLiteral("   AND ");
    }
    // The items of the kinds read are picked from the small item table once,
    // and the events by their item number, where testing the joined item of
    // every event costs a pattern match per event.  An item number is an
    // item's key, so the event's joined item is the one picked.
    s += QStringLiteral("   Usage.UseDSID IN (SELECT XDS.DSIDNo FROM Deadstock AS XDS WHERE ");
    s += QStringLiteral("      XDS.DSFixed LIKE '[ABDHPUOR2") + inc + QStringLiteral("]' ");
    s += QStringLiteral("      OR ");
    s += QStringLiteral("      XDS.DSIDType = 'ZI' ");
    if (!sDSIDTypeInclude.isEmpty()) {
        s += QStringLiteral("      OR ");
        s += (sDSIDTypeInclude.length() == 2 ? QStringLiteral("      XDS.DSIDType = '") : QStringLiteral("      XDS.DSIDType LIKE '"))
             + typeText + QStringLiteral("' ");
    }
    s += QStringLiteral("    ) ");
    if (dtmDSIDTypeIncFrom.serial > 0 && !sDSIDTypeInclude.isEmpty()) {
        s += QStringLiteral("AND ");
        s += QStringLiteral("   (");
        s += QStringLiteral("      (");
        s += QStringLiteral("      Usage.UseDate >= #") + ulvanimals::pf->DateToUSstr(dtmDSIDTypeIncFrom)
             + QStringLiteral("# ");
        s += QStringLiteral("      AND ");
        s += typeTest + typeText + QStringLiteral("' ");
        s += QStringLiteral("      ) ");
        s += QStringLiteral("   OR ");
        s += QStringLiteral("      NOT ") + typeTest + typeText + QStringLiteral("' ");
        s += QStringLiteral("   ) ");
    }
    // Events of one animal, day and kind keep the order they were entered in,
    // so that every run sees them alike.
    if (!orderAfterReading) {
        s += QStringLiteral("ORDER BY ");
        s += QStringLiteral("   Livestock.LSIDType, ");
        s += QStringLiteral("   Usage.UseLSID, ");
        s += QStringLiteral("   Usage.UseDate, ");
        s += kindOrder;
        s += QStringLiteral(", Usage.UseID");
    }

    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(s, jet::dbOpenSnapshot);
    if (orderAfterReading) {
        // The same keys as the query's order would be; the entry number makes
        // the order whole, so no two rows tie.
        rs->SetSort(QStringLiteral("UseLSID, UseDate, XEventOrder, ")
                    + (bIncUseID ? QStringLiteral("UseID") : QStringLiteral("XUseID")));
        rs = rs->OpenRecordset(jet::dbOpenSnapshot);
    }
    m_rsFertility = rs;
}

namespace {

// The letter SetEventType makes of an event's item type and item kind.
QString EventLetter(const QString& itemType, const QString& fixed)
{
    if (itemType == QLatin1String("ZI") || fixed == QLatin1String("U") || fixed == QLatin1String("R"))
        return QStringLiteral("S");
    return fixed;
}

// Whether the engine reads a diagnosis's or a vets' action's texts.
bool ReadsTexts(const QString& letter) { return letter == QLatin1String("P") || letter == QLatin1String("2"); }

// A field's number, or its Null (isNull set); false for any other value,
// which goes the general road.
bool NumberOrNull(jet::Field& f, double& out, bool& isNull)
{
    isNull = false;
    if (f.NumberValue(out)) return true;
    if (f.Value().IsNull()) {
        isNull = true;
        return true;
    }
    return false;
}

// Whether two texts are alike as the engine compares texts: case ignored,
// trailing blanks ignored (ASCII letters compared in place).
bool SameJetText(QStringView a, QStringView b)
{
    while (!a.isEmpty() && a.back() == u' ') a.chop(1);
    while (!b.isEmpty() && b.back() == u' ') b.chop(1);
    if (a.size() != b.size()) return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (lower(x) != lower(y)) return false;
    }
    return true;
}

// The items of the kinds read, as CreateFertilityRecordset picks them (with
// the letters asked for besides), and the usage rows' test of them.
QString KindItems(const QString& inc)
{
    return QStringLiteral("SELECT XDS.DSIDNo FROM Deadstock AS XDS WHERE XDS.DSFixed LIKE '[ABDHPUOR2") + inc
           + QStringLiteral("]' OR XDS.DSIDType = 'ZI'");
}

QString ReadKinds(const QString& inc)
{
    return QStringLiteral("Usage.UseDSID IN (") + KindItems(inc) + QStringLiteral(") ");
}

// A text of at most two characters kept in place (the stock and item types,
// the sub-type: fields of one or two characters).
struct ShortText {
    char16_t c[2] = {0, 0};
    std::uint8_t size = 0;
    QStringView view() const { return QStringView(c, size); }
};

// A usage row handed over, as the fields' values give it.
struct HandedRow {
    enum Shape : std::uint8_t { Plain, DefaultItem, Unknown };
    std::int32_t lsid = 0, dsid = 0, loc = 0, days = 0;
    double date = 0;
    ShortText lsidType, itemType, subType;
    bool checked = false;
    Shape shape = Plain;
    QString desc;
};

// The Usage rows handed over while a WrittenUsageRows listens.
struct Written {
    bool listening = false;
    bool lost = false;
    jet::Database* db = nullptr;
    jet::Database::TableWriteCount start;
    std::deque<HandedRow> rows;   // (never moved as they grow)
};
Written& written()
{
    static Written w;
    return w;
}
long g_writtenTaken = 0;

// A text the table gives back as it was handed over: no zero character, no
// unpaired surrogate (which a stored text cannot keep).
bool KeptAsGiven(const QString& t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c == 0) return false;
        if (c >= 0xD800 && c <= 0xDFFF) return QStringView(t).isValidUtf16();
    }
    return true;
}

} // namespace

CFertility::WrittenUsageRows::WrittenUsageRows(jet::Database& db, bool listen)
{
    Written& w = written();
    if (!listen || w.listening) return;
    const jet::Database::TableWriteCount start = db.TableWrites(QStringLiteral("Usage"));
    if (start.rows < 0) return;   // no transaction: another connection may write unseen
    {
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 UseID FROM Usage"), jet::dbOpenSnapshot);
        const bool empty = rs->BOF_() && rs->EOF_();
        rs->Close();
        if (!empty) return;
    }
    w = Written();
    w.listening = true;
    w.db = &db;
    w.start = start;
    m_listening = true;
}

CFertility::WrittenUsageRows::~WrittenUsageRows()
{
    if (m_listening) written() = Written();
}

bool CFertility::WrittenUsageRows::Listening()
{
    const Written& w = written();
    return w.listening && !w.lost;
}

void CFertility::WrittenUsageRows::Add(const WrittenUsageRow& row)
{
    Written& w = written();
    if (!w.listening || w.lost) return;
    HandedRow& h = w.rows.emplace_back();
    const auto whole = [&h](const vb::Variant* v, std::int32_t& out) {
        if (const auto* n = v ? std::get_if<std::int32_t>(&v->storage()) : nullptr) out = *n;
        else h.shape = HandedRow::Unknown;
    };
    const auto text = [&h](const vb::Variant* v, QString& out) {
        if (const auto* t = v ? std::get_if<QString>(&v->storage()) : nullptr) out = *t;
        else h.shape = HandedRow::Unknown;
    };
    const auto shortText = [&h](const vb::Variant* v, ShortText& out) {
        const auto* t = v ? std::get_if<QString>(&v->storage()) : nullptr;
        if (!t || t->size() > 2) {
            h.shape = HandedRow::Unknown;
            return;
        }
        out.size = static_cast<std::uint8_t>(t->size());
        for (qsizetype i = 0; i < t->size(); ++i) out.c[i] = t->at(i).unicode();
    };
    whole(row.lsid, h.lsid);
    shortText(row.lsidType, h.lsidType);
    // (A day that is no number the table keeps as Null.)
    if (const auto* d = row.date ? std::get_if<vb::Date>(&row.date->storage()) : nullptr; d && std::isfinite(d->serial))
        h.date = d->serial;
    else
        h.shape = HandedRow::Unknown;
    if (h.shape != HandedRow::Plain) return;
    if (!row.dsid) {
        // Its item (and the rest) left to the table.
        h.shape = HandedRow::DefaultItem;
        return;
    }
    whole(row.dsid, h.dsid);
    whole(row.loc, h.loc);
    whole(row.days, h.days);
    shortText(row.itemType, h.itemType);
    shortText(row.subType, h.subType);
    text(row.desc, h.desc);
    if (const auto* b = row.checked ? std::get_if<bool>(&row.checked->storage()) : nullptr) h.checked = *b;
    else h.shape = HandedRow::Unknown;
}

void CFertility::WrittenUsageRows::Lost()
{
    Written& w = written();
    if (!w.listening) return;
    w.lost = true;
    w.rows = {};
}

long CFertility::WrittenUsageRows::Taken() { return g_writtenTaken; }

const std::vector<CFertility::EventRow>& CFertility::ReadFertilityEvents(std::int32_t lngLSIDNo,
                                                                        const QString& strLSType,
                                                                        const QString& sRunAnimals,
                                                                        bool bReadEveryUsage,
                                                                        const std::vector<std::int32_t>* keep,
                                                                        const QString& strDSFixedInclude,
                                                                        const QString& strUseDateTo)
{
    const QString inc = strDSFixedInclude;
    CheckEventLetters(inc);
    // A feed's quantity is no field of these rows.
    if (inc.contains(QLatin1Char('V')))
        throw vb::Error(5, kSource, QStringLiteral("Invalid event codes requested: ") + inc);
    const bool lameness = inc.contains(QLatin1Char('L')), mastitis = inc.contains(QLatin1Char('Z'));
    const bool scores = inc.contains(QLatin1Char('Q'));
    if (!sRunAnimals.isEmpty() && !sRunAnimals.trimmed().startsWith(QLatin1Char('(')))
        throw vb::Error(5, kSource, QStringLiteral("Invalid animal query: ") + sRunAnimals);
    CheckAnimalQuery(sRunAnimals);
    Declarations& g = G("ReadFertilityEvents");
    const std::vector<std::int32_t>* fromWritten = m_fromWritten;
    m_fromWritten = nullptr;
    m_events.clear();
    m_event = nullptr;
    m_rsFertility = nullptr;
    const auto kept = [&](std::int32_t id) { return !keep || std::binary_search(keep->begin(), keep->end(), id); };

    // The general road: the recordset read as it is, its rows taken over.
    const auto fromRecordset = [&] {
        m_events.clear();
        CreateFertilityRecordset(lngLSIDNo, strLSType, QString(), strUseDateTo, inc, false, false, QString(),
                                 QString(), vb::Date(), false, false, sRunAnimals, bReadEveryUsage);
        jet::RecordsetPtr rs = m_rsFertility;
        m_rsFertility = nullptr;
        if (rs->BOF_() && rs->EOF_()) return;
        jet::Field& fLSID = rs->Fields(QStringLiteral("UseLSID"));
        jet::Field& fDate = rs->Fields(QStringLiteral("UseDate"));
        jet::Field& fDays = rs->Fields(QStringLiteral("UseDays"));
        jet::Field& fType = rs->Fields(QStringLiteral("UseDSIDType"));
        jet::Field& fFixed = rs->Fields(QStringLiteral("DSFixed"));
        jet::Field& fSub = rs->Fields(QStringLiteral("UseSubType"));
        jet::Field& fDesc = rs->Fields(QStringLiteral("UseDesc"));
        jet::Field& fChecked = rs->Fields(QStringLiteral("UseChecked"));
        jet::Field& fFactor = rs->Fields(QStringLiteral("SireFactor"));
        jet::Field& fSire = rs->Fields(QStringLiteral("SireDSID"));
        jet::Field& fOtherFactor = rs->Fields(QStringLiteral("OtherSireFactor"));
        jet::Field& fOtherSire = rs->Fields(QStringLiteral("OtherSireDSID"));
        jet::Field* fLesion = lameness ? &rs->Fields(QStringLiteral("LameLesion")) : nullptr;
        jet::Field* fAddInfo = mastitis ? &rs->Fields(QStringLiteral("UseAddInfo1")) : nullptr;
        jet::Field* fScore = scores ? &rs->Fields(QStringLiteral("UseQtyPerDay")) : nullptr;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            EventRow row;
            row.lsid = vb::CLng(fLSID.Value());
            if (!kept(row.lsid)) continue;
            row.date = DateOf(fDate.Value());
            row.days = vb::NzDbl(fDays.Value());
            row.itemType = vb::NzStr(fType.Value());
            row.fixed = vb::NzStr(fFixed.Value());
            row.letter = EventLetter(row.itemType, row.fixed);
            if (ReadsTexts(row.letter)) {
                row.subType = vb::NzStr(fSub.Value());
                row.desc = vb::NzStr(fDesc.Value());
                if (row.letter == QLatin1String("2")) row.checked = fChecked.Value();
            }
            row.sireFactor = vb::NzDbl(fFactor.Value());
            row.sireDSID = vb::NzLng(fSire.Value());
            row.otherSireFactor = vb::NzDbl(fOtherFactor.Value());
            row.otherSireDSID = vb::NzLng(fOtherSire.Value());
            if (fLesion && row.letter == QLatin1String("L")) row.lesion = fLesion->Value();
            if (fAddInfo && row.letter == QLatin1String("Z")) row.addInfo1 = vb::NzDbl(fAddInfo->Value());
            if (fScore && row.letter == QLatin1String("Q")) row.score = fScore->Value();
            m_events.push_back(std::move(row));
        }
        rs->Close();
    };

    // The items, read once: kind, sire factor, number, and the place of the
    // kind in a day's order, as the recordset's joins and order work them out.
    struct Item {
        double key = 0;
        QString fixed;
        QString letter;             // the event letter unless the usage row says semen
        QChar letterChar;           // the letter when it is one character (no event letter is a nought)
        bool texts = false;         // whether that letter's texts are read
        double factor = 0;
        std::int32_t number = 0;
        bool orderNull = false;
        double order = 0;
    };
    std::vector<Item> items;   // by number
    {
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSFixed, DSMilkQDays, instr('BPH URDWAO2") + inc
                + QStringLiteral("', DSFixed) AS XKindOrder FROM Deadstock"),
            jet::dbOpenSnapshot);
        jet::Field& fNo = rs->Fields(0L);
        jet::Field& fFixed = rs->Fields(1L);
        jet::Field& fFactor = rs->Fields(2L);
        jet::Field& fOrder = rs->Fields(3L);
        bool plain = true;
        for (; plain && !rs->EOF_(); rs->MoveNext()) {
            double key = 0;
            bool isNull = false;
            if (!NumberOrNull(fNo, key, isNull)) plain = false;
            if (!plain || isNull) continue;
            Item item;
            item.key = key;
            item.fixed = vb::NzStr(fFixed.Value());
            item.letter = EventLetter(QString(), item.fixed);
            if (item.letter.size() == 1) item.letterChar = item.letter.at(0);
            item.texts = ReadsTexts(item.letter);
            item.factor = vb::NzDbl(fFactor.Value());
            item.number = vb::NzLng(fNo.Value());
            if (!NumberOrNull(fOrder, item.order, item.orderNull)) plain = false;
            items.push_back(std::move(item));
        }
        rs->Close();
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        // Two items of one number would each join the event.
        for (std::size_t i = 1; i < items.size(); ++i)
            if (items[i].key == items[i - 1].key) plain = false;
        if (!plain) {
            fromRecordset();
            return m_events;
        }
    }
    m_blnSirePedigree = false;
    m_strLSType = strLSType;
    const QString species = Species();
    ReadSpeciesParameters(species);

    const auto itemOf = [&](double key) -> const Item* {
        const auto it = std::lower_bound(items.begin(), items.end(), key,
                                         [](const Item& item, double k) { return item.key < k; });
        return it != items.end() && it->key == key ? &*it : nullptr;
    };
    const QString semenLetter = QStringLiteral("S");
    // A row's item: its letter (semen's on a semen row), its sire's factor
    // and number and an implant's; the letter as one character.
    const auto takeItem = [&semenLetter](EventRow& row, const Item& item, const Item* implant, bool semenType) {
        row.letter = semenType ? semenLetter : item.letter;
        row.sireFactor = item.factor;
        row.sireDSID = item.number;
        if (implant) {
            row.otherSireFactor = implant->factor;
            row.otherSireDSID = implant->number;
        }
        return semenType ? QChar(QLatin1Char('S')) : item.letterChar;
    };

    // The semen rows' place in a day's order (4) is found here from the item
    // type read, compared as the engine compares texts, in place of the
    // query's test of every row.
    QString s = QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDSID, Usage.UseDSIDType, "
                               "Usage.UseSubType, Usage.UseDays, Usage.UseDesc, UseChecked, Usage.UseDSLoc, "
                               "Usage.UseID");
    if (mastitis) s += QStringLiteral(", Usage.UseAddInfo1");
    if (scores) s += QStringLiteral(", Usage.UseQtyPerDay");
    s += QStringLiteral(" FROM Usage WHERE ") + ReadKinds(inc);
    if (lngLSIDNo < 1) {
        if (!strLSType.isEmpty())
            s += QStringLiteral("AND UseLSIDType LIKE '") + ulvshared::SqlEscape(species) + QStringLiteral("*' ");
    } else {
        s += QStringLiteral("AND Usage.UseLSID = ") + QString::number(lngLSIDNo) + QStringLiteral(" ");
    }
    // The animals kept are picked here from every usage row read in turn.
    const bool testAnimals = !sRunAnimals.isEmpty() && !(keep && bReadEveryUsage);
    if (testAnimals)
        s += (bReadEveryUsage ? QStringLiteral("AND Usage.UseLSID + 0 IN ") : QStringLiteral("AND Usage.UseLSID IN ")) +
             sRunAnimals + QStringLiteral(" ");
    if (vb::IsDate(vb::Variant(strUseDateTo)))
        s += QStringLiteral("AND UseDate <= #") + ulvanimals::pf->DateToUSstr(strUseDateTo) + QStringLiteral("# ");

    struct Key {
        std::int32_t lsid;
        bool dateNull, orderNull;
        double date, order, useId;
        std::size_t at;   // the row's place as read
    };
    std::vector<Key> keys;
    std::vector<EventRow> rows;

    // The rows the import wrote, handed over as written, in place of the
    // query's: the same fields as the table gives them, picked by the same
    // tests (the kinds' items as the query picks them), numbered in the order
    // written as the table's counter numbers them.  False where any row or
    // the table's writes since cannot be told so.
    const auto fromWrittenRows = [&]() -> bool {
        if (!fromWritten || lngLSIDNo >= 1 || !inc.isEmpty() || !strUseDateTo.isEmpty()) return false;
        const Written& w = written();
        if (!w.listening || w.lost || w.db != g.DBDll.get()) return false;
        const jet::Database::TableWriteCount now = g.DBDll->TableWrites(QStringLiteral("Usage"));
        if (!now.SameApartFromRows(w.start) || now.rows - w.start.rows != static_cast<std::int64_t>(w.rows.size()))
            return false;
        // The stock type's test, UseLSIDType LIKE '<species>*', told here
        // for a capital letter only.
        char16_t sp = 0;
        if (!strLSType.isEmpty()) {
            if (species.size() != 1 || species.at(0).unicode() < u'A' || species.at(0).unicode() > u'Z') return false;
            sp = species.at(0).unicode();
        }
        std::vector<double> kinds;
        {
            jet::RecordsetPtr rs = g.DBDll->OpenRecordset(KindItems(inc), jet::dbOpenSnapshot);
            jet::Field& fNo = rs->Fields(0L);
            for (; !rs->EOF_(); rs->MoveNext()) {
                double n = 0;
                bool isNull = false;
                if (!NumberOrNull(fNo, n, isNull)) return false;
                if (!isNull) kinds.push_back(n);
            }
            rs->Close();
            std::sort(kinds.begin(), kinds.end());
        }
        // A row left to the table's default item: whether that default
        // (a whole number, or none) is one of the kinds' items, found once.
        int defaultKind = -1;
        const auto defaultIsKind = [&]() -> int {
            if (defaultKind >= 0) return defaultKind;
            jet::RecordsetPtr rs =
                g.DBDll->OpenRecordset(QStringLiteral("SELECT UseDSID FROM Usage WHERE UseID = -1"), jet::dbOpenSnapshot);
            const QString text = rs->Fields(0L).DefaultValue().trimmed();
            rs->Close();
            bool whole = true;
            const long n = text.toLong(&whole);
            if (text.isEmpty()) defaultKind = 0;   // Null: in no list
            else if (!whole) defaultKind = 2;      // not told here
            else defaultKind = std::binary_search(kinds.begin(), kinds.end(), double(n)) ? 1 : 0;
            return defaultKind;
        };
        // The few short texts of the rows, each made once.
        std::vector<std::pair<ShortText, QString>> texts;
        const auto textOf = [&texts](const ShortText& t) -> const QString& {
            for (const auto& [kept, text] : texts)
                if (kept.size == t.size && kept.c[0] == t.c[0] && kept.c[1] == t.c[1]) return text;
            texts.emplace_back(t, t.view().toString());
            return texts.back().second;
        };
        rows.reserve(w.rows.size() / 4);
        keys.reserve(w.rows.size() / 4);
        std::size_t at = 0;   // the row's place as written
        for (auto next = w.rows.begin(); next != w.rows.end(); ++next, ++at) {
            const HandedRow& u = *next;
            if (u.shape == HandedRow::Unknown) return false;
            if (u.shape == HandedRow::DefaultItem) {
                if (defaultIsKind() != 0) return false;
                continue;
            }
            const std::int32_t lsid = u.lsid;
            if (!std::binary_search(kinds.begin(), kinds.end(), double(u.dsid))) continue;
            if (sp != 0) {
                const QChar c = u.lsidType.size == 0 ? QChar() : QChar(u.lsidType.c[0]);
                if (c.unicode() != sp) {
                    // Another letter that a test without regard to case may take as it.
                    if (c.toCaseFolded() == QChar(sp).toCaseFolded() || c.toUpper().unicode() == sp) return false;
                    continue;
                }
            }
            if (!std::binary_search(fromWritten->begin(), fromWritten->end(), lsid) || !kept(lsid)) continue;
            const Item* item = itemOf(double(u.dsid));
            const QString itemType = textOf(u.itemType);
            if (!item || !KeptAsGiven(itemType)) return false;
            Key key{};
            key.lsid = lsid;
            key.at = rows.size();
            key.date = u.date == 0.0 ? 0.0 : u.date;   // the table keeps no -0
            key.useId = double(at);
            EventRow& row = rows.emplace_back();
            row.lsid = key.lsid;
            row.date = vb::Date(key.date);
            const Item* implant = itemOf(double(u.loc));
            row.itemType = itemType;
            if (SameJetText(row.itemType, u"ZI")) {
                key.order = 4;
            } else {
                key.order = item->order;
                key.orderNull = item->orderNull;
            }
            row.days = double(u.days);
            row.fixed = item->fixed;
            const bool semenType = row.itemType == QLatin1String("ZI");
            const QChar letter = takeItem(row, *item, implant, semenType);
            if (!semenType && item->texts) {
                row.subType = textOf(u.subType);
                if (!KeptAsGiven(row.subType) || !KeptAsGiven(u.desc)) return false;
                row.desc = u.desc;
                if (letter == QLatin1Char('2')) row.checked = vb::Variant(u.checked);
            }
            keys.push_back(key);
        }
        ++g_writtenTaken;
        return true;
    };
    if (!fromWrittenRows()) {
        keys.clear();
        rows.clear();
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(s, jet::dbOpenSnapshot);
        jet::Field& fLSID = rs->Fields(0L);
        jet::Field& fDate = rs->Fields(1L);
        jet::Field& fDSID = rs->Fields(2L);
        jet::Field& fType = rs->Fields(3L);
        jet::Field& fSub = rs->Fields(4L);
        jet::Field& fDays = rs->Fields(5L);
        jet::Field& fDesc = rs->Fields(6L);
        jet::Field& fChecked = rs->Fields(7L);
        jet::Field& fLoc = rs->Fields(8L);
        jet::Field& fUseID = rs->Fields(9L);
        jet::Field* fAddInfo = mastitis ? &rs->Fields(10L) : nullptr;
        jet::Field* fScore = scores ? &rs->Fields(mastitis ? 11L : 10L) : nullptr;
        const long count = rs->RecordCount();
        rows.reserve(static_cast<std::size_t>(count));
        keys.reserve(static_cast<std::size_t>(count));
        bool plain = true;
        for (; plain && !rs->EOF_(); rs->MoveNext()) {
            double n = 0;
            bool isNull = false;
            // Without the animals' test in the query an event of no animal
            // can come: the query's test would have left it out.
            if (!NumberOrNull(fLSID, n, isNull) || (isNull && !keep) || n != std::trunc(n) ||
                std::fabs(n) > 2147483647.0) {
                plain = false;
                break;
            }
            if (isNull) continue;
            Key key{};
            key.lsid = static_cast<std::int32_t>(n);
            if (!kept(key.lsid)) continue;
            // Made in its place (a row left unfinished goes with the rest
            // when the general road is taken).
            key.at = rows.size();
            EventRow& row = rows.emplace_back();
            row.lsid = key.lsid;
            if (!NumberOrNull(fDate, key.date, key.dateNull)) plain = false;
            row.date = vb::Date(key.dateNull ? 0.0 : key.date);
            const Item* item = fDSID.NumberValue(n) ? itemOf(n) : nullptr;
            if (!plain || !item) {
                plain = false;
                break;
            }
            const Item* implant = fLoc.NumberValue(n) ? itemOf(n) : nullptr;
            if (!NumberOrNull(fUseID, key.useId, isNull) || isNull) {
                plain = false;
                break;
            }
            const vb::Variant itemType = fType.Value();
            row.itemType = vb::NzStr(itemType);
            if (itemType.IsString() && SameJetText(row.itemType, u"ZI")) {
                key.order = 4;
            } else {
                key.order = item->order;
                key.orderNull = item->orderNull;
            }
            if (!fDays.NumberValue(row.days)) row.days = vb::NzDbl(fDays.Value());
            row.fixed = item->fixed;
            const bool semenType = row.itemType == QLatin1String("ZI");
            const QChar letter = takeItem(row, *item, implant, semenType);
            if (!semenType && item->texts) {
                row.subType = vb::NzStr(fSub.Value());
                row.desc = vb::NzStr(fDesc.Value());
                if (letter == QLatin1Char('2')) row.checked = fChecked.Value();
            }
            if (lameness && letter == QLatin1Char('L')) row.lesion = fLoc.Value();
            if (fAddInfo && letter == QLatin1Char('Z')) row.addInfo1 = vb::NzDbl(fAddInfo->Value());
            if (fScore && letter == QLatin1Char('Q')) row.score = fScore->Value();
            keys.push_back(key);
        }
        rs->Close();
        if (!plain) {
            fromRecordset();
            return m_events;
        }
    }

    // The recordset's order: animal, day, the kind's place, entry number;
    // Null before any value (rows of one entry number, which the counter
    // never gives, in the order read).
    const auto differs = [](bool aNull, double a, bool bNull, double b, int& c) {
        c = aNull ? (bNull ? 0 : -1) : (bNull ? 1 : (a < b ? -1 : (a > b ? 1 : 0)));
        return c != 0;
    };
    const auto before = [&](const Key& a, const Key& b) {
        if (a.lsid != b.lsid) return a.lsid < b.lsid;
        int c = 0;
        if (differs(a.dateNull, a.date, b.dateNull, b.date, c)) return c < 0;
        if (differs(a.orderNull, a.order, b.orderNull, b.order, c)) return c < 0;
        if (a.useId != b.useId) return a.useId < b.useId;
        return a.at < b.at;
    };
    // Read through the animal index the rows come animal by animal: each
    // animal's few are put in order alone.
    const auto byAnimal = [](const Key& a, const Key& b) { return a.lsid < b.lsid; };
    if (std::is_sorted(keys.begin(), keys.end(), byAnimal)) {
        for (auto from = keys.begin(); from != keys.end();) {
            auto to = from + 1;
            while (to != keys.end() && to->lsid == from->lsid) ++to;
            std::sort(from, to, before);
            from = to;
        }
    } else {
        std::sort(keys.begin(), keys.end(), before);
    }
    m_events.reserve(rows.size());
    for (const Key& key : keys) m_events.push_back(std::move(rows[key.at]));
    return m_events;
}
