/*
 * Answers small questions about the herd, mostly from the open data set. Both herd number
 * functions go through herdComment, which fetches one customer's NAComment; that text is split at
 * '|', the first part being the official number and the second the milk-recording one.
 * LoadSemenList works on a text file instead: each line is checked, then goes to an in-memory list
 * and optionally a lookup dictionary, or into an error report. The remaining functions read a
 * single value or do plain date arithmetic and share no state.
 */
#include "app/animals/rules/HerdNumbers.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/FileViewer.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QFileInfo>

namespace Animal_Functions {

namespace {

jet::Database& herdNumbersDb() { return *xavora::g_dbDataSet; }

// NAComment of the farm business or of the stock type's keeper; null when no row.
bool herdComment(const QString& strLSType, bool blnUseFarm, QString& comment)
{
    // The LEFT JOIN keeps the stock type's row even when its STNAID matches no customer, so such a
    // type counts as found with a Null comment, which NzStr turns into text.
    const QString sql =
        blnUseFarm ? QStringLiteral("SELECT NAComment FROM Customers WHERE NAID = ") + QString::number(xavora::g->g_lngHomeNAID)
                   : QStringLiteral("SELECT Customers.NAComment FROM StockTypes LEFT JOIN Customers ON StockTypes.STNAID = "
                                    "Customers.NAID WHERE StockTypes.STType = ") +
                         ulvshared::SqlQuote(strLSType);
    auto rs = herdNumbersDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    comment = found ? vb::NzStr(rs->Fields(0L).Value()) : QString();
    rs->Close();
    return found;
}

} // namespace

// The found flag of herdComment is not needed: with no row the comment is empty, and the blank
// first part then leads to the number from GetUID.
QString GetOfficialHerdNumber(const QString& strLSType, bool blnUseFarm)
{
    QString comment;
    herdComment(strLSType, blnUseFarm, comment);
    QString mark = comment.section(QLatin1Char('|'), 0, 0);
    if (mark.trimmed().isEmpty()) mark = xavora::pf->GetUID();
    if (mark.startsWith(QStringLiteral("UK"))) {
        // The longer prefixes are tested before the plain "UK" is cut: for home country "I",
        // "UK9123" and "UK 9123" both give "123", while any other country gets "9123" from either.
        if (xavora::g->g_strHomeCountry == QStringLiteral("I") && mark.startsWith(QStringLiteral("UK9")))
            mark = mark.mid(3);
        else if (xavora::g->g_strHomeCountry == QStringLiteral("I") && mark.startsWith(QStringLiteral("UK 9")))
            mark = mark.mid(4);
        else
            mark = mark.mid(2);
    }
    // Cutting "UK" from "UK 123456" leaves a leading blank, which is removed here.
    return mark.trimmed();
}

QString GetMROHerdNumber(const QString& strLSType, bool blnUseFarm)
{
    QString comment;
    herdComment(strLSType, blnUseFarm, comment);
    if (!comment.contains(QLatin1Char('|'))) return QString();
    // "123456|789|x" gives "789". Unlike the official number, it is returned untrimmed.
    return comment.section(QLatin1Char('|'), 1, 1);
}

// rsBulls is replaced only once the file is known to exist, so on false the caller's list is
// unchanged. True does not mean that bulls were loaded: the list may be empty if every line was
// passed over or rejected.
bool LoadSemenList(std::shared_ptr<jet::ado::Recordset>& rsBulls, vb::Dictionary* dicBulls, bool blnQuiet)
{
    const QString folder = os::appPath();
    const QString path = os::resolveCase(os::joinPath(folder, QStringLiteral("SemenList.ulv")));
    if (!QFileInfo::exists(path)) return false;

    // The widths 50, 15 and 12 are the limits tested below; change a width and its check together.
    rsBulls = VarSet::NewInMemoryList({{"PedName", jet::ado::adVarChar, 50},
                                       {"BreedCode", jet::ado::adInteger, 0},
                                       {"FHNo", jet::ado::adVarChar, 15},
                                       {"PedNo", jet::ado::adVarChar, 12}});

    QString reports;
    for (const QString& line : vb::ReadOutsideTextLines(path)) {
        // The marks are looked for anywhere in the line, so a bull with '#' in its name is passed
        // over without being reported.
        if (line.trimmed().isEmpty() || line.contains(QLatin1Char('#')) || line.contains(QStringLiteral("---"))) continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // value() gives an empty string for a column that is not there, so a short line is safe to
        // read; columns after the fourth are ignored.
        const QString name = parts.value(0), breed = parts.value(1), fhNo = parts.value(2), pedNo = parts.value(3);
        QStringList failed;
        if (name.size() > 50) failed << QStringLiteral("Pedegree Name longer than 50 Characters");
        if (!vb::IsNumeric(vb::Variant(breed))) failed << QStringLiteral("Breed Code is non numeric");
        if (fhNo.size() > 15) failed << QStringLiteral("FHNo is longer than 15 Characters");
        if (pedNo.size() > 12) failed << QStringLiteral("Pedegree Number is longer than 12 Characters");
        if (!failed.isEmpty()) {
            reports += QStringLiteral("Error for Pedegree name ") + name + QStringLiteral("\r\n");
            for (const QString& f : failed) reports += QLatin1Char('\t') + f + QStringLiteral("\r\n");
            continue;
        }
        rsBulls->AddNew();
        rsBulls->Fields(QStringLiteral("PedName")) = vb::Variant(name);
        rsBulls->Fields(QStringLiteral("BreedCode")) = vb::Variant(static_cast<std::int32_t>(vb::Val(breed)));
        rsBulls->Fields(QStringLiteral("FHNo")) = vb::Variant(fhNo);
        rsBulls->Fields(QStringLiteral("PedNo")) = vb::Variant(pedNo);
        rsBulls->Update();
        if (dicBulls && !name.trimmed().isEmpty()) {
            const QString breedText = QString::number(static_cast<long>(vb::Val(breed)));
            // Slot 0 stays empty and the pedigree number comes before the FHNo, the reverse of the
            // file's column order.
            const vb::Variant item(vb::VariantArray{vb::Variant(), vb::Variant(name), vb::Variant(breedText),
                                                    vb::Variant(pedNo), vb::Variant(fhNo)});
            auto add = [&](const QString& key) {
                const vb::Variant k(key.trimmed().toUpper());
                // The first bull to claim a key keeps it, also against entries the caller's
                // dictionary already held. Names and both kinds of number share this one key
                // space.
                if (!dicBulls->Exists(k)) dicBulls->Add(k, item);
            };
            if (!fhNo.trimmed().isEmpty()) add(fhNo);
            if (!pedNo.trimmed().isEmpty()) {
                add(pedNo);
                // The breed separates bulls with equal pedigree numbers: with "123" in breeds 1
                // and 2, "123" finds the first bull read and "123|2" the second.
                add(pedNo + QLatin1Char('|') + breedText);
            }
            add(name);
        }
    }
    // MoveFirst on an empty recordset is an error in ADO, hence the count.
    if (rsBulls->RecordCount() > 0) rsBulls->MoveFirst();

    // With blnQuiet the report file is not written either; rejected lines are simply left out.
    if (!reports.isEmpty() && !blnQuiet) {
        forms::MsgBox(QStringLiteral("Anomalous data was detected within the SemenList.Ulv file\n"
                                     "Please review the notepad document 'SemenFileErrors.txt'"),
                      forms::vbInformation, xavora::g->g_strProgName + QStringLiteral(" - Semen List Anomalies"));
        const QString report = os::joinPath(folder, QStringLiteral("SemenFileErrors.txt"));
        QFile out(report);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(vb::ToCp1252(QStringLiteral("Errors within the Semen.ulv file\r\n\r\n") + reports));
            out.close();
            ui::ShowFileToUser(report, QStringLiteral("the anomalies of the SemenList.Ulv file"));
        }
    }
    return true;
}

std::int32_t GetBulkTankLSIDNo()
{
    auto rs = herdNumbersDb().OpenRecordset(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'M1' ORDER BY LSIDNo"),
                                 jet::dbOpenSnapshot);
    const std::int32_t id = rs->EOF_() ? 0 : static_cast<std::int32_t>(vb::NzDbl(rs->Fields(0L).Value()));
    rs->Close();
    return id;
}

std::int32_t GetMilkRecordingDefault()
{
    const QString value = vb::NzStr(xavora::pf->GetCFField(QStringLiteral("CFMRecDefault")));
    return static_cast<std::int32_t>(vb::Val(value.section(QLatin1Char(','), 0, 0)));
}

bool CanViewIndividualAnimals(bool) { return true; }

// Each bound is counted from dtmStart itself, so a start on the 31st does not drift after a short
// month. With a start of 1 April, 15 May is not before 1 May but is before 1 June, giving 2. Dates
// before the start give 1, dates past the year 12.
std::int32_t GetMonthNumberFrom(const vb::Date& dtmDate, const vb::Date& dtmStart)
{
    for (std::int32_t n = 1; n <= 12; ++n)
        if (dtmDate < vb::DateAdd(QStringLiteral("m"), n, dtmStart)) return n;
    return 12;
}

} // namespace Animal_Functions
