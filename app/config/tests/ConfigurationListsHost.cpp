// Test-only stand-in for the explorer's window members that the lists of
// the further areas run inside: the window with its tree and list, the list
// builder's frame and key dispatch for those lists, the selection of an area
// by key and the stock-quantity cache.  The explorer's own definitions take
// its place when they arrive.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TreeView.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

// Sets up a window with a tree and a list, fills the list for the selected tree key and answers
// stock quantities from a cache. SetListNode switches the form to the full list and selects a
// node; FillListForSelectedNode then empties the list and hands the node's key to the builder of
// one area. The stock cache stands apart from the lists and lives as long as the form, filled one
// stock type at a time.
frmConfiguration::frmConfiguration() : forms::Form(QStringLiteral("frmConfiguration"))
{
    Caption(QStringLiteral("Configuration"));
    ScaleWidth(11280);
    ScaleHeight(7050);
    tvTreeView = Add<forms::TreeView>(QStringLiteral("tvTreeView"));
    tvTreeView->Move(0, 300, 2500, 6700);
    lvListView = Add<forms::ListView>(QStringLiteral("lvListView"));
    lvListView->Move(2580, 285, 8600, 6730);
    lvListView->FullRowSelect(true);
    BuildListControls();
}

frmConfiguration::~frmConfiguration() = default;

// Bars are taken out of the node's key, so A|CV would be dispatched as ACV. With no node selected
// the key is empty.
QString frmConfiguration::SelectedNodeKey() const
{
    const forms::Node* node = tvTreeView->SelectedItem();
    return node ? QString(node->Key()).remove(QLatin1Char('|')) : QString();
}

// The flag goes on before the fill, so that this fill is already a full one; no method here turns
// it off again. The other two arguments are not used.
void frmConfiguration::SetListNode(const QString& strTreeKey, const QString&, const QString&)
{
    m_fullList = true;
    tvTreeView->SelectedItem(tvTreeView->Nodes().Item(strTreeKey));
    FillListForSelectedNode(true);
}

// Rows and columns are both emptied first, so a key that fits no branch, the empty one included,
// leaves a blank list.
void frmConfiguration::FillListForSelectedNode(bool blnAskPassword)
{
    lvListView->ListItems().Clear();
    lvListView->ColumnHeaders().Clear();
    const QString key = SelectedNodeKey();
    // Matches the whole key, unlike the prefix tests: C gives the customers, while CD and longer
    // keys starting with it have already gone to the accounts list.
    auto is = [&key](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (key == QLatin1String(k)) return true;
        return false;
    };
    if (key.startsWith(QLatin1Char('A')) || key.startsWith(QLatin1Char('N')) || key.startsWith(QLatin1String("CD")) ||
        key.startsWith(QLatin1String("SOP")))
        FillAccountsList(blnAskPassword);
    else if (is({"MB"}))
        FillMainBusinessList();
    else if (is({"DAP"})) {
        if (xavora::g_blnArchiveData)
            ShowAreaMessage(true, QStringLiteral("Sorry but you cannot access this area when running Archived Data!"),
                            QStringLiteral("Please telephone the Xavora support line for further information."));
        else
            FillDataSetParametersList();
    } else if (is({"PRN"}))
        FillPrintersList();
    else if (is({"PWD"}))
        FillUsersList(blnAskPassword);
    else if (is({"C"}))
        FillCustomersList();
    else if (is({"FGT", "FMP", "FRG", "SMP"}))
        FillFieldAndSheepParameterList(key);
    else if (is({"FG", "BG", "BB", "BS", "BM", "SG", "SB", "SS", "GB", "GS"}))
        FillGroupBreedSexList(key);
    else if (is({"DS"}))
        FillStockTypeList();
    else if (key.startsWith(QLatin1String("STD")) || key.startsWith(QLatin1String("DSA")) ||
             key.startsWith(QLatin1String("DSL")))
        FillDescriptionList(key);
    else if (key.startsWith(QLatin1String("DSG")) || key.startsWith(QLatin1String("DSZ")))
        FillStockItemList(key);
}

// The whole type computed at its first item, each later item answered from
// the cache.
float frmConfiguration::StockQuantityOfItem(long lngDSIDNo, bool blnRefresh)
{
    if (!m_stockCacheCreated) {
        m_stockQuantities.clear();
        m_stockTypeComputed.clear();
        m_stockCacheCreated = true;
    }
    // A hit returns before the item's type is looked up.
    if (m_stockQuantities.contains(lngDSIDNo) && !blnRefresh) return m_stockQuantities.value(lngDSIDNo);
    const QString type = vb::NzStr(xavora::pf->GetDSField(static_cast<std::int32_t>(lngDSIDNo), QStringLiteral("DSIDType")));
    vb::Dictionary perItem;
    // With items 7 and 9 of one type, asking for 7 computes the whole type and 9 is then a hit.
    // Refreshing 7 later computes 7 alone, as its type is marked as done.
    if (m_stockTypeComputed.value(type)) {
        xavora::pf->GetStockOfDeadStockItem(static_cast<std::int32_t>(lngDSIDNo), nullptr, QString(), QString(), &perItem);
    } else {
        xavora::pf->GetStockOfDeadStockItem(0, nullptr, QString(), type, &perItem);
        m_stockTypeComputed.insert(type, true);
    }
    for (const vb::Variant& k : perItem.Keys())
        m_stockQuantities.insert(vb::NzLng(k), static_cast<float>(vb::NzDbl(perItem.Item(k))));
    // An item that the computation left out is stored as 0, so the next call is a hit and does not
    // compute again.
    if (!m_stockQuantities.contains(lngDSIDNo)) m_stockQuantities.insert(lngDSIDNo, 0.0f);
    return m_stockQuantities.value(lngDSIDNo);
}
