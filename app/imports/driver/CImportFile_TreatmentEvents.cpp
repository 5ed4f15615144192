// Events from treatments: every recorded use of one treatment or observation
// item becomes, on the same day, an event of another item, so that for
// example each mastitis tube is also held as a mastitis event.  No file is
// read; the animals that get an event are the existing animal objects
// themselves, handed to the merge as the imported animals.
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QStringList>

void CImportFile::ImportTreatmentEvents(long& lngCount)
{
    lngCount = 0;
    CAnimals& imported = *m_ImportedAnimals->Animals();
    const std::int32_t eventItem = std::int32_t(m_lngEventToCreateDSID);
    for (const auto& animal : m_ExistingAnimals->Animals()->NewEnum()) {
        if (!animal->Usages()) continue;
        CUsages& usages = *animal->Usages()->Usages();
        if (usages.count() == 0) continue;
        for (const auto& treatment : usages.NewEnum()) {
            if (treatment->UseDSID != m_lngTreatmentDSID) continue;
            // An event of the item on the treatment's day is there already.
            if (usages.Exists(vb::Variant(CUsage::UsageKey(treatment->UseDate, eventItem, QString())))) continue;
            if (!imported.Exists(animal->Identifier)) {
                QString key = animal->Identifier;
                imported.Add(animal, key);
            }
            usages.Create(treatment->UseDate, eventItem, QString(), QString(), 0, QStringLiteral("ZZ"), treatment->UseDesc);
            ++lngCount;
        }
    }
    // Quarters or feet, severity and lesion from the words of the description.
    for (const auto& animal : imported.NewEnum()) {
        if (!animal->Usages()) continue;
        for (const auto& u : animal->Usages()->Usages()->NewEnum()) SetUsageDetailsFromText(u, u->UseDesc);
    }
}

void CImportFile::LoadExistingUsages(const std::vector<long>& lngItems)
{
    if (lngItems.empty()) return;
    QStringList numbers;
    for (const long n : lngItems) numbers << QString::number(n);
    QHash<std::int32_t, std::shared_ptr<CLivestock>> byNumber;
    for (const auto& animal : m_ExistingAnimals->Animals()->NewEnum())
        if (animal->LSIDNo > 0) byNumber.insert(animal->LSIDNo, animal);
    if (byNumber.isEmpty()) return;

    auto rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM Usage WHERE UseDSID IN (") + numbers.join(QLatin1Char(',')) +
            QStringLiteral(") ORDER BY UseLSID, UseDate, UseID"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        auto value = [&rs](const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
        const auto found = byNumber.constFind(vb::NzLng(value("UseLSID")));
        if (found == byNumber.cend()) continue;
        const vb::Variant date = value("UseDate");
        if (date.IsNull() || date.IsEmpty()) continue;
        const auto u = found.value()->Usages()->Usages()->Create(
            vb::DateOnly(vb::CDate(date)), vb::NzLng(value("UseDSID")), QString(), vb::NzStr(value("UseSubType")),
            vb::NzLng(value("UseID")), vb::NzStr(value("UseDSIDType")), vb::NzStr(value("UseDesc")),
            vb::Val(vb::NzStr(value("UseQtyPerDay"))), vb::NzLng(value("UseAddInfo1")), vb::NzStr(value("UseBatchNo")),
            vb::NzLng(value("UseQuarterBL")), vb::NzLng(value("UseQuarterBR")), vb::NzLng(value("UseQuarterFL")),
            vb::NzLng(value("UseQuarterFR")), vb::NzLng(value("UseDays"), 1), vb::Currency(), vb::NzLng(value("UseNAID")),
            QString(), vb::NzLng(value("UseDSLoc")));
        u->UseType = vb::NzStr(value("UseType"));
    }
    rs->Close();
}
