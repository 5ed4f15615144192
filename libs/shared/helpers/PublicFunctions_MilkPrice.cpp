// Milk price on a date (cached from the MilkPrice table), NVZ years and
// manure classes, and the sources from which farm data can be imported.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/jet/Recordset.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

#include <cmath>

using jet::ado::Recordset;

namespace {

void openPriceList(Recordset& rs)
{
    rs.setCursorLocation(jet::ado::adUseClient);
    rs.Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
}

float singleOf(const vb::Variant& v)
{
    if (v.IsNull()) vb::Raise(94);
    return static_cast<float>(v.ToDouble());
}

} // namespace

vb::Currency PublicFunctions::MilkPriceAt(vb::Date dtmIn, float sngFatPCIn, float sngProteinPCIn,
                                          bool blnResetIn)
{
    if (blnResetIn || !m_blnMilkPricesLoaded) {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT ") + QStringLiteral("    * ")
                                         + QStringLiteral("FROM ") + QStringLiteral("    MilkPrice ")
                                         + QStringLiteral("ORDER BY ") + QStringLiteral("    MilkPrice.MPDate "),
                                     jet::dbOpenSnapshot);
        long n = 0;
        if (!rs->EOF_()) {
            rs->MoveLast();
            n = rs->RecordCount();
            rs->MoveFirst();
        }
        m_sngMilkPrices.assign(size_t(n) + 1, std::array<float, 7>{});
        m_dtmMilkPriceDates.assign(size_t(n) + 1, vb::Date());
        static const char* const names[] = {nullptr, "MPPrice", "MPFat", "MPProt", "MPTP", "MPSA", "MPTBC"};
        for (size_t row = 1; row <= size_t(n) && !rs->EOF_(); ++row) {
            for (int f = 1; f <= 6; ++f)
                m_sngMilkPrices[row][size_t(f)] = singleOf((*rs)(QString::fromLatin1(names[f])));
            const vb::Variant date = (*rs)(QStringLiteral("MPDate"));
            if (date.IsNull()) vb::Raise(94);
            m_dtmMilkPriceDates[row] = vb::CDate(date);
            rs->MoveNext();
        }
        if (n > 0) m_sngMilkPrices[0] = m_sngMilkPrices[1];
        rs->Close();
        m_blnMilkPricesLoaded = true;
    }

    size_t found = 0;
    for (size_t i = 0; i < m_dtmMilkPriceDates.size() && dtmIn >= m_dtmMilkPriceDates[i]; ++i) found = i;
    const auto& p = m_sngMilkPrices[found];
    double price;
    if (std::fabs(p[1]) > static_cast<double>(0.000001f)) {
        price = p[1];
    } else {
        price = double(sngFatPCIn) * double(p[2]);
        price += double(sngProteinPCIn) * double(p[3]);
        price += double(p[4]);
        price += double(p[5]);
        price += double(p[6]);
    }
    return vb::Currency::FromDouble(vb::Round(price, 4));
}

std::shared_ptr<Recordset> PublicFunctions::GetNVZYears()
{
    if (!g) vb::Raise(91);
    std::int32_t lastYear = vb::Year(g->g_dtmToday) + 3;
    if (lastYear < 2010) lastYear = 2012;
    auto rsMax = db().OpenRecordset(QStringLiteral("SELECT MAX(NVZDYear) AS MaxYear FROM NVZData"),
                                    jet::dbOpenSnapshot);
    if (!rsMax->EOF_()) {
        const vb::Variant maxYear = (*rsMax)(QStringLiteral("MaxYear"));
        if (!maxYear.IsNull() && !maxYear.IsEmpty() && maxYear.ToLong() > lastYear) lastYear = maxYear.ToLong();
    }
    rsMax->Close();

    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 4);
    openPriceList(*rs);
    for (std::int32_t y = 2009; y <= lastYear; ++y) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(y);
        rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(QString::number(y));
        rs->Update();
    }
    return rs;
}

std::shared_ptr<Recordset> PublicFunctions::GetNVZManureClassification(bool bSlurryOnlyIn)
{
    struct Row { const char* code; const char* desc; bool notSlurry; };
    static const Row rows[] = {{"CD", "Dairy Cow", false},   {"CO", "Cattle (non Dairy)", false},
                               {"P", "Pig", false},          {"AH", "Hen Excreta", true},
                               {"AP", "Poultry Litter", true}, {"O", "Other", true}};
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adVarChar, 2);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 20);
    openPriceList(*rs);
    for (const Row& r : rows) {
        if (r.notSlurry && bSlurryOnlyIn) continue;
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(QString::fromLatin1(r.code));
        rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(QString::fromLatin1(r.desc));
        rs->Update();
    }
    return rs;
}

QString PublicFunctions::nmrLoginUrl()
{
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("ImportSources"),
                                    QStringLiteral("NMRLoginURL"),
                                    QStringLiteral("https://www.nmr.co.uk/login"));
}

QString PublicFunctions::cisLoginUrl()
{
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("ImportSources"),
                                    QStringLiteral("CISLoginURL"),
                                    QStringLiteral("https://www.thecis.co.uk/login"));
}

std::shared_ptr<Recordset> PublicFunctions::XavGetImportSourceADO(bool bForDisplay)
{
    static const QString filterA = QStringLiteral(
        "Data Files (*.sdz;*.sdf)|*.sdz;*.sdf|Compressed Data Files (*.sdz)|*.sdz|Data Files (*.sdf)|*.sdf");
    static const QString filterB = QStringLiteral(
        "Data Files (*.exe;*.dat)|*.exe;*.dat|Compressed Data Files (*.exe)|*.exe|Data Files (*.dat)|*.dat");
    static const QString filterC = QStringLiteral("Data Files (*.edb)|*.edb");
    static const QString filterD = QStringLiteral("Data Files (*.dat)|*.dat");
    static const QString filterE = QStringLiteral("ADS Data Files (*.ads)|*.ads");
    static const QString filterF = QStringLiteral("Data Files (*.txt)|*.txt");
    static const QString filterG = QStringLiteral("Data Files (*.txt;*.csv)|*.txt;*.csv");
    struct Row { QString code, type, shortDesc, desc, pattern; int view; };
    const std::vector<Row> rows = {
        {QStringLiteral("OZR"), QStringLiteral("Internal"), QStringLiteral("OZR"), QStringLiteral("OZR Sorvale"), filterA, 1},
        {QStringLiteral("NVL"), QStringLiteral("Internal"), QStringLiteral("Norvell"), QStringLiteral("Norvell"), filterA, 1},
        {QStringLiteral("ORVEX"), QStringLiteral("Internal"), QStringLiteral("Orvex"), QStringLiteral("Orvex"), filterA, 1},
        {QStringLiteral("CDL"), QStringLiteral("Import"), QStringLiteral("CDL Import"), QStringLiteral("CDL Data File"), filterB, 2},
        {QStringLiteral("EDB"), QStringLiteral("Import"), QStringLiteral("Interherd"), QStringLiteral("Interherd"), filterC, 1},
        {QStringLiteral("EDIDAP"), QStringLiteral("Import"), QStringLiteral("Uniform-Agri"), QStringLiteral("Uniform-Agri"), filterD, 1},
        {QStringLiteral("WF-PAR"), QStringLiteral("Import"), QStringLiteral("Westfalia"), QStringLiteral("Westfalia Parlour"), filterE, 1},
        {QStringLiteral("ICBF"), QStringLiteral("Import"), QStringLiteral("ICBF"), QStringLiteral("Irish Cattle Breeding Federation"), filterF, 1},
        {QStringLiteral("BRSN"), QStringLiteral("Import"), QStringLiteral("Brisant"), QStringLiteral("Generic File (Brisant)"), filterG, 1},
        {QStringLiteral("NVL$"), QStringLiteral("Internal"), QStringLiteral("Norvell"), QStringLiteral("Norvell"), filterA, 1},
        {QStringLiteral("OZR$"), QStringLiteral("Internal"), QStringLiteral("OZR"), QStringLiteral("OZR Sorvale"), filterA, 1},
        {QStringLiteral("ORVEX$"), QStringLiteral("Internal"), QStringLiteral("Orvex"), QStringLiteral("Orvex"), filterA, 1},
    };
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 6);
    rs->Fields().Append(QStringLiteral("GeneralType"), jet::ado::adChar, 10);
    rs->Fields().Append(QStringLiteral("ShortDescription"), jet::ado::adChar, 15);
    rs->Fields().Append(QStringLiteral("Description"), jet::ado::adChar, 32);
    rs->Fields().Append(QStringLiteral("CDPattern"), jet::ado::adChar, 255);
    rs->Fields().Append(QStringLiteral("ImportSourceView"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("WebsiteText"), jet::ado::adChar, 1000);
    rs->Fields().Append(QStringLiteral("WebsiteURL"), jet::ado::adChar, 255);
    openPriceList(*rs);
    const size_t count = bForDisplay ? 9 : rows.size();
    for (size_t i = 0; i < count; ++i) {
        const Row& r = rows[i];
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(r.code);
        rs->Fields(QStringLiteral("GeneralType")) = vb::Variant(r.type);
        rs->Fields(QStringLiteral("ShortDescription")) = vb::Variant(r.shortDesc);
        rs->Fields(QStringLiteral("Description")) = vb::Variant(r.desc);
        rs->Fields(QStringLiteral("CDPattern")) = vb::Variant(r.pattern);
        rs->Fields(QStringLiteral("ImportSourceView")) = vb::Variant(r.view);
        if (r.code == QLatin1String("CDL")) {
            rs->Fields(QStringLiteral("WebsiteText")) = vb::Variant(QStringLiteral(
                "If you don't already have the most up to date CDL for this farm you can click on one of "
                "the buttons below and we will open your web browser on the required login page."));
            rs->Fields(QStringLiteral("WebsiteURL")) = vb::Variant(
                QStringLiteral("Visit NMR Site|") + nmrLoginUrl() + QStringLiteral(",Visit CIS Site|") + cisLoginUrl());
        }
        rs->Update();
    }
    return rs;
}
