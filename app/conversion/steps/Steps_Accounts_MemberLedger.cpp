// Conversion steps of the member ledger: next numbers and settings in the
// control row, user references as text, the payment link of member invoices,
// their payment states and the indexes of the ledger tables.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_Accounts_Support.h"
#include "platform/jet/Recordset.h"

namespace Update_DataSet {

using namespace acc;

namespace {

bool IsLedgerInstallation() { return xavora::g->MY_USER_NO.trimmed() == QLatin1String("828"); }

// A numeric user reference re-made as text: 0 becomes empty, other numbers their text.
void UserRefAsText(const QString& table, const QString& field, const QString& index, const QString& extraSets)
{
    const int ordinal = OrdinalOf(table, field);
    const jet::TableInfo* info = Db().catalog().Info(table);
    jet::ColumnDef old = info->def.columns[static_cast<size_t>(info->columnIndex(field))];
    if (info->index(index)) Db().DropIndex(table, index);
    old.name = field + "Old";
    Db().AlterColumn(table, field, old);
    AddField(table, Txt(field, 10), ordinal);
    Db().CreateIndex(table, Idx(index, {field}));
    ExecFail(QStringLiteral("UPDATE %1 SET %2%3 = IIf(%3Old = 0 OR %3Old IS NULL, '', CStr(%3Old))").arg(table, extraSets, field));
    DropField(table, field + "Old");
}

} // namespace

void ConvertTo4p3p70()
{
    if (FieldExists("Control", "CFNextLMInv")) return;
    AddFieldAfter("Control", Lng("CFNextLMInv", "1"), "CFNextInv");
    ExecFail("UPDATE Control SET CFNextLMInv = 1");
    const long slg = ScalarLong("SELECT CFNextSLGNo FROM Control");
    Exec("UPDATE Control SET CFNextSLGNo = CFNextSLGNo + 1");
    Exec(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC, SLGRevNom) VALUES ('NR', %1, "
                        "'Ledger', 0, False, '', '')").arg(slg));
}

void ConvertTo4p3p71()
{
    AddField("Customers", Cur("NACost"));
    AddField("Customers", Lng("NAInvType"));
    UserRefAsText("Customers", "NAUserRef", "Code", "NACost = 0, NAInvType = 0, ");
    AddField("Payments", Lng("PayLMInvID"));
    ExecFail("UPDATE Payments SET PayLMInvID = 0");
    UserRefAsText("Deadstock", "DSUserRef", "DSUserRef", {});
    // A member-invoice table left from an earlier installation is cleared
    // away only when it holds nothing; member invoices are never thrown away.
    if (TableExists("LMInvoices") && ScalarLong("SELECT COUNT(*) FROM LMInvoices") == 0) DropTable("LMInvoices");
}

void ConvertTo4p3p101()
{
    AddField("Control", Lng("CFLMLastRunNo"));
    AddField("Control", Lng("CFLMNextStatementNo", "1"));
    AddField("Control", Txt("CFLMParams", 10));
    ExecFail(QStringLiteral("UPDATE Control SET CFLMLastRunNo = %1, CFLMNextStatementNo = 1, CFLMParams = '0,22'")
                 .arg(IsLedgerInstallation() ? 1 : 0));
}

void ConvertTo4p4p4()
{
    RecreateField("Control", Memo("CFLMParams"));
    jet::RecordsetPtr rs = Db().OpenRecordset("SELECT CFLMParams FROM Control");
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

void ConvertTo4p4p8()
{
    if (!TableExists("LMInvoices")) return;
    const jet::TableInfo* info = Db().catalog().Info("LMInvoices");
    for (const auto& [field, def] : {std::pair{"LMStatus", "-3"}, std::pair{"LMSPaid", "-2"}}) {
        jet::ColumnDef c = info->def.columns[static_cast<size_t>(info->columnIndex(field))];
        c.defaultValue = def;
        Db().AlterColumn("LMInvoices", field, c);
        info = Db().catalog().Info("LMInvoices");
    }
    ExecFail("UPDATE LMInvoices SET LMStatus = IIf(LMStatus = -2, -3, IIf(LMStatus = -1, -2, IIf(LMStatus = 0, -1, LMStatus))), "
             "LMSPaid = IIf(LMSPaid = 0, -2, LMSPaid)");
}

void ConvertTo7p2p1(bool)
{
    const std::pair<const char*, QStringList> tables[] = {
        {"LMDDNotification", {"LMDDNAID"}},
        {"LMInvoices", {"LMID", "LMSNAID", "LMMNAID", "LMInvDate", "LMRef", "LMDSID", "LMRunNo"}},
        {"LMUpdatedRuns", {"LMRRunNo", "LMRDate"}}};
    for (const auto& [table, indexes] : tables) {
        if (!TableExists(table)) continue;
        DropIndexes(table);
        bool first = true;
        for (const QString& ix : indexes) {
            Db().CreateIndex(table, first ? PrimaryKey({ix}, ix) : Idx(ix, {ix}));
            first = false;
        }
    }
    if (TableExists("XMilkAn")) {
        AddField("XMilkAn", Int("XMAMatchClass"));
        ExecFail("UPDATE XMilkAn SET XMAMatchClass = 0");
    }
    if (TableExists("JohnesAN") && !Db().catalog().Info("JohnesAN")->index("JADate"))
        Db().CreateIndex("JohnesAN", Idx("JADate", {"JADate"}));
}

XAV_CONVERSION_STEP("4.3.70", [](jet::Database&, bool) { ConvertTo4p3p70(); })
XAV_CONVERSION_STEP("4.3.71", [](jet::Database&, bool) { ConvertTo4p3p71(); })
XAV_CONVERSION_STEP("4.3.101", [](jet::Database&, bool) { ConvertTo4p3p101(); })
XAV_CONVERSION_STEP("4.4.4", [](jet::Database&, bool) { ConvertTo4p4p4(); })
XAV_CONVERSION_STEP("4.4.8", [](jet::Database&, bool) { ConvertTo4p4p8(); })
XAV_CONVERSION_STEP("7.2.1", [](jet::Database&, bool passOn) { ConvertTo7p2p1(passOn); })

} // namespace Update_DataSet
