// The globals an opened data set fills beyond its Control row's basics: the
// login, the diary settings, the year ends and working-date dates, the herd
// and sheep kinds, and the small dictionaries the animal screens read.
#include "app/startup/VarSet.h"

#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/Logins.h"
#include "app/ui/LoginScreen.h"
#include "app/utilities/DataSetSettings.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace VarSet {

namespace {

LoginHook& loginHook()
{
    static LoginHook hook;
    return hook;
}

// The Control row's fields as text (a field the data set does not have
// reads as empty).
class ControlRow {
public:
    ControlRow()
    {
        m_rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    }
    ~ControlRow() { m_rs->Close(); }
    QString text(const QString& field) const
    {
        if (m_rs->EOF_() || !m_rs->Fields().Contains(field)) return {};
        return vb::NzStr(m_rs->Fields(field).Value());
    }
    bool flag(const QString& field) const
    {
        const QString t = text(field).trimmed();
        return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    }

private:
    jet::RecordsetPtr m_rs;
};

// A diary setting item: "1" (or any number but 0, or "True") is on.
bool itemOn(const QString& item)
{
    const QString t = item.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

} // namespace

void SetLoginHook(LoginHook hook)
{
    loginHook() = std::move(hook);
}

bool LoginToDataSet()
{
    if (loginHook()) return loginHook()();
    // The login dialog of the data set's login method, over the login screen.
    return Logins::LogInToOpenDataSet(xavora::LoginScreen());
}

void LoadSheepSexDictionary()
{
    auto dic = std::make_shared<vb::Dictionary>();
    jet::RecordsetPtr rs;
    xavora::pf->LoadSex(rs, QStringLiteral("S"));
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant key(vb::NzStr(rs->Fields(QStringLiteral("Sex")).Value()).trimmed());
        // A code kept twice keeps its first description: a second Add would
        // stop the data set from opening.
        if (!dic->Exists(key)) dic->Add(key, vb::Variant(vb::NzStr(rs->Fields(QStringLiteral("SexDesc")).Value()).trimmed()));
    }
    if (rs) rs->Close();
    xavora::g->g_dicSheepSex = dic;
}

void LoadScheduleParams()
{
    auto& g = *xavora::g;
    const QString params = ControlRow().text(QStringLiteral("CFScheduleParams"));
    const QStringList items = params.isEmpty() ? QStringList() : params.split(QLatin1Char(','));
    auto item = [&](int n) { return n <= items.size() ? itemOn(items.at(n - 1)) : false; };  // counted from 1
    g.g_blnGenerateSysRecs = item(1);
    g.g_blnAutoUpStats = item(2);
    g.g_blnAutoDepreciate = g.g_intACCLevel > 1 && item(3);
    xavora::g_blnScheduleSwitches.fill(false);
    for (int sw = 1; sw <= xavora::cnstMaxScheduleSwitches; ++sw) xavora::g_blnScheduleSwitches[sw] = item(sw + 3);
    // Passport and movement notifications are always checked.
    xavora::g_blnScheduleSwitches[3] = true;
}

void SetYearEndDates(bool blnResetWorkingDate)
{
    auto& g = *xavora::g;
    if (g.g_intACCLevel > 0) {
        DataSetSettings::LoadYearEnds(*xavora::g_dbDataSet);
    } else {
        // No accounts: every date lies in the current year.
        g.g_dtmThisYE = vb::DateSerial(2999, 12, 31);
        g.g_dtmLastYE = vb::DateSerial(1899, 12, 31);
        xavora::pf->SetPreviousYEDates(g.g_dtmThisYE, g.g_dtmLastYE, QStringLiteral("31/12/1899"));
    }
    if (blnResetWorkingDate) {
        g.g_dtmToday = vb::Date(std::floor(vb::Now().serial));
        SetWorkingDateGlobals(g.g_dtmToday);
    }
}

vb::Date SetWorkingDateGlobals(vb::Date dtmDateIn, bool, bool)
{
    auto& g = *xavora::g;
    g.g_dtmFieldAvPriceStartDateCost = vb::DateAdd(QStringLiteral("m"), -18, dtmDateIn);
    g.g_dtmFieldAvPriceStartDateRevenue = vb::DateAdd(QStringLiteral("m"), -9, dtmDateIn);
    return dtmDateIn;
}

void SetHerdAndControlGlobals()
{
    auto& g = *xavora::g;
    jet::Database& db = *xavora::g_dbDataSet;

    // Herd kind from the cattle stock types: all dairy, all beef, or both / none.
    auto kinds = [&](const char* like, int& diary, int& other) {
        diary = other = 0;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT STBNoFlag FROM StockTypes WHERE STType LIKE '") +
                                       QLatin1String(like) + QStringLiteral("'"),
                                   jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) (vb::CBool(rs->Fields(0L).Value()) ? diary : other)++;
        rs->Close();
    };
    int beef = 0, dairy = 0;
    kinds("B*", beef, dairy);
    if (dairy > 0 && beef == 0) {
        xavora::g_intCattleHerdKind = 0;
        xavora::g_strCattleCaption = QStringLiteral("&Dairy");
    } else if (beef > 0 && dairy == 0) {
        xavora::g_intCattleHerdKind = 1;
        xavora::g_strCattleCaption = QStringLiteral("&Beef");
    } else {
        xavora::g_intCattleHerdKind = 2;
        xavora::g_strCattleCaption = QStringLiteral("&Cattle");
    }
    // Sheep: individually recorded (every type), diary (none), or mixed / none.
    int sheepDiary = 0, sheepIndividual = 0;
    kinds("S*", sheepIndividual, sheepDiary);
    xavora::g_intSheepRecordMode = sheepIndividual > 0 && sheepDiary == 0 ? 0
                                   : sheepDiary > 0 && sheepIndividual == 0 ? 1
                                                                            : 2;
    xavora::g_strCurrentLSType = g.g_intSMLevel > 0 && g.g_intBMLevel == 0 ? QStringLiteral("S") : QStringLiteral("B");

    const ControlRow control;
    xavora::g_intFMRecordRB209 =
        static_cast<int>(vb::Val(control.text(QStringLiteral("CFFMParams")).section(QLatin1Char(','), 0, 0)));
    xavora::g_blnArchiveData = control.flag(QStringLiteral("CFArchive"));
    if (xavora::g_blnArchiveData) g.g_blnRPT = true;
    xavora::g_blnCFLerapsFlag = control.flag(QStringLiteral("CFLerapsFlag"));
    xavora::g_strCFSOPName = control.text(QStringLiteral("CFSOPName"));
    // Passports go on being marked as received unless notifications are
    // sent and the data set says otherwise.
    const QString bmParams = control.text(QStringLiteral("CFBMParams"));
    xavora::g_blnAutoMarkAsReceived = (g.g_blnBCMSEMail || g.g_blnCTSWS) && !bmParams.isEmpty()
                                          ? itemOn(bmParams.section(QLatin1Char(','), 0, 0))
                                          : true;
}

void LoadPredictDueDays()
{
    auto& g = *xavora::g;
    auto dic = std::make_shared<vb::Dictionary>();
    for (const QString& type : g.g_cnstValidAniLSTypes.ToString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        dic->SetItem(vb::Variant(type.trimmed()), vb::Variant(std::int32_t(0)));
    for (const char* type : {"B", "S"}) {
        const QString value =
            xavora::pf->GetParameterField(QString::fromLatin1(type) + QStringLiteral("MPredictDue")).trimmed();
        if (!value.isEmpty() && vb::IsNumeric(vb::Variant(value)))
            dic->SetItem(vb::Variant(QString::fromLatin1(type)), vb::Variant(vb::CLng(vb::Variant(value))));
    }
    g.g_dicPredictDue = dic;
}

void LoadGestationDays()
{
    auto& g = *xavora::g;
    const QStringList values = ControlRow().text(QStringLiteral("CFGest")).split(QLatin1Char(','));
    auto dic = std::make_shared<vb::Dictionary>();
    int i = 0;
    for (const QString& type : g.g_cnstValidAniLSTypes.ToString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString value = values.value(i++).trimmed();
        const std::int32_t days =
            !value.isEmpty() && vb::IsNumeric(vb::Variant(value)) ? vb::CLng(vb::Variant(value)) : 0;
        dic->SetItem(vb::Variant(type.trimmed()), vb::Variant(days));
    }
    g.g_dicGest = dic;
}

void LoadFertilityHeadings()
{
    const ControlRow control;
    for (int i = 1; i <= 10; ++i)
        xavora::g_strFertHeadings[i] =
            control.text(QStringLiteral("CFFertHead%1").arg(i, 2, 10, QLatin1Char('0'))).trimmed();
}

} // namespace VarSet
