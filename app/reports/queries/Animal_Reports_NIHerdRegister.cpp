// The herd register in the Northern Ireland form: per animal a line with its
// identity, where it came from and where it went side by side, its retags,
// and under it the amendments recorded for it.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <map>

namespace Animal_Reports {

namespace {

// Turns a recordset of animal movements into an in-memory recordset of register lines. The
// amendments are first copied into a list, then Register walks the movements once, opening a block
// of rows at a new animal or an arrival and closing it when the next block starts or the input
// ends. Closing adds the retag details and the amendments of that stay, and Result copies the
// collected rows into the recordset. Both inputs must be grouped by animal and in date order,
// because blocks and the amendment cursor only move forward within an animal.
struct Amendment {
    std::int32_t lsid = 0, naid = 0;
    vb::Variant date;
    QString type, oldRec, newRec, reason;
    bool deleted = false;
};

// One output line, keyed by column name; a column without an entry comes out as an empty string.
// The row type is empty on register lines, "A" on amendment lines and "H" on their heading.
struct RegisterRow {
    QString rowType;
    std::int32_t lsid = 0;
    bool hasLSID = false;
    std::map<QString, QString> t;
};

QString Dmy(const vb::Variant& v)
{
    // Null, empty and non-date values give an empty string before CDate is reached. 5 March 2004
    // becomes 05/03/04, which exactly fills the eight characters of the date columns.
    if (v.IsNull() || v.IsEmpty() || !vb::IsDate(v)) return QString();
    return vb::Format(vb::Variant(vb::CDate(v)), QStringLiteral("dd/mm/yy"));
}

QString Business(const QString& naid)
{
    auto& g = *xavora::g;
    // The helper is created on first use and stays in the shared globals. Val takes the leading
    // number of the text, so an empty text looks up number 0.
    if (!g.C_customerFunctions) g.C_customerFunctions = std::make_shared<clsCustomerFunctions>();
    return g.C_customerFunctions->NA_GetNAField(static_cast<std::int32_t>(vb::Val(naid)), QStringLiteral("NABusName"));
}

QString ColourDesc(const QString& code)
{
    const QString d = vb::NzStr(VarSet::GetColour(QStringLiteral("B"), code, QStringLiteral("ClrDesc"), true));
    return d == QLatin1String("Error!") ? QStringLiteral("No Colour") : d;
}

QString ActionText(const Amendment& a)
{
    const QString& o = a.oldRec;
    const QString& n = a.newRec;
    const QString to = QStringLiteral(" Changed To: ");
    // A deletion uses the two values in its own way: for a sale the new value is the date and the
    // old value the buyer's number. A deletion of another type is worded as a retag.
    if (a.deleted) {
        if (a.type == QLatin1String("S"))
            return QStringLiteral("Deleted Sale - Sale Date: ") + Dmy(vb::Variant(n)) + QStringLiteral(" Sold To: ") +
                   Business(o) + QLatin1Char('.');
        return QStringLiteral("Deleted ReTag - Old Tag: ") + o + QStringLiteral(". New Tag: ") + n + QLatin1Char('.');
    }
    // For a change the first letter alone picks the wording. An empty type gives a null character,
    // which falls to the default and yields an empty text.
    const QChar k = a.type.isEmpty() ? QChar() : a.type.at(0);
    // Old value A1 and new value A2 with type E give "EarTag - From: A1 Changed To: A2."
    auto changed = [&](const char* what, const QString& from, const QString& into) {
        return QString::fromLatin1(what) + QStringLiteral(" - From: ") + from + to + into + QLatin1Char('.');
    };
    auto orNone = [](const QString& s) { return s.isEmpty() ? QStringLiteral("NO GENETIC DAM") : s; };
    switch (k.toLatin1()) {
    case 'E': return changed("EarTag", o, n);
    case 'D': return changed("DoB", Dmy(vb::Variant(o)), Dmy(vb::Variant(n)));
    case 'M': return changed("Dam Tag", o, n);
    case 'G': return changed("Genetic Dam Tag", orNone(o), orNone(n));
    case 'C': return changed("Colour", ColourDesc(o), ColourDesc(n));
    case 'B':
        return changed("Breed", VarSet::GetBreedDesc(QStringLiteral("B"), o, true),
                       VarSet::GetBreedDesc(QStringLiteral("B"), n, false));
    case 'P': return changed("Purchased From", Business(o), Business(n));
    case 'S': return changed("Sold To", Business(o), Business(n));
    case 'A': return changed("On Farm Date", Dmy(vb::Variant(o)), Dmy(vb::Variant(n)));
    case 'O': return changed("Off Farm Date", Dmy(vb::Variant(o)), Dmy(vb::Variant(n)));
    case 'R': return changed("ReTag New Tag", o, n);
    case 'L': return changed("ReTag Old Tag", o, n);
    default: return QString();
    }
}

// Collects the rows in m_rows, where the rows of one block lie together and the open block is
// last. Blocks are remembered by index, not by reference, because adding a row can move the whole
// vector. Walk has to run before Result.
class Register {
public:
    explicit Register(std::vector<Amendment> amendments) : m_amend(std::move(amendments)) {}

    void Walk(jet::Recordset& rs)
    {
        for (; !rs.EOF_(); rs.MoveNext()) {
            auto text = [&](const char* f) { return vb::NzStr(rs(QString::fromLatin1(f))).trimmed(); };
            const QString moveType = text("MoveType"), idType = text("MoveIDType");
            const QChar kind = idType.isEmpty() ? QChar() : idType.at(0);
            const bool retag = moveType == QLatin1String("R");
            const bool arrival = kind == QLatin1Char('B') || kind == QLatin1Char('P');
            const bool departure = kind == QLatin1Char('Y') || kind == QLatin1Char('Z');
            // Other movement types are dropped before the animal number is compared, so they
            // neither open nor close a block.
            if (!retag && !arrival && !departure) continue;
            const std::int32_t lsid = static_cast<std::int32_t>(vb::NzLng(rs(QStringLiteral("LSIDNo"))));
            // An arrival starts a block even for the same animal, and so does whatever follows a
            // departure. Born, sold, bought back and sold again gives two blocks: birth with first
            // sale, purchase with second sale.
            if (!m_open || lsid != m_lsid || arrival || m_ended) {
                // The return date is passed on just when the same animal arrives again; Close uses
                // it to share out the amendments between the two stays.
                if (m_open) Close(lsid == m_lsid && arrival ? rs(QStringLiteral("MovementDate")) : vb::Variant());
                Open(rs, lsid);
            }
            const vb::Variant date = rs(QStringLiteral("MovementDate"));
            if (retag) {
                // In a retag row the document number holds the old tag and the ID mark the new
                // one. Retags from T1 to T2 and then T2 to T3 keep T1 as the first old tag and T3
                // as the last new one.
                if (!m_retagged) m_firstOld = text("MoveDocNo");
                m_retagged = true;
                m_lastNew = text("MoveIDMark");
                m_lastRetagDate = date;
            } else if (kind == QLatin1Char('B')) {
                m_rows[m_main].t[QStringLiteral("LSDamEarTag")] = text("LSEarTagDam");
            } else if (kind == QLatin1Char('P')) {
                // This reference must not be used once NewRow has been called below, since growing
                // the vector may invalidate it.
                RegisterRow& main = m_rows[m_main];
                main.t[QStringLiteral("ADate")] = Dmy(date);
                const QString holding = text("NAMAFFHoldSource");
                main.t[QStringLiteral("FromText")] = holding;
                QStringList lines;
                const QString name = text("CPNABusName");
                // The holding already stands on the main row, so a name equal to it is not written
                // a second time underneath.
                if (name != holding) lines << name;
                for (const char* f : {"CPNAAdd1", "CPNAAdd2", "CPNAVillage", "CPNATown", "CPNACounty", "CPNAPostCode"})
                    lines << text(f);
                if (!text("MoveDocNo").isEmpty()) lines << QStringLiteral("Doc No: ") + text("MoveDocNo");
                for (const QString& l : lines)
                    if (!l.isEmpty()) NewRow().t[QStringLiteral("FromText")] = l;
                m_current = m_main;
            } else {
                RegisterRow& cur = m_rows[m_current];
                // Neither an arrival date nor a dam tag stands in the block, for instance when an
                // animal's first row is a departure. The arrival column then shows the error text.
                if (cur.t[QStringLiteral("ADate")].isEmpty() && cur.t[QStringLiteral("LSDamEarTag")].isEmpty())
                    cur.t[QStringLiteral("ADate")] = QStringLiteral("ERROR!!");
                cur.t[QStringLiteral("DDate")] = Dmy(date);
                QStringList lines;
                const QString recType = text("CTNARecType");
                // With either mark in the destination's record type a death counts as burial on
                // the farm, and no address lines follow.
                if (kind == QLatin1Char('Z') && (recType.contains(QLatin1Char('@')) || recType.contains(QLatin1Char('^')))) {
                    cur.t[QStringLiteral("ToText")] = QStringLiteral("Died - Buried on Farm");
                } else {
                    cur.t[QStringLiteral("ToText")] =
                        kind == QLatin1Char('Y') ? QStringLiteral("Sold To:") : QStringLiteral("Died - Carcass To:");
                    const QString holding = text("NAMAFFHoldDest"), name = text("CTNABusName");
                    if (name != holding) lines << holding;
                    lines << name;
                    for (const char* f : {"CTNAAdd1", "CTNAAdd2", "CTNAVillage", "CTNATown", "CTNACounty", "CTNAPostCode"})
                        lines << text(f);
                    if (!text("MoveDocNo").isEmpty()) lines << QStringLiteral("Doc No: ") + text("MoveDocNo");
                }
                // The destination starts on the row below the main one and reuses the rows the
                // origin created, which puts both side by side. With three origin lines and five
                // destination lines, three rows are shared and two are added.
                size_t at = m_current;
                for (const QString& l : lines) {
                    if (l.isEmpty()) continue;
                    ++at;
                    if (at >= m_rows.size()) NewRow();
                    m_rows[at].t[QStringLiteral("ToText")] = l;
                }
                m_ended = true;
            }
        }
        if (m_open) Close(vb::Variant());
    }

    std::shared_ptr<jet::ado::Recordset> Result() const
    {
        using namespace jet::ado;
        auto rs = std::make_shared<Recordset>();
        // The widths also limit the text, as Result cuts longer values to them. LSDOB is 200 wide
        // because amendment rows carry their action and reason in that column.
        const std::pair<const char*, long> texts[] = {{"LSEarTag", 19}, {"Retag", 18},   {"ClrCode", 8},
                                                      {"Breed", 5},     {"SexDesc", 35}, {"LSDOB", 200},
                                                      {"LSDamEarTag", 18}, {"ADate", 8}, {"FromText", 35},
                                                      {"DDate", 8},     {"ToText", 35}};
        rs->Fields().Append(QStringLiteral("RowType"), adChar, 1);
        rs->Fields().Append(QStringLiteral("LSIDNo"), adInteger);
        for (const auto& [n, w] : texts) rs->Fields().Append(QString::fromLatin1(n), adChar, w);
        // The fields are appended and the client cursor chosen before Open, since ADO accepts
        // neither change on an open recordset.
        rs->setCursorLocation(adUseClient);
        rs->Open(adOpenStatic, adLockOptimistic);
        for (const RegisterRow& r : m_rows) {
            rs->AddNew();
            rs->Fields("RowType") = vb::Variant(r.rowType);
            // The animal number is set on main rows only; the continuation and amendment rows
            // leave it unset.
            if (r.hasLSID) rs->Fields("LSIDNo") = vb::Variant(r.lsid);
            for (const auto& [n, w] : texts) {
                auto it = r.t.find(QString::fromLatin1(n));
                rs->Fields(n) = vb::Variant(it == r.t.end() ? QString() : it->second.left(w));
            }
            rs->Update();
        }
        // MoveFirst raises an error on an empty recordset, hence the count test.
        if (rs->RecordCount() > 0) rs->MoveFirst();
        return rs;
    }

private:
    RegisterRow& NewRow(const QString& type = QString())
    {
        m_rows.push_back(RegisterRow{type, 0, false, {}});
        return m_rows.back();
    }

    void Open(jet::Recordset& rs, std::int32_t lsid)
    {
        auto text = [&](const char* f) { return vb::NzStr(rs(QString::fromLatin1(f))).trimmed(); };
        // For a new animal the search restarts at the top, so the animals need not come in the
        // same order in both inputs. For a further block of the same animal the cursor stays where
        // Close left it, and no amendment is listed twice.
        if (!m_open || lsid != m_lsid) {
            m_next = 0;
            // The amendments come in animal order: the animal's first one.
            while (m_next < m_amend.size() && m_amend[m_next].lsid != lsid) ++m_next;
        }
        m_open = true;
        m_lsid = lsid;
        m_ended = false;
        m_retagged = false;
        m_firstOld.clear();
        m_lastNew.clear();
        m_lastRetagDate = vb::Variant();
        RegisterRow& main = NewRow();
        main.lsid = lsid;
        main.hasLSID = true;
        main.t[QStringLiteral("LSEarTag")] = text("LSEarTag");
        main.t[QStringLiteral("ClrCode")] = text("ClrCode");
        main.t[QStringLiteral("Breed")] = text("BrdOfficial");
        main.t[QStringLiteral("SexDesc")] = text("SexDesc");
        main.t[QStringLiteral("LSDOB")] = Dmy(rs(QStringLiteral("LSDOB")));
        m_main = m_current = m_rows.size() - 1;
    }

    // Closes the block; vntReturn is the date the same animal arrives again
    // in the next block (empty otherwise): only the amendments dated before
    // it belong to this stay.
    void Close(const vb::Variant& vntReturn)
    {
        // The main row was filled with the animal's current tag; after a retag it shows the first
        // old tag instead, with the last new tag beside it and the date of that retag on the row
        // below.
        if (m_retagged) {
            m_rows[m_main].t[QStringLiteral("LSEarTag")] = m_firstOld;
            m_rows[m_main].t[QStringLiteral("Retag")] = m_lastNew;
            if (m_main + 1 >= m_rows.size()) NewRow();
            m_rows[m_main + 1].t[QStringLiteral("Retag")] = QStringLiteral("(") + Dmy(m_lastRetagDate) + QStringLiteral(")");
        }
        std::vector<const Amendment*> mine;
        // Without a departure in this block there is no finished stay to divide, so all the
        // animal's remaining amendments go here.
        const bool split = !vntReturn.IsEmpty() && m_ended;
        while (m_next < m_amend.size() && m_amend[m_next].lsid == m_lsid) {
            const Amendment& a = m_amend[m_next];
            // With a return on 10 March, an amendment of 1 February stays here and one of 12 April
            // waits for the next block. An amendment without a date never stops the loop by
            // itself.
            if (split && vb::IsDate(a.date) && vb::CDate(a.date) >= vb::CDate(vntReturn)) break;
            // The pointers stay valid because m_amend is not changed after construction.
            mine.push_back(&a);
            ++m_next;
        }
        if (mine.empty()) return;
        // Two amendments make seven rows: a blank one, the heading, an action and a reason row for
        // each, and a closing blank one.
        NewRow(QStringLiteral("A"));
        RegisterRow& h = NewRow(QStringLiteral("H"));
        h.t[QStringLiteral("Retag")] = QStringLiteral("Amendments:");
        h.t[QStringLiteral("ClrCode")] = QStringLiteral("Date");
        h.t[QStringLiteral("SexDesc")] = QStringLiteral("User");
        h.t[QStringLiteral("LSDOB")] = QStringLiteral("Action/Reason");
        for (const Amendment* a : mine) {
            RegisterRow& r = NewRow(QStringLiteral("A"));
            r.t[QStringLiteral("ClrCode")] = Dmy(a->date);
            r.t[QStringLiteral("SexDesc")] = a->naid == 0 ? QStringLiteral("Farmer") : Business(QString::number(a->naid));
            r.t[QStringLiteral("LSDOB")] = ActionText(*a);
            NewRow(QStringLiteral("A")).t[QStringLiteral("LSDOB")] = a->reason;
        }
        NewRow(QStringLiteral("A"));
    }

    std::vector<Amendment> m_amend;
    size_t m_next = 0;
    std::vector<RegisterRow> m_rows;
    size_t m_main = 0, m_current = 0;
    bool m_open = false, m_ended = false, m_retagged = false;
    std::int32_t m_lsid = 0;
    QString m_firstOld, m_lastNew;
    vb::Variant m_lastRetagDate;
};

} // namespace

// A null or exhausted movement recordset still gives a result with all its columns and no rows.
// The movements are read from their current position and left at the end.
std::shared_ptr<jet::ado::Recordset> BuildNIHerdRegister(jet::RecordsetPtr& rsMovements)
{
    std::vector<Amendment> amendments;
    // Without the audit table the register is built with no amendments.
    if (Shared_Functions::TempTableExists(QStringLiteral("NIRegisterAudit"))) {
        jet::RecordsetPtr rs = NIRegisterAuditQuery(0);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto text = [&](const char* f) { return vb::NzStr((*rs)(QString::fromLatin1(f))); };
            Amendment a;
            a.lsid = static_cast<std::int32_t>(vb::NzLng((*rs)(QStringLiteral("NIALSID"))));
            a.naid = static_cast<std::int32_t>(vb::NzLng((*rs)(QStringLiteral("NIANAID"))));
            a.date = (*rs)(QStringLiteral("NIADateAmended"));
            a.type = text("NIARecType").trimmed();
            a.oldRec = text("NIAOldRec").trimmed();
            a.newRec = text("NIANewRec").trimmed();
            a.reason = text("NIAReason");
            a.deleted = vb::CBool(vb::Nz((*rs)(QStringLiteral("NIADelete")), vb::Variant(false)));
            amendments.push_back(a);
        }
        rs->Close();
    }
    Register reg(std::move(amendments));
    if (rsMovements && !rsMovements->EOF_()) reg.Walk(*rsMovements);
    return reg.Result();
}

} // namespace Animal_Reports
