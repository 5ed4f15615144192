// The per-animal rules of the pre-import tidy-up: what a reader took from an
// outside file becomes what the data set can store.  Tags and herd-book
// numbers get their stored form, movements and usages their customers,
// new animals and items their groups and units (made when new, inside the
// import's transaction), placeholder parents and off-farm dates their real
// values, and an animal flagged for culling its cull event.
#include "app/imports/driver/ImportTidyUp.h"

#include "app/Globals.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CUsages.h"
#include "platform/vb/Error.h"

namespace {

// The date a reader gives an off-farm movement whose date the file lacks.
const vb::Date kPlaceholderDate = vb::DateSerial(9999, 12, 31);

bool sameDay(vb::Date a, vb::Date b) { return vb::DateOnly(a) == vb::DateOnly(b); }

void raise(vb::Date& working, vb::Date candidate)
{
    if (candidate > working) working = candidate;
}

// Whether toUpper could change the text: one of plain capitals, digits and
// signs (the usual tag) it leaves as it stands.
bool HasLower(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80 || (c.unicode() >= u'a' && c.unicode() <= u'z')) return true;
    return false;
}
// The text in capitals (as toUpper).
QString Upper(const QString& text) { return HasLower(text) ? text.toUpper() : text; }
// The same in place: a text with nothing to change is left alone.
void ToUpper(QString& text)
{
    if (HasLower(text)) text = text.toUpper();
}

} // namespace

void ImportTidyUp::PedigreeNumbers(CLivestock& animal)
{
    PublicFunctions& pf = *xavora::pf;
    QString prefix;
    // An empty number has nothing to clear.
    if (!animal.PedNo.isEmpty() && !vb::IsNumeric(vb::Variant(animal.PedNo)) &&
        pf.FormatEartag(animal.PedNo, false, false, prefix) == pf.FormatEartag(animal.EarTag, false, false, prefix))
        animal.PedNo.clear();
    animal.FHNo = pf.FormatFHNo(animal.FHNo);
}

void ImportTidyUp::IdentityAndGroup(CLivestock& animal)
{
    PublicFunctions& pf = *xavora::pf;
    const QString letter = animal.LSIDType.left(1);
    ToUpper(animal.EarTag);

    // A cow without any lactation evidence is a heifer.
    const bool noRecordings = RecordingCount(animal) == 0;
    const bool noCalvings = CalvingCount(animal) == 0;
    if (noCalvings && noRecordings && animal.LactNo == 0 && animal.Sex == pf.GetDamSex(letter))
        animal.Sex = pf.GetLact0Sex(letter);

    MovementCustomers(animal);

    auto placeholderParent = [&](const std::shared_ptr<CLivestock>& parent, const QString& tag, std::int32_t number,
                                 bool clearHerdBook) {
        if (!parent) return;
        ToUpper(parent->EarTag);
        if (clearHerdBook) parent->FHNo = pf.FormatFHNo(parent->FHNo);
        if (parent->EarTag == tag && parent->LSIDNo == 0) {
            parent->EarTag.clear();
            parent->Identifier.clear();
            if (clearHerdBook) parent->FHNo.clear();
            parent->LSIDNo = number;
        }
    };
    placeholderParent(animal.Sire(), QStringLiteral("UNKNOWN SIRE"), m_imp.m_lngUnknownSireID, true);
    placeholderParent(animal.GeneticDam(), QStringLiteral("UNKNOWN DAM"), m_imp.m_lngUnknownDamID, false);
    placeholderParent(animal.SurrogateDam(), QStringLiteral("UNKNOWN DAM"), m_imp.m_lngUnknownDamID, false);

    // A new animal goes to the group the file names, made when new, or to
    // the enterprise's default group.
    if (animal.LSGroup != 0 || animal.LSIDNo != 0 || animal.LSDeleteInd == QLatin1String("R")) return;
    // The enterprise's keys are made once a run.
    if (m_enterpriseKey.isNull() || m_enterpriseOf != m_imp.m_strEnterprise) {
        m_enterpriseOf = m_imp.m_strEnterprise;
        m_enterpriseKey = Upper(m_enterpriseOf);
        m_enterpriseDefaultKey = m_enterpriseKey + QStringLiteral("DEFAULT");
    }
    const QString& enterprise = m_enterpriseKey;
    if (animal.LSGroupDesc.isEmpty()) {
        animal.LSGroup = m_groups.value(m_enterpriseDefaultKey, 0);
        return;
    }
    const auto found = m_groups.constFind(enterprise + Upper(animal.LSGroupDesc));
    animal.LSGroup = found != m_groups.cend() ? found.value()
                                              : NewGroup(animal.LSIDType, animal.LSGroupDesc, enterprise, true);
}

void ImportTidyUp::MovementCustomers(CLivestock& animal)
{
    if (!animal.Movements()) return;
    CMovements& moves = *animal.Movements()->Movements();
    long onFarm = 0;
    // The movements themselves are amended; the list of them stays as it is
    // until the last is gone through.
    moves.ForEachItem([&](CMovement& move) {
        CMovement* const m = &move;
        if (m->MoveType == QLatin1String("B") || m->MoveType == QLatin1String("P")) {
            ++onFarm;
            // A drying-off recorded on the day of purchase is not the farm's.
            if (m->MoveType == QLatin1String("P") && animal.UsagesMade()) {
                CUsages& usages = *animal.Usages()->Usages();
                const auto dryingOffThatDay = [m](const CUsage& u) {
                    return u.DSIdentifier == QLatin1String("D") && sameDay(u.UseDate, m->MoveDate);
                };
                bool any = false;
                usages.ForEachItem([&](const CUsage& u) { any = any || dryingOffThatDay(u); });
                if (any) {
                    const auto all = usages.NewEnum();
                    for (long i = static_cast<long>(all.size()); i >= 1; --i)
                        if (dryingOffThatDay(*all[static_cast<std::size_t>(i - 1)]))
                            usages.Remove(vb::Variant(static_cast<std::int32_t>(i)));
                }
            }
            raise(m_dtmActivity, m->MoveDate);
        } else if (sameDay(m->MoveDate, kPlaceholderDate)) {
            m_placeholderMoves << CMovements::MovementKey(m->MoveDate, m->MoveType);
        }

        if (m->MoveSorDestNAID == 0) {
            std::int32_t naid = 0;
            if (!m->MoveSorDest.isEmpty())
                naid = CustomerNumber(m->MoveSorDest, m->MoveSorDestType);
            else
                naid = m->MoveType == QLatin1String("B") ? m_lngEnterpriseNAID : m_lngNotRecordedNAID;
            if (naid > 0) m->MoveSorDestNAID = naid;
        }
        if (m->MoveFirstHoldingNAID == 0 && !m->MoveFirstHolding.isEmpty()) {
            const std::int32_t naid = CustomerNumber(m->MoveFirstHolding, m->MoveFirstHoldingType);
            if (naid > 0) m->MoveFirstHoldingNAID = naid;
        }
    });

    if (onFarm == 0 && animal.LSDeleteInd.isEmpty()) moves.Create(animal.DOB, QStringLiteral("B"), QString());
}

// The business of that name, made when the data set has none; a refusal
// (0) is not remembered, so the next movement with the name tries again.
std::int32_t ImportTidyUp::CustomerNumber(const QString& strName, const QString& strRecType)
{
    const QString key = strName.toUpper();
    const auto found = m_businesses.constFind(key);
    if (found != m_businesses.cend()) return found.value();
    QString name = strName;
    QString type = strRecType;
    const std::int32_t naid = static_cast<std::int32_t>(Public_Functions::AutoAddCustomer(name, type, true, true));
    if (naid > 0) m_businesses.insert(key, naid);
    return naid;
}

// Adds a group through the updatable groups recordset, numbered from
// Control.CFNextSLGNo (raised by 1 under the caller's lock).
std::int32_t ImportTidyUp::NewGroup(const QString& strType, const QString& strDesc, const QString& strKeyPrefix,
                                    bool blnCostCentres)
{
    Declarations& g = *xavora::g;
    if (!g.g_rsControl) vb::Raise(91, QStringLiteral("PreImportTidyUp"), QStringLiteral("Control row not open"));
    if (!m_rsGroups)
        m_rsGroups = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT SLGNo, SLGDesc, SLGDFalt, SLGType, SLGNAID, SLGCC, SLGRevNom FROM StockLocGroup"
                           " WHERE SLGNo < 0"),
            jet::dbOpenDynaset);

    const std::int32_t no = vb::NzLng(g.g_rsControl->Fields(QStringLiteral("CFNextSLGNo")).Value());
    const int width = m_rsGroups->Fields(QStringLiteral("SLGDesc")).Size();
    const QString desc = (width > 0 ? strDesc.left(width) : strDesc).trimmed();
    QString cc, revNom;
    if (blnCostCentres) {
        cc = vb::NzStr(xavora::pf->GetSTField(strType, QStringLiteral("STCC")));
        revNom = vb::NzStr(xavora::pf->GetSTField(strType, QStringLiteral("STRevNom")));
    }
    m_rsGroups->AddNew();
    m_rsGroups->Fields(QStringLiteral("SLGType")) = vb::Variant(strType);
    m_rsGroups->Fields(QStringLiteral("SLGNo")) = vb::Variant(no);
    m_rsGroups->Fields(QStringLiteral("SLGDesc")) = vb::Variant(desc);
    m_rsGroups->Fields(QStringLiteral("SLGNAID")) = vb::Variant(std::int32_t(0));
    m_rsGroups->Fields(QStringLiteral("SLGDFalt")) = vb::Variant(false);
    m_rsGroups->Fields(QStringLiteral("SLGCC")) = vb::Variant(cc);
    m_rsGroups->Fields(QStringLiteral("SLGRevNom")) = vb::Variant(revNom);
    m_rsGroups->Update();

    g.g_rsControl->Edit();
    g.g_rsControl->Fields(QStringLiteral("CFNextSLGNo")) = vb::Variant(no + 1);
    g.g_rsControl->Update();

    m_groups.insert(strKeyPrefix.toUpper() + strDesc.trimmed().toUpper(), no);
    return no;
}

// Going through the list at every animal's turn gives what one pass gives,
// so it is gone through once.
void ImportTidyUp::SemenItems(vb::DictionaryPtr& dicSemenItems)
{
    if (m_blnSemenItemsDone) return;
    m_blnSemenItemsDone = true;
    PublicFunctions& pf = *xavora::pf;
    for (const auto& [key, item] : *m_list) {
        if (item->DSIDType() != QLatin1String("ZI")) continue;
        if (item->DSIDNo() == 0) {
            item->SetSireAINumber(pf.FormatFHNo(item->SireAINumber()));
            continue;
        }
        const QString desc = item->DSDesc().trimmed();
        if (desc.isEmpty() || !dicSemenItems) continue;
        const vb::Variant k(desc.toUpper());
        if (!dicSemenItems->Exists(k)) dicSemenItems->Add(k, vb::Variant(item->DSIDNo()));
    }
}

void ImportTidyUp::Usages(CLivestock& animal)
{
    if (!animal.UsagesMade()) return;
    // The item numbers are steady through the tidy-up (as for the quality
    // counts): read with the first animal's events.
    if (!m_usageItemsRead) {
        m_fertilityItems = {FixedItemNumber(QStringLiteral("H")), FixedItemNumber(QStringLiteral("P")),
                            FixedItemNumber(QStringLiteral("A")), FixedItemNumber(QStringLiteral("U")),
                            FixedItemNumber(QStringLiteral("R"))};
        // Only events of the lameness and mastitis items take details from
        // their text.
        m_lamenessItem = FixedItemNumber(QStringLiteral("L"));
        m_mastitisItem = FixedItemNumber(QStringLiteral("Z"));
        m_usageItemsRead = true;
    }
    const std::int32_t lameness = m_lamenessItem;
    const std::int32_t mastitis = m_mastitisItem;
    const bool itemsByCode = m_imp.m_intImportType != CImportFile::kUsageCsv;
    for (const auto& u : animal.Usages()->Usages()->NewEnum()) {
        raise(m_dtmActivity, u->UseDate);
        bool fertility = u->UseDSIDType == QLatin1String("ZI");
        for (const std::int32_t no : m_fertilityItems) fertility = fertility || (no > 0 && u->UseDSID == no);
        if (fertility) raise(m_dtmFertility, u->UseDate);

        // The event's item, found once a code.
        std::shared_ptr<CDeadstock> item;
        if (itemsByCode && !u->DSIdentifier.isEmpty()) {
            const auto known = m_eventItems.constFind(u->DSIdentifier);
            item = known != m_eventItems.cend() ? known.value()
                                                : *m_eventItems.insert(u->DSIdentifier,
                                                                       m_list->Item(vb::Variant(u->DSIdentifier)));
        }
        if (item) {
            if (u->UseDSID == 0) {
                if (!m_imp.m_blnTreatmentsLoad && item->DSIDNo() == 0) SettleNewItem(*item);
                u->UseDSID = item->DSIDNo();
            }
            QualityCountUsage(*u);
            if ((lameness > 0 && u->UseDSID == lameness) || (mastitis > 0 && u->UseDSID == mastitis)) {
                if (!m_keywordsRead) {
                    m_keywords = m_imp.UsageKeywordsNow();
                    m_keywordsRead = true;
                }
                m_imp.SetUsageDetailsFromKeywords(u, m_keywords);
            }
        }
        if (!m_imp.m_blnTreatmentsLoad) Operator(*u);
    }
}

// A new stock item gets its group and its use and purchase units, each made
// when the data set has none of that name.
void ImportTidyUp::SettleNewItem(CDeadstock& item)
{
    if (item.DSGroup() == 0) {
        const QString type = item.DSIDType().toUpper();
        if (!item.DSGroupDescription().isEmpty()) {
            const auto found = m_groups.constFind(type + item.DSGroupDescription().toUpper());
            item.SetDSGroup(found != m_groups.cend() ? found.value()
                                                     : NewGroup(item.DSIDType(), item.DSGroupDescription(), type, false));
        } else {
            item.SetDSGroup(m_groups.value(type + QStringLiteral("DEFAULT"), 0));
        }
    }
    if (item.DSUseUoM() == 0) {
        if (item.DSUseUoMDesc().isEmpty()) {
            item.SetDSUseUoM(1);
        } else {
            const QString desc = item.DSUseUoMDesc().left(6);
            item.SetDSUseUoMDesc(desc);
            item.SetDSUseUoM(UnitNumber(desc));
        }
    }
    if (item.DSPurchUoM() == 0) {
        if (item.DSPurchUoMDesc().isEmpty()) {
            item.SetDSPurchUoM(1);
        } else {
            const QString desc = item.DSPurchUoMDesc().left(6);
            item.SetDSPurchUoMDesc(desc);
            item.SetDSPurchUoM(UnitNumber(desc));
        }
    }
}

// The unit of that description, of its plural, or a new one; 1 when a new
// one cannot be made.
std::int32_t ImportTidyUp::UnitNumber(const QString& strDesc)
{
    const QString key = strDesc.toUpper();
    auto found = m_units.constFind(key);
    if (found != m_units.cend()) return found.value();
    found = m_units.constFind(xavora::pf->DoPlural(2, strDesc, true).toUpper());
    if (found != m_units.cend()) return found.value();
    if (!m_rsUnits)
        m_rsUnits = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM UoM"), jet::dbOpenDynaset);
    std::int32_t no = 0;
    if (!DataBase_Update_Functions::AddUnitOfMeasure(m_rsUnits, strDesc, no, true)) return 1;
    m_units.insert(key, no);
    return no;
}

void ImportTidyUp::Operator(CUsage& usage)
{
    if (usage.UseNAID != 0) return;
    std::int32_t naid = 0;
    if (usage.UseNAIDDesc.isEmpty()) {
        naid = m_lngMainOperator;
    } else {
        const QString key = usage.UseNAIDDesc.toUpper();
        const auto found = m_operators.constFind(key);
        if (found != m_operators.cend()) {
            naid = found.value();
        } else {
            QString name = usage.UseNAIDDesc;
            QString type = QStringLiteral("O");
            naid = static_cast<std::int32_t>(Public_Functions::AutoAddCustomer(name, type, true, true));
            if (naid > 0) m_operators.insert(key, naid);
        }
    }
    if (naid > 0) usage.UseNAID = naid;
}

void ImportTidyUp::CalvingsAndPlaceholders(CLivestock& animal)
{
    if (animal.CalvingsMade()) {
        // Operator amends the calving itself, never the list.
        animal.Calvings()->Usages()->ForEachItem([this](CUsage& c) {
            raise(m_dtmActivity, c.UseDate);
            raise(m_dtmFertility, c.UseDate);
            Operator(c);
            QualityCountCalving(c);
        });
    }
    QualityCountRecordings(animal);
    if (m_dtmActivity.serial == 0) m_dtmActivity = animal.DOB;

    // An off-farm movement without a date takes the animal's last activity.
    if (!animal.Movements()) return;
    CMovements& moves = *animal.Movements()->Movements();
    for (const QString& key : m_placeholderMoves) {
        const auto m = moves.Item(vb::Variant(key));
        if (!m) continue;
        const QString redated = CMovements::MovementKey(m_dtmActivity, m->MoveType);
        if (!moves.Exists(vb::Variant(redated)))
            moves.Create(m_dtmActivity, m->MoveType, m->MoveSorDest, m->MoveSorDestNAID, m->MoveValue, m->MoveID);
        if (moves.Exists(vb::Variant(key))) moves.Remove(vb::Variant(key));
    }
}

void ImportTidyUp::SelectForCulling(CLivestock& animal)
{
    if (!animal.SelectToCull) return;
    vb::Date when = m_dtmFertility;
    if (when.serial == 0) when = m_dtmActivity.serial > 0 ? m_dtmActivity : xavora::g->g_dtmToday;
    const auto item = m_list->Item(vb::Variant(QStringLiteral("O")));
    if (!item)
        vb::Raise(5, QStringLiteral("PreImportTidyUp"),
                  QStringLiteral("The import has no stock item for selection for culling."));
    if (animal.Usages()) animal.Usages()->Usages()->Create(when, item->DSIDNo(), item->DSDesc());
    animal.SelectToCull = false;
}
