/*
 * Gives each test a temporary program folder and freshly set global values, then puts the
 * environment back. SetUp points XAVORA_HOME at the folder before it creates the globals, and
 * TearDown restores what it saved. The file helpers take paths relative to that folder, except
 * read, which takes a full path. A derived fixture that overrides SetUp or TearDown has to call
 * these versions too.
 */
#pragma once
// A program folder of its own for the report output tests (export folder,
// spool folder, logo files), the program's start-up values, and small grids.
#include "app/Globals.h"
#include "platform/forms/grid/FlexGridModel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldHome = qgetenv("XAVORA_HOME");
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        // The globals must exist before the next line, which dereferences g.
        xavora::CreateGlobalObjects();
        xavora::SetStartUpValues(*xavora::g);
        xavora::g->g_strCurrentDataSetName = QStringLiteral("Hill Top Farm");
        xavora::g->strCompName = QStringLiteral("Hill Top Farm Ltd");
        xavora::g->g_vntVetNoteToPrint = vb::Variant();
    }
    void TearDown() override
    {
        // An empty saved value is treated as unset, so the variable is removed and not left blank.
        if (oldHome.isEmpty()) qunsetenv("XAVORA_HOME");
        else qputenv("XAVORA_HOME", oldHome);
    }
    QString path(const QString& relative) const { return home.filePath(relative); }
    void touch(const QString& relative, const QByteArray& bytes = "x") const
    {
        // Creates the parent folders first, since QFile does not make them when opening for
        // writing.
        QDir(home.path()).mkpath(QFileInfo(path(relative)).path());
        QFile f(path(relative));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A grid of one heading row and the rows given, every column 1000 wide.
    static void fill(forms::FlexGridModel& g, const QStringList& heads, const std::vector<QStringList>& rows)
    {
        g.Rows(1 + long(rows.size()));
        g.FixedRows(1);
        g.FixedCols(0);
        g.Cols(long(heads.size()));
        for (long c = 0; c < g.Cols(); ++c) {
            g.ColWidth(c, 1000);
            g.TextMatrix(0, c, heads[int(c)]);
        }
        // Data starts at grid row 1, below the heading. A row shorter than the headings is filled
        // up with empty text by value().
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(long(r) + 1, c, rows[r].value(int(c)));
    }

    QTemporaryDir home;
    QByteArray oldHome;
};
