// The quota feed and cost fields, and step 5.2.51: mastitis test scores into
// their quarter and the named data-set parameters from the Control options.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/vb/Error.h"

#include <cmath>

using namespace Update_DataSet::schema;
using jet::JetType;

namespace Update_DataSet {

// Two separate conversions live here: one widens the Quota table with zeroed feed and cost fields,
// the other is step 5.2.51. That step first rewrites the usage rows of the test item, then reads
// three comma lists from Control, turns them into rows of a new Parameters table and lastly drops
// the three Control columns. The reading must come before the dropping, since the lists exist
// nowhere else. Small helpers pick list elements by position and convert them, raising VB error
// numbers when the text does not fit.
void AddQuotaFeedFields(jet::Database& db)
{
    // Lists 26 fields, with money as Currency and the rest as Single; the test counts 27 on a
    // table that began with one.
    static const std::pair<const char*, JetType> fields[] = {
        {"QMMilkIncome", JetType::Currency},    {"QMPencePerLitre", JetType::Single}, {"QMC1TConsumed", JetType::Single},
        {"QMC2TConsumed", JetType::Single},     {"QMC3TConsumed", JetType::Single},   {"QMF1TConsumed", JetType::Single},
        {"QMF2TConsumed", JetType::Single},     {"QMF3TConsumed", JetType::Single},   {"QMM+", JetType::Single},
        {"QMC1KgConsumed", JetType::Single},    {"QMC2KgMConsumed", JetType::Single}, {"QMC2KgDConsumed", JetType::Single},
        {"QMC3KgMConsumed", JetType::Single},   {"QMC3KgDConsumed", JetType::Single}, {"QMF1KgMConsumed", JetType::Single},
        {"QMF1KgDConsumed", JetType::Single},   {"QMF2KgMConsumed", JetType::Single}, {"QMF2KgDConsumed", JetType::Single},
        {"QMF3KgMConsumed", JetType::Single},   {"QMF3KgDConsumed", JetType::Single}, {"QMC1Cost", JetType::Currency},
        {"QMC2Cost", JetType::Currency},        {"QMC3Cost", JetType::Currency},      {"QMF1Cost", JetType::Currency},
        {"QMF2Cost", JetType::Currency},        {"QMF3Cost", JetType::Currency},
    };
    QStringList sets;
    for (const auto& [name, type] : fields) {
        AddField(db, "Quota", Field(name, type, 0, "0", kAfterCount));
        // The square brackets are needed because the name QMM+ contains a plus sign, which SQL
        // would otherwise read as an addition.
        sets << QString("[%1] = 0").arg(name);
    }
    // One statement zeroes all the new fields in the rows already present, which the default of 0
    // does not reach.
    Exec(db, "UPDATE Quota SET " + sets.join(", "));
}

namespace {

// Element n (from 1) of a comma list; error 9 when the list is too short.
QString element(const QStringList& list, int n)
{
    // Positions count from 1, so 0 is refused as well. The caller that searches for a type letter
    // relies on this, because a letter not found arrives as 0.
    if (n < 1 || n > list.size()) throw vb::Error(9, "Update_DataSet", "Subscript out of range");
    return list.at(n - 1);
}

// A whole number read from text; error 13 when it is not one.
long wholeNumber(const QString& text)
{
    bool ok = false;
    // Spaces around the number are accepted, but empty text or letters fail the conversion and
    // raise error 13.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) throw vb::Error(13, "Update_DataSet", "Type mismatch");
    // Fractions are rounded to the nearest whole number with halves away from zero, so 2.5 gives 3
    // and -2.5 gives -3.
    return std::lround(v);
}

// Drops the sign, so '-45' is stored as '45'.
QString absText(const QString& text) { return QString::number(std::labs(wholeNumber(text))); }

// Adds a row without looking for an existing name, so each name must be passed once per run.
void addParameter(const jet::RecordsetPtr& rs, const QString& name, const QString& value)
{
    rs->AddNew();
    rs->Fields("PRMName").SetValue(name);
    rs->Fields("PRMValue").SetValue(value);
    rs->Update();
}

void moveTestScores(jet::Database& db)
{
    // The number of the item coded X for use with B, which selects the usage rows to rewrite.
    const std::int32_t item = xavora::pf->GetDSFixedNo("X", "B");
    jet::RecordsetPtr rs =
        db.OpenRecordset(QString("SELECT * FROM Usage WHERE UseDSID = %1").arg(item), jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        const QString mark = rs->Fields("UseIDMark").Value().ToString();
        // A mark of T becomes score 1. Otherwise the mark must be a number: 0 to 3 are kept, 7
        // becomes 0, and text that is no number stops the step with error 13.
        long score = 1;
        if (mark != "T") {
            score = wholeNumber(mark);
            if (score < 0 || score > 3) score = 0;
        }
        rs->Edit();
        // The score replaces the first quarter above zero in this fixed order, and the break
        // leaves later ones alone. With mark 2 and quarters 1, 0, 1, 0 the result is 2, 0, 1, 0.
        for (const char* q : {"UseQuarterFL", "UseQuarterFR", "UseQuarterBL", "UseQuarterBR"}) {
            if (rs->Fields(q).Value().ToDouble() > 0) {
                rs->Fields(q).SetValue(static_cast<std::int32_t>(score));
                break;
            }
        }
        // The mark is emptied even when no quarter was set, in which case the score is not kept.
        rs->Fields("UseIDMark").SetValue(QString(""));
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

} // namespace

// 5.2.51: moves mastitis test scores into their quarter and the Control options into the new Parameters table
void ConvertTo5p2p51(jet::Database& db)
{
    moveTestScores(db);

    QString fertInd, reportDays, predictDue;
    {
        // Only the first Control row is read. Without a row the three texts stay empty and the
        // defaults below apply, whereas a Null in one of the fields raises error 94.
        jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM Control", jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            auto text = [&](const char* f) {
                const vb::Variant v = rs->Fields(f).Value();
                if (v.IsNull()) throw vb::Error(94, "Update_DataSet", "Invalid use of Null");
                return v.ToString().trimmed();
            };
            fertInd = text("CFFertIndParams");
            reportDays = text("CFFertReportDefaultDays");
            predictDue = text("CFPredictDue");
        }
        // Closing the recordset and leaving the block releases Control before its columns are
        // dropped.
        rs->Close();
    }

    jet::DatabasePtr dataSet = db.shared_from_this();
    // When Parameters already exists none of its rows are touched, but the old Control columns
    // below are still dropped.
    if (!xavora::DAO_ADO->TempTableExists("Parameters", &dataSet)) {
        xavora::g->c_DataDefinition->Create_TblDef_Parameters(db);
        db.TableDefs().Refresh();
        jet::RecordsetPtr rs = db.OpenRecordset("Parameters", jet::dbOpenDynaset);

        if (!fertInd.isEmpty()) {
            const QStringList l = fertInd.split(',');
            // For '1,2001,3,-45,70' the fourth element gives 45, the fifth 70 and the second,
            // stored as text, 2001. Without a list, BMFISeasonStart gets no row.
            addParameter(rs, "BMFIServiceHold", absText(element(l, 4)));
            addParameter(rs, "BMFIICRate", absText(element(l, 5)));
            addParameter(rs, "BMFISeasonStart", element(l, 2));
        } else {
            addParameter(rs, "BMFIServiceHold", "60");
            addParameter(rs, "BMFIICRate", "100");
        }

        // name, pair (1..11), part (0 before the colon, 1 after it), default
        struct Pair { const char* name; int pair; int part; const char* def; };
        static const Pair pairs[] = {
            {"BMVWP", 2, 1, "50"},        {"BMSrv2PD", 4, 1, "42"},      {"BMDryPLen", 5, 1, "56"},
            {"BMFRNSB1", 1, 1, "35"},     {"BMFRNSB2", 1, 0, "100"},     {"BMFRNSrvLimit", 2, 0, "90"},
            {"BMFRRet1", 3, 1, "17"},     {"BMFRRet2", 3, 0, "24"},      {"BMFRPDLimit", 4, 0, "60"},
            {"BMFRDryDueBy", 5, 0, "80"}, {"BMFRDryCalve1", 6, 0, "305"}, {"BMFRDryCalve2", 6, 1, "600"},
            {"BMFRDue1", 7, 0, "5"},      {"BMFRDue2", 7, 1, "20"},      {"SMSrv2Scan", 9, 1, "60"},
            {"SMFRNSrvLimit", 8, 0, "80"}, {"SMVWP", 8, 1, "50"},        {"SMFRScanLimit", 9, 0, "80"},
            {"SMFRDue1", 10, 0, "5"},     {"SMFRDue2", 10, 1, "20"},     {"SMFRToTup1", 11, 1, "60"},
            {"SMFRToTup2", 11, 0, "120"},
        };
        if (!reportDays.isEmpty()) {
            const QStringList l = reportDays.split(',');
            // Row 0 is unused so that pairs count from 1. Starting at zero matters: with a list of
            // three pairs, BMSrv2PD from pair 4 becomes 0 and not its default of 42.
            long values[12][2] = {};
            for (int k = 1; k <= 11; ++k) {
                if (l.size() < k) continue;
                const QStringList parts = l.at(k - 1).split(':');
                // An entry without a colon raises error 9, so a pair that is present must have
                // both halves.
                if (parts.size() < 2) throw vb::Error(9, "Update_DataSet", "Subscript out of range");
                values[k][0] = wholeNumber(parts.at(0));
                values[k][1] = wholeNumber(parts.at(1));
            }
            // Signs are dropped only here: '-90:50' as pair 2 gives 90 for BMFRNSrvLimit and 50
            // for BMVWP.
            for (const Pair& p : pairs) addParameter(rs, p.name, QString::number(std::labs(values[p.pair][p.part])));
        } else {
            for (const Pair& p : pairs) addParameter(rs, p.name, p.def);
        }

        if (!predictDue.isEmpty()) {
            const QStringList l = predictDue.split(',');
            // With the commas removed, a letter's index is its place in the list of days. If S is
            // the fifth letter, '283,150,0,0,147,0,0' gives 147.
            const QString types = xavora::g->g_cnstValidAniLSTypes.ToString().remove(',');
            addParameter(rs, "BMPredictDue", absText(element(l, static_cast<int>(types.indexOf('B')) + 1)));
            addParameter(rs, "SMPredictDue", absText(element(l, static_cast<int>(types.indexOf('S')) + 1)));
        } else {
            addParameter(rs, "BMPredictDue", "0");
            addParameter(rs, "SMPredictDue", "0");
        }

        static const std::pair<const char*, const char*> fixed[] = {
            {"SCCEarlyThresh", "400"}, {"SCCMainThresh", "200"},  {"DCTMainThresh", "200"},
            {"DCTHeiferThresh", "200"}, {"DPCMEarly", "100"},      {"DPCMLate", "0"},
            {"CMRElapse", "7"},        {"CMCostMild", "110"},     {"CMCostSevere", "330"},
            {"CMCostFatal", "1400"},   {"DCTCure", "Select for Cure"}, {"DCTPrevent", "Select for Prevention"},
        };
        // These 12 rows are the same for every data set and do not depend on the Control lists.
        for (const auto& [name, value] : fixed) addParameter(rs, name, value);
        rs->Close();
    }

    // The columns go last, once their content has been read and, where the table was new, stored.
    ExecFail(db, "ALTER TABLE Control DROP COLUMN CFFertIndParams");
    ExecFail(db, "ALTER TABLE Control DROP COLUMN CFPredictDue");
    ExecFail(db, "ALTER TABLE Control DROP COLUMN CFFertReportDefaultDays");
    db.TableDefs().Refresh();
}

} // namespace Update_DataSet

// Only the database is passed on; the flag in the second argument is ignored.
XAV_CONVERSION_STEP("5.2.51", [](jet::Database& db, bool) { Update_DataSet::ConvertTo5p2p51(db); })
