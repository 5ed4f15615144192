#pragma once
// The configuration explorer: a tree of areas on the left, the items of the
// chosen area in a list on the right.  Double-clicking an item opens its
// editor, settings dialog or tool; the list builder fills the list by the
// area's key.
//
// The window, the list builder's frame and dispatch, the item actions and the
// stock-quantity cache are in frmConfiguration.cpp and frmConfiguration_*.cpp;
// the lists of the accounts, field, sheep, group, stock, description, business,
// user, customer, switch and printer areas in frmConfiguration_Lists*.cpp.
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"

#include <QMap>
#include <QString>
#include <memory>

namespace forms {
class CommonDialog;
class Image;
class Label;
class ListItem;
class ListView;
class Menu;
class Node;
class PictureBox;
class StatusBar;
class TreeView;
} // namespace forms
namespace jet::ado { class Recordset; }

class frmConfiguration : public forms::Form, public ResizableForm {
public:
    frmConfiguration();
    ~frmConfiguration() override;

    // ---- Opening (called after the form is loaded, before it is shown)
    void frmConfigurationSetUpParams(long lngParentTop, long lngParentLeft, bool blnSubForm,
                                     long intParentWidth = 0, const QString& strTreeKey = {},
                                     const QString& strEmptyListItemKey = {},
                                     const QString& strListItemKey = {}, const QString& strNewItemText = {},
                                     const QString& strNewItemType = {}, bool blnPRModeIn = false);
    // Selects the area strTreeKey in full-list mode and preselects an item.
    void SetListNode(const QString& strTreeKey, const QString& strListItemKey = {},
                     const QString& strEmptyListItemKey = {});
    // Lays the window out with the splitter at x twips (x is kept in range).
    void SizeControls(double& x);

    // Set by the options editor when the account balances must be recomputed.
    bool pm_blnUDAccBalances = false;

    // ---- Controls
    forms::PictureBox* picTitles = nullptr;
    forms::Label* lblTitle[2] = {nullptr, nullptr};
    forms::TreeView* tvTreeView = nullptr;
    forms::Image* imgSplitter = nullptr;
    forms::ListView* lvListView = nullptr;
    forms::StatusBar* sbStatusBar = nullptr;
    forms::CommonDialog* dlgCommonDialog = nullptr;
    forms::PictureBox* picSplitter = nullptr;
    forms::Menu *mnuFile = nullptr, *mnuFilePrint = nullptr, *mnuFileExit = nullptr, *mnuView = nullptr,
                *mnuViewFull = nullptr, *mnuViewActive = nullptr, *mnuHelp = nullptr, *mnuHelpGen = nullptr,
                *mnuSetup = nullptr;

    // ---- The list builder (frame and dispatch): replaces every column and
    // row of lvListView by the selected node's key.
    void FillListForSelectedNode(bool blnAskPassword);
    // The selected node's key without its "|" marker.
    QString SelectedNodeKey() const;

    // ---- State read by the lists and the item actions
    bool FullList() const { return m_fullList; }
    bool PayrollMode() const { return m_payrollMode; }
    bool ControlKeyHeld() const { return m_controlKeyHeld; }
    bool Busy() const { return m_busy; }
    void Busy(bool v) { m_busy = v; }

    // ---- Stock-quantity cache: the quantity in stock of a stocked item,
    // computed for its whole item type the first time one is asked for.
    float StockQuantityOfItem(long lngDSIDNo, bool blnRefresh);

    // ==== Lists of the further areas (frmConfiguration_Lists*.cpp) ====
    // Accounts: nominal codes, VAT codes, cost centres, report headings and
    // groups, accounts, stationery, contractor and order-processing
    // parameters; error 131344 for a key it does not know.
    void FillAccountsList(bool blnAskPassword);
    // Drop of a dragged nominal-code row onto another row.
    void NominalRowDropped(forms::ListItem* source, forms::ListItem* target);
    // "DAP" and "PRN".
    void FillDataSetParametersList();
    void FillPrintersList();
    // "MB", "PWD", "C" (normal mode).
    void FillMainBusinessList();
    void FillUsersList(bool blnAskPassword);
    void FillCustomersList();
    // The message panel shown over the list view.
    void ShowAreaMessage(bool blnShow, const QString& strMainText = {}, const QString& strSubText = {});
    // "FGT", "FMP", "FRG", "SMP".
    void FillFieldAndSheepParameterList(const QString& strKey);
    // "FG", "BG", "BB", "BS", "BM", "SG", "SB", "SS", "GB", "GS".
    void FillGroupBreedSexList(const QString& strKey);
    // "DS"; keys beginning "DSG" or "DSZ".
    void FillStockTypeList();
    void FillStockItemList(const QString& strKey);
    // Keys beginning "STD", "DSA" or "DSL".
    void FillDescriptionList(const QString& strKey);
    // Creates the controls the lists use beyond the window's own (the message
    // panel); run once by the form's load.
    void BuildListControls();
    // The message panel: a borderless box over the list with the busy
    // animation (an Animation control), the main text and the sub-text.
    forms::PictureBox* picMessage = nullptr;
    forms::Image* aniMessage = nullptr;
    forms::Label* lblMessage[2] = {nullptr, nullptr};
    // Row helpers of the lists: a column (width in twips); a row with a key,
    // a text and a small icon (none when empty); a bold heading without key
    // or icon; an entry not in use (ghosted, in the button-face grey); the
    // red row that adds a new entry.
    void AddListColumn(const QString& strText, double dblWidth, int intAlignment = 0);
    forms::ListItem* AddListRow(const QString& strKey, const QString& strText, const QString& strIcon = {});
    forms::ListItem* AddListHeading(const QString& strText);
    static void MarkListRowNotInUse(forms::ListItem* item);
    static void MarkListRowAddNew(forms::ListItem* item);
    // The accounts lists by their key.
    void FillNominalList(const QString& strKey);
    forms::ListItem* AddNominalRow(const QString& strCode, const QString& strFull);
    void FillCostCentreList(const QString& strKey);
    void FillVATCodeList();
    void FillReportLayoutList(const QString& strKey);
    void FillAccountParameterList(const QString& strKey);
    // The capital-flow figures the stock, asset and liability lists show
    // (opened when the explorer is set up, again after the options editor).
    void CapitalFlowRecords(std::shared_ptr<jet::ado::Recordset> rs) { m_capitalFlow = std::move(rs); }
    // ==== end of the further areas' lists ====

    // ==== Item actions (frmConfiguration_Open*.cpp, _Settings, _Tools) ====
    // Opens the selected item of lvListView (double-click, Enter).
    void OpenSelectedItem();
    // ==== end of the item actions ====

private:
    bool m_rebuilding = false;
    bool m_fullList = false;
    bool m_itemPreselected = false;
    bool m_splitterMoving = false;
    bool m_controlKeyHeld = false;
    bool m_busy = false;
    bool m_payrollMode = false;
    bool m_nominalDragStarted = false;
    bool m_subForm = false;
    forms::Node* m_currentNode = nullptr;
    forms::ListItem* m_dragSource = nullptr;
    QString m_lastForm, m_newItemText, m_newItemType;
    std::shared_ptr<jet::ado::Recordset> m_capitalFlow;
    // Stock-quantity cache: item number -> quantity; item types computed whole.
    QMap<long, float> m_stockQuantities;
    QMap<QString, bool> m_stockTypeComputed;
    bool m_stockCacheCreated = false;
};
