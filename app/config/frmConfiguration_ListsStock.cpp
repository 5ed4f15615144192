// The explorer's lists of the stock module: the stock types ("DS"), the
// groups of a stock type and the items of one group ("DSG" keys) or of all
// groups ("DSZ" keys).
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "app/records/Data_Handling.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <vector>

namespace {

QString listsStockField(const jet::RecordsetPtr& rs, const char* name)
{
    return vb::NzStr((*rs)(QString::fromLatin1(name)));
}

bool listsStockFlag(const jet::RecordsetPtr& rs, const char* name)
{
    const vb::Variant v = (*rs)(QString::fromLatin1(name));
    return !v.IsNull() && !v.IsEmpty() && vb::CBool(v);
}

} // namespace

void frmConfiguration::FillStockTypeList()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    AddListColumn(QStringLiteral("Name"), 1770);
    AddListColumn(QStringLiteral("Asset Nom"), 1770);
    AddListColumn(QStringLiteral("Trading Nom"), 1770);
    AddListColumn(QStringLiteral("Management Account"), 1770);
    AddListColumn(QStringLiteral("Use Batch Nos"), 1300);
    jet::RecordsetPtr rs;
    pf.LoadStockTypes(rs, QStringLiteral("STName"), QStringLiteral("Z"));
    struct TypeRow {
        QString sortKey, type, name, asset, trading, cc;
        bool batches;
    };
    std::vector<TypeRow> rows;
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        TypeRow r;
        r.type = listsStockField(rs, "STType");
        r.name = listsStockField(rs, "STName");
        r.asset = listsStockField(rs, "STAssetNom");
        r.trading = listsStockField(rs, "STTradNom");
        r.cc = listsStockField(rs, "STCC");
        r.batches = listsStockFlag(rs, "STBNoFlag");
        // "ZA" first; then the field-module types ("ZR" of them last); the
        // others by name, with "ZW" and "ZZ" placed by their code.
        if (r.type == QLatin1String("ZA")) r.sortKey = QString();
        else if (r.type == QLatin1String("ZW") || r.type == QLatin1String("ZZ")) r.sortKey = r.type;
        else if (listsStockField(rs, "STUseType").contains(QLatin1Char('F')))
            r.sortKey = r.type == QLatin1String("ZR") ? QStringLiteral("ZZZ") : QStringLiteral("1");
        else r.sortKey = r.name;
        rows.push_back(std::move(r));
    }
    if (rs) rs->Close();
    std::stable_sort(rows.begin(), rows.end(), [](const TypeRow& a, const TypeRow& b) {
        const int first = QString::compare(a.sortKey, b.sortKey, Qt::CaseInsensitive);
        if (first != 0) return first < 0;
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    const bool noStock = !g.g_blnStockControl;
    for (const TypeRow& r : rows) {
        if (r.type == QLatin1String("ZZ")) continue;
        if (noStock && g.g_intFMLevel == 0 &&
            (r.type == QLatin1String("ZC") || r.type == QLatin1String("ZF") || r.type == QLatin1String("ZS")))
            continue;
        if (noStock && g.g_blnNoAnis &&
            (r.type == QLatin1String("ZI") || r.type == QLatin1String("ZG") || r.type == QLatin1String("ZM")))
            continue;
        forms::ListItem* item = AddListRow(QStringLiteral("STK") + r.type, r.name,
                                           r.type == QLatin1String("ZR") ? QStringLiteral("NoAmend") : QStringLiteral("FileAmendable"));
        if (!r.asset.isEmpty()) item->SubItems(1, r.asset + QStringLiteral(" - ") + pf.GetNominalField(r.asset, QStringLiteral("NomDesc")));
        if (!r.trading.isEmpty())
            item->SubItems(2, r.trading + QStringLiteral(" - ") + pf.GetNominalField(r.trading, QStringLiteral("NomDesc")));
        if (!r.cc.isEmpty())
            item->SubItems(3, r.cc + QStringLiteral(" - ") +
                                  vb::NzStr(Data_Handling::GetCostCentreField(r.cc, QStringLiteral("CCDesc"))));
        if (r.batches) item->SubItems(4, QStringLiteral("Yes"));
    }
}

void frmConfiguration::FillStockItemList(const QString& strKey)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    const QString key = QString(strKey).remove(QLatin1Char('|'));
    const bool byGroup = key.startsWith(QLatin1String("DSG"));
    const QString t = byGroup ? key.mid(3, 2) : key.mid(2, 2);
    const QString groupText = byGroup ? key.mid(5) : QString();
    const QString symbol = g.g_strCurSymbol.trimmed();
    const bool rb209 = xavora::g_intFMRecordRB209 > 0;

    if (byGroup && groupText.isEmpty()) {
        // The groups of the type.
        const bool cropGroups = t == QLatin1String("ZS") && rb209;
        AddListColumn(QStringLiteral("Description"), 2000);
        AddListColumn(QString(), 1000);
        if (cropGroups) AddListColumn(QStringLiteral("RB209 Description"), 2000);
        MarkListRowAddNew(AddListRow(key + QStringLiteral("0"), QStringLiteral("***Add New Group***"), QStringLiteral("FileAmendable")));
        QString type = key.mid(3);
        jet::RecordsetPtr rs;
        pf.LoadLSGroups(rs, type, false, false, QString(), false, QString(), false, false, QString(),
                        t == QLatin1String("ZS"));
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            forms::ListItem* item = AddListRow(key + listsStockField(rs, "SLGNo"), listsStockField(rs, "SLGDesc"),
                                               QStringLiteral("FileAmendable"));
            if (listsStockFlag(rs, "SLGDFalt")) item->SubItems(1, QStringLiteral("Default"));
            if (cropGroups) {
                const QString crop = listsStockField(rs, "RBCGDesc");
                item->SubItems(2, crop.isEmpty() ? QStringLiteral("*** Not Set ***") : crop);
            }
        }
        if (rs) rs->Close();
        return;
    }
    if (!byGroup && t == QLatin1String("ZZ")) return;

    bool groupOk = true;
    const std::int32_t group = byGroup ? groupText.toInt(&groupOk) : 0;
    if (!groupOk) return;
    jet::RecordsetPtr rs;
    VarSet::LoadDeadstockItems(rs, t, QStringLiteral("ORDER BY DSDesc"), group, !FullList());

    if (t == QLatin1String("ZZ")) {
        // The items of a group of tasks, observations and events.
        const forms::Node* node = tvTreeView->SelectedItem();
        const bool livestock = node && node->Text().contains(QLatin1String("Livestock"));
        AddListColumn(QStringLiteral("Description"), 2200);
        AddListColumn(QStringLiteral("Cost ") + symbol, 1300, forms::lvwColumnRight);
        AddListColumn(QStringLiteral("Units"), 1300);
        AddListColumn(QStringLiteral("Ask Qty."), 1000);
        if (livestock) {
            AddListColumn(QStringLiteral("Predict T."), 1000);
            AddListColumn(QStringLiteral("Follow Up"), 1200);
            AddListColumn(QStringLiteral("Vet Action"), 1200);
        }
        forms::ListItem* add = AddListRow(QStringLiteral("DSIZZ0"), QStringLiteral("***Add New Item***"), QStringLiteral("FileAmendable"));
        for (int i = 1; i <= 3; ++i) add->SubItems(i, QStringLiteral(" "));
        MarkListRowAddNew(add);
        auto days = [&pf](std::int32_t n) {
            return n > 0 ? QString::number(n) + QLatin1Char(' ') + pf.DoPlural(n, QStringLiteral("Day"), true) : QString();
        };
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const bool fixed = !listsStockField(rs, "DSFixed").isEmpty();
            forms::ListItem* item = AddListRow(QStringLiteral("DSIZZ") + listsStockField(rs, "DSIDNo"), listsStockField(rs, "DSDesc"),
                                               fixed ? QStringLiteral("OrvexItem") : QStringLiteral("FileAmendable"));
            const vb::Variant cost = (*rs)(QStringLiteral("DSCost"));
            item->SubItems(1, vb::NzDbl(cost) == -1 ? QStringLiteral("None") : vb::Format(cost, g.strCurFormat));
            item->SubItems(2, fixed ? QString() : listsStockField(rs, "UoU"));
            item->SubItems(3, listsStockFlag(rs, "DSQtyFlag") && !fixed ? QStringLiteral("Yes") : QString());
            if (!livestock) continue;
            item->SubItems(4, vb::NzDbl((*rs)(QStringLiteral("DSDiscount"))) == -1 ? QStringLiteral("Yes") : QString());
            item->SubItems(5, days(vb::NzLng((*rs)(QStringLiteral("DSChkInterval")))));
            item->SubItems(6, days(vb::NzLng((*rs)(QStringLiteral("DSVetChkInterval")))));
        }
        if (rs) rs->Close();
        return;
    }

    // The items of a stock type, of one group or of all.
    const bool revenue = t == QLatin1String("ZR");
    const bool semen = t == QLatin1String("ZI");
    AddListColumn(QStringLiteral("Description"), 2000);
    AddListColumn(revenue ? QStringLiteral("Sale UoM") : QStringLiteral("Purch. UoM"), 1100);
    AddListColumn(QStringLiteral("Stock Qty"), 1400, forms::lvwColumnRight);
    AddListColumn(QStringLiteral("Use UoM"), 850);
    AddListColumn((revenue ? QStringLiteral("Retail Price ") : QStringLiteral("Av. Cost ")) + symbol, 1100, forms::lvwColumnRight);
    AddListColumn(QStringLiteral("Trading Nom A/c"), 2050);
    forms::ListItem* add = AddListRow(QStringLiteral("DSI") + t + QStringLiteral("0"), QStringLiteral("***Add New Item***"),
                                      QStringLiteral("FileAmendable"));
    for (int i = 1; i <= 5; ++i) add->SubItems(i, QStringLiteral(" "));
    MarkListRowAddNew(add);

    bool first = true, previousListed = false, semenColumnsDone = false;
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const QString fixedMark = listsStockField(rs, "DSFixed");
        if (g.g_intFMLevel == 0) {
            // Without the field module the system's fixed field items stay out.
            const bool leaveOut = (first && fixedMark == QLatin1String("@")) ||
                                  (fixedMark == QLatin1String("I") && previousListed);
            first = false;
            if (leaveOut) {
                previousListed = false;
                continue;
            }
        }
        first = false;
        previousListed = true;
        const std::int32_t id = vb::NzLng((*rs)(QStringLiteral("DSIDNo")));
        const bool stocked = listsStockFlag(rs, "DSStkFlag");
        const QString use = listsStockField(rs, "DSLTypeUse");
        forms::ListItem* item = AddListRow(QStringLiteral("DSI") + t + QString::number(id), listsStockField(rs, "DSDesc"),
                                           fixedMark.isEmpty() ? QStringLiteral("FileAmendable") : QStringLiteral("OrvexItem"));
        item->SubItems(1, listsStockField(rs, "UoP"));
        item->SubItems(2, stocked ? vb::Format(vb::Variant(static_cast<double>(StockQuantityOfItem(id, false))), g.strQtyFormat)
                                  : QStringLiteral(" "));
        const bool noUseUnit = revenue && !stocked && !(g.g_blnOrderProcessing && use.contains(QLatin1Char('R')));
        item->SubItems(3, noUseUnit ? QString() : listsStockField(rs, "UoU"));
        item->SubItems(4, vb::Format((*rs)(QStringLiteral("DSCost")), g.strCurFormat));
        if (stocked || ((use.contains(QLatin1Char('R')) || g.g_blnRetailSales || g.g_blnCD) && revenue)) {
            const QString nominal = vb::NzStr(pf.GetDSField(id, QStringLiteral("DSTradNom")));
            vb::Variant description;
            if (!nominal.isEmpty() && Vorlen::LookupNominalField(nominal, QStringLiteral("NomDesc"), description))
                item->SubItems(5, nominal + QStringLiteral(" - ") + vb::NzStr(description));
            else
                item->SubItems(5, QStringLiteral("?????"));
        }
        if (semen) {
            item->SubItems(1, use);
            if (use.isEmpty()) {
                item->Ghosted(true);
                item->ForeColor(forms::vbGrayText);
            }
            if (!semenColumnsDone) {
                lvListView->ColumnHeaders().Item(2)->Text(QStringLiteral("Type"));
                lvListView->ColumnHeaders().Item(2)->Width(600);
                lvListView->ColumnHeaders().Item(4)->Text(QStringLiteral("UoM"));
                lvListView->ColumnHeaders().Item(6)->Width(2450);
                semenColumnsDone = true;
            }
        }
    }
    if (rs) rs->Close();
}
