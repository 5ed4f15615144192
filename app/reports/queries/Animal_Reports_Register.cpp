// The register audit of Northern Ireland data sets: the amendment table, the
// check of what an amendment of an animal or movement record changes, and the
// amendments read back for the herd register.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/startup/VarSet.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace Animal_Reports {

namespace {

// Gives dates a fixed form without the time, so two values on the same day compare as equal. Null,
// empty or non-date values come back as plain text instead of raising an error.
QString RegisterDmy(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty() || !vb::IsDate(v)) return vb::NzStr(v);
    return vb::Format(vb::Variant(vb::CDate(v)), QStringLiteral("dd/mm/yyyy"));
}

// Creates the shared customer functions object on first use and leaves it in the globals for later
// callers.
QString BusinessName(std::int32_t naid)
{
    auto& g = *xavora::g;
    if (!g.C_customerFunctions) g.C_customerFunctions = std::make_shared<clsCustomerFunctions>();
    return g.C_customerFunctions->NA_GetNAField(naid, QStringLiteral("NABusName"));
}

// An animal number of 0 means no animal is recorded, and the caller's wording for that is returned
// without a lookup.
QString EarTagOf(std::int32_t lsid, const char* none)
{
    if (lsid == 0) return QString::fromLatin1(none);
    return vb::NzStr(xavora::pf->GetLSField(lsid, QStringLiteral("LSEarTag")));
}

} // namespace

// Two statements are needed because the index can only be made once the table exists. With
// dbFailOnError a failure of either raises an error. The index is not unique, as one animal can
// have several amendments.
void CreateNIRegisterAuditTable(jet::Database& db)
{
    db.Execute(QStringLiteral(
                   "CREATE TABLE NIRegisterAudit (NIAID COUNTER, NIALSID LONG DEFAULT 0, NIADateEntered DATETIME, "
                   "NIADateAmended DATETIME, NIANAID LONG DEFAULT 0, NIARecType TEXT(1) DEFAULT \"\", "
                   "NIAOldRec TEXT(20) DEFAULT \"\", NIANewRec TEXT(20) DEFAULT \"\", NIAReason TEXT(200) DEFAULT \"\", "
                   "NIADelete YESNO NOT NULL DEFAULT False, CONSTRAINT PrimaryKey PRIMARY KEY (NIAID))"),
               jet::dbFailOnError);
    db.Execute(QStringLiteral("CREATE INDEX NIALSID ON NIRegisterAudit (NIALSID)"), jet::dbFailOnError);
}

// Compares the given values with what the database still holds, so it has to run before the record
// is saved; afterwards no difference would be found. The meaning of a value's number depends on
// strMode: 3 is the ear tag for "LS" but the movement number when another mode amends a movement.
// It returns true with the differences in changes, or false with changes left as it was.
bool CheckNIRegisterChange(const vb::VariantArray& vntValues, const QString& strMode,
                           std::vector<NIRegisterChange>& changes, bool blnDelete)
{
    // The record's values are numbered from 1.
    auto at = [&](int i) { return i >= 1 && i <= static_cast<int>(vntValues.size()) ? vntValues[i - 1] : vb::Variant(); };
    auto text = [&](int i) { return vb::NzStr(at(i)); };
    auto number = [&](int i) { return static_cast<std::int32_t>(vb::NzLng(at(i))); };
    const QString lsType = text(1);
    if (xavora::g->g_strHomeCountry != QLatin1String("I") || !lsType.startsWith(QLatin1Char('B')) ||
        text(8) == QLatin1String("R"))
        return false;

    // Differences are collected here first, so that the early returns leave the caller's list
    // alone.
    std::vector<NIRegisterChange> found;
    // The shown values are the readable texts, such as names and descriptions. The codes hold the
    // underlying keys and stay blank where the text itself is the value, as with ear tags and
    // dates. Each entry also carries the delete flag.
    auto add = [&](const char* type, const QString& oldShown, const QString& newShown, const QString& oldCode = {},
                   const QString& newCode = {}) {
        found.push_back({QString::fromLatin1(type), oldShown, newShown, oldCode, newCode, blnDelete});
    };
    jet::Database& db = *xavora::g_dbDataSet;

    if (strMode == QLatin1String("LS")) {
        const std::int32_t lsid = number(2);
        jet::RecordsetPtr rs;
        Temp_Shared_Stuff::OpenAnimalWithParentsRS(rs, lsid);
        if (!rs || rs->EOF_()) return false;
        auto stored = [&](const char* f) { return (*rs)(QString::fromLatin1(f)); };
        if (vb::NzStr(stored("LSEarTag")).toUpper().startsWith(QLatin1String("INVALID"))) {
            // Such an animal is followed only once its amendments are kept.
            if (!Shared_Functions::TempTableExists(QStringLiteral("NIRegisterAudit"))) return false;
            jet::RecordsetPtr a = db.OpenRecordset(
                QStringLiteral("SELECT NIAID FROM NIRegisterAudit WHERE NIALSID = %1").arg(lsid), jet::dbOpenSnapshot);
            const bool kept = !a->EOF_();
            a->Close();
            if (!kept) return false;
        }
        const QString storedType = vb::NzStr(stored("LSIDType"));
        if (vb::NzStr(stored("LSEarTag")) != text(3)) add("E", vb::NzStr(stored("LSEarTag")), text(3));
        // Both sides go through RegisterDmy, so a difference in time of day or date format does
        // not count as an amendment.
        if (RegisterDmy(stored("LSDOB")) != RegisterDmy(at(13))) add("D", RegisterDmy(stored("LSDOB")), RegisterDmy(at(13)));
        const std::int32_t dam = static_cast<std::int32_t>(vb::NzLng(stored("LSDamID")));
        // The animal numbers are compared, not the tags, so a dam whose tag was changed is no
        // amendment here; NIRegisterAuditQuery derives those entries when reading back.
        if (dam != number(9)) add("M", EarTagOf(dam, "NO DAM RECORDED"), EarTagOf(number(9), "NO DAM RECORDED"));
        const std::int32_t genDam = static_cast<std::int32_t>(vb::NzLng(stored("LSGenDamID")));
        if (genDam != number(10))
            add("G", EarTagOf(genDam, "NO GENETIC DAM"), EarTagOf(number(10), "NO GENETIC DAM"));
        const QString colour = vb::NzStr(stored("LSColour"));
        // Filling in a colour that was blank is not reported, unlike the breed below, where going
        // from blank to a value is. The old description is looked up under the stored type and the
        // new one under the given type.
        if (!colour.isEmpty() && colour != text(24))
            add("C", vb::NzStr(VarSet::GetColour(storedType, colour, QStringLiteral("ClrDesc"), true)),
                vb::NzStr(VarSet::GetColour(lsType, text(24), QStringLiteral("ClrDesc"), true)), colour, text(24));
        const QString breed = vb::NzStr(stored("LSBreed"));
        if (breed != text(15))
            add("B", VarSet::GetBreedDesc(storedType, breed, true), VarSet::GetBreedDesc(lsType, text(15), false), breed,
                text(15));
        rs->Close();
    } else if (!blnDelete) {
        // A business number of 0 means none was given, so the invoice is not read. The names are
        // shown while both numbers are kept as codes.
        if (number(5) != 0) {
            jet::RecordsetPtr inv = db.OpenRecordset(
                QStringLiteral("SELECT InvSorDestID FROM Invoice WHERE InvID = %1").arg(number(4)), jet::dbOpenSnapshot);
            if (!inv->EOF_()) {
                const std::int32_t was = static_cast<std::int32_t>(vb::NzLng((*inv)(QStringLiteral("InvSorDestID"))));
                if (was != number(5))
                    add("P", BusinessName(was), BusinessName(number(5)), QString::number(was), QString::number(number(5)));
            }
            inv->Close();
        }
        jet::RecordsetPtr mv = db.OpenRecordset(
            QStringLiteral("SELECT MoveDestination, MoveDate, MoveDocNo, MoveIDMark FROM Movements WHERE MoveID = %1")
                .arg(number(3)),
            jet::dbOpenSnapshot);
        // Here a blank or 0 means the value was not supplied and is skipped, so clearing a field
        // is not reported as a change. Values 7 and 8 are both compared with MoveDate and differ
        // in the type letter they produce, A or O.
        if (!mv->EOF_()) {
            auto stored = [&](const char* f) { return (*mv)(QString::fromLatin1(f)); };
            const std::int32_t dest = static_cast<std::int32_t>(vb::NzLng(stored("MoveDestination")));
            if (number(6) != 0 && dest != number(6))
                add("S", BusinessName(dest), BusinessName(number(6)), QString::number(dest), QString::number(number(6)));
            if (!text(7).isEmpty() && RegisterDmy(stored("MoveDate")) != RegisterDmy(at(7))) add("A", RegisterDmy(stored("MoveDate")), RegisterDmy(at(7)));
            if (!text(8).isEmpty() && RegisterDmy(stored("MoveDate")) != RegisterDmy(at(8))) add("O", RegisterDmy(stored("MoveDate")), RegisterDmy(at(8)));
            const QString docNo = vb::NzStr(stored("MoveDocNo")), mark = vb::NzStr(stored("MoveIDMark"));
            if (!text(9).isEmpty() && docNo != text(9)) add("L", docNo, text(9));
            if (!text(10).isEmpty() && mark != text(10)) add("R", mark, text(10));
            // A retag's old tag given as the animal's ear tag.
            if (!text(11).isEmpty() && docNo != text(11)) add("E", docNo, text(11));
        }
        mv->Close();
    } else {
        // A deletion is described from the given values alone, without reading the movement. The S
        // entry shows the date as the old value and the business name as the new one, while its
        // codes are the other way round: the business number first, then the date.
        if (!text(8).isEmpty() || number(6) != 0)
            add("S", RegisterDmy(at(8)), number(6) != 0 ? BusinessName(number(6)) : QString(), QString::number(number(6)),
                RegisterDmy(at(8)));
        if (!text(10).isEmpty()) add("R", text(3), text(10));
    }

    if (found.empty()) return false;
    changes = std::move(found);
    return true;
}

// Combines three selects. The first returns amendments as stored; the other two repeat an ear tag
// amendment of a dam or genetic dam under each of her calves, since the calf's entry shows her
// tag. An lngLSIDNo of 0 returns the amendments of all animals.
jet::RecordsetPtr NIRegisterAuditQuery(std::int32_t lngLSIDNo)
{
    // One column list serves the three selects because a union needs the same columns in the same
    // order. The two placeholders take the animal to list the row under and the record type.
    const QString cols = QStringLiteral("NIRegisterAudit.NIAID, %1 AS NIALSID, NIRegisterAudit.NIADateEntered, "
                                        "NIRegisterAudit.NIADateAmended, NIRegisterAudit.NIANAID, %2 AS NIARecType, "
                                        "NIRegisterAudit.NIAOldRec, NIRegisterAudit.NIANewRec, NIRegisterAudit.NIAReason, "
                                        "NIRegisterAudit.NIADelete");
    // In the calf selects this filters on the animal that was amended, not on the calf. With 12, a
    // tag change of animal 12 is returned under 12 as E and under her calves 30 and 31 as M.
    const QString animal = lngLSIDNo != 0 ? QStringLiteral(" AND NIRegisterAudit.NIALSID = %1").arg(lngLSIDNo) : QString();
    const QString own = QStringLiteral("SELECT ") + cols.arg(QStringLiteral("NIRegisterAudit.NIALSID"),
                                                             QStringLiteral("NIRegisterAudit.NIARecType")) +
                        QStringLiteral(" FROM NIRegisterAudit") +
                        (lngLSIDNo != 0 ? QStringLiteral(" WHERE NIRegisterAudit.NIALSID = %1").arg(lngLSIDNo) : QString());
    const QString dams = QStringLiteral("SELECT ") + cols.arg(QStringLiteral("Calf.LSIDNo"), QStringLiteral("'M'")) +
                         QStringLiteral(" FROM NIRegisterAudit INNER JOIN Livestock AS Calf ON NIRegisterAudit.NIALSID = "
                                        "Calf.LSDamID WHERE NIRegisterAudit.NIARecType = 'E'") +
                         animal;
    // Calves whose genetic dam is also their dam are excluded, as the select before has already
    // listed them.
    const QString genDams =
        QStringLiteral("SELECT ") + cols.arg(QStringLiteral("Calf.LSIDNo"), QStringLiteral("'G'")) +
        QStringLiteral(" FROM NIRegisterAudit INNER JOIN Livestock AS Calf ON NIRegisterAudit.NIALSID = Calf.LSGenDamID "
                       "WHERE NIRegisterAudit.NIARecType = 'E' AND Calf.LSGenDamID <> Calf.LSDamID") +
        animal;
    // UNION ALL skips the search for duplicates that a plain UNION makes. The sort applies to the
    // combined result and so uses its column names; NIAID settles the order of amendments with the
    // same date.
    return xavora::g_dbDataSet->OpenRecordset(own + QStringLiteral(" UNION ALL ") + dams + QStringLiteral(" UNION ALL ") +
                                                  genDams + QStringLiteral(" ORDER BY NIALSID, NIADateAmended, NIAID"),
                                              jet::dbOpenSnapshot);
}

} // namespace Animal_Reports
