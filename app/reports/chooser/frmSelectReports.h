#pragma once
// The report selection dialog ("View Report"): an area, a report of that
// area and, by report, one or two parameters and a date range, each list
// hanging off the one above it.  "&Proceed" checks the area and the report
// and answers by area; it starts no report.  The choice is remembered on the
// global state object when the dialog closes and restored by the next set-up.
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <array>
#include <vector>
#include <memory>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class Frame;
class Label;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }

class UlvCommand;
class UlvDTPicker;
class UlvTextBox;
class ulvCheckBox;
class ulvCombo;

class frmSelectReports : public forms::Form {
public:
    frmSelectReports();
    ~frmSelectReports() override;

    // Prepares the loaded dialog; the only mode is "STD" (any other raises
    // 234244 "Unknown Mode").  blnQMOnlyIn offers only the quota area.
    bool frmSelectReportsSetUpParams(const QString& strModeIn, bool blnQMOnlyIn);

    // The operations of the dialog (see the class comment).
    void LoadReportList(bool blnReset);
    void SetReportParameters();
    void LoadDetailList();
    void SetDetailParameters();
    void ShowDateRow(bool blnShow);
    void PlaceDateRow(int intRow);
    void BuildValidationList();
    bool ValidatePriorControls(forms::Control* ctlActive);
    bool ValidateControl(const QString& strControlName);
    void CommitReport();
    void ShowProcessing(const QString& strText);
    void HideProcessing();

    forms::Label* Label1 = nullptr;
    forms::ComboBox* cboReportArea = nullptr;
    forms::Label* Label2 = nullptr;
    forms::ComboBox* cboReport = nullptr;
    forms::Label* lblParamOne = nullptr;
    forms::ComboBox* cboParamOne = nullptr;
    forms::CheckBox* chkUseDate = nullptr;
    forms::Label* lblDateFrom = nullptr;
    forms::DTPicker* dtpRptFrom = nullptr;
    forms::Label* lblDateTo = nullptr;
    forms::DTPicker* dtpRptTo = nullptr;
    forms::Label* lblParamTwo = nullptr;
    forms::ComboBox* cboParamTwo = nullptr;
    forms::TextBox* txtActionAmount = nullptr;
    forms::Label* lblAmount = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::Frame* fraProcessing = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* lblAction = nullptr;

    // The parameter kind of the chosen report: "A+", "BU", "B+", "E" or empty.
    QString ParamKind() const { return m_strParamKind; }

private:
    using AdoList = std::shared_ptr<jet::ado::Recordset>;

    void wrap();
    void unwrap();
    void areaChanged();
    void reportChanged();
    void paramOneChanged();
    // The code of the list's row whose description the text names (the list
    // left on it), or "" with the list on its first row.
    static QString match(const AdoList& rs, const QString& text);
    static QString description(const AdoList& rs);
    void attach(ulvCombo& wrapper, const AdoList& rs, const QString& listField);
    void loadSeasons();
    void firstOfJanuary(forms::DTPicker* dtp);
    void lastOfDecember(forms::DTPicker* dtp);
    std::vector<forms::Control*> validationControls() const;

    std::array<std::unique_ptr<ulvCombo>, 4> m_cbo;   // area, report, parameter one, parameter two
    std::unique_ptr<ulvCheckBox> m_chk;
    std::unique_ptr<UlvDTPicker> m_dtpFrom, m_dtpTo;
    std::unique_ptr<UlvTextBox> m_txtAmount;
    std::array<std::unique_ptr<UlvCommand>, 3> m_cmd;

    AdoList m_rsAreas, m_rsReports, m_rsDetails, m_rsBudgetDetails, m_rsEarTags, m_rsNumberBands, m_rsYearEnds,
        m_rsSeasons;
    jet::RecordsetPtr m_rsEnterprises;

    QString m_strMode;
    QString m_strParamKind;
    long m_lngQuotaLimit = 0;
    QString m_strListedArea, m_strParamsArea, m_strParamsReport, m_strDetailArea, m_strDetailCode;
    int m_intDateRow = 0;
    bool m_blnValidating = false;
};
