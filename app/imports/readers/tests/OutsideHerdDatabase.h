#pragma once
// A small herd-health database of the outside program, held in memory with
// the tables and columns the import reads, handed to the import through the
// same source interface as a real file.
#include "app/imports/readers/InterherdSource.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"

#include <QStringList>

#include <map>
#include <memory>

namespace xavtest {

class OutsideHerdDatabase {
public:
    using Kind = interherd::ColumnKind;

    OutsideHerdDatabase()
    {
        // Column lists: name, then ":" and a kind letter (T text, L long,
        // F double, C currency, D date); no letter is text.
        define("Herds", "ID:L Ref Owner Contact Postal PHONE TagPref");
        define("OrigDest", "id:L Owner Ref Code");
        define("Groups", "id:L Group Herd:L");
        define("Animals", "ID Herd:L ATag Number Ref Name AHbn AeID Birth:D FirstReg:D Exit:D ExitP:D Sex:L "
                          "Parity:L Castr:D Discontinued:D Group:L Remarks PIN:F SireSys:L SireRef Foster:L "
                          "FosterRef Purch:D PVal:C Orig:L sval:C Dest:L");
        define("Sires", "id:L LongName Name Ref AINumber HerdBook PIN:F");
        define("Breeds", "ID:L Name Gestation:L NotifyCode NMRn:L");
        define("BreedsAnim", "ID:L Breed:L Breed%:F Sire");
        define("BreedsSire", "ID:L Breed:L Breed%:F Sire");
        define("EventDefs", "id:L Code Description");
        define("Events", "Event:L Animal:L DateA:D Class:L Sire:L Record:F Result:L cflags:L EmDo:L");
        define("EvResNames", "EventDef:L Sequence:L Name");
        define("EvCatNames", "EventDef:L Sequence:L Name");
        define("Yields", "Animal:L Date:D YldAM:L YldPM:L Yield:L Fat:L Protein:L Lactose:L sCC:L");
        define("Parities", "Animal:L Number:L DateP1:D");
    }

    // A row by column names; columns not named hold Null, except the date
    // columns the outside program fills with its zero date.
    OutsideHerdDatabase& Add(const QString& table, const std::map<QString, vb::Variant>& values)
    {
        interherd::Table& t = m_tables.at(table);
        std::vector<vb::Variant> row;
        for (const auto& c : t.columns) {
            const auto it = values.find(c.name);
            if (it != values.end()) row.push_back(it->second);
            else if (c.kind == Kind::Date && c.name != QLatin1String("Discontinued")) row.push_back(vb::Variant(vb::Date()));
            else row.push_back(vb::Variant::Null());
        }
        t.rows.push_back(std::move(row));
        return *this;
    }
    void Drop(const QString& table) { m_tables.erase(table); }
    // A table as it stands, to be made other than the outside program makes it.
    interherd::Table& Table(const QString& table) { return m_tables.at(table); }

    std::unique_ptr<interherd::Source> Source() const
    {
        std::vector<interherd::Table> tables;
        for (const auto& [name, t] : m_tables) tables.push_back(t);
        return std::make_unique<interherd::TableSource>(std::move(tables));
    }

    // Makes every opened path read this database while the object lives.
    void Install()
    {
        interherd::SetSourceFactory([this](const QString&) { return Source(); });
        m_installed = true;
    }
    ~OutsideHerdDatabase()
    {
        if (m_installed) interherd::SetSourceFactory({});
    }

private:
    void define(const QString& name, const QString& columns)
    {
        interherd::Table t;
        t.name = name;
        for (const QString& c : columns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = c.split(QLatin1Char(':'));
            Kind k = Kind::Text;
            if (parts.size() > 1) {
                const QChar letter = parts[1][0];
                if (letter == QLatin1Char('L')) k = Kind::Long;
                else if (letter == QLatin1Char('F')) k = Kind::Double;
                else if (letter == QLatin1Char('C')) k = Kind::Currency;
                else if (letter == QLatin1Char('D')) k = Kind::Date;
            }
            t.columns.push_back({parts[0], k});
        }
        m_tables[name] = t;
    }

    std::map<QString, interherd::Table> m_tables;
    bool m_installed = false;
};

} // namespace xavtest
