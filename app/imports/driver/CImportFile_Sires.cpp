// Recognising and finding bulls during an import: AI codes, the semen list,
// and the import's sire dictionary (a bull's AI code, pedigree number and
// pedigree name, upper-cased and trimmed -> {LSIDNo, AI code}).
#include "app/imports/driver/BullCodes.h"
#include "app/imports/driver/OutsideNumbers.h"
#include "app/imports/driver/CImportFile.h"

#include "app/startup/VarSet.h"

#include <QRegularExpression>

namespace Animal_Functions {

// Trims and upper-cases first, so "hl0123" passes. A matching shape is not enough for the letter
// forms: "H1234" passes because H is in the list of letters, while "B1234" and "AB1234" fail on
// theirs. The FO form needs its space, so "FO123" is refused.
bool IsAIBullCode(const QString& strText)
{
    static const QRegularExpression fo(QStringLiteral("^FO [0-9]{3}$"));
    static const QRegularExpression oneLetter(QStringLiteral("^[A-Z][0-9]{4}$"));
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}[0-9]{4}$"));
    static const QStringList prefixes = QStringLiteral(
        "AA BB BL BR BS BZ CH CN FH FB GA HL HO LH LN LR MB MG MR MS SA SD SG SR ST WB").split(QLatin1Char(' '));
    const QString text = strText.trimmed().toUpper();
    if (fo.match(text).hasMatch()) return true;
    if (oneLetter.match(text).hasMatch()) return QStringLiteral("ADFGHJNRS").contains(text.at(0));
    if (twoLetters.match(text).hasMatch()) return prefixes.contains(text.left(2));
    return false;
}

namespace {

// Sets value only when it returns true. Empty text is not a number.
bool IsWholeNumber(const QString& s, std::int32_t& value)
{
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    // A number past a whole number is not one.
    const std::optional<std::int32_t> whole = ok ? importnumber::Whole<std::int32_t>(d) : std::nullopt;
    if (!whole) return false;
    value = *whole;
    return true;
}

// The name without "*xx" suffixes and a trailing " ET" or " PI", repeatedly.
QString ReducedPedigreeName(const QString& strName)
{
    QString name = strName.trimmed();
    for (;;) {
        while (name.size() >= 3 && name.at(name.size() - 3) == QLatin1Char('*')) name = name.left(name.size() - 3).trimmed();
        // "BULL *RC ET" loses " ET" first, and the next round then takes off "*RC", leaving
        // "BULL". Each cut removes at least three characters, so the loop ends. Case counts: a
        // trailing " et" stays.
        if (name.endsWith(QLatin1String(" ET")) || name.endsWith(QLatin1String(" PI"))) {
            name = name.left(name.size() - 3).trimmed();
            continue;
        }
        return name;
    }
}

} // namespace

// Tries the keys in a fixed order and stops at the first hit: AI code, pedigree number with breed,
// ear tag, pedigree name. Texts are used as the caller gives them, without trimming or change of
// case, apart from the reduced name.
bool FindBullInList(const vb::DictionaryPtr& dicSemenList, vb::VariantArray& vntDetails, const QString& strAICode,
                    const QString& strPedNo, const QString& strEarTag, const QString& strPedName,
                    const QString& strBreed, QString& strKeyFound, std::int32_t lngBreedNMR,
                    const QString& strLSType)
{
    // The breed number comes from lngBreedNMR if positive, else from strBreed read as a number,
    // else from the breed's BrdNMREqu field. It stays 0 if none of these gives one.
    std::int32_t breedNo = 0;
    if (lngBreedNMR > 0) {
        breedNo = lngBreedNMR;
    } else if (!IsWholeNumber(strBreed, breedNo)) {
        breedNo = 0;
        if (!strBreed.trimmed().isEmpty()) {
            const vb::Variant nmr = VarSet::GetBreedField(strBreed, QStringLiteral("BrdNMREqu"), strLSType, true);
            if (!IsWholeNumber(nmr.IsNull() || nmr.IsEmpty() ? QString() : vb::CStr(nmr), breedNo)) breedNo = 0;
        }
    }

    // Filled in before the search, so the caller can read indexes 1 to 4 (name, breed, pedigree
    // number, AI code) even when the result is false. A hit replaces the whole array with the
    // list's entry.
    vntDetails = vb::VariantArray{vb::Variant(), vb::Variant(strPedName),
                                  vb::Variant(strBreed.isEmpty() ? QString::number(breedNo) : strBreed),
                                  vb::Variant(strPedNo), vb::Variant(strAICode)};
    strKeyFound.clear();
    if (!dicSemenList) return false;

    auto found = [&](const QString& key, const QString& keyName) {
        const vb::Variant* entry = dicSemenList->Find(vb::Variant(key));
        if (!entry) return false;
        vntDetails = entry->ArrayRef();
        strKeyFound = keyName;
        return true;
    };
    if (!strAICode.isEmpty() && found(strAICode, strAICode)) return true;
    if (!strPedNo.isEmpty()) {
        // Entries by pedigree number carry the breed after a bar, as text or as number, so both
        // forms are tried. The key handed back is the bare pedigree number.
        if (!strBreed.isEmpty() && found(strPedNo + QLatin1Char('|') + strBreed, strPedNo)) return true;
        if (breedNo > 0 && found(strPedNo + QLatin1Char('|') + QString::number(breedNo), strPedNo)) return true;
    }
    if (!strEarTag.isEmpty() && found(strEarTag, strEarTag)) return true;
    if (!strPedName.isEmpty()) {
        const QString name = ReducedPedigreeName(strPedName);
        if (found(name, name)) return true;
        // The list may hold the name with its ET suffix, which the reduction took off, so that
        // form is tried as well.
        const QString withET = name + QStringLiteral(" ET");
        if (found(withET, withET)) return true;
    }
    return false;
}

} // namespace Animal_Functions

namespace {

// A sire-dictionary entry: index 1 the LSIDNo, 2 the AI code.
vb::Variant SireEntry(std::int32_t lngLSIDNo, const QString& strAICode)
{
    return vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(lngLSIDNo), vb::Variant(strAICode)});
}

std::int32_t EntryNumber(const vb::Variant& entry) { return vb::CLng(entry.ArrayRef().at(1)); }
QString EntryAICode(const vb::Variant& entry) { return vb::CStr(entry.ArrayRef().at(2)); }

} // namespace

// Gives 0 when nothing matches. The texts are trimmed and upper-cased in the same way as
// RegisterSireNumber does for its keys, and both must stay alike.
long CImportFile::FindSireNumber(const vb::DictionaryPtr& dicSires, const QString& strAICode, const QString& strPedNo,
                                 const QString& strPedName, const QString& strEarTag)
{
    if (!dicSires) return 0;
    const QString ai = strAICode.trimmed().toUpper();
    const QString tag = strEarTag.trimmed().toUpper();
    const QString pedNo = strPedNo.trimmed().toUpper();
    const QString name = strPedName.trimmed().toUpper();
    if (!ai.isEmpty())
        if (const vb::Variant* e = dicSires->Find(vb::Variant(ai))) return EntryNumber(*e);
    // An ear tag is looked up only when it has the form of an AI code.
    if (!tag.isEmpty() && Animal_Functions::IsAIBullCode(tag))
        if (const vb::Variant* e = dicSires->Find(vb::Variant(tag))) return EntryNumber(*e);
    for (const QString& key : {pedNo, name}) {
        if (key.isEmpty()) continue;
        const vb::Variant* e = dicSires->Find(vb::Variant(key));
        // With an AI code given, a hit by pedigree number or name must carry the same code. Asking
        // for "HL0456" and a name stored with "HL0123" does not give that bull.
        if (e && (ai.isEmpty() || ai == EntryAICode(*e))) return EntryNumber(*e);
    }
    return 0;
}

// Makes the dictionary if the caller has none yet, which is why it is taken by reference.
void CImportFile::RegisterSireNumber(vb::DictionaryPtr& dicSires, long lngLSIDNo, const QString& strAICode,
                                     const QString& strPedNo, const QString& strPedName)
{
    if (!dicSires) dicSires = std::make_shared<vb::Dictionary>();
    const auto lsid = static_cast<std::int32_t>(lngLSIDNo);
    const QString ai = strAICode.trimmed().toUpper();
    if (!ai.isEmpty() && Animal_Functions::IsAIBullCode(ai)) {
        const vb::Variant* e = dicSires->Find(vb::Variant(ai));
        // The bull's number is replaced, but an AI code already held in the entry is kept.
        const QString keptAI = e && !EntryAICode(*e).isEmpty() ? EntryAICode(*e) : ai;
        dicSires->SetItem(vb::Variant(ai), SireEntry(lsid, keptAI));
    }
    for (const QString& raw : {strPedNo, strPedName}) {
        const QString key = raw.trimmed().toUpper();
        if (key.isEmpty()) continue;
        // A new key is added, and an existing one is overwritten only when its AI code equals the
        // one given, two empty codes included. A name held by bull 5 with "HL0123" stays with 5
        // when bull 9 comes with "HL0456".
        const vb::Variant* e = dicSires->Find(vb::Variant(key));
        if (!e)
            dicSires->SetItem(vb::Variant(key), SireEntry(lsid, ai));
        else if (EntryAICode(*e) == ai)
            dicSires->SetItem(vb::Variant(key), SireEntry(lsid, ai));
    }
}
