#include "libs/shared/helpers/ParameterLimits.h"

namespace ulvshared {

namespace {

// Days: the readers take them into dates (before and after the working day
// and the animals' events) and into 32-bit day counts, several of them
// negated; four figures keep every window's dates in the calendar.
constexpr std::int32_t kMostDays = 9999;

constexpr ParameterLimit kLimits[] = {
    {"BMVWP", 0, kMostDays},         {"BMSrv2PD", 0, kMostDays},      {"BMAssumePD", 0, kMostDays},
    {"BMPredictDue", 0, kMostDays},  {"BMDryPLen", 0, kMostDays},     {"BMFRNSB1", 0, kMostDays},
    {"BMFRNSB2", 0, kMostDays},      {"BMFRNSrvLimit", 0, kMostDays}, {"BMFRRet1", 0, kMostDays},
    {"BMFRRet2", 0, kMostDays},      {"BMFRPDLimit", 0, kMostDays},   {"BMFRDryDueBy", 0, kMostDays},
    {"BMFRDryCalve1", 0, kMostDays}, {"BMFRDryCalve2", 0, kMostDays}, {"BMFRDue1", 0, kMostDays},
    {"BMFRDue2", 0, kMostDays},      {"SMVWP", 0, kMostDays},         {"SMSrv2Scan", 0, kMostDays},
    {"SMPredictDue", 0, kMostDays},  {"SMAssumePD", 0, kMostDays},    {"SMFRNSrvLimit", 0, kMostDays},
    {"SMFRScanLimit", 0, kMostDays}, {"SMFRDue1", 0, kMostDays},      {"SMFRDue2", 0, kMostDays},
    {"SMFRToTup1", 0, kMostDays},    {"SMFRToTup2", 0, kMostDays},
    // A head count, read as a 32-bit number; 0 has it worked out from the herd.
    {"BMHdForValidRec", 0, 2147483647},
};

} // namespace

const ParameterLimit* FindParameterLimit(const QString& name)
{
    const QString key = name.trimmed();
    for (const ParameterLimit& l : kLimits)
        if (key.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

FieldNumber ReadParameterNumber(const QString& name, const QString& text, const QString& caption)
{
    NumberRule rule;
    if (const ParameterLimit* l = FindParameterLimit(name)) {
        rule.least = l->least;
        rule.most = l->most;
    }
    return ReadFieldNumber(jet::JetType::Long, text, caption, rule);
}

bool ParameterValueUsable(const QString& name, const QString& stored, QString* plain)
{
    if (!FindParameterLimit(name)) {
        if (plain) *plain = stored;
        return true;
    }
    // Its readers read it as plain figures ("1,500" would be 1 to some);
    // an empty value is one not set.
    if (stored.contains(QLatin1Char(','))) return false;
    const FieldNumber n = ReadParameterNumber(name, stored, name);
    if (!n.fits) return false;
    if (plain) *plain = QString::number(qint64(n.value));
    return true;
}

} // namespace ulvshared
