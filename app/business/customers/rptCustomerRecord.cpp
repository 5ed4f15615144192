// The customer record printout (see rptCustomerRecord.h).
#include "app/business/customers/rptCustomerRecord.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

namespace {

QFont custRecordFont(bool bold = false, double size = 9.75)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

} // namespace

rptCustomerRecord::rptCustomerRecord() : DesignerWindow(QStringLiteral("rptCustomerRecord"))
{
    report::Report& r = Rpt();
    r.PrintWidth = 10080;
    r.ReportHeader().Height = 0;
    r.PageFooter().Height = 0;
    r.ReportFooter().Height = 0;
    report::Section& ph = r.PageHeader();
    ph.Height = 705;
    auto label = [](report::Section& s, const char* name, const QString& caption, int left, int top, int width = 1700,
                    int height = 283) {
        auto* l = s.add<report::Label>(QString::fromLatin1(name));
        l->Caption = caption;
        l->Font = custRecordFont(true);
        l->Left = left;
        l->Top = top;
        l->Width = width;
        l->Height = height;
        return l;
    };
    auto rule = [](report::Section& s, const char* name, int x1, int y1, int x2, int y2) {
        auto* l = s.add<report::Line>(QString::fromLatin1(name));
        l->X1 = x1;
        l->Y1 = y1;
        l->X2 = x2;
        l->Y2 = y2;
        return l;
    };
    m_lblRecType = label(ph, "lblRecType", QString(), 142, 142, 7228, 425);
    m_lblRecType->Font = custRecordFont(true, 14);
    m_lblRefNo = label(ph, "lblRefNo", QStringLiteral("Ref No"), 7370, 142, 1400);
    m_txtRefNo = ph.add<report::Field>(QStringLiteral("txtRefNo"));
    m_txtRefNo->Left = 8787;
    m_txtRefNo->Top = 142;
    m_txtRefNo->Width = 1276;
    m_txtRefNo->Height = 283;
    m_txtRefNo->Font = custRecordFont();
    rule(ph, "lnHeader1", 142, 142, 10205, 142);
    rule(ph, "lnHeader2", 142, 567, 10205, 567);

    report::Section& d = r.Detail();
    auto field = [this, &d](const char* name, const char* data, int left, int top, int width, int height = 283) {
        auto* f = d.add<report::Field>(QString::fromLatin1(name));
        f->Left = left;
        f->Top = top;
        f->Width = width;
        f->Height = height;
        f->Font = custRecordFont();
        if (data) m_bound.emplace_back(f, QString::fromLatin1(data));
        return f;
    };
    m_lblPayment = label(d, "lblPaymentMethod", QStringLiteral("Payment Method"), 6661, 142);
    m_txtPayment = field("txtPaymentMethod", nullptr, 8504, 142, 1701);
    m_lblStatement = label(d, "lblStatementCopy", QStringLiteral("Statement Copy"), 6661, 567);
    m_txtStatement = field("TxtStatmentCopy", nullptr, 8504, 567, 1701);
    label(d, "lblName", QStringLiteral("Name"), 142, 142, 800);
    field("txtName", "NAName", 992, 142, 1701);
    label(d, "lblBusName", QStringLiteral("Business Name"), 142, 567);
    field("txtBusNAme", "NABusName", 1843, 567, 3401);
    const struct {
        const char* label;
        const char* caption;
        const char* field;
        const char* data;
        int left, top;
    } grid[] = {
        {"lblAdd1", "Address 1", "txtAdd1", "NAAdd1", 142, 1134},
        {"lblAdd2", "Address 2", "txtAdd2", "NAAdd2", 142, 1559},
        {"lblVillage", "Village", "txtVillage", "NAVillage", 142, 1984},
        {"lblTown", "Town", "txtTown", "NATown", 142, 2409},
        {"lblCounty", "County", "txtCounty", "NACounty", 142, 2835},
        {"lblPostCode", "Post Code", "txtPostCode", "NAPostCode", 142, 3260},
        {"lblWorkNo", "Work Telephone", "txtWorkNo", "NAWorkTel", 5102, 1134},
        {"lblHomeNo", "Home Telephone", "txtHomeNo", "NAHomeTel", 5102, 1559},
        {"lblMobNo", "Mobile Telephone", "txtMobNo", "NAMobileTel", 5102, 1984},
        {"lblFAXNo", "FAX Number", "txtFAXNo", "NAFaxTel", 5102, 2409},
        {"lblEmail1", "E-Mail Address", "txtEmail1", "NAEMailADD", 5102, 2835},
        {"lblMobNo2", "Mobile No 2", "txtMobNo2", "NAMobileTel2", 5102, 3260},
        {"lblMobNo3", "Mobile No 3", "txtMobNo3", "NAMobileTel3", 5102, 3685},
        {"lblVATNo", "Vat No", "txtVATNo", "NAVATNo", 142, 4252},
        {"lblMAFFHold", "Holding No", "txtMAFFHold", "NAMAFFHold", 142, 4677},
        {"lblFABBL", "FABBL No", "txtFABBL", "NAFABBL", 142, 5102},
        {"lblACCS", "ACCS No", "txtACCS", "NAACCS", 142, 5528},
        {"lblOrganic", "Organic Ref", "txtOrganic", "NAOrganic", 5102, 4252},
        {"lblOtherRef", "Other Ref", "txtOtherRef", "NAOtherRef", 5102, 4677},
    };
    for (const auto& g : grid) {
        const bool right = g.left > 142;
        label(d, g.label, QString::fromLatin1(g.caption), g.left, g.top, right ? 1800 : 1100);
        field(g.field, g.data, right ? 6945 : 1276, g.top, right ? 3260 : 3259);
    }
    m_lblPAYE = label(d, "lblPAYERef", QStringLiteral("PAYE Ref"), 5102, 5102);
    m_txtPAYE = field("txtPAYERef", nullptr, 6945, 5102, 3260);
    m_lblAddInfo = label(d, "lblAddInfo", QStringLiteral("Additional Info"), 142, 6094);
    m_shpAddInfo = d.add<report::Shape>(QStringLiteral("shpAddInfo"));
    m_shpAddInfo->Left = 142;
    m_shpAddInfo->Top = 6520;
    m_shpAddInfo->Width = 10063;
    m_shpAddInfo->Height = 1842;
    m_txtAddInfo = field("txtAddInfo", nullptr, 200, 6560, 9940, 1760);
    m_lblDel = label(d, "lblDelAddresses", QStringLiteral("Delivery Addresses"), 142, 8504);
    m_shpDel = d.add<report::Shape>(QStringLiteral("shpDelAddresses"));
    m_shpDel->Left = 142;
    m_shpDel->Top = 8929;
    m_shpDel->Width = 10063;
    m_shpDel->Height = 1984;
    m_txtDel = field("txtDelAddresses", nullptr, 200, 8969, 9940, 1900);
    m_lblOtherNotes = label(d, "lblOtherNotes", QStringLiteral("Other Notes"), 135, 11340);
    m_lblDate = label(d, "lblDetailDate", QStringLiteral("Date"), 142, 11764, 1200);
    m_lblDetails = label(d, "lblDetailNote", QStringLiteral("Details"), 1559, 11764, 1200);
    for (int y : {992, 4110, 5953}) rule(d, "lnRule", 142, y, 10205, y);
    m_lnActionsEnd = rule(d, "lnActionsEnd", 142, 11197, 10205, 11197);
    m_lnDetailX = rule(d, "lnDetailX", 142, 12047, 10205, 12047);
    m_lnDetailY = rule(d, "lnDetailY", 1417, 11764, 1417, 12331);

    r.ReportStart = [this] {
        Rpt().Printer.Orientation = report::ddOPortrait;
        Rpt().PrintWidth = 10080;
        AddExportTools(false);
    };
    r.DataInitialize = [this] { m_fetched = false; };
    r.FetchData = [this](bool& eof) {
        eof = !m_rowGiven || m_fetched;
        m_fetched = true;
    };
    ph.Format = [this](report::Section&) { setHeading(); };
    d.Format = [this](report::Section&) { formatDetail(); };
    r.ReportEnd = [this] { EnableExportTools(); };
    ToolbarClick = [this](const report::Tool& tool) {
        if (tool.Caption == QLatin1String("Export")) designer::ExportReport(*this, nullptr, true, false, -1);
    };
}

rptCustomerRecord::~rptCustomerRecord() = default;

void rptCustomerRecord::Customer(long lngNAID)
{
    m_row.clear();
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(lngNAID), jet::dbOpenSnapshot);
    m_rowGiven = !rs->EOF_();
    if (m_rowGiven)
        for (long i = 0; i < rs->Fields().Count(); ++i)
            m_row.insert(rs->Fields(i).Name(), vb::NzStr(rs->Fields(i).Value()));
    rs->Close();
    Caption(xavora::pf->SetTitle(KindText(field("NARecType")), true));
    Tag(Caption());
}

void rptCustomerRecord::FormToReturnTo(forms::Form* form)
{
    ReturnForm(form);
    MakeResizer(form, false);
}

QString rptCustomerRecord::field(const char* name) const { return m_row.value(QString::fromLatin1(name)); }

QString rptCustomerRecord::KindText(const QString& strRecType)
{
    QString type = strRecType;
    type.remove(QLatin1Char('N'));
    if (type.contains(QLatin1Char('S')) && type.contains(QLatin1Char('F'))) return QStringLiteral("Member/Supplier Record");
    if (type.contains(QLatin1Char('F'))) return QStringLiteral("Member Record");
    if (type.contains(QLatin1Char('S'))) return QStringLiteral("Supplier Record");
    if (type.contains(QLatin1Char('B'))) return QStringLiteral("Customer Record");
    return QStringLiteral("Unspecified Record");
}

QString rptCustomerRecord::StatementCopyText(const QString& strMode)
{
    if (strMode.isEmpty()) return QStringLiteral("None");
    if (strMode == QLatin1String("E")) return QStringLiteral("Email");
    if (strMode == QLatin1String("F")) return QStringLiteral("Fax");
    return QStringLiteral("Email & Fax");
}

void rptCustomerRecord::setHeading()
{
    const QString type = field("NARecType");
    m_lblRecType->Caption = KindText(type);
    bool fixedKind = false;
    for (QChar c : QStringLiteral("^@~VT")) fixedKind = fixedKind || type.contains(c);
    const bool refShown = !fixedKind && xavora::pf->TranslateParamString(xavora::g->g_strOptionsDataMax, 41) > 0;
    m_lblRefNo->Visible = refShown;
    m_txtRefNo->Visible = refShown;
    m_txtRefNo->Text = field("NASeq");
}

void rptCustomerRecord::formatDetail()
{
    auto& g = *xavora::g;
    const QString type = field("NARecType");
    for (auto& [f, data] : m_bound) f->Text = m_row.value(data);

    QString withoutN = type;
    withoutN.remove(QLatin1Char('N'));
    const bool member = withoutN.contains(QLatin1Char('F'));
    m_lblPayment->Visible = m_txtPayment->Visible = member;
    const bool statement = member && g.MY_USER_NO == QLatin1String("828");
    m_lblStatement->Visible = m_txtStatement->Visible = statement;
    if (member) {
        auto methods = Vorlen::LoadPaymentMethodList();
        if (!xavora::DAO_ADO->AlignADORS(methods, field("NAPayType"), QStringLiteral("Code"))) methods->MoveFirst();
        m_txtPayment->Text = vb::NzStr(methods->Fields("FullDescription").Value()).trimmed();
        methods->Close();
        m_txtStatement->Text = StatementCopyText(field("NAStatementMode"));
    }

    int e = 6094;
    if (m_addInfoDisplay) {
        m_lblAddInfo->Top = 6094;
        m_shpAddInfo->Top = 6520;
        m_txtAddInfo->Top = 6560;
        e = 8504;
    }
    m_lblAddInfo->Visible = m_shpAddInfo->Visible = m_txtAddInfo->Visible = m_addInfoDisplay;
    m_txtAddInfo->Text = m_addInfo;
    int gTop = e;
    if (m_delDisplay) {
        m_lblDel->Top = e;
        m_shpDel->Top = e + 426;
        m_txtDel->Top = e + 466;
        gTop = e + 2693;
    }
    m_lblDel->Visible = m_shpDel->Visible = m_txtDel->Visible = m_delDisplay;
    m_txtDel->Text = m_delAddresses;
    m_lblPAYE->Visible = m_txtPAYE->Visible = m_payeDisplay;
    m_txtPAYE->Text = m_payeRef;

    m_lnActionsEnd->Y1 = m_lnActionsEnd->Y2 = gTop + 141;
    m_lblOtherNotes->Top = gTop + 284;
    m_lblDate->Top = m_lblDetails->Top = gTop + 710;
    m_lnDetailX->Y1 = m_lnDetailX->Y2 = gTop + 1033;
    m_lnDetailY->Y1 = gTop + 710;
    m_lnDetailY->Y2 = gTop + 1277;

    // The notes table runs to the foot of the page.
    report::Report& r = Rpt();
    const int page = report::PaperSizeTwips(r.Printer.PaperSize, r.Printer.Orientation).height();
    r.Detail().Height = std::max(gTop + 1400, page - r.PageSettings.TopMargin - r.PageSettings.BottomMargin -
                                                  r.PageHeader().Height - r.PageFooter().Height - 300);
}

int rptCustomerRecord::OtherNotesTop() const { return m_lblOtherNotes->Top; }
int rptCustomerRecord::ActionsEndY() const { return m_lnActionsEnd->Y1; }
int rptCustomerRecord::DelAddressesLabelTop() const { return m_lblDel->Top; }
int rptCustomerRecord::DelAddressesBoxTop() const { return m_shpDel->Top; }
bool rptCustomerRecord::RefNoShown() const { return m_txtRefNo->Visible; }
QString rptCustomerRecord::KindShown() const { return m_lblRecType->Caption; }
