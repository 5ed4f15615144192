#pragma once
// The herd event loop of an udder-health run, written against any engine
// that offers the udder-health engine's cow members (clsOZRIReports; the
// tests hand it a recording stand-in).  Five sorted streams - the cows, their
// events, arrivals, departures and milk recordings - are read once each and
// walked side by side; each cow's rows up to the report's recording date are
// fed to the engine in date order, each preceded by the pending-recording and
// drying-off checks and the month assignment.
#include "app/ui/CShowProgress.h"
#include "platform/jet/Database.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace modOZRI_Indices::detail {

// The five statements of the loop (the cows read from strAniSelectQuery).
QString HerdCowsSQL(const QString& strAniSelectQuery);
QString HerdEventsSQL();
QString HerdArrivalsSQL();
QString HerdDeparturesSQL();
QString HerdRecordingsSQL();

// A stream's key: the animal as ten digits and the date as "YYYYMMDD"; a
// used-up stream has ten tildes, which sort after every real key.
QString StreamKey(std::int32_t lngLSID, const vb::Variant& vntDate);
inline const QString kUsedUp = QStringLiteral("~~~~~~~~~~");

// The key of the row a stream stands on, from its animal and date fields.
inline QString RowKey(const jet::RecordsetPtr& rs, const char* lsidField, const char* dateField)
{
    if (!rs || rs->EOF_()) return kUsedUp;
    return StreamKey((*rs)(QLatin1String(lsidField)).ToLong(), (*rs)(QLatin1String(dateField)));
}

template <class Engine>
void RunHerdEventLoop(Engine& engine, jet::Database& db, const QString& strRptType, const QString& strAniSelectQuery,
                      vb::Date dtmRecordingDate, std::shared_ptr<jet::ado::Recordset>& rsMonthEnds,
                      std::int32_t lngMonthsToReturn, std::int32_t& lngFirstMonth, bool blnAddLastYearsDate,
                      const QString& strLactNoRange, const QString& strDiMRange, CShowProgress* objProgress,
                      std::int32_t lngLastYearsMonth)
{
    const std::int32_t N = lngMonthsToReturn;
    auto open = [&db](const QString& sql) {
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            rs->MoveLast();
            rs->MoveFirst();
        }
        return rs;
    };

    jet::RecordsetPtr rsCows = open(HerdCowsSQL(strAniSelectQuery));
    if (strRptType == QLatin1String("HDSUM") && objProgress)
        objProgress->StartProgressDetail(QStringLiteral("Processing"), 0,
                                         rsCows->RecordCount() * 8 + N * 3 + lngLastYearsMonth * 2 + 2);

    jet::RecordsetPtr rsEvents = open(HerdEventsSQL());
    jet::RecordsetPtr rsOn = open(HerdArrivalsSQL());
    jet::RecordsetPtr rsOff = open(HerdDeparturesSQL());
    jet::RecordsetPtr rsRecs = open(HerdRecordingsSQL());

    QString keyEvent = RowKey(rsEvents, "UseLSID", "UseDate");
    QString keyOn = RowKey(rsOn, "MoveLSID", "MoveDate");
    QString keyOff = RowKey(rsOff, "MoveLSID", "MoveDate");
    QString keyRec = RowKey(rsRecs, "MALSID", "MADate");

    const bool monthEndsExist = rsMonthEnds && rsMonthEnds->RecordCount() > 0 &&
                                !(rsMonthEnds->BOF_() && rsMonthEnds->EOF_());
    if (monthEndsExist) {
        rsMonthEnds->MoveLast();
        rsMonthEnds->MoveFirst();
    }

    std::int32_t lngCurMonth = 0;
    std::int32_t lngThisMonth = 0;
    if (rsCows->EOF_()) return;

    auto monthEndMonth = [&]() -> std::int32_t {
        return (monthEndsExist && !rsMonthEnds->EOF_()) ? rsMonthEnds->Fields(QStringLiteral("Month")).Value().ToLong()
                                                        : 0;
    };
    auto monthEndDate = [&]() -> vb::Date {
        return (monthEndsExist && !rsMonthEnds->EOF_())
                   ? vb::Date(rsMonthEnds->Fields(QStringLiteral("RecordingDate")).Value().ToDouble())
                   : vb::Date();
    };
    // The three calls every data row gets before its own.
    auto common = [&](vb::Date d, bool onOff) {
        engine.CheckPseudoRecordings(d, lngThisMonth, lngCurMonth, lngFirstMonth);
        engine.CheckDryDate(d, lngThisMonth);
        engine.SetEventMonth(d, monthEndMonth(), monthEndDate(), onOff, lngCurMonth, blnAddLastYearsDate);
        lngThisMonth = std::min(lngCurMonth, N);
    };
    auto dateOf = [](const jet::RecordsetPtr& rs, const char* field) {
        const vb::Variant v = (*rs)(QLatin1String(field));
        return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
    };
    auto longOf = [](const jet::RecordsetPtr& rs, const char* field) {
        const vb::Variant v = (*rs)(QLatin1String(field));
        return v.IsNull() || v.IsEmpty() ? std::int32_t(0) : v.ToLong();
    };
    auto textOf = [](const jet::RecordsetPtr& rs, const char* field) {
        const vb::Variant v = (*rs)(QLatin1String(field));
        return v.IsNull() || v.IsEmpty() ? QString() : v.ToString();
    };
    auto numOf = [](const jet::RecordsetPtr& rs, const char* field) {
        const vb::Variant v = (*rs)(QLatin1String(field));
        return v.IsNull() || v.IsEmpty() ? 0.0 : v.ToDouble();
    };

    std::int32_t lngCurrentLactNo = 0;
    auto handleRecording = [&]() {
        const vb::Date d = dateOf(rsRecs, "MADate");
        common(d, false);
        engine.ProcessRecording(d, numOf(rsRecs, "MAQty1") + numOf(rsRecs, "MAQty2") + numOf(rsRecs, "MAQty3"),
                                numOf(rsRecs, "MACellCount"), numOf(rsRecs, "MAFat"), numOf(rsRecs, "MAProtein"),
                                numOf(rsRecs, "MALactose"), lngThisMonth, lngCurMonth, lngFirstMonth);
    };
    // The event's own call after the common three.
    auto eventCall = [&]() {
        const vb::Date d = dateOf(rsEvents, "UseDate");
        const QString type = textOf(rsEvents, "UseDSIDType").trimmed();
        if (type == QLatin1String("ZI")) {
            engine.ProcessServed(d, lngThisMonth, lngCurMonth, lngFirstMonth);
            return;
        }
        if (type != QLatin1String("ZZ")) return;
        const QString fixed = textOf(rsEvents, "DSFixed").trimmed();
        if (fixed == QLatin1String("B")) {
            engine.ProcessCalving(rsEvents, rsRecs, rsOff, lngThisMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("P")) {
            engine.ProcessPD(d, textOf(rsEvents, "UseSubType"), lngCurrentLactNo, lngThisMonth, lngCurMonth,
                             lngFirstMonth);
        } else if (fixed == QLatin1String("D")) {
            engine.ProcessDry(d, lngThisMonth, lngCurMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("Z")) {
            engine.ProcessMastitis(d, longOf(rsEvents, "UseQuarterFL"), longOf(rsEvents, "UseQuarterFR"),
                                   longOf(rsEvents, "UseQuarterBL"), longOf(rsEvents, "UseQuarterBR"),
                                   longOf(rsEvents, "UseAddInfo1") != 0,
                                   longOf(rsEvents, "UseDSLoc"), lngThisMonth, lngCurMonth, strLactNoRange,
                                   strDiMRange);
        } else if (fixed == QLatin1String("H")) {
            engine.ProcessHeat();
        } else if (fixed == QLatin1String("U")) {
            engine.ProcessImplant(d, lngThisMonth, lngCurMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("R")) {
            engine.ProcessRunWith();
        } else if (fixed == QLatin1String("L")) {
            engine.ProcessLame(d, lngCurrentLactNo, lngThisMonth, lngCurMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("A")) {
            engine.ProcessAbort(lngThisMonth);
        }
    };
    auto isDryingOff = [&]() {
        return textOf(rsEvents, "UseDSIDType").trimmed() == QLatin1String("ZZ") &&
               textOf(rsEvents, "DSFixed").trimmed() == QLatin1String("D");
    };
    // Moves a stream on to its first row of animal L or later.
    auto catchUp = [](const jet::RecordsetPtr& rs, const char* lsid, const char* date, QString& key, std::int32_t L) {
        while (!rs->EOF_() && (*rs)(QLatin1String(lsid)).ToLong() < L) rs->MoveNext();
        key = RowKey(rs, lsid, date);
    };

    long cowIndex = 0;
    while (!rsCows->EOF_()) {
        const std::int32_t L = (*rsCows)(QStringLiteral("LSIDNo")).ToLong();
        catchUp(rsEvents, "UseLSID", "UseDate", keyEvent, L);
        catchUp(rsOn, "MoveLSID", "MoveDate", keyOn, L);
        catchUp(rsOff, "MoveLSID", "MoveDate", keyOff, L);
        catchUp(rsRecs, "MALSID", "MADate", keyRec, L);

        std::int32_t lngLSIDOut = 0;
        const vb::Variant due = (*rsCows)(QStringLiteral("DueDateSort"));
        engine.SetLSIDNo(L, lngLSIDOut, 0, lngCurMonth, lngFirstMonth, rsRecs,
                         due.IsNull() || due.IsEmpty() ? vb::Date() : vb::Date(due.ToDouble()));
        keyRec = RowKey(rsRecs, "MALSID", "MADate");
        lngCurrentLactNo = longOf(rsCows, "CurrentLactNo");

        const QString endKey = StreamKey(L, vb::Variant(dtmRecordingDate));
        QString keyMonthEnd = kUsedUp;
        if (monthEndsExist) {
            rsMonthEnds->MoveFirst();
            keyMonthEnd = StreamKey(L, rsMonthEnds->Fields(QStringLiteral("RecordingDate")).Value());
        }

        for (;;) {
            const QString K = std::min({keyEvent, keyOn, keyRec, keyOff, keyMonthEnd});
            if (K > endKey) break;

            while (keyOn <= K) {
                const vb::Date d = dateOf(rsOn, "MoveDate");
                common(d, true);
                engine.ProcessOnFarm(d, lngThisMonth);
                rsOn->MoveNext();
                keyOn = RowKey(rsOn, "MoveLSID", "MoveDate");
            }
            while (keyEvent <= K) {
                const vb::Date d = dateOf(rsEvents, "UseDate");
                common(d, false);
                if (isDryingOff() && keyRec <= K) {
                    // The drying-off is held back while one recording of the
                    // day goes in before it.
                    handleRecording();
                    common(d, false);
                    engine.ProcessDry(d, lngThisMonth, lngCurMonth, lngFirstMonth);
                    rsRecs->MoveNext();
                    keyRec = RowKey(rsRecs, "MALSID", "MADate");
                } else {
                    eventCall();
                    // The calving looks ahead in the streams and puts them
                    // back; take up their keys again.
                    keyRec = RowKey(rsRecs, "MALSID", "MADate");
                    keyOff = RowKey(rsOff, "MoveLSID", "MoveDate");
                }
                rsEvents->MoveNext();
                keyEvent = RowKey(rsEvents, "UseLSID", "UseDate");
            }
            while (keyRec <= K) {
                handleRecording();
                rsRecs->MoveNext();
                keyRec = RowKey(rsRecs, "MALSID", "MADate");
            }
            while (keyOff <= K) {
                const vb::Date d = dateOf(rsOff, "MoveDate");
                common(d, true);
                engine.ProcessOffFarm(d, textOf(rsOff, "MoveSubType").trimmed(), textOf(rsOff, "InvBatchNo").trimmed(),
                                      lngThisMonth, lngFirstMonth);
                rsOff->MoveNext();
                keyOff = RowKey(rsOff, "MoveLSID", "MoveDate");
            }
            while (keyMonthEnd <= K) {
                rsMonthEnds->MoveNext();
                keyMonthEnd = rsMonthEnds->EOF_()
                                  ? kUsedUp
                                  : StreamKey(L, rsMonthEnds->Fields(QStringLiteral("RecordingDate")).Value());
            }
        }
        if (objProgress) objProgress->UpdateProgressDetail(cowIndex * 6, QString());
        ++cowIndex;
        rsCows->MoveNext();
    }
    std::int32_t lngLSIDOut = 0;
    engine.SetLSIDNo(0, lngLSIDOut, 0, lngCurMonth, lngFirstMonth, rsRecs);
}

} // namespace modOZRI_Indices::detail
