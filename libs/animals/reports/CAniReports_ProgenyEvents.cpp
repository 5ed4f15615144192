// Progeny summary: the dam's breeding events (calvings, weanings and
// services), read once, and the scan that gives each calf row the dam's
// calving interval, services, weaning and calving comment.
#include "libs/animals/reports/CAniReports_ProgenyRun.h"

namespace ulvanimals::progeny {

// Reads the breeding events into one snapshot and derives each calf's figures from it by a forward
// scan. The query sorts by date, and by cow first in calf-at-foot mode, and scanForCalf depends on
// that order: it stops at the first row of another cow and takes the first service it meets as the
// earliest. finishCalfRow calls the scan once per calf, with calvingDate and cowNo already set for
// that calf.
void Run::openEventList()
{
    QString s = QStringLiteral("SELECT ");
    if (atFoot) s += QStringLiteral("   ") + cowsQ + QStringLiteral(".XLSIDNo AS CowLSID, ");
    s += QStringLiteral("    Usage.UseID,     Usage.UseDSIDType,     Usage.UseDate,     Usage.UseType, "
                        "    Usage.UseDesc,      Deadstock.DSFixed,     Deadstock.DSIDType,     Usage.UseDSLoc  FROM ");
    if (atFoot)
        s += QStringLiteral("   (   ") + cowsQ + QStringLiteral("    LEFT JOIN       Usage    ON       (") + cowsQ
             + QStringLiteral(".XLSIDNo = Usage.UseLSID)) ");
    else
        s += QStringLiteral("    Usage ");
    s += QStringLiteral("    LEFT JOIN         Deadstock     ON         (Usage.UseDSID = Deadstock.DSIDNo) WHERE ");
    if (!atFoot) s += QStringLiteral("    (Usage.UseLSID = ") + QString::number(damId) + QStringLiteral(")     AND ");
    s += QStringLiteral("    (         (Usage.UseDSIDType = 'ZI')         OR         (Deadstock.DSFixed like '[BWU]')     ) "
                        "ORDER BY ");
    if (atFoot) s += QStringLiteral("   ") + cowsQ + QStringLiteral(".XLSIDNo, ");
    s += QStringLiteral("    Usage.UseDate ASC ");
    events = db->CreateQueryDef(QString(), s)->OpenRecordset(jet::dbOpenSnapshot);
}

void Run::scanForCalf()
{
    // Without an earlier calving the interval runs from the dam's own birth date. These defaults
    // also stand when the dam has no events.
    prevCalvingDate = atFoot ? cowDob : damDob;
    firstServiceDate = 0;
    serveCount = 0;
    weaningDate = 0;
    calvingComment = sheep ? lambComment : QString();
    if (events->EOF_() && events->BOF_()) return;
    events->MoveFirst();
    if (atFoot) {
        events->FindFirst(QStringLiteral("CowLSID = ") + QString::number(cowNo));
        if (events->NoMatch()) return;
    }
    bool afterBirth = false;
    for (; !events->EOF_(); events->MoveNext()) {
        if (atFoot && vb::NzLng(events->Fields(QStringLiteral("CowLSID")).Value()) != cowNo) break;
        const QString fixed = vb::NzStr(events->Fields(QStringLiteral("DSFixed")).Value());
        const long date = DayNo(events->Fields(QStringLiteral("UseDate")).Value());
        // Births are read before the date test, so the event on the calving day itself can still
        // supply the comment or still-birth count.
        if (!afterBirth) {
            if (fixed == QLatin1String("B")) {
                if (sheep) {
                    stillCount = vb::NzLng(events->Fields(QStringLiteral("UseDSLoc")).Value());
                    calvEventNo = vb::NzLng(events->Fields(QStringLiteral("UseID")).Value());
                } else {
                    calvingComment = vb::NzStr(events->Fields(QStringLiteral("UseDesc")).Value());
                }
            }
            if (date >= calvingDate) {
                afterBirth = true;
            } else if (fixed == QLatin1String("B")) {
                // Each earlier calving restarts the service count. With births on days 1000 and
                // 1400, services on 1080 and 1100 and a calf born on 1400, the result is 1000 as
                // previous calving, 1080 as first service and 2 serves.
                prevCalvingDate = date;
                firstServiceDate = 0;
                serveCount = 0;
            } else if (fixed == QLatin1String("U")
                       || vb::NzStr(events->Fields(QStringLiteral("DSIDType")).Value()) == QLatin1String("ZI")) {
                if (firstServiceDate == 0) firstServiceDate = date;
                ++serveCount;
            }
        } else if (fixed == QLatin1String("B")) {
            // The next calving came before a weaning, so weaningDate stays 0 and finishCalfRow
            // leaves DaysToWean blank.
            break;
        } else if (fixed == QLatin1String("W")) {
            weaningDate = date;
            break;
        }
    }
}

} // namespace ulvanimals::progeny
