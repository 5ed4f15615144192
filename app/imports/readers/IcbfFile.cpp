/*
 * Turns a comma-separated record file into rows whose fields are asked for by column name.
 * layoutOf gives the column order of a record kind in one of two layouts, columnsOf indexes it and
 * keeps the result, and eachLine decodes the file and cuts it into numbered lines. Pass,
 * RecogniseVersion and FirstShortLine are all built on eachLine, so they agree on what a line is.
 * The version has to be known first, as Pass and FirstShortLine pick their columns by it. ReadDate
 * and ReadNumber answer false on bad input and then leave the caller's variable as it was.
 */
#include "app/imports/readers/IcbfFile.h"

#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QFile>

#include <cmath>
#include <map>

namespace icbf {

namespace {

// A name's place in the list is its field index in the line, so the order matters. Males have no
// GRADEUP, which puts COUNTRY at index 9 here and at 10 in the female list.
const char* const kMaleAncestor[] = {"RECORDID", "ANIMALID", "ANIMALTAG", "TAGTYPE", "JUMBOTAG",
                                     "HERDBOOK", "TATTOO", "PEDIGREENAME", "BIRTHDATE", "COUNTRY",
                                     "BREED1", "BREEDFRACTION1", "BREED2", "BREEDFRACTION2", "UNRELIABLE"};
const char* const kFemaleAncestor[] = {"RECORDID", "ANIMALID", "ANIMALTAG", "TAGTYPE", "JUMBOTAG", "HERDBOOK",
                                       "TATTOO", "PEDIGREENAME", "BIRTHDATE", "GRADEUP", "COUNTRY", "BREED1",
                                       "BREEDFRACTION1", "BREED2", "BREEDFRACTION2", "UNRELIABLE"};

// The last letter of a kind tells the sex: S for a male, D for a female, with SIR and DAM for the
// parents themselves.
bool isMaleAncestor(const QString& k)
{
    static const QStringList kinds = {"SIR", "ASS", "ADS", "SSS", "SDS", "DSS", "DDS"};
    return kinds.contains(k);
}
bool isFemaleAncestor(const QString& k)
{
    static const QStringList kinds = {"DAM", "ASD", "ADD", "SSD", "SDD", "DSD", "DDD"};
    return kinds.contains(k);
}

// N is deduced from the array, so a name added to a list needs no count changed beside it.
template <std::size_t N>
QStringList names(const char* const (&list)[N])
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

// Compares k as it stands, so the caller must have trimmed it and put it in upper case. second
// chooses the 1.2 layout.
QStringList layoutOf(const QString& k, bool second)
{
    // The same in both layouts, which lets RecogniseVersion read VERSION at index 5 before the
    // version is known.
    if (k == QLatin1String("FIL")) return {"RECORDID", "TYPE", "BULL", "START", "DATE", "VERSION"};
    if (k == QLatin1String("HRD")) {
        QStringList l = {"RECORDID", "HERDNUMBER", "OWNER", "VILLAGE", "TOWN", "COUNTY", "COUNTRY",
                         "PHONE", "FAX", "MOBILE", "EMAIL", "HERDNAME"};
        // The thirteenth name. RecogniseVersion takes an HRD line of 13 fields as a sign of the
        // second layout.
        if (second) l << QStringLiteral("HERDPLUS");
        return l;
    }
    if (k == QLatin1String("AID"))
        return {"RECORDID", "ANIMALID", "ANIMALTYPE", "ANIMALTAG", "TAGTYPE", "JUMBOTAG", "HERDBOOK",
                "TATTOO", "SEX", "PEDIGREENAME", "BIRTHDATE", "GRADEUP", "COUNTRY", "COLOUR",
                "BREED1", "BREEDFRACTION1", "BREED2", "BREEDFRACTION2", "ARRIVALDATE", "DEPARTDATE",
                "DATEDIED", "LACTATION", "CASTRATEDATE", "WEANDATE", "UNRELIABLE"};
    if (isMaleAncestor(k)) return names(kMaleAncestor);
    if (isFemaleAncestor(k)) return names(kFemaleAncestor);
    if (k == QLatin1String("MMR"))
        return {"RECORDID", "ANIMALID", "RECDATE", "LACTNO", "MGTGROUP", "YIELD", "FAT",
                "PROTEIN", "LACTOSE", "SCC", "DIM", "RECNO", "UNRELIABLE"};
    if (k == QLatin1String("LAC"))
        return {"RECORDID", "ANIMALID", "LACTNO", "CALVEDATE", "CALVEDIFF", "DRIEDDATE", "DAYSMILK",
                "LACTINDEX", "YIELD", "FAT", "PROTEIN", "LACTOSE", "SCCAVG", "YIELD305",
                "FAT305", "PROTEIN305", "LACTOSE305", "NETRERTURNS", "PERSISTENCY", "AVGSCCINDEX",
                "YIELDNUM", "PROTNUM", "FATNUM", "LACTOSENUM", "SCCNUM", "ICARTYPE", "ICARFREQ", "UNRELIABLE"};
    if (k == QLatin1String("CLS"))
        return {"RECORDID", "ANIMALID", "CLASSDATE", "FRAME", "DAIRYCHAR", "FEETLEGS", "UDDER",
                "MUSCULARITY1", "OVERALL", "STATURE", "CHESTWIDTH", "BODYDEPTH", "ANGULARITY",
                "RUMPANGLE", "RUMPWIDTH", "REARLEGSETS", "REARLEGSETR", "FOOTANGLE", "LOCOMOTION",
                "FOREUDDATT", "TEATPLACEFR", "TEATLENGTH", "UDDERDEPTH", "REARUDDERHT", "REARUDDERWT",
                "UDDERSUPPORT", "UDDERCLEFT", "TEATPLACER", "MUSCULARITY2", "CONDITION", "MILKINGSPEED",
                "TEMPERAMENT", "MILKLEAKAGE", "MILKINGADAPT", "REPRODUCTIVE", "OVERALLOPINION"};
    if (k == QLatin1String("PDS")) {
        QStringList l = {"RECORDID", "ANIMALID", "PDDATE", "BODYSCORE", "DAIRYSCORE", "FEETLEGS",
                         "UDDER", "MUSCULARITY", "OVERALL", "STATURE", "CHESTWIDTH", "BODYDEPTH",
                         "ANGULARITY", "RUMPANGLE", "RUMPWIDTH", "REARLEGSET", "LOCOMOTION", "FOOTANGLE",
                         "TEATPLACESIDE", "FOREUDDERATT", "TEATPLACEMENT", "TEATLENGTH", "UDDERDEPTH",
                         "REARUDDERHT", "REARUDDERWT", "UDDERSUPPORT", "UDDERCLEFT", "TEATPLACEREAR"};
        // FRAME goes in before the last three names and moves them up by one: CONDITION is at
        // index 28 in the first layout and at 29 in the second.
        if (second) l << QStringLiteral("FRAME");
        l << QStringLiteral("CONDITION") << QStringLiteral("MILKINGSPEED") << QStringLiteral("TEMPERAMENT");
        return l;
    }
    if (k == QLatin1String("BET")) {
        // A layout of one name marks a kind the version lacks; FirstShortLine passes over such
        // lines.
        if (!second) return {"RECORDID"};
        return {"RECORDID", "ANIMALID", "EVALUATIONDATE", "DIFFCALV", "GEST", "MORT", "WEANWTDIR",
                "WEANCALFQUAL", "CARCWT", "CARCONFSCORE", "CARCFATSCORE", "DMINTAKE", "CALFINT",
                "SURV", "AGEFIRSTCALV", "WEANWTMAT", "CALFDIFFMAT", "CULLCOW"};
    }
    if (k == QLatin1String("BLR")) {
        if (!second) return {"RECORDID"};
        return {"RECORDID", "ANIMALID", "SCOREDATE", "MUSCULARITYCOMP", "SKELETALCOMP",
                "FUNCTIONALITYCOMP", "DOCILITY", "WIDTHATWITHERS", "WIDTHBEHINDWITHERS",
                "LOINDEVELOPMENT", "DEVELPOMENTHINQTR", "THIGHWIDTH", "HGTATWITHERS", "LENGTHOFBACK",
                "LENGTHOFPELVIS", "WIDTHATHIPS", "FORELEGFRONT", "HINDLEGFRONT", "HINDLEGREAR", "LOCOMOTION"};
    }
    if (k == QLatin1String("AIS"))
        return {"RECORDID", "ANIMALID", "AIDATE", "AITECH", "TECHNAME", "ANIMALTAG", "TAGTYPE",
                "HERDBOOK", "TATTOO", "PEDIGREENAME", "BIRTHDATE", "COUNTRY", "BREED1",
                "BREEDFRACTION1", "BREED2", "BREEDFRACTION2", "UNRELIABILE"};
    if (k == QLatin1String("AWT")) {
        QStringList l = {"RECORDID", "ANIMALID", "WEIGHTDATE", "WEIGHT", "CARCASSEGRADE"};
        // Sits in the middle, so WTTECH is at index 5 without it and at 6 with it.
        if (second) l << QStringLiteral("FATSCORE");
        l << QStringLiteral("WTTECH") << QStringLiteral("TECHNAME") << QStringLiteral("UNRELIABLE");
        return l;
    }
    if (k == QLatin1String("EMF"))
        return {"RECORDID", "ANIMALID", "FLUSHDATE", "ET1NUMBER", "SIRETAG", "SIRETAG_TYPE",
                "SIREJUMBO_TAG", "SIREHERD_BOOK", "SIRETATTOO", "SIREPEDNAME", "SIREBIRTHDATE",
                "SIRECOUNTRY", "SIREBREED1", "SIREBREEDFRACTION1", "SIREBREED2", "SIREBREEDFRACTION2",
                "NUMFLUSHED", "FLUSHSEX", "FLUSHTECH", "UNRELIABLE"};
    if (k == QLatin1String("EMI")) {
        QStringList l = {"RECORDID", "ANIMALID", "IMPLANTDATE", "ET1NUMBER", "NUMEMBRYOS", "EMBRYOSEX"};
        // The same twelve columns follow twice, first for the sire and then for the dam:
        // ANIMALTAG_S is at index 6 and ANIMALTAG_D at 18. AddOutsideAnimal builds its column
        // names with these same suffixes.
        for (const char* suffix : {"_S", "_D"})
            for (const char* n : {"ANIMALTAG", "TAGTYPE", "JUMBOTAG", "HERDBOOK", "TATTOO", "PEDIGREENAME",
                                  "BIRTHDATE", "COUNTRY", "BREED1", "BREEDFRACTION1", "BREED2", "BREEDFRACTION2"})
                l << QString::fromLatin1(n) + QLatin1String(suffix);
        l << QStringLiteral("IMPLANTTECH") << QStringLiteral("UNRELIABLE");
        return l;
    }
    if (k == QLatin1String("PBU")) {
        if (!second) return {"RECORDID"};
        return {"RECORDID", "ANIMALID", "PLANDATE", "ANIMALTAG", "TAGTYPE", "HERDBOOK", "TATTOO",
                "PEDIGREENAME", "BIRTHDATE", "COUNTRY", "BREED1", "BREEDFRACTION1", "BREED2",
                "BREEDFRACTION2", "UNRELIABILE"};
    }
    return {"RECORDID"};
}

// The layouts of a version, made once: kind -> column -> position.
const QHash<QString, int>& columnsOf(const QString& kind, double version)
{
    // A map keeps its entries in place as it grows.
    static std::map<QString, QHash<QString, int>> first, second;
    // A version of 1.2 or more uses the second cache; a lower one, such as 1.1, uses the first.
    // The entries are static, so the reference handed out outlives the Record that holds it.
    std::map<QString, QHash<QString, int>>& cache = version >= kSecondLayout ? second : first;
    auto it = cache.find(kind);
    // Unknown kinds are kept too, with RECORDID as their one column.
    if (it == cache.end()) {
        QHash<QString, int> positions;
        const QStringList l = layoutOf(kind, version >= kSecondLayout);
        for (int i = 0; i < l.size(); ++i) positions.insert(l[i], i);
        it = cache.emplace(kind, positions).first;
    }
    return it->second;
}

// Calls fn with every line of the file (numbered from 1) until it answers false.
void eachLine(const QString& path, const std::function<bool(long, const QString&)>& fn)
{
    // The empty path is tested before the open, and both failures raise the same error.
    QFile file(os::nativePath(path));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) vb::Raise(53, QStringLiteral("CImportFile"));
    // The file's form is found once, from the whole of it.
    const QByteArray bytes = vb::OutsideTextBytes(file.readAll());
    const vb::OutsideTextForm form = vb::OutsideTextFormOf(bytes);
    // Leaves out the mark at the start of the file, which would otherwise become part of the first
    // record's kind.
    const QByteArrayView text = QByteArrayView(bytes).sliced(form.markSize);
    // Counted in give, so blank lines and pieces cut at a lone CR have numbers of their own.
    long no = 0;
    auto give = [&](const QByteArray& line) { return fn(++no, vb::FromOutsideText(line, form)); };
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype lf = text.indexOf('\n', at);
        // A last line without a line feed runs to the end of the text. An empty text never enters
        // the loop.
        const qsizetype end = lf < 0 ? text.size() : lf + 1;
        QByteArray line = text.sliced(at, end - at).toByteArray();
        at = end;
        // A lone CR ends a line too.
        int cr;
        // A CR directly before the LF, or at the very end, belongs to the line ending and stops
        // this loop. "A\rB\r\n" is given as "A" and then "B".
        while ((cr = line.indexOf('\r')) >= 0 && cr + 1 < line.size() && line[cr + 1] != '\n') {
            if (!give(line.left(cr))) return;
            line = line.mid(cr + 1);
        }
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        // Trailing CRs and LFs are gone by now, so fn sees the bare text of the line.
        if (!give(line)) return;
    }
}

} // namespace

QStringList Columns(const QString& strKind, double dblVersion)
{
    // Unlike columnsOf, this accepts a kind in any case and with spaces around it.
    return layoutOf(strKind.trimmed().toUpper(), dblVersion >= kSecondLayout);
}

QString Record::operator[](const char* column) const
{
    // The column name is matched exactly, in upper case. A column the layout lacks and a field
    // missing from a short line both read as empty, so callers need no test of the version before
    // asking.
    const auto it = m_columns.constFind(QLatin1String(column));
    if (it == m_columns.constEnd()) return {};
    return m_fields.value(it.value());
}

QStringList SplitLine(const QString& strLine)
{
    QStringList fields = strLine.split(QLatin1Char(','));
    for (QString& f : fields) f = f.trimmed();
    // Splitting an empty line still gives one empty field, so field 0 exists for every line.
    fields[0] = fields[0].toUpper();
    return fields;
}

void Pass(const QString& strPath, double dblVersion, const QStringList& kinds,
          const std::function<void(const Record&)>& fn)
{
    eachLine(strPath, [&](long no, const QString& line) {
        const int comma = line.indexOf(QLatin1Char(','));
        // The kind is cut out on its own first, so that lines of other kinds are not split at all.
        // It is cleaned as SplitLine does it, and kinds must therefore be in upper case.
        const QString kind = (comma < 0 ? line : line.left(comma)).trimmed().toUpper();
        if (!kinds.contains(kind)) return true;
        const QStringList fields = SplitLine(line);
        // The Record refers to the local fields, so fn must copy what it needs and not keep the
        // Record after it returns.
        fn(Record(fields, columnsOf(kind, dblVersion), no));
        return true;
    });
}

double RecogniseVersion(const QString& strPath)
{
    double version = kFirstLayout;
    eachLine(strPath, [&](long, const QString& line) {
        const QStringList f = SplitLine(line);
        const QString& kind = f[0];
        if (kind == QLatin1String("FIL")) {
            double v = 0;
            // VERSION is at index 5. A header too short to have it gives an empty field, which
            // ReadNumber refuses, and the version stays as it was.
            if (ReadNumber(f.value(columnsOf(kind, kFirstLayout).value(QStringLiteral("VERSION"), -1)), v))
                version = Rounded(v, 1);
            // Stops once the header says more than 1.0. With a header of 1.0 the scan goes on,
            // since a later record can still show the second layout.
            return !(version > kFirstLayout);
        }
        // The first layout has no columns for these three kinds, so one of them is enough to
        // decide.
        if (kind == QLatin1String("BET") || kind == QLatin1String("BLR") || kind == QLatin1String("PBU")) {
            version = kSecondLayout;
            return false;
        }
        // Field 0 is the kind, so this means 13 fields in all, the length of the layout with
        // HERDPLUS.
        if (kind == QLatin1String("HRD") && f.size() - 1 == 12) {
            version = kSecondLayout;
            return false;
        }
        return true;
    });
    return version;
}

QString FirstShortLine(const QString& strPath, double dblVersion)
{
    QString said;
    eachLine(strPath, [&](long no, const QString& line) {
        const QStringList f = SplitLine(line);
        const int needed = int(columnsOf(f[0], dblVersion).size());
        // Blank lines, unknown kinds and kinds the version lacks have one column and are not
        // judged. Extra fields are allowed: an HRD line in the first layout fails with 11 fields
        // and passes with 12 or more.
        if (needed <= 1 || f.size() >= needed) return true;
        said = QStringLiteral("Line %1 of the file (record %2) has %3 fields where the record needs %4.")
                   .arg(no)
                   .arg(f[0])
                   .arg(f.size())
                   .arg(needed);
        return false;
    });
    return said;
}

bool ReadDate(const QString& strField, vb::Date& dtmOut)
{
    if (strField.size() != 8) return false;
    // isDigit also accepts digits of other scripts, so the code is limited to ASCII as well.
    for (const QChar c : strField)
        if (!c.isDigit() || c.unicode() > 127) return false;
    const QDate d(strField.left(4).toInt(), strField.mid(4, 2).toInt(), strField.mid(6, 2).toInt());
    // Refuses days that do not exist: "20240229" is a date and "20230229" is not. Years below 100
    // are refused because VB's DateSerial takes them as short forms of later years.
    if (!d.isValid() || d.year() < 100) return false;
    dtmOut = vb::DateSerial(d.year(), d.month(), d.day());
    return true;
}

bool ReadNumber(const QString& strField, double& dblOut)
{
    if (strField.isEmpty()) return false;
    bool ok = false;
    const double v = strField.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    dblOut = v;
    return true;
}

double Rounded(double dblValue, int intDecimals)
{
    // One decimal gives the picture "0.0", so 1.24 becomes "1.2" and is read back as 1.2. Going
    // through text yields the same double as the constant 1.2, which makes the comparison with
    // kSecondLayout exact.
    const QString picture = intDecimals <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(intDecimals, u'0');
    return vb::Format(vb::Variant(dblValue), picture).toDouble();
}

} // namespace icbf
