#pragma once
// The individual animal record: a viewer of one animal of the open data set.
// A details panel (identity, sex, breed, group, status, age, claim status,
// figures, comment), a flashing warning line and a tab strip whose pages
// show the animal's history (health, movements, feed and weights, calves,
// milk recordings), its genealogy, breeding values and Johne's tests.
// Nothing on it writes to the data set.
//
// Screens open it modally for an animal:
//     auto* f = new frmAniRecord;              // or one kept instance
//     f->frmAniRecordSetUpParams(lngLSIDNo, ownerForm, "HOME", "", 0);
//     f->Show(forms::vbModal, ownerForm);
// The record moves itself to a parent or an offspring the user
// double-clicks and comes back with "R&eturn".
//
// The print preview (cmdPrint_Click and PreparePrintGrid below) is defined
// in frmAniRecord_Print.cpp, by the screen that also owns the report
// designer; everything it reads is kept in this class (print details,
// genealogy print data, the hidden print grids, the history data and the
// formatting routines).
#include "app/ui/Resizer.h"
#include "libs/shared/helpers/FieldNumber.h"
#include "platform/forms/Form.h"
#include "platform/vb/Collections.h"
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace forms {
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class Line;
class OptionButton;
class PictureBox;
class RichTextBox;
class TabStrip;
class TextBox;
class Timer;
class ComboBox;
class Animation;
} // namespace forms
namespace chart { class MSChart; }
namespace jet::ado { class Recordset; }

class CReports;
class UlvCommand;
class UlvTextBox;
class UlvDTPicker;
class ulvCombo;
class ulvHGrid;

class frmAniRecord : public forms::Form, public ResizableForm {
public:
    using AdoRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;

    frmAniRecord();
    ~frmAniRecord() override;

    // ---- Opening the record -------------------------------------------------
    // Shows the animal lngLSIDNo and selects the tab strTabRequired ("HOME",
    // "MAFF", "HIST", "GENE", "FEED", "RECORD", "GRAPH", "EBV"); a reference
    // animal opens on "GENE" with the tab strip disabled.  strVetActionFlagIn
    // is the vets' action flag ("VA", "NB", "NS", "NS/NB", "NIC", "PD",
    // "POSTNC", "PRENC", "UE" or empty); dtmGridDate a milk-recording date to
    // select on the recordings page (0: none).  An animal number with no
    // Livestock row raises 99091 to the caller.
    void frmAniRecordSetUpParams(long lngLSIDNo, forms::Form* frmOwnerIn,
                                 const QString& strTabRequired,
                                 const QString& strVetActionFlagIn = QString(),
                                 const vb::Variant& dtmGridDate = vb::Variant(0));
    // Re-reads the animal after another screen amended something for it;
    // nothing unless g_strLastAmendedItem is set.
    void AniRecordRefresh();


    // ---- Print preview (defined in frmAniRecord_Print.cpp) ------------------
    // The Click of cmdPrint: previews the selected page through the report
    // designer.
    void cmdPrint_Click();
    // Fills the hidden print grid of a page: strTabKey "HOME", "MAFF", "FEED",
    // "HIST", "RECORD" or "GENE" (the genealogy print data), empty for the
    // selected tab; any other key does nothing.
    void PreparePrintGrid(const QString& strTabKey = QString());

    // ---- What the screen shows (read by tests and the print preview) -------
    long AnimalNumber() const { return m_lngLSIDNo; }
    QString StatusLetter() const { return m_strStatus; }
    QChar RecordKind() const { return m_chrKind; }
    bool IsReference() const { return m_blnReference; }
    bool IsSheep() const { return m_blnSheep; }
    QString RealSex() const { return m_strRealSex; }
    // The selected tab's key in upper case (empty when none).
    QString SelectedTabKey() const;
    // The keys of the tabs, in order.
    QStringList TabKeys() const;
    // The caption of the tab with that key (empty when none).
    QString TabCaption(const QString& strKey) const;
    // Selects the tab with that key (as a click on it).
    void SelectTab(const QString& strKey);
    // Moves the record to an ancestor pane's animal (as a double-click on
    // the pane) or to the offspring of a calves-page line.
    void DblClickPedigreePane(forms::PictureBox* pane);
    void flexHealth_DblClick();
    // The Exit / Return button.
    void cmdAbandon_Click();

    // ---- Controls -------------------------------------------------------------
    forms::Frame* fraAniDetail = nullptr;
    forms::PictureBox* picAniDetail[10] = {};
    forms::Label* lblEarTag = nullptr;
    forms::TextBox* txtEarTag = nullptr;
    forms::Label* lblCode = nullptr;
    forms::TextBox* txtCode = nullptr;
    forms::Label* lblEID = nullptr;
    forms::TextBox* txtEID = nullptr;
    forms::Label* lblDOB = nullptr;
    forms::DTPicker* dtpDOB = nullptr;
    forms::PictureBox* picDOBCover = nullptr;
    forms::Label* lblSex = nullptr;
    forms::ComboBox* dbcboSex = nullptr;
    forms::Label* lblBreed = nullptr;
    forms::ComboBox* dbcboBreed = nullptr;
    forms::ComboBox* cboISBreed = nullptr;
    forms::Label* lblGroup = nullptr;
    forms::TextBox* txtGroup = nullptr;
    forms::CommandButton* cmdGroup = nullptr;
    forms::Label* lblDLWGPin = nullptr;
    forms::Label* lblDLWGPinUnit = nullptr;
    forms::TextBox* txtPinNo = nullptr;
    forms::TextBox* txtCondition = nullptr;
    forms::Label* lblComment = nullptr;
    forms::TextBox* txtComment = nullptr;
    forms::Label* lblColour = nullptr;
    forms::ComboBox* dbcboColour = nullptr;
    forms::Label* lblHealthStatus = nullptr;
    forms::TextBox* txtHealthStatus = nullptr;
    forms::Label* lblStatusCaption = nullptr;
    forms::Label* lblStatus = nullptr;
    forms::Label* lblAgeCaption = nullptr;
    forms::Label* lblAge = nullptr;
    forms::Label* lblCID = nullptr;
    forms::Label* lblCIDStatus = nullptr;
    forms::Label* lblDayMonth[4] = {};
    forms::Label* lblOnAddTime = nullptr;
    forms::Label* lblOnHoldTime = nullptr;
    forms::Label* lblOnFarmTime = nullptr;
    forms::Label* lblDLWG = nullptr;
    forms::Label* lblWeightGain = nullptr;
    forms::Label* lblCurWeight = nullptr;
    forms::Label* lblLactWeight = nullptr;
    forms::Label* lblLactWeightUnit = nullptr;
    forms::Label* lblGainCondition = nullptr;
    forms::Label* lblGainConditionUnit = nullptr;
    forms::Label* Label12 = nullptr;
    forms::Label* lblFilingID = nullptr;
    forms::Label* lblInvalidEarTag = nullptr;
    forms::Label* lblInvalidEID = nullptr;
    forms::Frame* fraMoveFigures = nullptr;
    forms::RichTextBox* rtbAddress = nullptr;
    forms::Label* lblWarn = nullptr;
    forms::Timer* tmrWarn = nullptr;

    forms::TabStrip* tabRecords = nullptr;
    forms::Frame* fraRecords = nullptr;
    forms::FlexGrid* flexHealth = nullptr;
    // Hidden print grids: health, calves or recordings; movements; feed.
    forms::FlexGrid* flexReport = nullptr;
    forms::FlexGrid* flexReport1 = nullptr;
    forms::FlexGrid* flexReport2 = nullptr;

    // Genealogy page.
    forms::Frame* fraPedigree = nullptr;
    forms::PictureBox* picPedOverview = nullptr;
    forms::PictureBox* picAniPed = nullptr;
    forms::PictureBox* picSirePed = nullptr;
    forms::PictureBox* picDamPed = nullptr;
    forms::PictureBox* picSurDamPed = nullptr;
    forms::PictureBox* picGSSPed = nullptr;
    forms::PictureBox* picGDSPed = nullptr;
    forms::PictureBox* picGSDPed = nullptr;
    forms::PictureBox* picGDDPed = nullptr;
    forms::Label* lblDamDesc = nullptr;
    forms::Label* lblSurDamDesc = nullptr;
    forms::Line* lineSurDam = nullptr;
    forms::Label* lblPedEarTag = nullptr;
    forms::Label* lblpedname = nullptr;
    forms::Label* lblPedNo = nullptr;
    forms::Label* lblSPedEarTag = nullptr;
    forms::Label* lblSPedName = nullptr;
    forms::Label* lblSPedNo = nullptr;
    forms::Label* lblDPedEarTag = nullptr;
    forms::Label* lblDPedName = nullptr;
    forms::Label* lblDPedNo = nullptr;
    forms::Label* lblSurDPedEarTag = nullptr;
    forms::Label* lblSurDPedName = nullptr;
    forms::Label* lblSurDPedNo = nullptr;
    forms::Label* lblGSSPedEarTag = nullptr;
    forms::Label* lblGSSPedName = nullptr;
    forms::Label* lblGSSPedNo = nullptr;
    forms::Label* lblGDSPedEarTag = nullptr;
    forms::Label* lblGDSPedName = nullptr;
    forms::Label* lblGDSPedNo = nullptr;
    forms::Label* lblGSDPedEarTag = nullptr;
    forms::Label* lblGSDPedName = nullptr;
    forms::Label* lblGSDPedNo = nullptr;
    forms::Label* lblGDDPedEarTag = nullptr;
    forms::Label* lblGDDPedName = nullptr;
    forms::Label* lblGDDPedNo = nullptr;
    forms::Label* lblpedname_dummy = nullptr;

    // Breeding-value page.
    forms::Frame* fraEBV = nullptr;
    forms::Frame* Frame1 = nullptr;
    forms::Frame* Frame2 = nullptr;
    forms::Label* lblEBV[12] = {};
    forms::TextBox* txtBWEBV = nullptr;
    forms::TextBox* txtGLEBV = nullptr;
    forms::TextBox* txtCEEBV = nullptr;
    forms::TextBox* txtCV = nullptr;
    forms::TextBox* txt2DMEBV = nullptr;
    forms::TextBox* txt2DGEBV = nullptr;
    forms::TextBox* txt4DGEBV = nullptr;
    forms::TextBox* txtMSEBV = nullptr;
    forms::TextBox* txtMDEBV = nullptr;
    forms::TextBox* txtBFEBV = nullptr;
    forms::TextBox* txtBV = nullptr;
    forms::TextBox* txtPV = nullptr;

    // Johne's page.
    forms::Frame* fraGraphs = nullptr;
    forms::ComboBox* cboGraphItem = nullptr;
    forms::PictureBox* picGraphView = nullptr;
    forms::OptionButton* optGraphView[2] = {};
    forms::CommandButton* cmdGraphBack = nullptr;
    forms::CommandButton* cmdGraphForward = nullptr;
    chart::MSChart* graReport = nullptr;
    forms::FlexGrid* flexGraphData = nullptr;

    // Busy frame.
    forms::Frame* fraProcessing = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* lblAction = nullptr;

    // Buttons.
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdPrint = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

private:
    // ---- State the print preview reads -------------------------------------
    // Print details: the animal row array (elements 1..37, index 0 unused)
    // followed by Weight, WeightGain, DLWG, LactNo, Status, Age, CIDStatus,
    // FilingID, OnFarm, OnHolding, AtAddress, AddressDetail,
    // IncludeLocationDetail, NumberLocationLines, Breeder, BirthWeight; the
    // field dictionary gives each name's index.
    std::vector<vb::Variant> m_vntPrintDetails;
    vb::DictionaryPtr m_dicFields;
    // Genealogy print data: 32 texts (elements 1..32 at indexes 0..31).
    QStringList m_strGenealogyPrint;
    // History data.
    AdoRecordsetPtr m_rsHealth, m_rsFeed, m_rsMoves, m_rsCalves, m_rsMilk;
    QString m_strHistoryKind;       // "F" breeding female, "W" other
    int m_intDateWidthLevel = 0;    // 0, 1 or 2

    // Formatting routines (health, movements, feed and weights, calves,
    // recordings), each given a grid; with the print flag set they leave
    // the key map and the selected line alone and mark rows for printing.
    void FormatHealth(forms::FlexGrid* grid, bool blnForPrint);
    void FormatMovements(forms::FlexGrid* grid, bool& blnForPrint);
    void FormatFeed(forms::FlexGrid* grid, bool& blnForPrint);
    void FormatCalves(forms::FlexGrid* grid, bool& blnForPrint);
    void FormatRecordings(forms::FlexGrid* grid);
    // Binds an ADO recordset to a grid (its fields as columns, in order).
    void BindGrid(forms::FlexGrid* grid, const AdoRecordsetPtr& rs);

    // ---- Internals ------------------------------------------------------------
    void createControls();
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_Resize();
    // Set-up steps.
    void fillDetails();
    void workOutKind();
    void setLabelsForKind();
    void buildTabs();
    void StatusSummary();
    void showFigures();
    void buildWarning();
    void johnesStatus();
    void BuildPrintDetails();
    void ShowDaysOrMonths(bool blnSwitch);
    void startFlasher(bool on);
    QString customerField(long lngNAID, const QString& strField) const;
    // Moving to a parent or an offspring.
    void MoveToAnimal(long lngLSIDNo, bool blnAncestor);
    // History pages.
    void LoadHistoryData(const QString& strTabKey = QString());
    void tabRecords_Click();
    void showProcessing(const QString& strText);
    void hideProcessing();
    void selectRecordingLine();
    void swapAgeColumns();
    // Genealogy, breeding values, Johne's.
    void DrawGenealogy();
    void showPedigreeAnimal(long lngLSIDNo, forms::Label* tag, forms::Label* name, forms::Label* pedNo,
                            long* lngSire, long* lngDam);
    void fitName(forms::Label* lbl, const QString& strFull);
    void fillBreedingValues();
    void showGenealogyPage();
    void showEBVPage();
    void showJohnesPage();
    void DrawJohnesView();
    void optGraphView_Click();
    void cmdGraphBack_Click();
    void cmdGraphForward_Click();
    void setGraphButtons();
    void cboGraphItem_Click();
    void cmdDelete_Click();
    // Field checks and the commit path.
public:
    void ChangeCheck();
    bool FocusCheck(forms::Control* ctrl);
    bool FieldCheck(const QString& strControl);
    // The PIN No. box read as the Long it is kept in.
    ulvshared::FieldNumber PinNumber() const;
    void txtEID_Validate(bool& Cancel);
    void cmdCommit_Click();
    void CopyBoxesToArray();
    bool BreedingValuesComplete();
    static bool ValuesEqual(const QString& a, const QString& b, int intDecimals);
private:
    bool moveInList(const jet::RecordsetPtr& rs, const QString& strField, const QString& strText) const;

    struct Impl;
    std::unique_ptr<Impl> d;
    friend struct Impl;
    // Tests put history data in place of the history queries.
    friend struct frmAniRecordTestAccess;

    long m_lngLSIDNo = 0;
    QString m_strStatus;
    QChar m_chrKind = QLatin1Char('W');
    bool m_blnReference = false;
    bool m_blnSheep = false;
    QString m_strRealSex;
    // The animal row array (elements 1..37, index 0 unused) and its dictionary.
    std::vector<vb::Variant> m_vntRow;
    QString m_strOpeningStatus;
    forms::Form* m_frmOwner = nullptr;
    QString m_strVetActionFlag;
    vb::Variant m_dtmGridDate;
    QString m_strCurrentTab;
    bool m_blnFirstActivate = false;
    // Status summary values.
    long m_lngAge = 0, m_lngDaysOnFarm = 0, m_lngDaysOnHolding = 0, m_lngDaysAtLocation = 0;
    double m_dblLastWeight = 0, m_dblFirstWeight = 0, m_dblWeightGain = 0, m_dblDailyGain = 0;
    double m_dblConditionScore = 0;
    long m_lngCalvings = 0, m_lngFilingID = 0;
    vb::Variant m_dtmOffDate;
    bool m_blnNoEarTag = false;
    QString m_strClaimStatus;
    QString m_strAddressPlain, m_strBreeder;
    int m_intLocationBlocks = 0;
    // Return animal and change flags.
    long m_lngReturnLSIDNo = 0;
    bool m_blnMovedToAncestor = false, m_blnMovedToOffspring = false;
    bool m_blnAncestorOrOffspringChanged = false, m_blnPSDChanged = false, m_blnRecordsChanged = false;
    bool m_blnVetActionOnly = false;
    bool m_blnLoadingHistory = false;
    // Johne's data.
    AdoRecordsetPtr m_rsJohnesTests, m_rsGraphItems;
    std::vector<std::vector<vb::Variant>> m_vntJohnesResults, m_vntJohnesStatuses;
    QString m_strJohnesStatus;
    vb::DictionaryPtr m_dicStatusColours;
    long m_lngMonthsToShow = 12, m_lngFirstMonthRow = 1;
    // The grid columns of the page shown that identify its line.
    QHash<QString, long> m_keyMap;
};
