// Breed codes: the breed list of a kind, the breed lookup dictionary by
// official code, milk-recording number and description, and the working out
// of an imported animal's breed from its breed lines.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace {

// Null and Empty both become an empty string, so callers can test the result with isEmpty alone.
QString textOf(const vb::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? QString() : v.ToString();
}

// Whether a breed line is flagged as the sire's breed.
bool isSireBreedFlag(const QString& sSireBreed)
{
    // A numeric flag counts when it is not zero, so "1" and "-1" mark the sire's breed and "0"
    // does not.
    if (vb::IsNumeric(vb::Variant(sSireBreed))) return vb::CDbl(vb::Variant(sSireBreed)) != 0;
    // Text counts when it starts with Y or is the whole word TRUE, in any case: "yes" and "True"
    // pass, "T" does not.
    const QString t = sSireBreed.trimmed();
    return t.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) || t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

// Adds key -> item unless the key is there already.
void addIfMissing(vb::Dictionary& dic, const QString& key, const vb::Variant& item)
{
    // The first item stored under a key wins, so the order in which LoadBreedDictionary adds its
    // entries decides which breed a shared key leads to.
    if (!dic.Exists(key)) dic.Add(key, item);
}

} // namespace

// LoadBreeds puts this column name straight into its SQL, so it must stay one of these fixed
// names. A null g and every country other than I, W or S give BrdEngEqu.
QString PublicFunctions::BreedShortCodeField()
{
    const QString country = g ? g->g_strHomeCountry : QString();
    if (country == QLatin1String("I")) return QStringLiteral("BrdIreEqu");
    if (country == QLatin1String("W")) return QStringLiteral("BrdWelEqu");
    if (country == QLatin1String("S")) return QStringLiteral("BrdScoEqu");
    return QStringLiteral("BrdEngEqu");
}

// On a refused type rsOut is left as it was passed in, so a caller should pass a null pointer and
// test it afterwards, as LoadBreedDictionary does.
void PublicFunctions::LoadBreeds(jet::RecordsetPtr& rsOut, const QString& strType)
{
    if (!g) vb::Raise(91);
    const QString letters = textOf(g->g_cnstValidAniLSTypes).remove(QLatin1Char(','));
    // The length test is needed besides the search: with the commas gone, two neighbouring letters
    // would be found as one piece of text. Lower case is accepted.
    if (strType.size() != 1 || !letters.contains(strType.toUpper())) {
        g->g_strResponse = QString::number(forms::MsgBox(QStringLiteral("Invalid Call on Loading Breed Codes"),
                                                         forms::vbCritical, g->g_strProgName));
        return;
    }
    const QString official = BreedShortCodeField();
    // The country's column is renamed to BrdOfficial, so readers use one field name everywhere.
    // Breeds whose official code is empty or Null fail the <> '' test and are left out.
    rsOut = db().OpenRecordset(QStringLiteral("SELECT BrdCode, ") + official
                                   + QStringLiteral(" AS BrdOfficial, BrdDesc, BrdLiveType, BrdNMREqu FROM Breed WHERE BrdLiveType = ")
                                   + ulvshared::SqlQuote(strType) + QStringLiteral(" AND ") + official
                                   + QStringLiteral(" <> '' ORDER BY BrdDesc"),
                               jet::dbOpenSnapshot);
}

// Keys are milk-recording numbers as text, the form in which CalculateBreedCode looks them up.
void PublicFunctions::NMRAddBreedCodes(vb::Dictionary& dicBreeds, bool blnAddDefault)
{
    const bool ireland = g && g->g_strHomeCountry == QLatin1String("I");
    const QString holstein = ireland ? QStringLiteral("HO") : QStringLiteral("HF");
    if (blnAddDefault) dicBreeds.Add(QStringLiteral("DEFAULT"), holstein);
    struct Entry { int number; const char* code; };
    static const Entry entries[] = {
        {60, nullptr}, {61, nullptr}, {62, nullptr}, {63, nullptr}, {64, nullptr}, {65, nullptr},
        {66, "JE"}, {67, "GU"}, {68, "JE"}, {69, "SHO"}, {70, "AY"}, {72, nullptr}, {73, "AY"},
        {74, "JE"}, {75, "GU"}, {76, "JE"}, {77, "GU"}, {78, "AY"}, {79, "GU"},
    };
    for (const Entry& e : entries)
        dicBreeds.Add(QString::number(e.number), e.code ? QString::fromLatin1(e.code) : holstein);
}

// Fills a new dictionary in a fixed order: built-in milk-recording numbers, DEFAULT, then the
// Breed rows. The caller's pointer is replaced before the rows are read, so an error on the way
// leaves it with a partly filled dictionary.
void PublicFunctions::LoadBreedDictionary(vb::DictionaryPtr& dicBreeds, const QString& strLSIDType, bool bAddOnDesc)
{
    if (!g) vb::Raise(91);
    dicBreeds = std::make_shared<vb::Dictionary>();
    vb::Dictionary& dic = *dicBreeds;
    NMRAddBreedCodes(dic, false);

    // strLSIDType is either the kind letter alone or a longer stock type whose first letter is the
    // kind.
    const QString kind = strLSIDType.left(1);
    QString defaultBreed;
    if (strLSIDType.size() == 1) {
        defaultBreed = kind == QLatin1String("B") ? QStringLiteral("HO") : QStringLiteral("TX");
    } else {
        // The stock type's default breed.
        defaultBreed = textOf(GetSTField(strLSIDType, QStringLiteral("STDFBreed")));
    }
    // For kind B outside home country I, a stock type default of FR is turned into HO.
    if (kind == QLatin1String("B") && g->g_strHomeCountry != QLatin1String("I") && defaultBreed == QLatin1String("FR"))
        defaultBreed = QStringLiteral("HO");
    dic.Add(QStringLiteral("DEFAULT"), defaultBreed);

    jet::RecordsetPtr rs;
    LoadBreeds(rs, kind);
    // A kind that is not an animal kind has been refused with a message.
    if (!rs) vb::Raise(91, QStringLiteral("LoadBreedDictionary"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant code = rs->Fields(QStringLiteral("BrdCode")).Value();
        // Rows come in BrdDesc order, so when two breeds share an official code the one with the
        // earlier description is kept.
        addIfMissing(dic, textOf(rs->Fields(QStringLiteral("BrdOfficial")).Value()), code);
        const vb::Variant nmr = rs->Fields(QStringLiteral("BrdNMREqu")).Value();
        // A row with number 66 does not replace the built-in "JE", because that key is already
        // there.
        if (!nmr.IsNull()) addIfMissing(dic, QString::number(vb::CLng(nmr)), code);
        // Descriptions are stored in upper case, and CalculateBreedCode does not change the case
        // of the text it is given. One that equals an existing key adds nothing.
        if (bAddOnDesc) addIfMissing(dic, textOf(rs->Fields(QStringLiteral("BrdDesc")).Value()).toUpper(), code);
    }
    rs->Close();
}

// Tries the code, then the description, then the number, and stops at the first key that exists.
// When none matches the result is empty; the DEFAULT entry is not used as a fallback here, so that
// choice is left to the caller.
QString PublicFunctions::CalculateBreedCode(vb::Dictionary& dicBreeds, const QString& sBreedCodeToCheck,
                                            const QString& sBreedDescToCheck, std::int32_t lNMRCodeToCheck,
                                            double dBreedPercentage, bool* bCreateCrossBreed)
{
    QString result;
    if (!sBreedCodeToCheck.isEmpty() && dicBreeds.Exists(sBreedCodeToCheck))
        result = textOf(*dicBreeds.Find(sBreedCodeToCheck));
    else if (!sBreedDescToCheck.isEmpty() && dicBreeds.Exists(sBreedDescToCheck))
        result = textOf(*dicBreeds.Find(sBreedDescToCheck));
    else if (lNMRCodeToCheck > 0 && dicBreeds.Exists(QString::number(lNMRCodeToCheck)))
        result = textOf(*dicBreeds.Find(QString::number(lNMRCodeToCheck)));

    if (bCreateCrossBreed) *bCreateCrossBreed = false;
    // A share below 100 turns the breed into its cross only if the dictionary has a key for it:
    // "HO" at 75 becomes "HOX" when "HOX" exists, and otherwise stays "HO" with the flag false.
    if (!result.isEmpty() && dBreedPercentage < 100 && dicBreeds.Exists(result + QStringLiteral("X"))) {
        result += QStringLiteral("X");
        if (bCreateCrossBreed) *bCreateCrossBreed = true;
    }
    return result;
}

QString PublicFunctions::SelectAnimalBreed(const QString& sBreedCode, std::int32_t lBreedNMR,
                                           const QString& sSecondaryBreed)
{
    // A secondary breed takes precedence, except when it merely repeats the main one: code "JE",
    // number 66 and secondary "66" give "JE", while secondary "AY" gives "AY".
    if (!sSecondaryBreed.isEmpty()) {
        // A secondary breed that is only the milk-recording number of the same breed.
        if (vb::IsNumeric(vb::Variant(sSecondaryBreed)) && !vb::IsNumeric(vb::Variant(sBreedCode)) && lBreedNMR > 0
            && vb::CDbl(vb::Variant(sSecondaryBreed)) == lBreedNMR)
            return sBreedCode;
        return sSecondaryBreed;
    }
    if (!sBreedCode.isEmpty()) return sBreedCode;
    // The number is returned as text, which fits the number keys of the breed dictionary. Zero or
    // less counts as no number.
    return lBreedNMR > 0 ? QString::number(lBreedNMR) : QString();
}

QString PublicFunctions::GetAnimalBreedCode(const QString& sBreeds, const QString& sBreedPercentage,
                                            const QString& /*sBreedSire*/, double* dBreedPercentOut)
{
    // An empty list has no first breed: subscript out of range, as for any list too short.
    const QStringList breeds = sBreeds.isEmpty() ? QStringList() : sBreeds.split(QLatin1Char('|'));
    if (breeds.isEmpty()) vb::Raise(9);
    // Without percentages the first breed is taken as pure, at 100.
    if (sBreedPercentage.isEmpty()) {
        if (dBreedPercentOut) *dBreedPercentOut = 100.0;
        return breeds.first();
    }
    const QStringList percentages = sBreedPercentage.split(QLatin1Char('|'));
    // More percentages than breeds could make best point past the end of the breed list. Fewer are
    // accepted, and the breeds without a percentage are not considered.
    if (percentages.size() > breeds.size()) vb::Raise(9);
    int best = 0;
    double bestPercent = vb::CDbl(vb::Variant(percentages.first()));
    for (int i = 1; i < percentages.size(); ++i) {
        const double p = vb::CDbl(vb::Variant(percentages.at(i)));
        // Only a strictly larger share replaces the best, so the first of equals wins: "HO|JE|AY"
        // with "25|50|50" gives "JE" and 50.
        if (p > bestPercent) {
            bestPercent = p;
            best = i;
        }
    }
    if (dBreedPercentOut) *dBreedPercentOut = bestPercent;
    return breeds.at(best);
}

// Called once per breed line of an animal, collecting the leading breed in m_animalBreed, and then
// with bReturnValues to read it out. The reference parameters are input while collecting and are
// overwritten when reading.
void PublicFunctions::ProcessAnimalBreed(std::int32_t lAnimalID, QString& sBreed, QString& sBreedName,
                                         double& dBreedPercent, const QString& sSireBreed, QString& sNotifyCode,
                                         std::int32_t& lNMRNo, std::int32_t& lGestMod, bool bReturnValues, bool bReset)
{
    AnimalBreedState& s = m_animalBreed;
    // Reading comes first: it ignores lAnimalID and bReset and leaves the state unchanged.
    if (bReturnValues) {
        sBreed = s.breed;
        sBreedName = s.breedName;
        sNotifyCode = s.notifyCode;
        // If no differing notify code was noted, the animal counts as 100. Lines of 75 with code A
        // and 25 with code B give 75; with code A on both they give 100.
        dBreedPercent = s.differentNotifyCodes ? s.percent : 100.0;
        lNMRNo = s.nmrNo;
        lGestMod = s.gestMod;
        return;
    }
    // A new animal number starts afresh without an explicit reset. Name, number and gestMod are
    // not cleared here, but the empty breed makes the next line store all of them.
    if (lAnimalID != s.animalID || bReset) {
        s.percent = 0;
        s.breed.clear();
        s.sireBreed.clear();
        s.notifyCode.clear();
        s.differentNotifyCodes = false;
        if (bReset) {
            s.animalID = 0;
            return;
        }
        s.animalID = lAnimalID;
    }

    auto storeLine = [&] {
        s.breed = sBreed;
        s.breedName = sBreedName;
        s.notifyCode = sNotifyCode;
        s.percent = dBreedPercent;
        s.gestMod = lGestMod;
        s.nmrNo = lNMRNo;
    };
    // Among equal shares the sire's breed wins.
    auto sireCheck = [&] {
        // Only the first flagged line at the current share gets in; once sireBreed is set, later
        // flagged lines of equal share change nothing.
        if (s.sireBreed.isEmpty() && isSireBreedFlag(sSireBreed)) {
            s.sireBreed = sBreed;
            storeLine();
        }
    };

    // The first line, or one of 100 or more, is taken whatever was stored before.
    if (dBreedPercent >= 100 || s.breed.isEmpty()) {
        s.differentNotifyCodes = false;
        storeLine();
        sireCheck();
    } else if (dBreedPercent == s.percent) {
        sireCheck();
    } else if (dBreedPercent > s.percent) {
        storeLine();
        // The sire's breed noted so far belonged to a smaller share, so it is forgotten and a
        // flagged line at the new share can win again.
        s.sireBreed.clear();
        sireCheck();
    }
    // Smaller shares are not stored but still reach this comparison. Once set, the flag stays
    // until a line of 100, another animal or a reset.
    if (!s.differentNotifyCodes) s.differentNotifyCodes = sNotifyCode != s.notifyCode;
}
