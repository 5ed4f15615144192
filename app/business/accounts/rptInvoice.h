#pragma once
// The printed accounts document (an invoice, a quote, an order or a goods
// note) on the farm's letter paper: the letterhead with the business's
// address or header picture, the title, date, reference and recipient's
// address, the lines laid out from the caller's line grid, the totals
// block, the payment terms, the business's VAT number and an optional
// footer picture.  The page parameters come from the caller or from the
// data set's Control.CFInvoiceParams.
//
// A document screen drives it in this order: create it; set frmOwner; set
// strInvoiceType, lngLayoutType, blnShowLineDiscount, InvParams, Header and
// Footer; set dicDef, the money members, strSupplierVATNo, strTerms and
// strInvRef; call HeaderLines; set mshg (that lays the columns out); show the
// preview (ShowPreview runs the report); then DoOverlay, which merges the
// letterhead drawn for each page under that page.
//
// rptInvoice2 (rptInvoice2.h) is the same document on the second generation
// of the report component.
#include "app/reports/output/designers/ReportDesigner.h"
#include "platform/report/Page.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace forms { class FlexGrid; }
namespace report { class Field; class Label; class Line; class Section; }

class rptInvoice : public ReportDesigner {
public:
    rptInvoice();
    ~rptInvoice() override;

    // ---- What the caller sets before mshg -------------------------------
    // "Q" quote, "O" order, "G" goods note, any other letter an invoice.
    void strInvoiceType(const QString& kind);
    QString strInvoiceType() const { return m_kind; }
    // 2: quantity and unit price columns; any other value description only.
    void lngLayoutType(long layout);
    long lngLayoutType() const { return m_layout; }
    void blnShowLineDiscount(bool on) { m_showLineDiscount = on; }
    // The page parameter list (14 values); never set: the data set's own.
    void InvParams(const std::vector<vb::Variant>& values);
    // Header and footer picture file names in the program's Graphics folder
    // (used with InvParams only).
    void Header(const QString& name) { m_headerGiven = name; }
    void Footer(const QString& name) { m_footerGiven = name; }

    // ---- What the caller sets before the run -----------------------------
    // Line grid column map: "Array", "Qty", "Desc", "DateRqd", "UnitVal",
    // "LineDiscount", "VAT", "VATVal", "NetVal", "Colour" to column numbers.
    void dicDef(const vb::DictionaryPtr& map) { m_def = map; }
    void curNetTot(vb::Currency v) { m_netTot = v; }
    void curDiscount(vb::Currency v) { m_discount = v; }
    void curCreditCharge(vb::Currency v) { m_creditCharge = v; }
    void strSupplierVATNo(const QString& v) { m_supplierVATNo = v; }
    void strTerms(const QString& v) { m_terms = v; }
    void strInvRef(const QString& v) { m_invRef = v; }
    void strInvDirection(const QString& v) { m_invDirection = v; }
    QString strInvDirection() const { return m_invDirection; }
    // The owner form: the preview window's resizer is made with it.
    void frmOwner(forms::Form* owner);

    // The title, date text, the recipient's and the business's address
    // lines, the business's VAT number and the recipient's NAID (the Email
    // tool's recipient).
    void HeaderLines(const QString& strTitleIn, const QString& strDateIn, const QStringList& varAddressToIn,
                     const QStringList& varAddressFromIn, const QString& strVATNumberIn, long lngNAIDToIn);
    using ReportDesigner::HeaderLines;

    // The line grid, set last: lays out the columns and reads the page parameters.
    void mshg(forms::FlexGrid* grid);

    // Merges each page's letterhead under the page; after the run.
    void DoOverlay();

    // ---- What the layout holds (for its callers' checks) ----------------
    // The page parameters in use (twips; positions 0, 6 and 11 as numbers).
    const std::array<long, 14>& PageParameters() const { return m_params; }
    QString HeaderPicture() const { return m_header; }
    QString FooterPicture() const { return m_footer; }
    // The letterhead drawn for a page (nullptr before its page was printed).
    const report::Page* Letterhead(int page) const;
    // The VAT column's text for a line's VAT code.
    QString VATText(const QString& strVATCode) const;
    // The page parameter list as the layout takes it: 14 values, missing ones 0.
    static std::array<long, 14> ConvertParameters(const std::vector<vb::Variant>& values);
    // The picture file a name means: a plain file name inside the program's
    // Graphics folder; "" for an empty name, a name with a folder part, or
    // a file that is not there.
    static QString GraphicsFile(const QString& name);

protected:
    rptInvoice(const QString& name, int version);

    void ActiveReport_ReportStart() override;
    void ActiveReport_DataInitialize() override;
    bool ActiveReport_FetchData() override;
    void ActiveReport_ReportEnd() override;
    void ActiveReport_ToolbarClick(int intIndex, const report::Tool& tool) override;
    void ActiveReport_Terminate() override;

private:
    void initialise();
    void buildColumns();
    void readPageParameters();
    void addColumn(const char* tag, const QString& heading, int left, int width, int alignment);
    long column(const char* key) const;
    QString cell(long row, const char* key) const;
    bool isQuoteOrderOrGoods() const;
    bool isInvoice() const;
    void formatDetail();
    void formatTotals();
    void drawLetterhead();
    void drawPicture(report::Page& page, const QString& file, int top) const;
    void addTools();

    // Layout members
    QString m_kind;
    long m_layout = 0;
    bool m_showLineDiscount = false;
    bool m_paramsGiven = false;
    std::vector<vb::Variant> m_paramsIn;
    QString m_headerGiven, m_footerGiven;
    vb::DictionaryPtr m_def;
    forms::FlexGrid* m_grid = nullptr;
    vb::Currency m_netTot, m_discount, m_creditCharge;
    QString m_supplierVATNo, m_terms, m_invRef, m_invDirection;
    QString m_title, m_date, m_vatNumber;
    QStringList m_addressTo, m_addressFrom;
    long m_naidTo = 0;
    bool m_built = false;

    // Run state
    long m_nextRow = 0;
    int m_step = 0;
    bool m_blankRecord = false;
    vb::Currency m_vatTotal;
    long m_lineColour = 0xFFFFFF;
    std::map<int, report::Page> m_letterheads;
    QHash<QString, QString> m_vatRates;
    std::array<long, 14> m_params{};
    QString m_header, m_footer;
    bool m_roundedBox = false;

    // Controls
    report::Section* m_grpHdrCols = nullptr;
    report::Section* m_totals = nullptr;
    std::vector<report::Field*> m_lineFields;
    std::array<report::Field*, 14> m_totalFields{};
    std::array<report::Line*, 6> m_rules{};
};
