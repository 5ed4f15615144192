#pragma once
// Small helpers of the parlour-file readers: dates written as eight digits,
// cow numbers as whole numbers, and the staged daily recordings set on the
// imported animals.
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QString>

namespace parlourreaders {

// A date written year, month, day as eight digits; false (date untouched)
// when the text is not one or names no real day.
inline bool AdisDate(const QString& text, vb::Date& out)
{
    const QString t = text.trimmed();
    if (t.size() != 8) return false;
    for (const QChar c : t)
        if (!c.isDigit()) return false;
    const QDate d(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    if (!d.isValid()) return false;
    out = vb::DateSerial(d.year(), d.month(), d.day());
    return true;
}

// A cow number as a whole number; the staging tables hold nothing else, so
// any other text raises 13 (type mismatch) naming the number.
inline qlonglong LineNumber(const QString& cow)
{
    bool ok = false;
    const qlonglong n = cow.trimmed().toLongLong(&ok);
    if (!ok)
        throw vb::Error(13, QStringLiteral("CImportFile"),
                        QStringLiteral("Type mismatch: the cow number \"%1\" is not a whole number").arg(cow));
    return n;
}

// The text of a numeric cow number as a whole number ("007" gives "7").
inline QString WholeNumberText(const QString& cow)
{
    bool ok = false;
    const qlonglong n = cow.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QString::number(qlonglong(vb::CDbl(vb::Variant(cow))));
}

// Each row of the daily recordings table becomes a recording of the
// imported animal named by its AnimalID.
inline void SetDailyRecordings(jet::ado::Recordset& rsDaily, CAnimals& imported)
{
    auto num = [&](const char* f) {
        const vb::Variant v = rsDaily.Fields(f).Value();
        return v.IsNull() || v.IsEmpty() ? 0.0 : vb::CDbl(v);
    };
    for (rsDaily.MoveFirst(); !rsDaily.EOF_(); rsDaily.MoveNext()) {
        const QString key = rsDaily.Fields("AnimalID").Value().ToString();
        if (!imported.Exists(key)) continue;
        imported.Item(key)->MilkRecordings()->Recordings()->Create(
            vb::CDate(rsDaily.Fields("RecDate").Value()), float(num("Rec1")), float(num("Rec2")), float(num("Rec3")),
            float(num("Fat")), float(num("Lactose")), float(num("Protein")), std::int32_t(num("CellBScan")));
    }
}

} // namespace parlourreaders
