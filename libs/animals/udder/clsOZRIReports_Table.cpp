// The udder-health engine: the computer's working table TEMP_OZRI_TABLE<PCID>
// (its columns per report type, dropped and created for every run) and the
// writer that turns the herd monthly details into its rows.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <utility>

namespace {

using Column = std::pair<QString, QString>; // name, Jet type

std::vector<Column> Columns(const QString& strRptType)
{
    std::vector<Column> cols{{QStringLiteral("LSIDNo"), QStringLiteral("LONG")},
                             {QStringLiteral("Month"), QStringLiteral("LONG")},
                             {QStringLiteral("DateLong"), QStringLiteral("LONG")},
                             {QStringLiteral("CurrentStatus"), QStringLiteral("TEXT(10)")},
                             {QStringLiteral("InHerd"), QStringLiteral("LONG")}};
    // "Name:TYPE" pairs; a bare name is LONG.
    auto add = [&cols](const char* list) {
        for (const QString& item : QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype colon = item.indexOf(QLatin1Char(':'));
            if (colon < 0)
                cols.emplace_back(item, QStringLiteral("LONG"));
            else
                cols.emplace_back(item.left(colon), item.mid(colon + 1));
        }
    };
    if (strRptType == QLatin1String("HPSCC")) {
        add("CalvedDate CurrentDP:TEXT(10) CurrentDPSuccess:TEXT(10) CurrentINF:TEXT(10) CurrentLIMI:TEXT(10) DiM "
            "InMilk LactationNo PreviousINF:TEXT(10) SCCOver200 ThirtyDay:TEXT(10)");
    } else if (strRptType == QLatin1String("ISCC")) {
        add("AbsentCountLact CalvingINF:TEXT(10) CMCowCasesToDate CMLastDate CurrentCellCount CurrentINF:TEXT(10) "
            "CurrentRecording CurrentYield:DOUBLE DiM LactationNo LameDate MastitisInSevenDays:LOGICAL "
            "PreviousINF:TEXT(10) SCCOver200CountLact");
    } else if (strRptType == QLatin1String("MCPS")) {
        add("CalvedDate CMCasesToDate CurrentCellCount CurrentFat:DOUBLE CurrentINF:TEXT(10) CurrentProtein:DOUBLE "
            "CurrentYield:DOUBLE DiM DryDate FatToDate:DOUBLE LactationNo LameDate MastitisInSevenDays:LOGICAL PDDate "
            "PDResult ProteinToDate:DOUBLE YieldToDate:DOUBLE");
    } else if (strRptType == QLatin1String("UHAL")) {
        add("AbsentCountLact CalvingINF:TEXT(10) CMCasesToDate CMQuartersAffected:TEXT(14) CurrentCellCount "
            "CurrentINF:TEXT(10) CurrentRecording CurrentYield:DOUBLE DiM EstDryDate LactationNo LameDate "
            "MastitisInSevenDays:LOGICAL PDResult PreviousINF:TEXT(10) SCCOver200CountLact");
    } else if (strRptType == QLatin1String("DOLR")) {
        add("CMLastDate CurrentCellCount CurrentDCT:TEXT(10) EstDryDate LactationNo");
    } else if (strRptType == QLatin1String("HDSUM")) {
        add("CalvedDate CI CMCowFatal CMCowMild CMCowModerate CMCowSevere CMCowToxic CurrentCellCount "
            "CurrentDP:TEXT(10) CurrentFat:DOUBLE CurrentINF:TEXT(10) CurrentLIMI:TEXT(10) CurrentProtein:DOUBLE "
            "CurrentYield:DOUBLE DiM LFLDiM FirstServeDate InHerdAtRec InMilk InMilkAtRec LactationNo "
            "LastComplete305Yield:DOUBLE LastComplete305LactNo LastServeDate NoServes PregnancyDate PrevCellCount "
            "PrevSCCThresh SCCOver200 ThirtyDay:TEXT(10) ThisSCCThresh YieldToDate:DOUBLE");
    } else if (strRptType == QLatin1String("HPMA")) {
        add("CalvedDate Calved CI CM CMCowAffected CMCowCase CMCowCaseD CMCowCaseDR CMCowCaseLR CMCure CMD CMDR CMLR "
            "CMMild CMModerate CMSevere CMToxic CMUnknown CMRCure CurrentDP:TEXT(10) CurrentINF:TEXT(10) "
            "DaysAtRiskDry DaysAtRiskLactation DaysAtRiskOverall DaysInHerd DaysInMilk DaysInPeriod DiM DryDays "
            "LactationNo SM SMCowCase SMCowCaseDR SMCowCaseLR SMCure SMDR SMLR SMRCure ThirtyDay:TEXT(10)");
    }
    return cols;
}

// The last month of the window written for a report type; -1 for none.
std::int32_t WindowEnd(const QString& strRptType, std::int32_t n)
{
    if (strRptType == QLatin1String("UHAL")) return std::min(3, n);
    if (strRptType == QLatin1String("ISCC") || strRptType == QLatin1String("MCPS")) return 0;
    if (strRptType == QLatin1String("DOLR")) return std::min(2, n);
    if (strRptType == QLatin1String("HPSCC") || strRptType == QLatin1String("HPMA")) return n;
    return -1;
}

jet::DatabasePtr DataSet()
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll)
        throw vb::Error(91, QStringLiteral("clsOZRIReports"), QStringLiteral("No data set is open."));
    return ulvanimals::g->DBDll;
}

} // namespace

std::pair<std::int32_t, std::int32_t> clsOZRIReports::SplitDaysAtRisk(std::int32_t r, std::int32_t c,
                                                                      bool earliestMonth)
{
    if (r == 0) return {0, 0};
    if (earliestMonth || c == 0) return r > 30 ? std::pair{30, r - 30} : std::pair{r, 0};
    if (c > 30) return {0, r};
    return c + r > 30 ? std::pair{30 - c, r - (30 - c)} : std::pair{r, 0};
}

QString clsOZRIReports::WorkingTableName()
{
    return QStringLiteral("TEMP_OZRI_TABLE") + (ulvanimals::g ? ulvanimals::g->g_strPCID : QString());
}

QStringList clsOZRIReports::WorkingTableColumns(const QString& strRptType)
{
    QStringList names;
    for (const Column& c : Columns(strRptType)) names << c.first;
    return names;
}

QString clsOZRIReports::WorkingTableDefinition(const QString& strRptType)
{
    const std::vector<Column> cols = Columns(strRptType);
    QString list;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        list += QStringLiteral("   ") + cols[i].first + QLatin1Char(' ') + cols[i].second;
        list += (i + 1 < cols.size()) ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return QStringLiteral("CREATE TABLE ") + WorkingTableName() + QStringLiteral(" (") + list + QLatin1Char(')');
}

void clsOZRIReports::PrepareWorkingTable()
{
    jet::DatabasePtr db = DataSet();
    const QString name = WorkingTableName();
    if (DAO_ADO_Functions().DBDeleteTempTable(name, &db)) {
        db->Execute(WorkingTableDefinition(m_strRptType), jet::dbFailOnError);
        db->TableDefs().Refresh();
        return;
    }
    // The old table could not be dropped: it is emptied and kept only when
    // it has this report type's columns, else the run stops here.
    db->TableDefs().Refresh();
    QStringList have;
    if (jet::TableDefPtr def = db->TableDefs(name)) {
        jet::Fields& fields = def->Fields();
        for (long i = 0; i < fields.Count(); ++i) have << fields.Item(i).Name();
    }
    const QStringList want = WorkingTableColumns(m_strRptType);
    bool same = have.size() == want.size();
    for (qsizetype i = 0; same && i < want.size(); ++i) same = have[i].compare(want[i], Qt::CaseInsensitive) == 0;
    if (!same) {
        throw vb::Error(ErrWorkingTable, ErrSource,
                        QStringLiteral("The udder-health working table of this computer is in use and could not be "
                                       "replaced. Please close any report that is using it and try again."));
    }
    db->Execute(QStringLiteral("DELETE * FROM ") + name, jet::dbFailOnError);
}

void clsOZRIReports::WriteOZRIDataToFile()
{
    const std::int32_t n = m_lngMonthsToReturn;
    const std::int32_t last = WindowEnd(m_strRptType, n);
    if (last < 0 || !m_dicMonthlyDetails || !m_dicMDMap) return;
    const QString& type = m_strRptType;
    const bool hpscc = type == QLatin1String("HPSCC"), hpma = type == QLatin1String("HPMA"),
               iscc = type == QLatin1String("ISCC"), mcps = type == QLatin1String("MCPS"),
               uhal = type == QLatin1String("UHAL"), dolr = type == QLatin1String("DOLR");

    jet::DatabasePtr db = DataSet();
    db->BeginTrans();
    jet::RecordsetPtr rs;
    try {
        rs = db->OpenRecordset(WorkingTableName(), jet::dbOpenDynaset, jet::dbAppendOnly);
        // The table's fields, looked up once.
        QHash<QString, jet::Field*> fieldOf;
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            jet::Field& f = rs->Fields().Item(i);
            fieldOf.insert(f.Name(), &f);
        }
        auto column = [&fieldOf](const QString& name) -> jet::Field& {
            const auto it = fieldOf.constFind(name);
            if (it == fieldOf.constEnd())
                throw vb::Error(3265, QStringLiteral("WriteOZRIDataToFile"),
                                QStringLiteral("Item not found in this collection: ") + name);
            return **it;
        };

        for (const vb::Variant& key : m_dicMonthlyDetails->Keys()) {
            m_vntCowMonths = StoredCowMonths(*m_dicMonthlyDetails->Find(key));
            // The cow's months, read by field name.
            auto slotText = [this](const QString& field, std::int32_t m) { return CowMonthSlot(field, m); };
            auto isNumeric = [this](const QString& field, std::int32_t m, double& out) {
                const std::int32_t pos = FieldPos(field), w = FieldWidth(field);
                if (pos <= 0) return false;
                return SlotNumber(m_vntCowMonths[std::size_t(pos)], m * w, w, out);
            };
            auto slotNumber = [&isNumeric](const QString& field, std::int32_t m) -> double {
                double v = 0;
                isNumeric(field, m, v);
                return v;
            };
            // A slot text into a number column: the number it spells.
            auto numberOf = [&isNumeric](const QString& field, std::int32_t m) -> vb::Variant {
                double v = 0;
                if (!isNumeric(field, m, v)) return vb::Variant::Null();
                return vb::Variant(v);
            };

            std::int32_t p = 0, d = 0, mk = 0, h = 0, k = 0, r = 0, c = 0;
            for (std::int32_t m = n; m >= 0; --m) {
                const std::int32_t t = std::int32_t(slotNumber(QStringLiteral("RecordingDate"), m));
                const std::int32_t l = std::int32_t(slotNumber(QStringLiteral("LactationNo"), m));
                const bool inHerd = slotNumber(QStringLiteral("CowInHerd"), m) > 0;
                const std::int32_t gap = t - p;
                double v = 0;
                if (!dolr) {
                    mk = std::int32_t(slotNumber(QStringLiteral("CowInMilk"), m));
                    if (isNumeric(QStringLiteral("DiM"), m, v))
                        d = std::int32_t(v);
                    else if (mk == 1 && p > 0)
                        d += gap;
                }
                if (hpma) {
                    if (slotNumber(QStringLiteral("Calved"), m) > 0) r = c = 0;
                    if (!inHerd) {
                        h = k = r = c = 0;
                    } else {
                        h = isNumeric(QStringLiteral("DaysInHerd"), m, v) ? std::int32_t(v) : (p > 0 ? gap : 0);
                        k = isNumeric(QStringLiteral("DaysInMilk"), m, v) ? std::int32_t(v)
                                                                            : (mk == 1 && p > 0 ? gap : 0);
                        if (isNumeric(QStringLiteral("DaysAtRisk"), m, v)) {
                            r = std::int32_t(v) - (c > 30 ? 1 : 0);
                        } else if (mk == 1 && p > 0) {
                            r = gap;
                        } else {
                            r = c = 0;
                        }
                    }
                }
                if (!inHerd) mk = 0;

                if (m <= last) {
                    rs->AddNew();
                    column(QStringLiteral("LSIDNo")) = key;
                    column(QStringLiteral("Month")) = vb::Variant(m);
                    column(QStringLiteral("DateLong")) = numberOf(QStringLiteral("RecordingDate"), m);
                    column(QStringLiteral("CurrentStatus")) = vb::Variant(slotText(QStringLiteral("CurrentStatus"), m));
                    auto text = [&](const char* name) {
                        const QString f = QString::fromLatin1(name);
                        column(f) = vb::Variant(slotText(f, m));
                    };
                    auto number = [&](const char* name) {
                        const QString f = QString::fromLatin1(name);
                        column(f) = numberOf(f, m);
                    };
                    auto thousandths = [&](const char* name) {
                        const QString f = QString::fromLatin1(name);
                        column(f) = vb::Variant(slotNumber(f, m) / 1000.0);
                    };
                    if (!dolr) text("CurrentINF");
                    if (hpscc || hpma) {
                        text("CurrentDP");
                        text("ThirtyDay");
                    }
                    if (iscc || uhal) {
                        text("CalvingINF");
                        text("PreviousINF");
                    }
                    if (dolr) text("CurrentDCT");
                    column(QStringLiteral("LactationNo")) = vb::Variant(l);
                    if (!dolr) column(QStringLiteral("DiM")) = vb::Variant(d);
                    if (hpscc) {
                        column(QStringLiteral("InMilk")) = vb::Variant(mk);
                        number("SCCOver200");
                        text("CurrentLIMI");
                        column(QStringLiteral("CurrentDPSuccess")) =
                            vb::Variant(slotText(QStringLiteral("CurrentDPSuccess"), m).trimmed());
                    }
                    if (hpma) {
                        for (const char* f : {"DryDays", "Calved", "CI", "CMCowAffected", "CM", "CMD", "CMDR", "CMLR",
                                              "CMCowCase", "CMCowCaseD", "CMCowCaseDR", "CMCowCaseLR", "CMCure",
                                              "CMRCure", "CMMild", "CMModerate", "CMSevere", "CMToxic", "CMUnknown",
                                              "SM", "SMDR", "SMLR", "SMCowCase", "SMCowCaseDR", "SMCowCaseLR", "SMCure",
                                              "SMRCure", "DaysInPeriod"})
                            number(f);
                        column(QStringLiteral("InHerd")) = numberOf(QStringLiteral("CowInHerd"), m);
                        column(QStringLiteral("DaysInHerd")) = vb::Variant(h);
                        column(QStringLiteral("DaysInMilk")) = vb::Variant(k);
                        const auto [dry, lact] = SplitDaysAtRisk(r, c, m == n);
                        column(QStringLiteral("DaysAtRiskDry")) = vb::Variant(dry);
                        column(QStringLiteral("DaysAtRiskLactation")) = vb::Variant(lact);
                        std::int32_t overall = 0;
                        if (isNumeric(QStringLiteral("DaysAtRiskOverall"), m, v))
                            overall = std::int32_t(v);
                        else if (inHerd && p != 0 && l >= 1)
                            overall = gap;
                        column(QStringLiteral("DaysAtRiskOverall")) = vb::Variant(overall);
                    }
                    if (iscc) number("CMCowCasesToDate");
                    if (mcps) {
                        number("DryDate");
                        number("PDDate");
                        thousandths("FatToDate");
                        thousandths("ProteinToDate");
                        thousandths("YieldToDate");
                        thousandths("CurrentFat");
                        thousandths("CurrentProtein");
                    }
                    if (uhal)
                        column(QStringLiteral("CMQuartersAffected")) =
                            vb::Variant(slotText(QStringLiteral("CMQuartersAffected"), m).trimmed());
                    if (hpscc || hpma || mcps) number("CalvedDate");
                    if (iscc || uhal) {
                        number("AbsentCountLact");
                        number("CurrentRecording");
                        number("SCCOver200CountLact");
                    }
                    if (mcps || uhal) {
                        number("CMCasesToDate");
                        number("PDResult");
                    }
                    if (iscc || dolr) number("CMLastDate");
                    if (iscc || mcps || uhal) {
                        number("LameDate");
                        column(QStringLiteral("MastitisInSevenDays")) =
                            vb::Variant(slotText(QStringLiteral("MastitisInSevenDays"), m) == QLatin1String("1"));
                        thousandths("CurrentYield");
                    }
                    if (!hpscc && !hpma) number("CurrentCellCount");
                    if (uhal || dolr) number("EstDryDate");
                    rs->Update();
                }
                c += r;
                p = t;
            }
        }
        rs->Close();
        db->CommitTrans();
    } catch (...) {
        if (rs) {
            try {
                if (rs->EditMode() != 0) rs->CancelUpdate();
                rs->Close();
            } catch (...) {
            }
        }
        db->Rollback();
        throw;
    }
}
