#pragma once
// Address labels laid onto a sheet of labels: each detail band is one label,
// repeated in columns across the page, with the page margins, column spacing
// and band height taken from the data set's label settings so that every
// label lands on one label of the sheet.  rptLabelPrint prints label runs,
// rptLabelTest the alignment test sheet (its preview offers "Export" and
// "Email").
//
// The caller gives the designer's printer its device (Report().Printer),
// calls SetUpParams, then previews or prints it.
#include "app/reports/output/designers/ReportDesigner.h"
#include "platform/jet/Database.h"

#include <QString>

#include <cstdint>

class clsLabelPrintSettings;
namespace report {
class Field;
class Label;
} // namespace report

class rptLabelSheet : public ReportDesigner {
public:
    // rsdaoIn: the label rows (column NAID), one label each; rsAddresses:
    // the Customers rows they name.  strTestMode shades every other label;
    // the first intNoOfLablesToSkip positions stay empty; a row that names
    // no customer shows strExtraText.
    void SetUpParams(const jet::RecordsetPtr& rsdaoIn, const jet::RecordsetPtr& rsAddresses, bool strTestMode,
                     const std::shared_ptr<clsLabelPrintSettings>& settings, std::int16_t intNoOfLablesToSkip,
                     const QString& strExtraText);
    // A form kept while the preview shows; nothing reads it.
    void frmPositioner(forms::Form* form) { m_positioner = form; }

    // The geometry of the run in twips, as SetUpParams worked it out.
    struct Geometry {
        long top = 0, left = 0, pitchDown = 0, height = 0, pitchAcross = 0, width = 0;
        long cols = 0, rows = 0, bottomMargin = 0, rightMargin = 0;
    };
    const Geometry& SheetGeometry() const { return m_geo; }
    report::Label* AddressLabel() const { return m_addressLabel; }
    report::Field* txtAddress() const { return m_txtAddress; }

protected:
    rptLabelSheet(const QString& strName, bool blnAlignmentSheet);

    void ActiveReport_ReportStart() override;
    bool ActiveReport_FetchData() override;
    void ActiveReport_ReportEnd() override {}
    void Detail_Format();
    void Detail_BeforePrint();

    // The customer's business line: its own NABusName, or (label runs) the
    // parent's for a delivery address.
    virtual QString BusinessName(jet::Recordset& customer) const;

    std::shared_ptr<clsLabelPrintSettings> m_settings;
    int m_labelCount = 0;

private:
    void placeAddressText();

    const bool m_alignmentSheet;
    jet::RecordsetPtr m_rows, m_addresses;
    bool m_testMode = false;
    int m_toSkip = 0;
    QString m_extraText;
    bool m_firstFetch = true;
    Geometry m_geo;
    report::Label* m_addressLabel = nullptr;
    report::Field* m_txtAddress = nullptr;
    forms::Form* m_positioner = nullptr;
};

class rptLabelPrint : public rptLabelSheet {
public:
    rptLabelPrint();

protected:
    void ActiveReport_ReportStart() override;
    void ActiveReport_KeyDown(int& KeyCode, int Shift) override { ReportDesigner::ActiveReport_KeyDown(KeyCode, Shift); }
    void ActiveReport_Terminate() override;
    QString BusinessName(jet::Recordset& customer) const override;
};

class rptLabelTest : public rptLabelSheet {
public:
    rptLabelTest();

protected:
    void ActiveReport_ReportStart() override;
    void ActiveReport_ReportEnd() override;
    void ActiveReport_ToolbarClick(int intIndex, const report::Tool& tool) override;
    bool ExportPdfOnly() const override { return true; }
};
