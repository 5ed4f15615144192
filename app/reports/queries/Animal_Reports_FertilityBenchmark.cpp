// The fertility benchmarking file of a dairy herd for one breeding season:
// per cow her calving, up to five inseminations with their sires, whether she
// is in calf and her lactation number, as XML for the scheme's upload.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/ui/SpecialFolders.h"
#include "app/ui/modResize.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace Animal_Reports {

namespace {

QString isoDate(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")); }

// The apostrophe is replaced last; done first, the ampersand of its entity would itself be
// escaped.
QString escaped(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;")); }

// Dropping the time lets events be compared by whole days.
std::int32_t dayOf(vb::Date d) { return static_cast<std::int32_t>(std::floor(d.serial)); }

} // namespace

// Works in one pass, so the events must arrive grouped by cow and in date order within each cow.
// Day 0 stands for no calving yet or no service yet.
std::vector<BenchmarkCow> FertilityBenchmarkCows(const std::vector<BenchmarkEvent>& events, vb::Date dtmStart,
                                                 vb::Date dtmEnd, vb::Date dtmEarliestCalving)
{
    const std::int32_t S = dayOf(dtmStart), E = dayOf(dtmEnd), C = dayOf(dtmEarliestCalving);
    // Services count from 15 October of the start year to 13 October of the end year, both
    // inclusive, whatever the exact start and end dates are.
    const std::int32_t windowFrom = dayOf(vb::DateSerial(vb::Year(dtmStart), 10, 15));
    const std::int32_t windowTo = dayOf(vb::DateSerial(vb::Year(dtmEnd), 10, 13));
    std::vector<BenchmarkCow> out;

    BenchmarkCow cow;
    std::int32_t current = 0, calving = 0;
    // firstBeforeStart records that the first calving found lay before the season; done stops
    // reading a cow once a further calving closes her record.
    bool started = false, firstBeforeStart = false, done = false;
    // A cow is written only if she has a calving. When her first one came before the season she
    // also needs a service; one that calved within the season is listed even if never served.
    auto finish = [&] {
        if (started && calving && (!cow.services.empty() || !firstBeforeStart)) {
            cow.calving = vb::Date(double(calving));
            out.push_back(cow);
        }
    };
    // Services and the pregnancy belong to one calving, so taking another starts them afresh.
    auto takeCalving = [&](std::int32_t day) {
        calving = day;
        cow.services.clear();
        cow.pregnant = false;
    };
    for (const BenchmarkEvent& e : events) {
        // A change of animal number closes the previous cow and clears everything held for her.
        // For the first event there is nothing to close, which started tells finish.
        if (!started || e.lsid != current) {
            finish();
            started = true;
            current = e.lsid;
            cow = BenchmarkCow{};
            cow.ukTag = e.earTag.trimmed();
            cow.cowID = e.mgtCode.trimmed().isEmpty() ? cow.ukTag : e.mgtCode.trimmed();
            cow.lactNo = e.lactNoToDate;
            calving = 0;
            firstBeforeStart = done = false;
        }
        if (done) continue;
        const std::int32_t day = dayOf(e.date);
        const std::int32_t lastService = cow.services.empty() ? 0 : dayOf(cow.services.back().date);
        if (e.kind == QLatin1String("B")) {
            // A calving outside the range is ignored altogether; it neither opens nor closes a
            // record.
            if (day < C || day > E) continue;
            if (!calving) {
                takeCalving(day);
                // A calving before the season is held provisionally, and one on or after the start
                // takes its place. With a start on day 100, calvings on days 60 and 130 leave 130.
                // If the first is already on day 130, the next in range ends the record, as what
                // follows belongs to another lactation.
                firstBeforeStart = day < S;
            } else if (day >= S && firstBeforeStart) {
                takeCalving(day);
            } else {
                done = true;
            }
        } else if (e.kind == QLatin1String("P")) {
            // Each diagnosis overwrites the last, so a negative after a positive clears the
            // pregnancy. Without a counted service it has no effect.
            if (calving && !cow.services.empty())
                cow.pregnant = lastService <= day && e.subType.trimmed() == QLatin1String("+");
        } else if (e.kind == QLatin1String("A")) {
            // An abortion on or after the day of the last service ends the pregnancy.
            if (calving && !cow.services.empty() && cow.pregnant) cow.pregnant = lastService > day;
        } else if (e.kind == QLatin1String("S")) {
            // With a calving on day 100, a service on day 113 is ignored and one on day 114
            // counts.
            if (!calving || day < calving + 14 || day < windowFrom || day > windowTo) continue;
            BenchmarkService s;
            s.date = vb::Date(double(day));
            s.sireName = e.sireName.trimmed().isEmpty() ? e.sireEarTag.trimmed() : e.sireName.trimmed();
            s.sirePedNo = e.sirePedNo.trimmed();
            s.sireBreed = e.sireBreed.trimmed();
            // A service less than three days after the last one replaces it, sire included. After
            // day 200, day 202 takes its place and day 203 would be a new service. The next gap is
            // measured from the replacement.
            if (cow.services.empty() || lastService <= day - 3) cow.services.push_back(s);
            else cow.services.back() = s;
            // An earlier diagnosis says nothing about this service, so she must be found in calf
            // again.
            cow.pregnant = false;
        }
    }
    // No change of animal follows the last cow, so she is closed here.
    finish();
    return out;
}

QString FertilityBenchmarkXML(const std::vector<BenchmarkCow>& cows)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>"), QStringLiteral("<DairyDataset>")};
    // Values are escaped here, so callers pass plain text. The names go in as they are and must be
    // valid tags.
    auto element = [&lines](const char* name, const QString& value) {
        lines << QStringLiteral("<%1>").arg(QLatin1String(name)) + escaped(value) +
                     QStringLiteral("</%1>").arg(QLatin1String(name));
    };
    for (const BenchmarkCow& c : cows) {
        lines << QStringLiteral("<DairyData>");
        element("CowID", c.cowID);
        element("UK9", c.ukTag);
        element("Calving", isoDate(c.calving));
        // Five service blocks are written for every cow, with empty elements where she had fewer.
        // A sixth or later service is left out.
        for (int k = 1; k <= 5; ++k) {
            lines << QStringLiteral("<Service%1>").arg(k);
            const bool has = std::size_t(k) <= c.services.size();
            const BenchmarkService s = has ? c.services[std::size_t(k - 1)] : BenchmarkService{};
            element("Date", has ? isoDate(s.date) : QString());
            element("PedName", s.sireName);
            element("PedNo", s.sirePedNo);
            element("BreedCode", s.sireBreed);
            lines << QStringLiteral("</Service%1>").arg(k);
        }
        element("Pregnant", c.pregnant ? QStringLiteral("1") : QStringLiteral("0"));
        const QString lact = vb::NzStr(c.lactNo).trimmed();
        bool numeric = false;
        const double n = lact.toDouble(&numeric);
        // Fractions are cut and the number is capped at 12, so 14 becomes 12; an empty or
        // non-numeric value becomes 0.
        element("LactationNo", numeric ? QString::number(n > 12 ? 12 : static_cast<long>(n)) : QStringLiteral("0"));
        lines << QStringLiteral("</DairyData>");
    }
    lines << QStringLiteral("</DairyDataset>");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void WriteFertilityBenchmarkXML(vb::Date dtmStart, vb::Date dtmEnd, vb::Date dtmEarliestCalving,
                                const QString& strLSType)
{
    Declarations& g = *xavora::g;
    jet::Database& db = *g.DBDll;
    const QString eventsQuery = QStringLiteral("TEMP_NI_BENCHMARKING") + g.g_strPCID;
    const QString selQuery = QStringLiteral("TEMP_NI_ANI_SEL") + g.g_strPCID;
    const QString endText = vb::Format(vb::Variant(dtmEnd), QStringLiteral("dd/mm/yyyy"));

    CAniReports ani;
    clsAniSelectSQL sel;
    // A query of the same name left by an earlier run would stand in the way of creating this one,
    // so each is deleted first.
    xavora::DAO_ADO->DBDeleteTempQuery(eventsQuery);
    xavora::DAO_ADO->CreateQueryDefX(eventsQuery, ani.FertilitySeasonsTempQuery(endText));
    xavora::DAO_ADO->DBDeleteTempQuery(selQuery);
    sel.SubQueryName = QStringLiteral("TEMP_NI_ANI_Q") + g.g_strPCID;
    sel.Selection->LSIDType = strLSType.trimmed();
    sel.Selection->DairyOnly = true;
    sel.Selection->LactNoAtDate = endText;
    sel.Returns->EarTag = true;
    sel.Returns->MgtCode = true;
    sel.Returns->LactNo = true;
    sel.Returns->LactNoToDate = true;
    xavora::DAO_ADO->CreateQueryDefX(selQuery, sel.sql());

    // The order is what FertilityBenchmarkCows relies on. Within a day InStr puts an abortion
    // first at 0, then calving 1, diagnosis 2 and heat 3; the blank in the string leaves place 4
    // to services. The sire's breed code falls back from his breed to the stock type and then to
    // FR. The test on UseID removes animals without events.
    const QString sql =
        QStringLiteral(
            "SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSEarTag AS LSEarTag, TQ.XLSMgtCode AS LSMgtCode, TQ.LactNo, "
            "TQ.LactNoToDate, TFQ.UseDate AS FertDate, TFQ.UseDSID AS FertDSID, TFQ.UseDSIDType AS FertDSIDType, "
            "TFQ.UseSubType AS FertSubType, TFQ.DSAddInfo1 AS SireLSIDNo, Sire.LSPedNo AS SirePedNo, Sire.LSName AS "
            "SirePedName, Sire.LSEarTag AS SireEarTag, IIf(Nz(SireBreed.BrdIreEqu, '') <> '', SireBreed.BrdIreEqu, "
            "IIf(Nz(ST.STDFBreed, '') <> '', ST.STDFBreed, 'FR')) AS SireBreed FROM ((([") +
        selQuery + QStringLiteral("] AS TQ LEFT JOIN [") + eventsQuery +
        QStringLiteral("] AS TFQ ON TQ.XLSIDNo = TFQ.UseLSID) LEFT JOIN Livestock AS Sire ON Sire.LSIDNo = "
                       "TFQ.DSAddInfo1) LEFT JOIN Breed AS SireBreed ON (SireBreed.BrdLiveType = Left(Sire.LSIDType, 1) "
                       "AND SireBreed.BrdCode = Sire.LSBreed)) LEFT JOIN StockTypes AS ST ON ST.STType = ") +
        ulvshared::SqlQuote(strLSType.trimmed()) +
        QStringLiteral(" WHERE NOT IsNull(TFQ.UseID) AND TFQ.DateSeasonNo >= -1 ORDER BY TQ.XLSIDNo, TFQ.UseDate, "
                       "IIf(TFQ.UseDSIDType = 'ZI', 4, InStr('BPH URDW', TFQ.DSFixed))");
    std::vector<BenchmarkEvent> events;
    {
        // The recordset lives in this block so that it is released before tidy deletes the queries
        // it reads from.
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            const QString letter = strLSType.trimmed().left(1);
            const std::int32_t calvingItem = xavora::pf->GetDSFixedNo(QStringLiteral("B"), letter);
            const std::int32_t pdItem = xavora::pf->GetDSFixedNo(QStringLiteral("P"), letter);
            // A result of zero here means there is no such item. The test below checks for that,
            // as an event with a null item also reads as zero and would otherwise pass for an
            // abortion.
            const std::int32_t abortionItem = xavora::pf->GetDSFixedNo(QStringLiteral("A"), letter, true);
            for (; !rs->EOF_(); rs->MoveNext()) {
                BenchmarkEvent e;
                e.lsid = vb::CLng((*rs)(QStringLiteral("LSIDNo")));
                e.earTag = vb::NzStr((*rs)(QStringLiteral("LSEarTag")));
                e.mgtCode = vb::NzStr((*rs)(QStringLiteral("LSMgtCode")));
                e.lactNoToDate = (*rs)(QStringLiteral("LactNoToDate"));
                e.date = vb::CDate((*rs)(QStringLiteral("FertDate")));
                const std::int32_t item = vb::CLng(vb::NzDbl((*rs)(QStringLiteral("FertDSID"))));
                // Services are told by their type, whichever item was used; the rest by item
                // number. An event matching none keeps an empty kind, which the pass over the cows
                // ignores.
                if (vb::NzStr((*rs)(QStringLiteral("FertDSIDType"))).trimmed() == QLatin1String("ZI"))
                    e.kind = QStringLiteral("S");
                else if (item == calvingItem) e.kind = QStringLiteral("B");
                else if (item == pdItem) e.kind = QStringLiteral("P");
                else if (abortionItem && item == abortionItem) e.kind = QStringLiteral("A");
                e.subType = vb::NzStr((*rs)(QStringLiteral("FertSubType")));
                e.sireName = vb::NzStr((*rs)(QStringLiteral("SirePedName")));
                e.sireEarTag = vb::NzStr((*rs)(QStringLiteral("SireEarTag")));
                e.sirePedNo = vb::NzStr((*rs)(QStringLiteral("SirePedNo")));
                e.sireBreed = vb::NzStr((*rs)(QStringLiteral("SireBreed")));
                events.push_back(e);
            }
        }
    }
    const QString none = QStringLiteral("There are no fertility benchmarking records to send to the file.");
    // Both ways out after the queries have been read call this, so the two temporary queries do
    // not stay in the database.
    auto tidy = [&] {
        xavora::DAO_ADO->DBDeleteTempQuery(eventsQuery);
        xavora::DAO_ADO->DBDeleteTempQuery(selQuery);
    };
    if (events.empty()) {
        modResize::MsgBoxCenterOnForm(none, forms::vbExclamation, g.g_strProgName);
        tidy();
        return;
    }
    const std::vector<BenchmarkCow> cows = FertilityBenchmarkCows(events, dtmStart, dtmEnd, dtmEarliestCalving);
    xavora::fp->checkBackupDir(QStringLiteral("Export"));
    // The name holds just the two years, for example 2021_2022.xml, so another run for the same
    // years overwrites the file, whatever the stock type.
    const QString fileName = QStringLiteral("%1_%2.xml").arg(vb::Year(dtmStart)).arg(vb::Year(dtmEnd));
    const QString path = os::nativePath(os::joinPath(os::joinPath(os::appPath(), QStringLiteral("Export")), fileName));
    {
        // The block closes the file, and so flushes it, before it is copied below.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            vb::Raise(75, QStringLiteral("WriteFertilityBenchmarkXML"), QStringLiteral("Path/File access error"));
        f.write(FertilityBenchmarkXML(cows).toUtf8());
    }
    // Events were found but no cow qualified: the Export folder then holds a file with an empty
    // data set, and no copy is made.
    if (cows.empty()) {
        modResize::MsgBoxCenterOnForm(none, forms::vbExclamation, g.g_strProgName);
    } else {
        // The copy goes where the shared desktop is; without one the file
        // stays in the Export folder only.
        const QString desktop = modAPIShell::GetSpecialFolderPath(modAPIShell::CSIDL_COMMON_DESKTOPDIRECTORY);
        if (!desktop.isEmpty()) {
            const QString folder = os::joinPath(desktop, QStringLiteral("Fertility Benchmarking Upload"));
            QDir().mkpath(folder);
            const QString copy = os::joinPath(folder, fileName);
            // QFile::copy does not overwrite, so an earlier copy has to go first.
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
        modResize::MsgBoxCenterOnForm(QStringLiteral("A file called '") + fileName +
                                          QStringLiteral("' has been created in a folder called \r'Fertility "
                                                         "Benchmarking Upload' on your desktop.\r\rPlease upload to the "
                                                         "central CAFRE Fertility Benchmarking Online \rDatabase as per "
                                                         "their instructions."),
                                      forms::vbInformation, g.g_strProgName);
    }
    tidy();
}

} // namespace Animal_Reports
