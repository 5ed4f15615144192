// Reader of the ICBF record file, a herd extract of the breeding and
// recording body: the file check, the column layouts, and the herd, the
// herd's animals with their movements and their ancestors over three
// generations read into the import object's holders.  The recordings and
// events of the herd animals are in IcbfRecordings.cpp.
#include "app/imports/readers/IcbfRead.h"

#include "app/Globals.h"
#include "app/ui/CShowProgress.h"
#include "app/ui/modResize.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Text.h"

#include <QFile>

namespace {

// Tag types whose ANIMALTAG is a herd-book number, not an ear tag.
bool isPedigreeTagType(const QString& tagType)
{
    // Compared as text. For these types ReadAnimals gives no ear tag to the matching and stores
    // ANIMALTAG as the pedigree number.
    return tagType == QLatin1String("3") || tagType == QLatin1String("4") || tagType == QLatin1String("5") ||
           tagType == QLatin1String("8") || tagType == QLatin1String("9");
}

// An animal with exactly this birth date counts as having none known, so AddOutsideAnimal may
// replace it with the record's.
bool isUnknownBirthDate(vb::Date d) { return d == vb::DateSerial(1985, 1, 1); }

// A management code's milk-recorder number: the digits without leading zeros.
QString lineNumberOf(const QString& code)
{
    // "007" becomes "7". The last character is kept whatever it is, so "000" becomes "0" and not
    // an empty number.
    QString n = code;
    while (n.size() > 1 && n.startsWith(QLatin1Char('0'))) n.remove(0, 1);
    return n;
}

QString colourOf(const QString& colour)
{
    // Several file codes fold into one: RLW becomes RW, and RO, LRO and DRO become RN. A code not
    // listed here, an empty one included, becomes BW.
    static const QHash<QString, QString> colours = {
        {"B", "B"},   {"W", "W"},   {"BW", "BW"},  {"R", "R"},   {"RW", "RW"},   {"RLW", "RW"},
        {"BL", "BL"}, {"BLW", "BLW"}, {"RO", "RN"}, {"LRO", "RN"}, {"DRO", "RN"}, {"BR", "BR"},
        {"D", "D"},   {"DW", "DW"}};
    return colours.value(colour.toUpper(), QStringLiteral("BW"));
}

QString herdCountryOf(const QString& country)
{
    // The upper-case copy serves the comparison only; a country that is not matched is returned as
    // the file wrote it.
    const QString c = country.toUpper();
    if (c == QLatin1String("IRELAND") || c == QLatin1String("EIRE")) return QStringLiteral("X");
    if (c == QLatin1String("N.IRELAND") || c == QLatin1String("N IRELAND") || c == QLatin1String("N. IRELAND"))
        return QStringLiteral("I");
    return country;
}

// Pass tests only whether a kind is in the list, so the order has no effect. A kind added here
// also needs a layout in IcbfFile.cpp, or all its columns would read as empty.
const QStringList kMaleAncestors = {"SIR", "ASS", "SSS", "SDS", "ADS", "DSS", "DDS"};
const QStringList kFemaleAncestors = {"DAM", "ASD", "SSD", "SDD", "ADD", "DSD", "DDD"};

} // namespace

// ---- The file check and the layouts ----

vb::DictionaryPtr CImportFile::GetICBFColumns(const QString& strRecordKind, double dblVersion)
{
    // Maps each column name to its position counted from 0, so in the FIL record TYPE is at 1.
    auto columns = std::make_shared<vb::Dictionary>();
    const QStringList names = icbf::Columns(strRecordKind, dblVersion);
    for (int i = 0; i < names.size(); ++i) columns->Add(vb::Variant(names[i]), vb::Variant(long(i)));
    return columns;
}

// Looks at the first two lines only. A false with an empty message means the file is not of this
// form or could not be opened; a false with a message means it is an update file.
bool CImportFile::ValidICBFFile(QString& strMessage)
{
    strMessage.clear();
    QFile file(os::nativePath(m_strImportFile));
    if (m_strImportFile.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    // Read in the form found for the whole file, as the reader reads it.
    const QByteArray bytes = vb::OutsideTextBytes(file.readAll());
    const vb::OutsideTextForm form = vb::OutsideTextFormOf(bytes);
    // Shared by the calls of nextLine, which move it on. At the end of the bytes nextLine returns
    // an empty line, so a file of one line fails the test of the second.
    qsizetype at = form.markSize;
    auto nextLine = [&bytes, &form, &at] {
        const qsizetype lf = bytes.indexOf('\n', at);
        const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
        QByteArray line = bytes.sliced(at, end - at);
        at = end;
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        const int cr = line.indexOf('\r');
        if (cr >= 0) line.truncate(cr);
        return vb::FromOutsideText(line, form);
    };
    const QString first = nextLine();
    if (first.trimmed().isEmpty()) return false;
    const QStringList header = icbf::SplitLine(first);
    if (header[0] != QLatin1String("FIL")) return false;
    const int typeAt = int(GetICBFColumns(QStringLiteral("FIL"), icbf::kFirstLayout)->Item(vb::Variant(QStringLiteral("TYPE"))).ToLong());
    // Any type but N, in either case, is refused, and a missing one too. This is the one refusal
    // here that gives the user a reason.
    if (header.value(typeAt).toUpper() != QLatin1String("N")) {
        strMessage = QStringLiteral("Can only import a New file into ") + xavora::g->g_strProgName +
                     QStringLiteral(" - this is an Update file.");
        return false;
    }
    const QString second = nextLine();
    // The herd record has to follow the header directly.
    return !second.trimmed().isEmpty() && icbf::SplitLine(second)[0] == QLatin1String("HRD");
}

// Says whether the import may go on, and tells the user when it may not. The file test comes
// first, so a file that cannot be opened ends as a plain refusal here instead of raising error 53
// in the passes that follow.
bool CImportFile::CheckICBFFile(long lngSection)
{
    RaiseReadingFileUpdated(lngSection, QStringLiteral("Validating File"));
    QString message;
    bool valid = ValidICBFFile(message);
    // A record cut short stops the import before anything is read.
    if (valid) {
        // The version is needed first, since it sets how many fields a record must have: 12 for
        // HRD in the first layout, 13 in the second.
        message = icbf::FirstShortLine(m_strImportFile, icbf::RecogniseVersion(m_strImportFile));
        valid = message.isEmpty();
    }
    if (valid) return true;
    // The middle line is left out when there is no reason to give.
    modResize::MsgBoxCenterOnForm(QStringLiteral("The selected ICBF file is invalid for this import.") +
                                      QStringLiteral("\r\n") +
                                      (message.isEmpty() ? QString() : message + QStringLiteral("\r\n")) +
                                      QStringLiteral("Please select another file and try again."),
                                  forms::vbInformation, xavora::g->g_strProgName, m_owner);
    return false;
}

void CImportFile::ImportICBFData(long lngSectionIn)
{
    // The working object lives for this one read, so the version, the progress count and the
    // nameless key start fresh each time.
    IcbfRead(*this, lngSectionIn).Run();
}

// ---- The read ----

IcbfRead::IcbfRead(CImportFile& imp, long lngSection)
    : m_imp(imp),
      m_path(imp.m_strImportFile),
      m_letter(imp.m_strEnterprise.left(1)),
      m_section(lngSection),
      m_existing(imp.m_ExistingAnimals->Animals()),
      m_imported(imp.m_ImportedAnimals->Animals()),
      m_items(*imp.m_Deadstock->DeadstockList())
{
}

// The order of the stages matters. The version selects the columns for all later ones, the herd's
// own animals must be held before the outside ones so that an ancestor in the herd is not added
// twice, and the pedigree can be linked only when both are held. The recordings come last as they
// belong to animals already read.
void IcbfRead::Run()
{
    Report();
    m_version = icbf::RecogniseVersion(m_path);
    Report();
    ReadHerd();
    Report();
    // Has to come before ReadAnimals, which adds castration events that need the stock items.
    LoadStockItems();
    Report();
    // Passes over one progress section that has no stage of its own. The eighteen calls raise the
    // sections from m_section to m_section + 17.
    Report();
    ReadAnimals();
    Report();
    ReadOutsideAnimals();
    Report();
    LinkPedigree();
    Report();
    ReadMilkRecordings();
    Report();
    ReadLactations();
    Report();
    // CLS and PDS records go through the same stage and differ in the name of their date column.
    ReadScores(QStringLiteral("CLS"), "CLASSDATE");
    Report();
    ReadScores(QStringLiteral("PDS"), "PDDATE");
    Report();
    ReadBeefTraits();
    Report();
    ReadBeefScores();
    Report();
    ReadServices();
    Report();
    ReadWeights();
    Report();
    ReadFlushes();
    Report();
    ReadImplants();
    Report();
}

void IcbfRead::Report()
{
    // m_reported starts at -1, so the first call reports m_section itself. That call also sets up
    // the progress detail, when there is a progress window.
    const long section = m_section + ++m_reported;
    if (m_reported == 0 && m_imp.m_ShowProgress)
        m_imp.m_ShowProgress->StartProgressDetail(QStringLiteral("Reading ICBF Data"), 0, m_imp.m_lngProgressTotal);
    m_imp.RaiseReadingFileUpdated(section, QString());
}

std::shared_ptr<CLivestock> IcbfRead::HerdAnimal(const QString& strAnimalId, bool blnEventsOnly) const
{
    if (strAnimalId.isEmpty()) return nullptr;
    // Must be built with the same arguments as the key in ReadAnimals, or the animal would not be
    // found.
    const QString key = CImportFile::CreateImportAnimalKey(strAnimalId, QStringLiteral("1"), QString(), QString(), QString());
    if (!m_imported->Exists(key)) return nullptr;
    std::shared_ptr<CLivestock> a = m_imported->Item(key);
    // R is the mark ReadAnimals sets for ANIMALTYPE AI and AddOutsideAnimal for animals not in the
    // data set.
    if (a && blnEventsOnly && a->LSDeleteInd == QLatin1String("R")) return nullptr;
    return a;
}

QString IcbfRead::OutsideKey(const QString& strTag, const QString& strMgtCode) const
{
    // Outside animals have no ANIMALID of the herd, so the key is made from the tag, the last
    // character of the enterprise and the management code.
    const QString key = CImportFile::CreateImportAnimalKey(QString(), QString(), strTag,
                                                           m_imp.m_strEnterprise.right(1), strMgtCode.toUpper());
    // Without tag and code there is nothing to tell animals apart. Until the first of them is
    // stored the question marks are returned as they are; after that its real key is, so later
    // ones are found as already held.
    if (key == QLatin1String("??????????") && !m_namelessKey.isEmpty()) return m_namelessKey;
    return key;
}

void IcbfRead::ReadHerd()
{
    bool done = false;
    icbf::Pass(m_path, m_version, {QStringLiteral("HRD")}, [&](const icbf::Record& r) {
        // Pass cannot be stopped early, so the flag makes the first HRD record count and skips any
        // others.
        if (done) return;
        done = true;
        CHerdDetails& herd = *m_imp.m_HerdDetails;
        herd.Init(r["HERDNUMBER"]);
        herd.SetHerdPrefix(r["HERDNUMBER"]);
        herd.SetContactName(r["OWNER"]);
        // The herd's name takes the first address line, which moves the village to the second.
        herd.SetHerdAddress1(r["HERDNAME"]);
        herd.SetHerdAddress2(r["VILLAGE"]);
        herd.SetHerdAddressTown(r["TOWN"]);
        herd.SetHerdAddressCounty(r["COUNTY"]);
        herd.SetHerdCountry(herdCountryOf(r["COUNTRY"]));
        herd.SetHerdTelephoneNo(r["PHONE"]);
        herd.SetHerdFax(r["FAX"]);
        herd.SetHerdMobile(r["MOBILE"]);
        herd.SetHerdEmail(r["EMAIL"]);
    });
}

void IcbfRead::LoadStockItems()
{
    // A load of recordings only leaves the list as it is.
    if (!m_imp.m_blnRecordingsLoad) m_items.LoadExistingDeadstock(m_imp.m_strEnterprise);
}

void IcbfRead::ReadAnimals()
{
    PublicFunctions& pf = *xavora::pf;
    const bool recordingsOnly = m_imp.m_blnRecordingsLoad;
    icbf::Pass(m_path, m_version, {QStringLiteral("AID")}, [&](const icbf::Record& r) {
        const bool pedigreeTag = isPedigreeTagType(r["TAGTYPE"]);
        // A herd-book number must not be matched as if it were an ear tag.
        const QString earTag = pedigreeTag ? QString() : r["ANIMALTAG"];
        const QString mgtCode = r["JUMBOTAG"].toUpper();
        QString key = CImportFile::CreateImportAnimalKey(r["ANIMALID"], QStringLiteral("1"), QString(), QString(), QString());
        const std::shared_ptr<CLivestock> animal = m_imp.IdentifyFileAnimal(key, earTag, QString());
        // No animal for this record means that nothing of it is stored.
        if (!animal) return;
        CLivestock& a = *animal;

        vb::Date castrated;
        // A valid castration date is what makes a male a steer, and it later gives the date of the
        // event.
        const bool isSteer = icbf::ReadDate(r["CASTRATEDATE"], castrated);
        auto setSex = [&] {
            // Everything except M is treated as female, an empty field included. Among these a
            // LACTATION above 0 gives the dam's sex code, and 0 or no number the code for no
            // lactation.
            if (r["SEX"] != QLatin1String("M")) {
                double lact = 0;
                a.Sex = icbf::ReadNumber(r["LACTATION"], lact) && lact > 0 ? pf.GetDamSex(m_letter)
                                                                            : pf.GetLact0Sex(m_letter);
            } else {
                a.Sex = isSteer ? pf.GetSteerSex(m_letter) : pf.GetSireSex(m_letter);
            }
        };
        auto setMgtCode = [&] {
            a.MgtCode = mgtCode;
            // A code such as "0123" gives the recorder number "123"; one that is not numeric
            // leaves the number alone.
            if (pf.NumericMgtCode(mgtCode)) a.MROID = lineNumberOf(mgtCode);
        };
        // Done before the return below, so with advanced matching a load of recordings only also
        // gets its codes and sexes.
        if (m_imp.m_blnAdvancedAnimalMatching) {
            setMgtCode();
            setSex();
        }
        // From here on the animal's own details, movements and castration are written, which a
        // load of recordings only must not touch.
        if (recordingsOnly) return;

        if (a.LSIDNo == 0) a.LSIDType = m_imp.m_strEnterprise;
        setMgtCode();
        // Clears the mark for any other type, so an animal once held as a reference becomes a full
        // herd animal.
        a.LSDeleteInd = r["ANIMALTYPE"].toUpper() == QLatin1String("AI") ? QStringLiteral("R") : QString();
        if (!m_imp.m_blnAdvancedAnimalMatching) setSex();

        vb::Date d;
        // Has to be set before the movements, because the birth movement below takes its date from
        // DOB.
        if (icbf::ReadDate(r["BIRTHDATE"], d)) {
            a.DOB = d;
            a.DOBDefault = false;
        }

        CMovements& moves = *a.Movements()->Movements();
        // A bought animal starts with its arrival (P) and a home-bred one with its birth (B), so
        // exactly one opening movement is created here.
        if (icbf::ReadDate(r["ARRIVALDATE"], d)) moves.Create(d, QStringLiteral("P"), QString());
        else moves.Create(a.DOB, QStringLiteral("B"), QString());
        vb::Date departed, died;
        bool hasDeparted = icbf::ReadDate(r["DEPARTDATE"], departed);
        bool hasDied = icbf::ReadDate(r["DATEDIED"], died);
        // Only one leaving movement is kept, the later one, with death winning on the same day.
        // Departed 20230310 and died 20230312 leaves the death; with the dates swapped the
        // departure stays.
        if (hasDeparted && hasDied) {
            if (died >= departed) hasDeparted = false;
            else hasDied = false;
        }
        if (hasDied) moves.Create(died, QStringLiteral("Z"), QString());
        else if (hasDeparted) moves.Create(departed, QStringLiteral("Y"), QString());

        double lact = 0;
        // Without a readable number LactNo keeps its value.
        if (icbf::ReadNumber(r["LACTATION"], lact)) a.LactNo = std::int32_t(icbf::Rounded(lact, 0));

        // The order sets the priority: the herd book fills an empty number, a pedigree tag
        // replaces whatever is there, and the tattoo is used when both left it empty.
        if (a.PedNo.isEmpty() && !r["HERDBOOK"].isEmpty()) a.PedNo = r["HERDBOOK"];
        if (pedigreeTag) a.PedNo = r["ANIMALTAG"];
        if (a.PedNo.isEmpty() && !r["TATTOO"].isEmpty()) a.PedNo = r["TATTOO"];
        a.PedName = r["PEDIGREENAME"];
        a.Colour = colourOf(r["COLOUR"]);
        // The second breed counts only when the first is empty; the fractions are not looked at.
        if (!r["BREED1"].isEmpty()) a.SetBreed(r["BREED1"]);
        else if (!r["BREED2"].isEmpty()) a.SetBreed(r["BREED2"]);

        if (isSteer) {
            // The fields not set here keep the defaults of Event, such as the type ZZ.
            Event ev;
            ev.date = castrated;
            ev.code = QStringLiteral("C");
            AddEvent(a, ev);
        }
    });
}

void IcbfRead::AddOutsideAnimal(const icbf::Record& r, const QString& strSex, const QString& strSuffix)
{
    // Joins name and suffix, so "ANIMALTAG" with "_S" reads ANIMALTAG_S. With an empty suffix the
    // plain columns are read. AIS and PBU records have no JUMBOTAG, so their management code is
    // empty.
    auto col = [&](const char* name) {
        return r[(QString::fromLatin1(name) + strSuffix).toLatin1().constData()];
    };
    const QString tag = col("ANIMALTAG");
    const QString mgtCode = col("JUMBOTAG").toUpper();
    QString key = OutsideKey(tag, mgtCode);
    // The tag is tried as well as the key because herd animals are held under a key made from
    // their ANIMALID. The first record of an animal wins and later ones change nothing.
    if (m_imported->Exists(key) || !m_imported->GetMainID(tag, QString()).isEmpty()) return;
    const bool inDataSet = !m_existing->GetMainID(tag, QString()).isEmpty();
    const bool nameless = key == QLatin1String("??????????");
    const std::shared_ptr<CLivestock> animal = m_imp.IdentifyFileAnimal(key, tag, QString());
    if (!animal) return;
    // Remembered so that OutsideKey sends all later nameless animals to this one.
    if (nameless) m_namelessKey = animal->Identifier;
    CLivestock& a = *animal;

    // From here on most fields are filled only when empty, so what the animal already carries goes
    // before what the record says.
    if (a.LSIDType.isEmpty() && a.LSIDNo == 0) a.LSIDType = m_imp.m_strEnterprise;
    if (a.MgtCode.isEmpty()) a.MgtCode = mgtCode;
    // An animal the data set already has keeps its standing; any other becomes a reference animal.
    if (!inDataSet) a.LSDeleteInd = QStringLiteral("R");
    if (a.Sex.isEmpty()) a.Sex = strSex;
    vb::Date born;
    if (isUnknownBirthDate(a.DOB) && icbf::ReadDate(col("BIRTHDATE"), born)) {
        a.DOB = born;
        a.DOBDefault = false;
    }
    if (a.PedNo.isEmpty()) {
        // Same priority as in ReadAnimals, but the whole step is skipped when the animal already
        // has a number.
        if (!col("HERDBOOK").isEmpty()) a.PedNo = col("HERDBOOK");
        if (isPedigreeTagType(col("TAGTYPE"))) a.PedNo = tag;
        if (a.PedNo.isEmpty() && !col("TATTOO").isEmpty()) a.PedNo = col("TATTOO");
    }
    if (a.PedName.isEmpty()) a.PedName = col("PEDIGREENAME");
    if (a.Breed().isEmpty()) {
        if (!col("BREED1").isEmpty()) a.SetBreed(col("BREED1"));
        else if (!col("BREED2").isEmpty()) a.SetBreed(col("BREED2"));
    }
    // The country is kept as comment text, for example "Country=FRANCE", unless there is a comment
    // already.
    if (a.LSComment.isEmpty() && !col("COUNTRY").isEmpty()) a.LSComment = QStringLiteral("Country=") + col("COUNTRY");
}

void IcbfRead::ReadOutsideAnimals()
{
    PublicFunctions& pf = *xavora::pf;
    const QString sireSex = pf.GetSireSex(m_letter);
    const QString damSex = pf.GetDamSex(m_letter);
    const bool second = m_version >= icbf::kSecondLayout;
    // The sex comes from the kind of record, not from a column, which is why males and females
    // take separate passes.
    icbf::Pass(m_path, m_version, kMaleAncestors,
               [&](const icbf::Record& r) { AddOutsideAnimal(r, sireSex, QString()); });
    icbf::Pass(m_path, m_version, kFemaleAncestors,
               [&](const icbf::Record& r) { AddOutsideAnimal(r, damSex, QString()); });
    if (second)
        icbf::Pass(m_path, m_version, {QStringLiteral("AIS")},
                   [&](const icbf::Record& r) { AddOutsideAnimal(r, sireSex, QString()); });
    // One implant record names two outside animals, the sire in the _S columns and the dam in the
    // _D columns.
    icbf::Pass(m_path, m_version, {QStringLiteral("EMI")}, [&](const icbf::Record& r) {
        AddOutsideAnimal(r, sireSex, QStringLiteral("_S"));
        AddOutsideAnimal(r, damSex, QStringLiteral("_D"));
    });
    if (second)
        icbf::Pass(m_path, m_version, {QStringLiteral("PBU")},
                   [&](const icbf::Record& r) { AddOutsideAnimal(r, damSex, QString()); });
}

void IcbfRead::LinkPedigree()
{
    // Nearest generation first: a grandparent is reached through the parent link made by an
    // earlier pass, and a great-grandparent through two of them. Putting all kinds in one pass
    // would make the result depend on the order of the lines.
    const QList<QStringList> passes = {{"SIR"}, {"DAM"}, {"ASS", "ADS"}, {"ASD", "ADD"},
                                       {"SSS", "SDS", "DSS", "DDS"}, {"SSD", "SDD", "DSD", "DDD"}};
    // One step up the pedigree: the animal whose key is the parent's.
    auto step = [&](const std::shared_ptr<CLivestock>& from, QChar which) -> std::shared_ptr<CLivestock> {
        // S goes to the sire and any other letter to the genetic dam. The link gives only the key;
        // the animal to go on from is the one held in m_imported, and the step ends with nothing
        // when it is not held.
        const std::shared_ptr<CLivestock> parent = which == QLatin1Char('S') ? from->Sire() : from->GeneticDam();
        if (!parent || parent->Identifier.isEmpty() || !m_imported->Exists(parent->Identifier)) return nullptr;
        return m_imported->Item(parent->Identifier);
    };
    for (const QStringList& kinds : passes) {
        icbf::Pass(m_path, m_version, kinds, [&](const icbf::Record& r) {
            // An ancestor that is one of the file's herd animals is held
            // under its herd key: it is found by its ear tag.
            QString ancestorKey = OutsideKey(r["ANIMALTAG"], r["JUMBOTAG"]);
            if (!m_imported->Exists(ancestorKey)) ancestorKey = m_imported->GetMainID(r["ANIMALTAG"], QString());
            if (ancestorKey.isEmpty() || !m_imported->Exists(ancestorKey)) return;
            const std::shared_ptr<CLivestock> ancestor = m_imported->Item(ancestorKey);
            // Reference animals are wanted here too, so that their pedigree is linked as well.
            std::shared_ptr<CLivestock> child = HerdAnimal(r["ANIMALID"], false);
            if (!ancestor || !child) return;
            const QString kind = r.Kind();
            if (kind.size() == 3 && kind[0] == QLatin1Char('A')) {
                // The A stands for no step of its own. ADS goes one step to the dam, and the
                // ancestor then becomes that dam's sire.
                child = step(child, kind[1]);
            } else if (kind.size() == 3 && kind != QLatin1String("SIR") && kind != QLatin1String("DAM")) {
                // Two steps, and the last letter names the link to fill. SDS goes to the sire,
                // then to the sire's dam, whose sire is the ancestor. SIR and DAM are kept out
                // because their letters are not a path; they link to the herd animal directly.
                child = step(child, kind[0]);
                if (child) child = step(child, kind[1]);
            }
            // A missing animal on the way up breaks the path, and the ancestor is then held but
            // not linked.
            if (!child) return;
            const bool male = kind.endsWith(QLatin1Char('S')) || kind == QLatin1String("SIR");
            if (male) {
                // Only an empty link is filled, so an existing parent stays and the first matching
                // record wins.
                if (child->Sire() && child->Sire()->Identifier.isEmpty())
                    child->Sire()->Init(ancestor->EarTag, QString(), ancestor->Identifier, 0, true);
            } else {
                // The file names one dam, which goes into both the genetic and the surrogate link,
                // each only if still empty.
                for (const auto& dam : {child->GeneticDam(), child->SurrogateDam()})
                    if (dam && dam->Identifier.isEmpty()) dam->Init(ancestor->EarTag, QString(), ancestor->Identifier, 0, true);
            }
        });
    }
}
