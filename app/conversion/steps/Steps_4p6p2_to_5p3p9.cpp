// Conversion steps of data versions 4.6.2 to 5.3.9.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_1p8p53_to_7p4p51.h"
#include "libs/animals/selection/MgtCodeSortSql.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

namespace Update_DataSet {

using namespace schema;
using jet::JetType;
using ulvshared::SqlQuote;

namespace {

// Moves an older Jet data set forward one data version per step, by altering tables, fields and
// indexes, correcting stored rows and saving a query. Each step is entered in the chain by the
// registration lines at the end and works on the data set handed to it. The usual course within a
// step is to add a field, refresh the table list, fill the existing rows and only then index the
// field. Later steps build on earlier ones: the registration status fields of Movements are added,
// copied, recoded and finally queried across several versions. Some steps also read program
// globals such as the user number, and 4.9.2 changes two of them.
void RecreateMgtCodeSort(jet::Database& db, bool withLineNumbers)
{
    // The name must be free before the query is saved, because DAO refuses a second query of the
    // same name. This matters for 5.2.59, which replaces the query that 5.2.54 has already saved.
    xavora::DAO_ADO->DBDeleteTempQuery(QStringLiteral("MgtCodeSort"));
    // A query definition created with a name is stored in the data set at once, so nothing has to
    // be appended to a collection afterwards.
    db.CreateQueryDef(QStringLiteral("MgtCodeSort"), aniselect::StandardMgtCodeSortSql(withLineNumbers));
}

} // namespace

// 4.6.2: updates Movements, Control
void ConvertTo4p6p2(jet::Database& db)
{
    // A dynaset is needed here because the Control record is edited in place. An empty Control
    // table leaves the mode empty, so the Movements update below still runs.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    QString mode;
    if (!rs->EOF_()) {
        // The mode comes from CFMM_Params, while the list that is resized below is CFMMParams;
        // these are two separate fields. Only the text before the first comma counts, so 'M,1,0'
        // gives the mode M.
        const QString mm = vb::NzStr(rs->Fields(QStringLiteral("CFMM_Params")).Value()).trimmed();
        if (!mm.isEmpty()) mode = mm.section(QLatin1Char(','), 0, 0);
        const QString params = vb::NzStr(rs->Fields(QStringLiteral("CFMMParams")).Value());
        // A blank or Null list is left as it is and is not filled up to seven items.
        if (!params.trimmed().isEmpty()) {
            rs->Edit();
            // Positions in the list count from 0, so a list of seven items ends at item 6. The two
            // values given here, 24 and 3, belong to its last two places.
            rs->Fields(QStringLiteral("CFMMParams")).SetValue(
                ResizeCommaList(params, 7, {{5, QStringLiteral("24")}, {6, QStringLiteral("3")}}));
            rs->Update();
        }
    }
    rs->Close();
    // In mode M the movement codes are kept as they stand. The test is exact, so a lower-case m
    // does not stop the update.
    if (mode == QLatin1String("M")) return;
    // Clears each transaction code that is not one of the six listed, whatever its case. A Null
    // code stays Null, because comparing Null gives neither true nor false and the row is not
    // selected.
    ExecFail(db, QStringLiteral("UPDATE Movements SET Movements.MoveTrans = '' WHERE UCase(MoveTrans) <> 'N' AND "
                        "UCase(MoveTrans) <> 'S18' AND UCase(MoveTrans) <> 'S19' AND UCase(MoveTrans) <> 'OTM18' AND "
                        "UCase(MoveTrans) <> 'OTM19' AND UCase(MoveTrans) <> 'OTM'"));
}

// 4.6.3: adds Control.CFArchive; updates Control, Movements
void ConvertTo4p6p3(jet::Database& db)
{
    // The default False applies to records added later; a Control record that is already there
    // gets its value from the UPDATE below.
    AddField(db, QStringLiteral("Control"),
             Field(QStringLiteral("CFArchive"), JetType::Boolean, 0, QStringLiteral("False"), kAfterCount));
    db.TableDefs().Refresh();
    ExecFail(db, QStringLiteral("UPDATE Control SET CFArchive = False"));
    // Blanks around the code are removed in every movement, so that later comparisons can use the
    // bare code.
    ExecFail(db, QStringLiteral("UPDATE Movements SET Movements.MoveTrans = Trim(Movements.MoveTrans)"));
}

// 4.6.4: changes nothing in the data set (only the data version moves on)
void ConvertTo4p6p4(jet::Database&) {}

// 4.6.5: creates MoveRegTransactions; adds fields to Movements; indexes Movements; updates Movements
void ConvertTo4p6p5(jet::Database& db)
{
    // These three fields hold the registration state of a movement. Versions 4.6.52 to 4.9.4 go on
    // to fill, copy and test them, so their names and meaning must stay in step with those
    // procedures.
    const QString m = QStringLiteral("Movements");
    AddField(db, m, Field(QStringLiteral("MoveRegRow"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, m, Field(QStringLiteral("MoveRegTID"), JetType::Text, 14, EmptyText, kAfterCount));
    AddField(db, m, Field(QStringLiteral("MoveRegStatus"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    db.TableDefs().Refresh();
    // Existing rows hold Null in a newly added field, since a default reaches new records only.
    // They have to be filled before the index below is made, because a required index does not
    // accept Null.
    ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegRow = 0, MoveRegTID = '', MoveRegStatus = 0"));
    // The index is not unique: after the update above all existing movements share the empty
    // MoveRegTID.
    AddIndex(db, m, Index(QStringLiteral("MoveRegTID"), {QStringLiteral("MoveRegTID")}, xavdefs::Required));

    // MRTTID has the same type and width as Movements.MoveRegTID, which 4.9.4 joins to it. As
    // primary key it allows one row for each value, while many movements may refer to that row.
    CreateTable(db, Table(QStringLiteral("MoveRegTransactions"),
                          {TextField(QStringLiteral("MRTTID"), 14), TextField(QStringLiteral("MRTRID"), 14)},
                          {Index(QStringLiteral("MRTTID"), {QStringLiteral("MRTTID")},
                                 xavdefs::Primary | xavdefs::Unique | xavdefs::Required)}));
    db.TableDefs().Refresh();
}

// 4.6.51: updates Control
void ConvertTo4p6p51(jet::Database& db)
{
    // The list is brought to eight items, numbered 0 to 7. Values are given for items 2 to 7 only,
    // the last three of them empty; items 0 and 1 are not among the values supplied.
    EditControlList(db, QStringLiteral("CFParlourParams"), 8,
                    {{2, QStringLiteral("1")},
                     {3, QStringLiteral("0")},
                     {4, QStringLiteral("1")},
                     {5, QString()},
                     {6, QString()},
                     {7, QString()}});
}

// 4.6.52: updates Movements
void ConvertTo4p6p52(jet::Database& db)
{
    // There is no WHERE clause, so every movement is rewritten. One whose MoveLSIDType begins with
    // B and whose MoveEMailFlag is above 0 gets 2; all others get 0, including those with a Null
    // in either field, as iif takes its last value then.
    ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegStatus = iif(MoveLSIDType Like 'B*' and MoveEMailFlag > 0, 2,0)"));
}

// 4.6.57: re-creates fields of Movements, MoveRegTransactions; indexes Movements, MoveRegTransactions
void ConvertTo4p6p57(jet::Database& db)
{
    const QString m = QStringLiteral("Movements");
    // Jet does not let go of a field while an index uses it, so the index is dropped first and
    // built again on the new field.
    DropIndex(db, m, QStringLiteral("MoveRegTID"));
    RecreateField(db, m, Field(QStringLiteral("MoveRegTID"), JetType::Text, 15, EmptyText, 0), true);
    AddIndex(db, m, Index(QStringLiteral("MoveRegTID"), {QStringLiteral("MoveRegTID")}, xavdefs::Required));

    // The key field is widened from 14 to 15 characters together with its partner in Movements.
    // Widening only one side would let a 15-character value be stored there with no possible match
    // on the other.
    const QString t = QStringLiteral("MoveRegTransactions");
    DropIndex(db, t, QStringLiteral("MRTTID"));
    RecreateField(db, t, Field(QStringLiteral("MRTTID"), JetType::Text, 15, EmptyText, 1), true);
    // The index regains the flags it had when 4.6.5 created the table, so MRTTID is the primary
    // key again.
    AddIndex(db, t,
             Index(QStringLiteral("MRTTID"), {QStringLiteral("MRTTID")},
                   xavdefs::Primary | xavdefs::Unique | xavdefs::Required));
}

// 4.6.58: adds fields to Movements; indexes Movements; updates Movements
void ConvertTo4p6p58(jet::Database& db)
{
    // A second set of the three registration fields lets a movement carry two states side by side.
    // The text field starts at 15 characters, the width that 4.6.57 gave the first one.
    const QString m = QStringLiteral("Movements");
    AddField(db, m, Field(QStringLiteral("MoveRegRow2"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, m, Field(QStringLiteral("MoveRegTID2"), JetType::Text, 15, EmptyText, kAfterCount));
    AddField(db, m, Field(QStringLiteral("MoveRegStatus2"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    db.TableDefs().Refresh();
    // As in 4.6.5, the fill comes before the index, because the existing rows would otherwise
    // offer Null to a required index.
    ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegRow2 = 0, MoveRegTID2 = '',MoveRegStatus2 = 0"));
    AddIndex(db, m, Index(QStringLiteral("MoveRegTID2"), {QStringLiteral("MoveRegTID2")}, xavdefs::Required));
    db.TableDefs().Refresh();
}

// 4.6.59: updates Movements
void ConvertTo4p6p59(jet::Database& db)
{
    // Gives the second state the same starting value as the first, replacing the 0 written by
    // 4.6.58. Row number and MoveRegTID2 are not copied and stay at 0 and empty.
    ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegStatus2 = MoveRegStatus"));
}

// 4.7.1: adds Control.CFCTSUser, Control.CFCTSPWD; updates Control
void ConvertTo4p7p1(jet::Database& db)
{
    // Both fields go on the Control table and are added before a single refresh, after which one
    // UPDATE can fill them together.
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFCTSUser"), JetType::Text, 11, EmptyText, kAfterCount));
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFCTSPWD"), JetType::Text, 15, EmptyText, kAfterCount));
    db.TableDefs().Refresh();
    // The fill turns the Null of the existing Control record into empty text, the same value that
    // a new record gets by default.
    ExecFail(db, QStringLiteral("UPDATE Control SET CFCTSUser = '', CFCTSPWD = ''"));
}

// 4.7.2: updates Movements
void ConvertTo4p7p2(jet::Database& db)
{
    // Recodes the 2 that 4.6.52 wrote, and 4.6.59 copied, to 1 for movements of type B that have
    // been e-mailed. Where the condition fails, each field is set to its own present value, so
    // other states survive although every row is written.
    ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegStatus = iif(MoveLSIDType Like 'B*' and MoveEMailFlag > 0 and "
                        "MoveRegStatus = 2, 1,MoveRegStatus), MoveRegStatus2 = iif(MoveLSIDType Like 'B*' and "
                        "MoveEMailFlag > 0 and MoveRegStatus = 2, 1,MoveRegStatus2)"));
    // Movements of type B whose MoveIDType begins with Z get 1 in both states, whether or not they
    // were e-mailed and whatever was there before.
    ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegStatus = 1,MoveRegStatus2 = 1 WHERE MoveLSIDType Like 'B*' AND "
                        "MoveIDType LIKE 'Z*'"));
}

// 4.7.4: adds Control.CFNextAPHISFileID; updates Control
void ConvertTo4p7p4(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"),
             Field(QStringLiteral("CFNextAPHISFileID"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    db.TableDefs().Refresh();
    // The counter starts at 1000 in the existing Control record, although the field's own default
    // is 0.
    ExecFail(db, QStringLiteral("UPDATE Control SET CFNextAPHISFileID = 1000"));
}

// 4.8.6: changes nothing in the data set (only the data version moves on)
void ConvertTo4p8p6(jet::Database&) {}

// 4.8.7: creates Quota; drops QuotaOLD; adds rows to Quota, QMControl, QMEnterprise
void ConvertTo4p8p7(jet::Database& db)
{
    // The split is made only where the old Quota table exists and QMControl does not. A data set
    // without quota data, or one that already has QMControl, passes through unchanged.
    if (!TableExists(db, QStringLiteral("Quota")) || TableExists(db, QStringLiteral("QMControl"))) return;
    // The old table is moved aside under another name so that the new Quota table can take its
    // place while the old rows remain readable. The refresh makes the rename visible before the
    // new tables are built.
    db.TableDefs(QStringLiteral("Quota"))->SetName(QStringLiteral("QuotaOLD"));
    db.TableDefs().Refresh();
    // The INSERT statements below write to Quota, QMControl and QMEnterprise, so all three have to
    // exist from this point on.
    xavora::g->c_DataDefinition->Create_TblDef_Quota(db);
    db.TableDefs().Refresh();
    // One list serves both the target and the source columns, which keeps the two in the same
    // order. OZR+ stands in brackets because the plus sign would otherwise be read as an operator.
    const QString fields = QStringLiteral(
        "QMYearID, QMMonthID, QMBlockHeif, QMBlockCow, QMBlock2ndLact, QMBlockCull, QMMilkIncome, QMPencePerLitre, "
        "QMC1TConsumed, QMC2TConsumed, QMC3TConsumed, QMC4TConsumed, QMF1TConsumed, QMF2TConsumed, [OZR+], "
        "QMC1KgConsumed, QMC2KgMConsumed, QMC2KgDConsumed, QMC3KgMConsumed, QMC3KgDConsumed, QMC4KgMConsumed, "
        "QMC4KgDConsumed, QMF1KgMConsumed, QMF1KgDConsumed, QMF2KgMConsumed, QMF2KgDConsumed, QMC1Cost, QMC2Cost, "
        "QMC3Cost, QMC4Cost, QMF1Cost, QMF2Cost");
    // The marker %1 occurs twice, and a single arg call replaces both places with the same column
    // list.
    ExecFail(db, QStringLiteral("INSERT INTO Quota (%1) SELECT %1 FROM QuotaOLD").arg(fields));
    // The quota settings held in Control become the first QMControl row, under the enterprise code
    // B1. The columns are matched by position, so a change to one list needs the same change in
    // the other.
    ExecFail(db, QStringLiteral(
        "INSERT INTO QMControl (QMCFEnterprise, QMCFLastRecordingDate, QMCFDefaultDryDays, QMCFDefaultCalvingIndex, "
        "QMCFQuotaType, QMCFQuotaLitres1, QMCFQuotaFat1, QMCFQuotaLitres2, QMCFQuotaFat2, QMCFQuotaLitres3, "
        "QMCFQuotaFat3, QMCFQuotaLitres4, QMCFQuotaFat4) SELECT 'B1', CFQMLastRecordingDate, CFQMDefaultDryDays, "
        "CFQMDefaultCalvingIndex, CFQuotaType, CFQuotaLitres, CFQuotaFat, CFQuota2Litres, CFQuota2Fat, "
        "CFQuota3Litres, CFQuota3Fat, CFQuota4Litres, CFQuota4Fat FROM Control"));
    // Figures that are now kept per enterprise leave the old table here, again under B1, so that
    // these rows belong to the QMControl row just written. Year and month are carried over as they
    // were.
    ExecFail(db, QStringLiteral(
        "INSERT INTO QMEnterprise (QMEYearID, QMEMonthID, QMEEnterprise, QMEPlusCow, QMEPlusHeif, QMEActualLitres, "
        "QMEActualFat, QMECowKg, QMEHeiferKg, QMEQuotaFat, QMELtrAdj, QMEFatAdj, QMEStdAdj, QMEQuotaProtein, "
        "QMEActualProtein) SELECT QMYearID, QMMonthID, 'B1', QMPlusCow, QMPlusHeif, QMActualLitres, QMActualFat, "
        "QMCowKg, QMHeiferKg, QMQuotaFat, QMLtrAdj, QMFatAdj, QMStdAdj, QMQuotaProtein, QMActualProtein FROM QuotaOLD"));
    // The old table may go only after both copies from it, to Quota and to QMEnterprise, have run.
    ExecFail(db, QStringLiteral("DROP TABLE QuotaOLD"));
    db.TableDefs().Refresh();
}

// 4.8.55: updates Breed
void ConvertTo4p8p55(jet::Database& db)
{
    // Each entry gives the number to store and the breed codes that receive it, mostly a code and
    // the same code with X added. BU has no second code, which the null pointer marks. Several
    // breeds share the number 27.
    const struct { int n; const char* a; const char* b; } rows[] = {
        {10, "DEX", "DEXX"}, {20, "BF", "BFX"},   {27, "AU", "AUX"}, {27, "GAS", "GASX"}, {27, "MAR", "MARX"},
        {27, "PA", "PAX"},   {27, "PIN", "PINX"}, {27, "VA", "VAX"}, {27, "WP", "WPX"},   {28, "MO", "MOX"},
        {42, "BU", nullptr}, {49, "AR", "ARX"},   {57, "LU", "LUX"},
    };
    for (const auto& r : rows) {
        // For the entry 10, DEX, DEXX the condition becomes BrdCode = 'DEX' OR BrdCode = 'DEXX',
        // and both rows get 10.
        QString codes = QStringLiteral("BrdCode = '%1'").arg(QLatin1String(r.a));
        if (r.b) codes += QStringLiteral(" OR BrdCode = '%1'").arg(QLatin1String(r.b));
        // The brackets around the codes are needed because AND binds more tightly than OR; without
        // them the second code would also match breeds of another BrdLiveType. Step 5.2.58 later
        // sets BF to 1, while BFX keeps the 20 given here.
        ExecFail(db, QStringLiteral("UPDATE Breed Set BrdNMREqu = %1 WHERE BrdLiveType = 'B' AND (%2)").arg(r.n).arg(codes));
    }
}

// 4.9.1: adds Customers.NAStatus; updates Customers
void ConvertTo4p9p1(jet::Database& db)
{
    // One character of text, empty for all existing customers once the UPDATE below has run.
    AddField(db, QStringLiteral("Customers"), Field(QStringLiteral("NAStatus"), JetType::Text, 1, EmptyText, kAfterCount));
    db.TableDefs().Refresh();
    ExecFail(db, QStringLiteral("UPDATE Customers SET Customers.NAStatus = ''"));
}

// 4.9.2: re-creates Control.CFDataParameters; re-creates Logins.LOPermissions; updates Control, Logins
void ConvertTo4p9p2(jet::Database& db)
{
    // The copy statement reads from CFDataParametersOld, the name under which the earlier field is
    // kept while its replacement is filled. The new width of 15 leaves room for the character
    // appended further down.
    RecreateField(db, QStringLiteral("Control"),
                  Field(QStringLiteral("CFDataParameters"), JetType::Text, 15, EmptyText, 0), false,
                  QStringLiteral("UPDATE Control SET CFDataParameters = CFDataParametersOld "));
    // LOPermissions is handled in the same way, with its values taken over from LOPermissionsOld.
    RecreateField(db, QStringLiteral("Logins"), Field(QStringLiteral("LOPermissions"), JetType::Text, 15, EmptyText, 0),
                  false, QStringLiteral("UPDATE Logins SET LOPermissions = LOPermissionsOld "));
    // Control is opened only after its field has been replaced, so that the recordset sees the
    // new, wider field.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        const QString v = vb::NzStr(rs->Fields(QStringLiteral("CFDataParameters")).Value());
        // Only a value of exactly 10 characters is extended. A result of 11 characters no longer
        // meets the test, so the extra character cannot be added twice.
        if (v.size() == 10) {
            // Inside this block db is a flag and hides the data set parameter of the same name;
            // statements against the data set have to stand outside it.
            const bool db = xavora::g->g_intDBLevel > 0;
            rs->Edit();
            rs->Fields(QStringLiteral("CFDataParameters")).SetValue(v + (db ? QStringLiteral("1") : QStringLiteral("0")));
            rs->Update();
            if (db) {
                // The first character of the number returned for option 44 becomes the level, so 9
                // gives the character 9.
                const QChar level = QString::number(xavora::pf->GetMaximumOptionsImplemented(44)).at(0);
                // Both option strings in the program globals are changed in memory, so the running
                // program sees option 44 at once. Nothing is written to the data set here.
                for (QString* s : {&xavora::g->g_strOptionsAllowed, &xavora::g->g_strOptionsDataMax}) {
                    while (s->size() < 44) s->append(QLatin1Char('0'));
                    (*s)[43] = level;
                }
            }
        }
    }
    rs->Close();
}

// 4.9.4: updates Movements
void ConvertTo4p9p4(jet::Database& db)
{
    // On side: a destination holding (H, @ or ^, not N) reached from a
    // customer without a holding number or without N.  Off side: a
    // destination without N reached from a holding (H, @ or ^) that has no
    // holding number or no N.
    const QString side = QStringLiteral(
        "SELECT M.MoveID, M.MoveRegStatus, M.MoveRegStatus2, L.LSIDType, L.LSDeleteInd, L.LSDoB, M.MoveDate, "
        "M.MoveType, M.MoveSubType, M.MoveEmailFlag, CT.NARecType AS ToType, CT.NAMAFFHold AS ToHold, "
        "CF.NARecType AS FromType, CF.NAMAFFHold AS FromHold "
        "FROM ((((Movements AS M INNER JOIN Livestock AS L ON L.LSIDNo = M.MoveLSID) "
        "LEFT JOIN Customers AS CT ON CT.NAID = M.MoveDestination) "
        "LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = M.MovePrevID) "
        "LEFT JOIN Customers AS CF ON CF.NAID = MoveFrom.MoveDestination) "
        "LEFT JOIN MoveRegTransactions AS T ON T.MRTTID = M.%1");
    // Both subqueries are joined on the same MoveID, so ONMOVE and OFFMOVE describe one movement
    // and differ only in the field that links to MoveRegTransactions. The Sex row decides which
    // state must be 2: B tests MoveRegStatus and S tests MoveRegStatus2. Movements dated on the
    // day of birth are left out. In a Jet pattern ^ within brackets is an ordinary character, as
    // negation is written with an exclamation mark. DISTINCT removes repeats that the joins may
    // produce.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT Movements.* FROM ((Movements INNER JOIN (%1) AS ONMOVE ON ONMOVE.MoveID = Movements.MoveID) "
        "INNER JOIN (%2) AS OFFMOVE ON OFFMOVE.MoveID = Movements.MoveID) "
        "INNER JOIN Sex ON (Left(ONMOVE.LSIDType,1) = Sex.SexAT AND Sex.Sex LIKE '[BS]') "
        "WHERE (ONMOVE.LSDeleteInd Is Null OR Trim(ONMOVE.LSDeleteInd) = '') AND ONMOVE.LSIDType LIKE 'B*' "
        "AND ONMOVE.MoveType = 'M' AND ONMOVE.MoveSubType <> 'Z' AND DateValue(ONMOVE.MoveDate) <> ONMOVE.LSDoB "
        "AND ONMOVE.MoveEmailFlag = 0 "
        "AND Len(ONMOVE.MoveSubType) = 1 AND ONMOVE.MoveSubType <> 'Y' "
        "AND (ONMOVE.ToType LIKE '*[H@^]*') AND NOT (ONMOVE.ToType LIKE '*N*') "
        "AND (Trim(Nz(ONMOVE.FromHold,'')) = '' OR NOT (Nz(ONMOVE.FromType,'') LIKE '*N*')) "
        "AND NOT (Nz(OFFMOVE.ToType,'') LIKE '*N*') AND (OFFMOVE.FromType LIKE '*[H@^]*') "
        "AND (Trim(Nz(OFFMOVE.FromHold,'')) = '' OR NOT (OFFMOVE.FromType LIKE '*N*')) "
        "AND (Trim(Nz(ONMOVE.ToHold,'')) = '' OR Nz(ONMOVE.ToHold,'') <> Nz(ONMOVE.FromHold,'')) "
        "AND ((Sex.Sex = 'B' AND ONMOVE.MoveRegStatus = 2) OR (Sex.Sex = 'S' AND OFFMOVE.MoveRegStatus2 = 2))")
                            .arg(side.arg(QStringLiteral("MoveRegTID")), side.arg(QStringLiteral("MoveRegTID2")));
    // A snapshot keeps the list of movements fixed while the loop changes MoveRegStatus2, one of
    // the fields the query selects by.
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    long n = 0;
    while (!rs->EOF_()) {
        // Only the second state goes back to 0; MoveRegStatus keeps its value, in line with the
        // message that the ON movement has already been reported.
        ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegStatus2 = 0 WHERE MoveID = %1")
                 .arg(vb::CLng(rs->Fields(QStringLiteral("MoveID")).Value())));
        ++n;
        rs->MoveNext();
    }
    rs->Close();
    // With nothing reset there is nothing to confirm, and the conversion goes on without a
    // message.
    if (n == 0) return;
    const QString cr = QStringLiteral("\r");
    // The count shapes the wording: one movement gives 'has reset it', several give 'has reset
    // them'.
    const QString text =
        QStringLiteral("WARNING:") + cr + cr + QStringLiteral("Orvex has located ") + QString::number(n) +
        QStringLiteral(" ") + DoPluralSimple(n, QStringLiteral("movement")) +
        QStringLiteral(" that BCMS may not have been informed about and has reset ") +
        (n == 1 ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(" to be sent to BCMS.") + cr +
        QStringLiteral("These will only be the OFF side of movements between your own holdings or to Livestock "
                       "Hiring locations.") +
        cr + QStringLiteral("BCMS will ALREADY have been informed of the ON movement.") + cr + cr +
        QStringLiteral("Please check the BCMS Email screen to see which movements this affected - If you require any "
                       "advice on ") +
        cr + QStringLiteral("what to do next please phone Ulvor.") + cr + cr +
        QStringLiteral("Please confirm you have read and understood this message by clicking on 'Yes'");
    // The message comes back until Yes is chosen, and the conversion waits in the meantime. The
    // second button, No, is the default, so simply pressing Enter shows the message again.
    while (forms::MsgBoxCenterOnForm(nullptr, text, forms::vbYesNo | forms::vbDefaultButton2 | forms::vbCritical,
                                     xavora::g->g_strProgName) != forms::vbYes) {
    }
}

// 4.9.50: adds Customers.NAParent; updates Customers; deletes rows of Customers
void ConvertTo4p9p50(jet::Database& db)
{
    AddField(db, QStringLiteral("Customers"),
             Field(QStringLiteral("NAParent"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    db.TableDefs().Refresh();
    // Existing customers get 0, the same value as the default for new ones.
    ExecFail(db, QStringLiteral("UPDATE Customers SET NAParent = 0"));
    // Only delivery addresses go: a customer that is a delivery address and
    // nothing else.  Customers that carry D among other type letters keep
    // their record (they are also clients, suppliers, the main address...).
    ExecFail(db, QStringLiteral("DELETE FROM Customers WHERE Trim(NARecType) = 'D'"));
}

// 5.0.50: adds Control.CFBMParams; updates Control
void ConvertTo5p0p50(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFBMParams"), JetType::Memo, 0, EmptyText, kAfterCount));
    // The field is a memo, so the number is stored as the text 0.
    ExecFail(db, QStringLiteral("UPDATE Control SET CFBMParams = 0"));
    // Selects movements of type M that have no positive registration state and whose animal has at
    // least one Usage row of type S. EXISTS yields each movement once however many such rows there
    // are, where a join would repeat it.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT Movements.* FROM Movements INNER JOIN Livestock ON Livestock.LSIDNo = Movements.MoveLSID "
                       "WHERE Movements.MoveType = 'M' AND Movements.MoveIDType LIKE 'B*' AND "
                       "Movements.MoveRegStatus <= 0 AND EXISTS (SELECT UsageBSPSTemp.UseID FROM Usage AS UsageBSPSTemp "
                       "WHERE UsageBSPSTemp.UseLSID = Livestock.LSIDNo AND (UsageBSPSTemp.UseType = 'S') )"),
        jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        rs->Edit();
        // Status 1 is the value that 4.7.2 also gives to movements. Rows already above 0 were not
        // selected and keep what they have.
        rs->Fields(QStringLiteral("MoveRegStatus")).SetValue(1);
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

// 5.0.51: updates Quota, QMEnterprise
void ConvertTo5p0p51(jet::Database& db)
{
    if (TableExists(db, QStringLiteral("Quota"))) {
        // The years are read into a snapshot before any row is added, so the new rows cannot
        // lengthen the loop that creates them.
        jet::RecordsetPtr years = db.OpenRecordset(QStringLiteral("SELECT DISTINCT QMYearID FROM Quota"), jet::dbOpenSnapshot);
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("Quota"), jet::dbOpenDynaset);
        while (!years->EOF_()) {
            const vb::Variant year = years->Fields(QStringLiteral("QMYearID")).Value();
            // Months 16 to 26 inclusive make 11 new rows for each year, so a table covering three
            // years grows by 33.
            for (int month = 16; month <= 26; ++month) {
                rs->AddNew();
                rs->Fields(QStringLiteral("QMYearID")).SetValue(year);
                rs->Fields(QStringLiteral("QMMonthID")).SetValue(month);
                rs->Fields(QStringLiteral("QMBlockCow")).SetValue(0);
                rs->Fields(QStringLiteral("QMBlock2ndLact")).SetValue(0);
                // This call works on the record still being built, so it has to stand between
                // AddNew and Update, after the known fields have been set.
                xavora::DAO_ADO->NoNullRecordLine(rs);
                rs->Update();
            }
            years->MoveNext();
        }
        years->Close();
        rs->Close();
    }
    if (TableExists(db, QStringLiteral("QMEnterprise"))) {
        // Here the key is the pair of year and enterprise. Two enterprises in the same year
        // therefore get 11 rows each, 22 in all.
        jet::RecordsetPtr pairs = db.OpenRecordset(
            QStringLiteral("SELECT DISTINCT QMEYearID, QMEEnterprise FROM QMEnterprise"), jet::dbOpenSnapshot);
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("QMEnterprise"), jet::dbOpenDynaset);
        while (!pairs->EOF_()) {
            const vb::Variant year = pairs->Fields(QStringLiteral("QMEYearID")).Value();
            const vb::Variant ent = pairs->Fields(QStringLiteral("QMEEnterprise")).Value();
            for (int month = 16; month <= 26; ++month) {
                rs->AddNew();
                rs->Fields(QStringLiteral("QMEYearID")).SetValue(year);
                rs->Fields(QStringLiteral("QMEMonthID")).SetValue(month);
                rs->Fields(QStringLiteral("QMEEnterprise")).SetValue(ent);
                xavora::DAO_ADO->NoNullRecordLine(rs);
                rs->Update();
            }
            pairs->MoveNext();
        }
        pairs->Close();
        rs->Close();
    }
}

// 5.0.52: adds Control.CFPrintParams; updates Control
void ConvertTo5p0p52(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFPrintParams"), JetType::Memo, 0, EmptyText, kAfterCount));
    // Stored as the text 0, as with CFBMParams in 5.0.50.
    ExecFail(db, QStringLiteral("UPDATE Control SET CFPrintParams = 0"));
}

// 5.1.52: changes nothing in the data set (only the data version moves on)
void ConvertTo5p1p52(jet::Database&) {}
// 5.1.53: changes nothing in the data set (only the data version moves on)
void ConvertTo5p1p53(jet::Database&, bool) {}
// 5.1.66: changes nothing in the data set (only the data version moves on)
void ConvertTo5p1p66(jet::Database&) {}

// 5.2.1: adds fields to Customers; re-creates fields of Customers; updates Customers, Control
void ConvertTo5p2p1(jet::Database& db)
{
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        const QString v = vb::NzStr(rs->Fields(QStringLiteral("CFLMParams")).Value());
        if (!v.trimmed().isEmpty()) {
            // Item 2 is read from the list before it is resized, because its value is also to fill
            // the new item 7. For 'a,b,c,d' that is c; a list of fewer than three items gives an
            // empty text.
            const QStringList parts = v.split(QLatin1Char(','));
            const QString item2 = parts.size() > 2 ? parts.at(2) : QString();
            rs->Edit();
            // The result has eight items, with 0.000 supplied for item 6 and the copy of item 2
            // for item 7.
            rs->Fields(QStringLiteral("CFLMParams"))
                .SetValue(ResizeCommaList(v, 8, {{6, QStringLiteral("0.000")}, {7, item2}}));
            rs->Update();
        }
    }
    rs->Close();
    const QString c = QStringLiteral("Customers");
    // The three existing telephone fields are brought to 40 characters and need no entry, which
    // matches the two further mobile numbers added below.
    for (const char* f : {"NAWorkTel", "NAHomeTel", "NAMobileTel"})
        RecreateField(db, c, NotRequired(Field(QString::fromLatin1(f), JetType::Text, 40, EmptyText, 0)), true);
    AddField(db, c, NotRequired(Field(QStringLiteral("NAMobileTel2"), JetType::Text, 40, EmptyText, kAfterCount)));
    // Sets the existing customers to empty text instead of the Null that a newly added field would
    // show.
    ExecFail(db, QStringLiteral("UPDATE Customers SET NAMobileTel2 = ''"));
    AddField(db, c, NotRequired(Field(QStringLiteral("NAMobileTel3"), JetType::Text, 40, EmptyText, kAfterCount)));
    ExecFail(db, QStringLiteral("UPDATE Customers SET NAMobileTel3 = ''"));
}

// 5.2.50: adds MilkAn.MALactose; updates MilkAn
void ConvertTo5p2p50(jet::Database& db, bool)
{
    // A data set that already has the field is left alone, so lactose values recorded in it are
    // not reset to 0.
    if (FieldExistsExactCase(db, QStringLiteral("MilkAn"), QStringLiteral("MALactose"))) return;
    AddField(db, QStringLiteral("MilkAn"),
             Field(QStringLiteral("MALactose"), JetType::Single, 0, QStringLiteral("0"), kAfterCount));
    ExecFail(db, QStringLiteral("UPDATE MilkAn SET MALactose = 0"));
}

// 5.2.52: indexes MilkAn
void ConvertTo5p2p52(jet::Database& db, bool)
{
    // The index serves access by MALSID and is not unique, so several MilkAn rows may share one
    // value. Being required, it does not accept Null.
    AddIndex(db, QStringLiteral("MilkAn"), Index(QStringLiteral("MALSID"), {QStringLiteral("MALSID")}, xavdefs::Required));
}

// 5.2.53: changes nothing in the data set (only the data version moves on)
void ConvertTo5p2p53(jet::Database&, bool) {}

// 5.2.54: saves the query MgtCodeSort
void ConvertTo5p2p54(jet::Database& db, bool) { RecreateMgtCodeSort(db, false); }

// 5.2.55: changes nothing in the data set (only the data version moves on)
void ConvertTo5p2p55(jet::Database&, bool) {}
// 5.2.56: changes nothing in the data set (only the data version moves on)
void ConvertTo5p2p56(jet::Database&, bool) {}

// 5.2.58: adds fields to Control, Customers_AddInfo; re-creates fields of Customers
void ConvertTo5p2p58(jet::Database& db, bool)
{
    // Overrides the 20 that 4.8.55 gave to BF; the condition names this code alone, so BFX is not
    // affected.
    ExecFail(db, QStringLiteral("UPDATE Breed SET BrdNMREqu = 1 WHERE BrdCode = 'BF' AND BrdLiveType = 'B'"));
    // The starting value '0.5,0' is written only when the field has just been created, so settings
    // already stored there are kept.
    if (!FieldExistsExactCase(db, QStringLiteral("Control"), QStringLiteral("CFFeedParams"))) {
        AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFFeedParams"), JetType::Memo, 0, EmptyText, kAfterCount));
        Exec(db, QStringLiteral("UPDATE Control SET CFFeedParams = '0.5,0'"));
    }
    RecreateField(db, QStringLiteral("Customers"), Field(QStringLiteral("NAName"), JetType::Text, 60, EmptyText, 0), true);
    RecreateField(db, QStringLiteral("Customers"),
                  NotRequired(Field(QStringLiteral("NAFaxTel"), JetType::Text, 30, EmptyText, 0)), true);
    // Everything below applies to the installation with user number 828 alone; for all others the
    // step ends here. Step 5.3.7 makes the same test before it changes CAIF6 again.
    if (xavora::g->MY_USER_NO.trimmed() != QLatin1String("828")) return;

    ExecFail(db, QStringLiteral("UPDATE Customers_AddInfo_Def SET CAIDFName = 'Directors/Partners Names' WHERE CAIDFNo = 4"));
    // Number 5 has to be vacated before definition 9 can move to it, and 9 has to have moved
    // before a new 9 is inserted. Changing this order would leave two definitions under one number
    // or delete the wrong one.
    ExecFail(db, QStringLiteral("DELETE FROM Customers_AddInfo_Def WHERE CAIDFNo = 5"));
    ExecFail(db, QStringLiteral("UPDATE Customers_AddInfo_Def SET CAIDFNo = 5 WHERE CAIDFNo = 9"));
    ExecFail(db, QStringLiteral("UPDATE Customers_AddInfo_Def SET CAIDFName = 'Title' WHERE CAIDFNo = 6"));
    ExecFail(db, QStringLiteral("UPDATE Customers_AddInfo_Def SET CAIDFName = 'Initials' WHERE CAIDFNo = 7"));
    ExecFail(db, QStringLiteral("UPDATE Customers_AddInfo_Def SET CAIDFName = 'First Name(s)' WHERE CAIDFNo = 8"));
    // No columns are named, so the three values go in by the order of the table's fields.
    ExecFail(db, QStringLiteral("INSERT INTO Customers_AddInfo_Def VALUES (9, 'Surname', 'F')"));

    const QString t = QStringLiteral("Customers_AddInfo");
    // The data follow their definition: CAIF5 is made anew and takes over the contents of CAIF9,
    // just as definition 9 became 5. The copy must run before CAIF9 is dropped in the loop below.
    DropField(db, t, QStringLiteral("CAIF5"));
    AddField(db, t, Field(QStringLiteral("CAIF5"), JetType::Text, 50, EmptyText, kAfterCount));
    ExecFail(db, QStringLiteral("UPDATE Customers_AddInfo SET CAIF5 = CAIF9"));
    // Fields 6 to 9 are dropped with their contents, since their definitions now describe
    // something else, and return below empty and with new widths.
    for (const char* f : {"CAIF6", "CAIF7", "CAIF8", "CAIF9"}) DropField(db, t, QString::fromLatin1(f));
    // Widths for the new meanings: 6 for the title, 8 for the initials and 25 each for first names
    // and surname.
    const struct { const char* name; int size; } again[] = {{"CAIF6", 6}, {"CAIF7", 8}, {"CAIF8", 25}, {"CAIF9", 25}};
    for (const auto& f : again) {
        AddField(db, t, Field(QString::fromLatin1(f.name), JetType::Text, f.size, EmptyText, kAfterCount));
        ExecFail(db, QStringLiteral("UPDATE Customers_AddInfo SET %1 = ''").arg(QLatin1String(f.name)));
    }
}

// 5.2.59: creates MROLineNos; saves the query MgtCodeSort
void ConvertTo5p2p59(jet::Database& db, bool)
{
    // An existing table is kept together with its rows. MROLSID is unique, so an animal can have
    // one line number only, whereas MROLNo may repeat.
    if (!TableExists(db, QStringLiteral("MROLineNos"))) {
        // Fields numbered from 0, as appended.
        CreateTable(db,
                    Table(QStringLiteral("MROLineNos"), {LongField(QStringLiteral("MROLSID")), LongField(QStringLiteral("MROLNo"))},
                          {Index(QStringLiteral("MROLSID"), {QStringLiteral("MROLSID")}, xavdefs::Unique | xavdefs::Required),
                           Index(QStringLiteral("MROLNo"), {QStringLiteral("MROLNo")}, xavdefs::Required)}),
                    0);
    }
    // The table is in place before the variant of the query with line numbers is saved over the
    // one from 5.2.54.
    RecreateMgtCodeSort(db, true);
}

// 5.2.60: updates Control
void ConvertTo5p2p60(jet::Database& db)
{
    // The default, the zero-length setting and the position are read from the existing field
    // before it is renamed, so that the replacement can take them over.
    jet::Field& old = db.TableDefs(QStringLiteral("Control"))->Fields(QStringLiteral("CFMRecDefault"));
    const QString def = old.DefaultValue();
    const bool zeroLength = old.AllowZeroLength();
    const int pos = old.OrdinalPosition();
    // Renaming frees the name for the new field and keeps the old values available for the copy
    // below.
    old.SetName(QStringLiteral("CFMRecDefaultOld"));
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Control"));
    jet::FieldPtr f = td->CreateField(QStringLiteral("CFMRecDefault"), JetType::Text, 20);
    f->SetAttributes(jet::dbVariableField);
    // Without this test a field that had no default would be given an empty one.
    if (!def.isEmpty()) f->SetDefaultValue(def);
    f->SetAllowZeroLength(zeroLength);
    // From here on a value is required. The properties are set before Append, because several of
    // them can no longer be changed freely once the field belongs to the table.
    f->SetRequired(true);
    f->SetOrdinalPosition(pos);
    td->Fields().Append(f);
    db.TableDefs().Refresh();
    // The old values are copied without surrounding blanks into the 20-character field. Only after
    // that may the renamed field be dropped, as it holds the only copy until then.
    Exec(db, QStringLiteral("UPDATE Control SET CFMRecDefault = trim$(CFMRecDefaultOld)"));
    DropField(db, QStringLiteral("Control"), QStringLiteral("CFMRecDefaultOld"));
    // The list is edited last, when the replacement field holds its values. It is brought to five
    // items, with 0 supplied for the last, item 4.
    EditControlList(db, QStringLiteral("CFMRecDefault"), 5, {{4, QStringLiteral("0")}});
}

// 5.3.7: re-creates Customers_AddInfo.CAIF6
void ConvertTo5p3p7(jet::Database& db)
{
    // Widens from 6 to 12 characters the title field that 5.2.58 created under the same user
    // number; other installations only have their table list refreshed.
    if (xavora::g->MY_USER_NO.trimmed() == QLatin1String("828"))
        RecreateField(db, QStringLiteral("Customers_AddInfo"),
                      Field(QStringLiteral("CAIF6"), JetType::Text, 12, EmptyText, kAfterCount), true);
    db.TableDefs().Refresh();
}

// 5.3.9: adds fields to Schedule; adds rows to Breed, StockLocGroup; updates Breed, Customers, Schedule, Control
void ConvertTo5p3p9(jet::Database& db)
{
    ExecFail(db, QStringLiteral("UPDATE Breed SET BrdDesc = 'Devon Red' WHERE BrdCode = 'DEV' AND BrdLiveType = 'B'"));
    ExecFail(db, QStringLiteral("UPDATE Breed SET BrdDesc = 'Devon Red Cross' WHERE BrdCode = 'DEVX' AND BrdLiveType = 'B'"));
    // The eight values are matched to the fields of Breed by position alone, so the order here has
    // to follow the table's.
    ExecFail(db, QStringLiteral("INSERT INTO Breed VALUES('FKV', 'Flekvieh', 'B', 29, 'FKV', 'FKV', 'FKV', '')"));
    // Fills only references that are blank; a Null one does not equal an empty text and is passed
    // over. It runs before the last UPDATE of this step, which overwrites NAOtherRef for some
    // customers, so the reference copied is the earlier one.
    ExecFail(db,
             QStringLiteral(
                 "UPDATE Customers SET NAUserRef = NAOtherRef WHERE NARecType LIKE '*P*' AND trim(NAUserRef) = ''"));

    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    // The Control record is required here: on an empty table DAO raises an error at this line, and
    // nothing below is carried out.
    rs->MoveFirst();
    // CFNextSLGNo is the next free group number. With 12 stored there, the Birthdays group gets 12
    // and the counter goes on to 13.
    const std::int32_t n = vb::CLng(rs->Fields(QStringLiteral("CFNextSLGNo")).Value());
    Exec(db, QStringLiteral("INSERT INTO StockLocGroup VALUES('NR', %1, 'Birthdays', 0, False, '', '')").arg(n));
    rs->Edit();
    // The schedule list is brought to seven items, with 1 supplied for the last, item 6. It is
    // saved in the same edit as the counter.
    rs->Fields(QStringLiteral("CFScheduleParams"))
        .SetValue(ResizeCommaList(vb::NzStr(rs->Fields(QStringLiteral("CFScheduleParams")).Value()), 7,
                                  {{6, QStringLiteral("1")}}));
    rs->Fields(QStringLiteral("CFNextSLGNo")).SetValue(n + 1);
    rs->Update();
    rs->Close();

    AddField(db, QStringLiteral("Schedule"),
             Field(QStringLiteral("SchAddInfo"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    // Existing schedule rows get 0, since the default set with the field reaches new rows only.
    Exec(db, QStringLiteral("UPDATE Schedule SET SchAddInfo = 0 "));
    // Takes over the part of the comment after the first bar: for 'abc|12' instr gives 4, so mid
    // starts at 5 and returns 12. The bare instr serves as a condition, as 0 counts as false, so
    // comments without a bar are skipped. NAComment itself is not changed.
    ExecFail(db, QStringLiteral("UPDATE CUSTOMERS SET NAOtherRef = mid(NAComment, instr(NAComment,'|') + 1) WHERE NARecType "
                        "LIKE '*^*' AND trim(NAComment) <> '' AND instr(NAComment,'|') AND NACountryCode = 'I'"));
}

// Each line ties a version text to its procedure, and a new step needs one of its own to be
// reached by the chain. The lambdas give all steps the same two parameters: those that take only
// the data set drop the flag, the others receive it as b.
XAV_CONVERSION_STEP("4.6.2", [](jet::Database& db, bool) { ConvertTo4p6p2(db); })
XAV_CONVERSION_STEP("4.6.3", [](jet::Database& db, bool) { ConvertTo4p6p3(db); })
XAV_CONVERSION_STEP("4.6.4", [](jet::Database& db, bool) { ConvertTo4p6p4(db); })
XAV_CONVERSION_STEP("4.6.5", [](jet::Database& db, bool) { ConvertTo4p6p5(db); })
XAV_CONVERSION_STEP("4.6.51", [](jet::Database& db, bool) { ConvertTo4p6p51(db); })
XAV_CONVERSION_STEP("4.6.52", [](jet::Database& db, bool) { ConvertTo4p6p52(db); })
XAV_CONVERSION_STEP("4.6.57", [](jet::Database& db, bool) { ConvertTo4p6p57(db); })
XAV_CONVERSION_STEP("4.6.58", [](jet::Database& db, bool) { ConvertTo4p6p58(db); })
XAV_CONVERSION_STEP("4.6.59", [](jet::Database& db, bool) { ConvertTo4p6p59(db); })
XAV_CONVERSION_STEP("4.7.1", [](jet::Database& db, bool) { ConvertTo4p7p1(db); })
XAV_CONVERSION_STEP("4.7.2", [](jet::Database& db, bool) { ConvertTo4p7p2(db); })
XAV_CONVERSION_STEP("4.7.4", [](jet::Database& db, bool) { ConvertTo4p7p4(db); })
XAV_CONVERSION_STEP("4.8.6", [](jet::Database& db, bool) { ConvertTo4p8p6(db); })
XAV_CONVERSION_STEP("4.8.7", [](jet::Database& db, bool) { ConvertTo4p8p7(db); })
XAV_CONVERSION_STEP("4.8.55", [](jet::Database& db, bool) { ConvertTo4p8p55(db); })
XAV_CONVERSION_STEP("4.9.1", [](jet::Database& db, bool) { ConvertTo4p9p1(db); })
XAV_CONVERSION_STEP("4.9.2", [](jet::Database& db, bool) { ConvertTo4p9p2(db); })
XAV_CONVERSION_STEP("4.9.4", [](jet::Database& db, bool) { ConvertTo4p9p4(db); })
XAV_CONVERSION_STEP("4.9.50", [](jet::Database& db, bool) { ConvertTo4p9p50(db); })
XAV_CONVERSION_STEP("5.0.50", [](jet::Database& db, bool) { ConvertTo5p0p50(db); })
XAV_CONVERSION_STEP("5.0.51", [](jet::Database& db, bool) { ConvertTo5p0p51(db); })
XAV_CONVERSION_STEP("5.0.52", [](jet::Database& db, bool) { ConvertTo5p0p52(db); })
XAV_CONVERSION_STEP("5.1.52", [](jet::Database& db, bool) { ConvertTo5p1p52(db); })
XAV_CONVERSION_STEP("5.1.53", [](jet::Database& db, bool b) { ConvertTo5p1p53(db, b); })
XAV_CONVERSION_STEP("5.1.66", [](jet::Database& db, bool) { ConvertTo5p1p66(db); })
XAV_CONVERSION_STEP("5.2.1", [](jet::Database& db, bool) { ConvertTo5p2p1(db); })
XAV_CONVERSION_STEP("5.2.50", [](jet::Database& db, bool b) { ConvertTo5p2p50(db, b); })
XAV_CONVERSION_STEP("5.2.52", [](jet::Database& db, bool b) { ConvertTo5p2p52(db, b); })
XAV_CONVERSION_STEP("5.2.53", [](jet::Database& db, bool b) { ConvertTo5p2p53(db, b); })
XAV_CONVERSION_STEP("5.2.54", [](jet::Database& db, bool b) { ConvertTo5p2p54(db, b); })
XAV_CONVERSION_STEP("5.2.55", [](jet::Database& db, bool b) { ConvertTo5p2p55(db, b); })
XAV_CONVERSION_STEP("5.2.56", [](jet::Database& db, bool b) { ConvertTo5p2p56(db, b); })
XAV_CONVERSION_STEP("5.2.58", [](jet::Database& db, bool b) { ConvertTo5p2p58(db, b); })
XAV_CONVERSION_STEP("5.2.59", [](jet::Database& db, bool b) { ConvertTo5p2p59(db, b); })
XAV_CONVERSION_STEP("5.2.60", [](jet::Database& db, bool) { ConvertTo5p2p60(db); })
XAV_CONVERSION_STEP("5.3.7", [](jet::Database& db, bool) { ConvertTo5p3p7(db); })
XAV_CONVERSION_STEP("5.3.9", [](jet::Database& db, bool) { ConvertTo5p3p9(db); })

} // namespace Update_DataSet
