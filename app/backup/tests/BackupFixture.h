#pragma once
// A program folder of its own (XAVORA_HOME) holding the data set FARM.VDF,
// opened as the program's data set, with the log read back.
#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/os/Files.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>

namespace xavtest {

class BackupFixture : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ScratchDataSetTest::SetUp();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        m_farm = m_home.filePath(QStringLiteral("FARM.VDF"));
        MakeDataSet(m_farm, ulvshared::DataSetPassword());
        Run(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"));
        Run(QStringLiteral("INSERT INTO Cows VALUES ('UK1')"));
        xavora::g->g_strCurrentDataSet = QStringLiteral("FARM");
    }

    QString home(const QString& name) const { return m_home.filePath(name); }
    bool exists(const QString& name) const { return QFile::exists(home(name)); }
    void write(const QString& path, const QByteArray& content) const { os::replaceFile(path, content); }
    QByteArray read(const QString& path) const { return os::readFile(path); }

    // The program log so far.
    QString log() const
    {
        QFile f(home(QStringLiteral("Orvex.Log")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll());
    }

    // The rows of Cows in a data-set file, opened afresh.
    QStringList cows(const QString& path) const
    {
        auto d = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        QStringList out;
        auto rs = d->OpenRecordset(QStringLiteral("SELECT Tag FROM Cows ORDER BY Tag"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        d->Close();
        return out;
    }

    // Gives a data-set file an identity (Control.CFXavUID).
    void setIdentity(const QString& path, const QString& uid) const
    {
        auto d = jet::Database::Open(path, ulvshared::DataSetPassword());
        if (!d->TableExists(QStringLiteral("Control")))
            d->Execute(QStringLiteral("CREATE TABLE Control (CFXavUID TEXT(45))"), jet::dbFailOnError);
        d->Execute(QStringLiteral("DELETE FROM Control"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Control VALUES (") + ulvshared::SqlQuote(uid) + QLatin1Char(')'),
                   jet::dbFailOnError);
        d->Close();
    }
    // Registers names (without ".VDF") and their identities in the data-set list.
    void registerDataSets(const QList<QPair<QString, QString>>& entries) const
    {
        QByteArray text = "[Security]\r\n";
        for (const auto& e : entries)
            text += vb::ToCp1252(e.first + QStringLiteral(",01/01/2020,,,,01/01/2020,01/01/2020,") + e.second + QStringLiteral("\r\n"));
        write(home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid)), text);
    }

    // FARM (identity UK1) and beside it data sets named with letters of the
    // code page beyond Latin-1 and within it, each of its own identity
    // (UK90 ...) holding one row of its own, all in the data-set list; the
    // names they were given.
    QStringList makeDataSetsNamedInTheCodePage() const
    {
        return makeDataSetsNamed({QStringLiteral("O\u2019BRIEN"), QStringLiteral("CAF\u00C9"),
                                  QStringLiteral("\u20ACURO FARM")});
    }
    // FARM (identity UK1) and beside it a data set of each name given, made
    // as makeDataSetsNamedInTheCodePage makes its own; the names.
    QStringList makeDataSetsNamed(const QStringList& names) const
    {
        QList<QPair<QString, QString>> entries{{QStringLiteral("FARM"), QStringLiteral("UK1")}};
        setIdentity(m_farm, QStringLiteral("UK1"));
        for (int i = 0; i < names.size(); ++i) {
            const QString path = home(names[i] + QStringLiteral(".VDF"));
            EXPECT_TRUE(QFile::copy(m_farm, path));
            setIdentity(path, QStringLiteral("UK9%1").arg(i));
            auto d = jet::Database::Open(path, ulvshared::DataSetPassword());
            d->Execute(QStringLiteral("INSERT INTO Cows VALUES (") + ulvshared::SqlQuote(names[i].left(3)) +
                           QLatin1Char(')'),
                       jet::dbFailOnError);
            d->Close();
            entries << qMakePair(names[i], QStringLiteral("UK9%1").arg(i));
        }
        registerDataSets(entries);
        return names;
    }

    ProgramFolder m_home;
    QString m_farm;
};

} // namespace xavtest
