// What the passes of the direct generic file import share.
#include "app/imports/loaders/GenericFileSupport.h"
#include "app/imports/driver/OutsideNumbers.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/ui/modResize.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

namespace genericfile {

// Splits a comma separated file into numbered lines, tests and converts their fields, and supplies
// the lock, transaction and purchase steps that an import pass is built from. ReadRecordLines
// gives the lines, and IsRecord has to hold before CodeOf reads one. The caller sets
// stockTypeUsed, customers and breeds in an ArrivalContext, PrepareArrivals fills in the rest, and
// BuyEnteredHerdAnimal then reads it for a record. Problems travel as vb::Error up to LockedPass,
// which undoes the work through LockedRun and reports it with ShowFailure.
QString Line::raw(int i) const
{
    if (!has(i))
        vb::Raise(9, QStringLiteral("Generic Import"),
                  QStringLiteral("the line has %1 fields; field %2 is needed").arg(count()).arg(i));
    return fields[i];
}

// The test is on the first letter and is case sensitive: "B" and "BD" pass, while "b" and an empty
// type do not.
bool Handled(const QString& strStockType)
{
    return strStockType.startsWith(QLatin1Char('B')) || strStockType.startsWith(QLatin1Char('S'));
}

std::vector<Line> ReadRecordLines(const QString& strPath, const QString& strStockType)
{
    std::vector<Line> out;
    // Another stock type returns before the file is opened, so even a missing file raises nothing
    // for it.
    if (!Handled(strStockType)) return out;
    const QStringList lines = ImportText::ReadLines(strPath);
    // The herd line is line 1 and is passed over.
    for (int i = 1; i < lines.size(); ++i) {
        Line l;
        l.number = i + 1;
        // Empty parts are kept, so "a,,b" gives three fields and the later positions do not shift.
        // A blank line gives one empty field, which IsRecord turns down.
        l.fields = lines[i].split(QLatin1Char(','));
        out.push_back(std::move(l));
    }
    return out;
}

// The output is written on success alone, so a caller may load it with a default first, as
// BuyEnteredHerdAnimal does with the date of birth.
bool IsDateText(const QString& text, vb::Date* out)
{
    vb::Date d;
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::TryParseDate(t, d)) return false;
    if (out) *out = vb::DateOnly(d);
    return true;
}

bool IsNumberText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

// Text that is no number gives 0 here without an error, so test with IsNumberText first wherever 0
// would mislead.
double NumberOf(const QString& text) { return text.trimmed().toDouble(); }

bool IsRecord(const Line& line)
{
    // The count comes first because the fields are then indexed directly; a shorter line must stop
    // at that test.
    return line.count() >= 4 && IsDateText(line.fields[3]) && IsNumberText(line.fields[2]);
}

std::int32_t WholeOf(const QString& text)
{
    return importnumber::WholeOrOverflow<std::int32_t>(NumberOf(text), QStringLiteral("Generic Import"));
}

int CodeOf(const Line& line) { return WholeOf(line.fields[2]); }

bool IsUsableEnteredHerd(const Line& line)
{
    // Field 2 is compared as text, so "11.0" is a record but does not count here. A matching
    // record with fewer than nine fields raises through at(8) instead of giving false.
    return IsRecord(line) && line.fields[2].trimmed() == QLatin1String("11") && !line.at(8).isEmpty();
}

QString EnteredHerdTag(const Line& line)
{
    QString tag = line.at(8);
    // The upper-casing serves the comparison alone: "Otheruk123" gives "uk123", with its case
    // kept.
    if (tag.left(5).toUpper() == QLatin1String("OTHER")) tag = tag.mid(5);
    return tag;
}

QString StockTypeUsed(const QString& strStockType, const QString& strSource)
{
    if (strStockType.size() > 1) return strStockType;
    const QString source = strSource.trimmed().toUpper();
    if (strStockType == QLatin1String("B"))
        return xavora::pf->GetFirstEnterpriseType(QStringLiteral("B"), false,
                                                  source == QLatin1String("NMR") || source == QLatin1String("CIS"));
    if (strStockType == QLatin1String("S")) return xavora::pf->GetFirstEnterpriseType(QStringLiteral("S"));
    return strStockType;
}

LockedRun::~LockedRun()
{
    // An exception leaving a destructor would end the program. Abandon swallows vb::Error itself;
    // this catches whatever else may come.
    try {
        Abandon();
    } catch (...) {
    }
}

bool LockedRun::Begin(const QString& strProcess)
{
    if (!xavora::pf->LockControl(strProcess, QString())) return false;
    // Set before BeginTrans, so that if opening the transaction throws, the destructor still frees
    // the lock.
    m_locked = true;
    xavora::g->DBDll->BeginTrans();
    m_inTransaction = true;
    return true;
}

void LockedRun::Commit()
{
    // The commit comes before the unlock, so the lock is held until the data is in place. If
    // CommitTrans throws, both flags stay set and Abandon can still roll back and unlock.
    if (m_inTransaction) {
        xavora::g->DBDll->CommitTrans();
        m_inTransaction = false;
    }
    if (m_locked) {
        m_locked = false;
        xavora::pf->UnlockControl();
    }
}

void LockedRun::Abandon()
{
    if (m_inTransaction) {
        // Each flag is cleared before its call, so a second Abandon, such as the destructor's
        // after LockedPass has made one, does nothing. A failed rollback is swallowed so that the
        // unlock below is still reached.
        m_inTransaction = false;
        try {
            xavora::g->DBDll->Rollback();
        } catch (const vb::Error&) {
        }
    }
    if (m_locked) {
        m_locked = false;
        try {
            xavora::pf->UnlockControl();
        } catch (const vb::Error&) {
        }
    }
}

void ShowFailure(const QString& strName, int lineNumber, const QString& strStep, const QString& strDescription)
{
    QString text = strName + QStringLiteral("\r\n\r\nGeneric Import failed at Line ") + QString::number(lineNumber);
    if (!strStep.isEmpty()) text += QLatin1Char(' ') + strStep;
    text += QStringLiteral(" (") + strDescription + QStringLiteral(")");
    modResize::MsgBoxCenterOnForm(text, forms::vbCritical, xavora::g->g_strProgName);
}

void OpenEmptyDocument(const QString& strType, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments)
{
    jet::RecordsetPtr rsSummary;
    Accounts_Functions::GetInvoiceLines(rsSummary, rsLines, rsPayments, 0, QStringLiteral("02/01/61"),
                                        QStringLiteral("XXX"), strType);
    // Callers read g_lngNextACCHash straight after this call, so the refresh has to be done by
    // then.
    Data_Handling::RefreshNextACCHash();
}

QString BreedCode(const vb::DictionaryPtr& breeds, const QString& strBreed)
{
    if (breeds) {
        // The breed is looked up first and "DEFAULT" second; without a map, or with neither key in
        // it, the code is empty.
        if (const vb::Variant* v = breeds->Find(vb::Variant(strBreed))) return vb::NzStr(*v);
        if (const vb::Variant* v = breeds->Find(vb::Variant(QStringLiteral("DEFAULT")))) return vb::NzStr(*v);
    }
    return QString();
}

QString EnteredHerdSex(const Line& line, const QString& strStockType)
{
    // A line too short for field 20 counts as empty and takes the fallback: "E" for sheep, "C" for
    // cattle. The same letter can differ by kind: "F" becomes "L" for sheep and "C" for cattle.
    const QString given = line.opt(20).toUpper();
    if (strStockType.startsWith(QLatin1Char('S'))) {
        if (given == QLatin1String("E") || given == QLatin1String("R") || given == QLatin1String("G") ||
            given == QLatin1String("S") || given == QLatin1String("U") || given == QLatin1String("M"))
            return given;
        if (given == QLatin1String("F") || given == QLatin1String("L")) return QStringLiteral("L");
        return QStringLiteral("E");
    }
    if (given == QLatin1String("F") || given == QLatin1String("C")) return QStringLiteral("C");
    if (given == QLatin1String("M") || given == QLatin1String("B")) return QStringLiteral("B");
    if (given == QLatin1String("H") || given == QLatin1String("S")) return given;
    return QStringLiteral("C");
}

void PrepareArrivals(ArrivalContext& ctx)
{
    // stockTypeUsed must be set before the call, as every lookup below depends on it. A lookup
    // that finds nothing leaves its context field as it was.
    const QString type = ctx.stockTypeUsed;
    if (type.startsWith(QLatin1Char('B'))) {
        Temp_Shared_Stuff::AnimalMatch dam, sire;
        if (Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("UNKNOWN DAM"), dam, true)) ctx.unknownDam = dam.lngLSIDNo;
        if (Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("UNKNOWN SIRE"), sire, true))
            ctx.unknownSire = sire.lngLSIDNo;
    }
    {
        QString groupType = type;
        jet::RecordsetPtr rs;
        xavora::pf->LoadLSGroups(rs, groupType);
        if (rs && !rs->EOF_()) {
            // The first group stands in until a flagged one turns up: with groups 4, 7 (flagged)
            // and 9 the result is 7, and with none flagged it is 4.
            ctx.defaultGroup = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
            for (; !rs->EOF_(); rs->MoveNext())
                if (vb::CBool(vb::Nz((*rs)(QStringLiteral("SLGDfalt")), false))) {
                    ctx.defaultGroup = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
                    break;
                }
        }
        if (rs) rs->Close();
    }
    ctx.business = vb::NzLng(xavora::pf->GetSTField(type, QStringLiteral("STNAID")));
    ctx.notRecorded = xavora::pf->GetNOTRECORDEDNAID(true);
    jet::RecordsetPtr rsNominal;
    if (Data_Handling::OpenNominalCode(rsNominal, vb::NzStr(xavora::pf->GetSTField(type, QStringLiteral("STAssetNom")))))
        ctx.assetNominal = Data_Handling::CurrentNominalCode();
    if (rsNominal) rsNominal->Close();
}

std::int32_t BuyEnteredHerdAnimal(const Line& line, const QString& strTag, const QString& strSex,
                                  const ArrivalContext& ctx)
{
    const bool cattle = ctx.stockTypeUsed.startsWith(QLatin1Char('B'));
    vb::Date dob = vb::DateSerial(1985, 1, 1);
    // The result is ignored on purpose: a field 7 that is no date leaves 1 January 1985 in place.
    // A line without field 7 still raises.
    IsDateText(line.raw(7), &dob);
    vb::Date entry;
    if (!IsDateText(line.raw(3), &entry)) vb::Raise(13, QStringLiteral("Generic Import"), QStringLiteral("Type mismatch"));

    std::int32_t source = 0;
    if (line.count() < 19) {
        // Without a field 18, an animal that entered on its birth date counts as home bred. Both
        // dates have lost their time part, so this compares days.
        source = entry == dob ? xavora::g->g_lngHomeNAID : ctx.notRecorded;
    } else {
        const QString name = line.at(18);
        // The name is upper-cased for the lookup, so the map's keys must be in upper case. A
        // customer in the map wins over the "HOME BRED" wording.
        if (ctx.customers && ctx.customers->contains(name.toUpper()))
            source = ctx.customers->value(name.toUpper());
        else if (name.toUpper() == QLatin1String("HOME BRED"))
            source = xavora::g->g_lngHomeNAID;
        else
            source = ctx.notRecorded;
    }

    jet::RecordsetPtr rsLines, rsPayments;
    OpenEmptyDocument(QStringLiteral("P"), rsLines, rsPayments);
    const std::int32_t docNo = xavora::g->g_lngNextACCHash;

    // Entries are numbered from 1 and the value sits in column 1, so 39 rows allow entries up to
    // 38, the highest one put below. A higher entry needs a larger table.
    Temp_Shared_Stuff::BatchTable row(39, std::vector<vb::Variant>(2));
    auto put = [&row](int e, const vb::Variant& v) { row[static_cast<std::size_t>(e)][1] = v; };
    put(1, ctx.stockTypeUsed);
    put(3, strTag);
    put(4, line.at(0));
    put(5, line.at(4));
    put(6, line.at(9));
    put(7, QString());
    put(9, cattle ? ctx.unknownDam : 0);
    put(10, cattle ? ctx.unknownDam : 0);
    put(11, cattle ? ctx.unknownSire : 0);
    put(12, ctx.defaultGroup);
    put(13, dob);
    put(14, strSex);
    put(15, BreedCode(ctx.breeds, line.raw(6)));
    put(16, 1);
    put(22, QStringLiteral("Generic Import Load"));
    if (line.count() >= 20 && IsNumberText(line.fields[19])) put(29, NumberOf(line.fields[19]));
    put(30, docNo);
    put(34, source);
    put(35, entry);
    put(37, 8);
    if (line.count() >= 22) put(38, line.at(21));
    return Temp_Shared_Stuff::AddAniPurchOrSale(row, 1, QStringLiteral("P"), source, source, ctx.business, entry, entry,
                                                QString::number(docNo), QStringLiteral("VO"), -2, QStringLiteral("R"),
                                                rsLines, rsPayments, nullptr, vb::Date(), nullptr, ctx.assetNominal,
                                                nullptr, 0, QString(), vb::Variant(), true, true, QString(), QString(),
                                                QString(), QString(), QString(), QString(), true);
}

} // namespace genericfile
