#pragma once
// The working object of one read of an ICBF record file into the import
// object's holders: the herd, the herd's animals and their ancestors over
// three generations, then the recordings and events of the herd animals.
// Each stage reads the file afresh from the top.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/IcbfFile.h"

#include "platform/vb/Date.h"

#include <QHash>
#include <QString>

#include <memory>

class CAnimals;
class CDeadstockList;
class CLivestock;

class IcbfRead {
public:
    IcbfRead(CImportFile& imp, long lngSection);
    void Run();

private:
    // One usage of an event item (the event rule).
    struct Event {
        vb::Date date;
        QString code;
        QString subType;
        QString type = QStringLiteral("ZZ");
        QString desc = QStringLiteral("ICBF Event");
        double qty = 0;
        QString batch;
        QString implantSire;
        QString implantDam;
    };

    // Stages of the herd, its animals and their pedigree.
    void ReadHerd();
    void LoadStockItems();
    void ReadAnimals();
    void ReadOutsideAnimals();
    void LinkPedigree();
    // Stages of the recordings and events.
    void ReadMilkRecordings();
    void ReadLactations();
    void ReadScores(const QString& strKind, const char* dateColumn);
    void ReadBeefTraits();
    void ReadBeefScores();
    void ReadServices();
    void ReadWeights();
    void ReadFlushes();
    void ReadImplants();

    // The next progress section.
    void Report();
    // The herd animal of a record's ANIMALID: nothing when the holder has
    // none; with blnEventsOnly nothing for a reference animal either.
    std::shared_ptr<CLivestock> HerdAnimal(const QString& strAnimalId, bool blnEventsOnly) const;
    // The holder's key of an ancestor, bull or embryo parent by its tag and
    // management code (the nameless all share one).
    QString OutsideKey(const QString& strTag, const QString& strMgtCode) const;
    // An outside animal of a record, its columns named with the suffix.
    void AddOutsideAnimal(const icbf::Record& r, const QString& strSex, const QString& strSuffix);
    // The usage of an event, when the stock-item list holds its item.
    void AddEvent(CLivestock& animal, const Event& ev);
    // A locomotion ("1") or body condition ("Q") score of that day as an
    // event, the score to one decimal; none for a score of 0 or less.
    void AddScore(CLivestock& animal, vb::Date date, const QString& strCode, double dblScore);
    // A weight on a sale or death movement of that day, else a weight event.
    void SetWeight(CLivestock& animal, vb::Date date, double dblWeight, bool blnDead, const QString& strGrade);

    CImportFile& m_imp;
    const QString m_path;
    const QString m_letter;
    double m_version = icbf::kFirstLayout;
    long m_section;
    long m_reported = -1;
    std::shared_ptr<CAnimals> m_existing;
    std::shared_ptr<CAnimals> m_imported;
    CDeadstockList& m_items;
    // The key the holder gave the first nameless outside animal.
    QString m_namelessKey;
};
