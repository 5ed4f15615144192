// Conversion steps of the member ledger: next numbers and settings in the
// control row, user references as text, the payment link of member invoices,
// their payment states and the indexes of the ledger tables.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

namespace Update_DataSet {

using namespace schema;

namespace {

bool IsLedgerInstallation() { return xavora::g->MY_USER_NO.trimmed() == QLatin1String("828"); }

// A numeric user reference re-made as text: 0 becomes empty, other numbers their text.
void UserRefAsText(jet::Database& db, const QString& table, const QString& field, const QString& index, const QString& extraSets)
{
    const int ordinal = OrdinalOf(db, table, field);
    if (IndexExists(db, table, index)) DropIndex(db, table, index);
    RenameField(db, table, field, field + "Old");
    AddField(db, table, At(TextField(field, 10), ordinal));
    AddIndex(db, table, Index(index, {field}));
    ExecFail(db, QStringLiteral("UPDATE %1 SET %2%3 = IIf(%3Old = 0 OR %3Old IS NULL, '', CStr(%3Old))")
                     .arg(table, extraSets, field));
    DropField(db, table, field + "Old");
}

} // namespace

// 4.3.70: adds Control.CFNextLMInv; adds rows to StockLocGroup; updates Control
void ConvertTo4p3p70(jet::Database& db)
{
    if (FieldExists(db, "Control", "CFNextLMInv")) return;
    AddFieldAfter(db, "Control", LongField("CFNextLMInv", "1"), "CFNextInv");
    ExecFail(db, "UPDATE Control SET CFNextLMInv = 1");
    const long slg = LookupLong(db, "SELECT CFNextSLGNo FROM Control");
    Exec(db, "UPDATE Control SET CFNextSLGNo = CFNextSLGNo + 1");
    Exec(db, QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC, SLGRevNom) "
                            "VALUES ('NR', %1, "
                            "'Ledger', 0, False, '', '')")
                 .arg(slg));
}

// 4.3.71: adds fields to Customers, Payments; drops fields; drops LMInvoices or keeps its rows as LMInvoices_Old; updates Payments
void ConvertTo4p3p71(jet::Database& db)
{
    AddField(db, "Customers", CurrencyField("NACost"));
    AddField(db, "Customers", LongField("NAInvType"));
    UserRefAsText(db, "Customers", "NAUserRef", "Code", "NACost = 0, NAInvType = 0, ");
    AddField(db, "Payments", LongField("PayLMInvID"));
    ExecFail(db, "UPDATE Payments SET PayLMInvID = 0");
    UserRefAsText(db, "Deadstock", "DSUserRef", "DSUserRef", {});
    // A member-invoice table of the earlier layout is removed.  When it holds
    // invoices they are kept under another name and the ledger starts again
    // with a table of the current layout, which the later steps then extend.
    if (!TableExists(db, "LMInvoices")) return;
    if (LookupLong(db, "SELECT COUNT(*) FROM LMInvoices") == 0) {
        DropTable(db, "LMInvoices");
        return;
    }
    QString kept = QStringLiteral("LMInvoices_Old");
    for (int n = 2; TableExists(db, kept); ++n) kept = QStringLiteral("LMInvoices_Old%1").arg(n);
    db.TableDefs("LMInvoices")->SetName(kept);
    CreateTable(db, Table("LMInvoices",
                          {LongField("LMID"), LongField("LMSNAID"), LongField("LMMNAID"), DateField("LMInvDate"),
                           DateField("LMDueDate"), TextField("LMRef", 20), LongField("LMDSID"), SingleField("LMQty"),
                           CurrencyField("LMNet"), CurrencyField("LMVAT"), LongField("LMRunNo"), LongField("LMSPaid"),
                           LongField("LMStatus")},
                          {PrimaryKey({"LMID"}, "LMID")}));
}

// 4.3.101: adds Control.CFLMLastRunNo, Control.CFLMNextStatementNo, Control.CFLMParams; updates Control
void ConvertTo4p3p101(jet::Database& db)
{
    AddField(db, "Control", LongField("CFLMLastRunNo"));
    AddField(db, "Control", LongField("CFLMNextStatementNo", "1"));
    AddField(db, "Control", TextField("CFLMParams", 10));
    ExecFail(db, QStringLiteral("UPDATE Control SET CFLMLastRunNo = %1, CFLMNextStatementNo = 1, CFLMParams = '0,22'")
                 .arg(IsLedgerInstallation() ? 1 : 0));
}

// 4.4.4: re-creates Control.CFLMParams; updates Control
void ConvertTo4p4p4(jet::Database& db)
{
    RecreateField(db, "Control", MemoField("CFLMParams"), false);
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT CFLMParams FROM Control");
    if (!rs->EOF_()) {
        const vb::Variant v = rs->Fields(0L).Value();
        const QString text = (v.IsNull() || v.IsEmpty()) ? QString() : v.ToString();
        if (!text.trimmed().isEmpty()) {
            QStringList p = text.split(',');
            while (p.size() < 6) p << QString();
            p[3] = "17";
            p[4] = IsLedgerInstallation() ? QStringLiteral("Agricultural Buying Group") : QString();
            p[5] = "B1";
            rs->Edit();
            rs->Fields(0L).SetValue(vb::Variant(p.join(',')));
            rs->Update();
        }
    }
    rs->Close();
}

// 4.4.8: sets the default of fields of LMInvoices; updates LMInvoices
void ConvertTo4p4p8(jet::Database& db)
{
    if (!TableExists(db, "LMInvoices")) return;
    for (const auto& [field, def] : {std::pair{"LMStatus", "-3"}, std::pair{"LMSPaid", "-2"}})
        SetDefault(db, "LMInvoices", field, def);
    ExecFail(db, "UPDATE LMInvoices SET LMStatus = IIf(LMStatus = -2, -3, IIf(LMStatus = -1, -2, IIf(LMStatus = 0, -1, "
                 "LMStatus))), "
                 "LMSPaid = IIf(LMSPaid = 0, -2, LMSPaid)");
}

// 7.2.1: adds XMilkAn.XMAMatchClass; indexes JohnesAN; updates XMilkAn
void ConvertTo7p2p1(jet::Database& db, bool)
{
    const std::pair<const char*, QStringList> tables[] = {
        {"LMDDNotification", {"LMDDNAID"}},
        {"LMInvoices", {"LMID", "LMSNAID", "LMMNAID", "LMInvDate", "LMRef", "LMDSID", "LMRunNo"}},
        {"LMUpdatedRuns", {"LMRRunNo", "LMRDate"}}};
    for (const auto& [table, indexes] : tables) {
        if (!TableExists(db, table)) continue;
        DropIndexes(db, table);
        bool first = true;
        for (const QString& ix : indexes) {
            AddIndex(db, table, first ? PrimaryKey({ix}, ix) : Index(ix, {ix}));
            first = false;
        }
    }
    if (TableExists(db, "XMilkAn")) {
        AddField(db, "XMilkAn", IntegerField("XMAMatchClass"));
        ExecFail(db, "UPDATE XMilkAn SET XMAMatchClass = 0");
    }
    if (TableExists(db, "JohnesAN") && !IndexExists(db, "JohnesAN", "JADate"))
        AddIndex(db, "JohnesAN", Index("JADate", {"JADate"}));
}

XAV_CONVERSION_STEP("4.3.70", [](jet::Database& db, bool) { ConvertTo4p3p70(db); })
XAV_CONVERSION_STEP("4.3.71", [](jet::Database& db, bool) { ConvertTo4p3p71(db); })
XAV_CONVERSION_STEP("4.3.101", [](jet::Database& db, bool) { ConvertTo4p3p101(db); })
XAV_CONVERSION_STEP("4.4.4", [](jet::Database& db, bool) { ConvertTo4p4p4(db); })
XAV_CONVERSION_STEP("4.4.8", [](jet::Database& db, bool) { ConvertTo4p4p8(db); })
XAV_CONVERSION_STEP("7.2.1", [](jet::Database& db, bool passOn) { ConvertTo7p2p1(db, passOn); })

} // namespace Update_DataSet
