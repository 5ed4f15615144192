#pragma once
// A farm's herd file as a vet receives it: an ICBF record file of a small
// dairy herd (its header, the herd and its cows with their sire), for the
// tests that make or refresh a client data set from it.
#include "app/imports/readers/IcbfFile.h"
#include "app/tests/RealInput.h"
#include "platform/forms/ComboBox.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace xavtest {

// One record of a kind of the ICBF layout 1.0: the named columns set.
inline QString FarmFileRecord(const char* kind, const QMap<QString, QString>& values)
{
    QStringList fields = icbf::Columns(QString::fromLatin1(kind), icbf::kFirstLayout);
    for (QString& f : fields) f = values.value(f);
    fields[0] = QString::fromLatin1(kind);
    return fields.join(QLatin1Char(','));
}

// The herd "Lough Farm" of Sean Walsh with `cows` cows (ear tags
// IE1234567000<n>, born 2018, each in her second lactation) by one sire.
inline QStringList FarmFileLines(int cows, const QString& tagStem = QStringLiteral("IE1234567000"))
{
    QStringList lines{
        FarmFileRecord("FIL", {{"TYPE", "N"}, {"DATE", "20240601"}}),
        FarmFileRecord("HRD", {{"HERDNUMBER", "Y7654321"}, {"OWNER", "Sean Walsh"}, {"HERDNAME", "Lough Farm"},
                               {"TOWN", "Cork"}, {"COUNTRY", "Ireland"}, {"PHONE", "021 555 0101"}}),
    };
    for (int n = 1; n <= cows; ++n) {
        const QString id = QString::number(500 + n);
        lines << FarmFileRecord("AID", {{"ANIMALID", id}, {"ANIMALTAG", tagStem + QString::number(n)}, {"SEX", "F"},
                                        {"BREED1", "HO"}, {"BIRTHDATE", "20180301"}, {"LACTATION", "2"},
                                        {"JUMBOTAG", QString::number(n)}});
        lines << FarmFileRecord("SIR", {{"ANIMALID", id}, {"ANIMALTAG", "IE SIREB"}, {"PEDIGREENAME", "Sire B"},
                                        {"BREED1", "HO"}});
    }
    return lines;
}

// An item of a drop-down list chosen as a user does: the box clicked, the
// item's name typed into the list that opens and Return pressed.
inline bool ChooseFromList(forms::ComboBox* combo, const QString& item)
{
    if (!Click(combo)) return false;
    // The click opens the list: the keys go to it while it is open.
    auto* box = qobject_cast<QComboBox*>(combo->widget());
    if (QApplication::activePopupWidget() && box && box->view()) {
        QTest::keyClicks(box->view(), item);
        QTest::keyClick(box->view(), Qt::Key_Return);
    } else {
        Type(combo, item);
        Press(combo->widget(), Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    // A completion list left open by the typing goes with Escape.
    if (QWidget* left = QApplication::activePopupWidget()) QTest::keyClick(left, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return combo->Text() == item && !QApplication::activePopupWidget();
}

inline bool WriteFarmFile(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return true;
}

} // namespace xavtest
