#include "platform/os/Files.h"
#include "platform/os/Zip.h"
#include "platform/os/tests/TempFolderTest.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"
#include "platform/vb/WorkingFile.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <zip.h>

#include <functional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ZipTest : public TempFolderTest {
protected:
    // An archive written directly with libzip, holding whatever names it is given.
    void rawArchive(const QString& rel, const QList<QPair<QByteArray, QByteArray>>& entries)
    {
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(at(rel)).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(z, nullptr);
        for (const auto& [name, data] : entries) {
            zip_source_t* src = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
            ASSERT_GE(zip_file_add(z, name.constData(), src, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(z), 0);
    }
};

QByteArray bigText()
{
    QByteArray b;
    for (int i = 0; i < 5000; ++i)
        b += "line " + QByteArray::number(i) + " of the herd file\r\n";
    return b;
}

TEST_F(ZipTest, RoundTripWithCrcListInArchiveWithoutZipExtension)
{
    write(QStringLiteral("prog/Farm.VDF"), bigText());
    write(QStringLiteral("prog/xavsettings.ulv"), "#XavSettings Data Version :0.0.001\r\n");
    write(QStringLiteral("prog/empty.ulv"), "");
    const QString archive = at(QStringLiteral("Farm.001"));
    EXPECT_EQ(os::zipAdd(archive, {at(QStringLiteral("prog/farm.vdf")), at(QStringLiteral("PROG\\*.ulv"))}), 3);

    const QList<os::ZipEntry> entries = os::zipList(archive);
    ASSERT_EQ(entries.size(), 3);
    for (const os::ZipEntry& e : entries) {
        const QString file = at(QStringLiteral("prog/") + e.name);
        EXPECT_EQ(e.crc32, os::fileCrc32(file)) << e.name.toStdString();
        EXPECT_EQ(e.size, QFileInfo(file).size());
        EXPECT_NEAR(e.modified.serial, os::fileModified(file).serial, 2.5 / 86400);
        EXPECT_FALSE(e.isFolder);
    }
    EXPECT_EQ(entries[0].name, QStringLiteral("Farm.VDF"));  // paths junked
    EXPECT_LT(entries[0].compressedSize, entries[0].size);
    EXPECT_EQ(os::fileCrc32(at(QStringLiteral("prog/empty.ulv"))), 0u);
    EXPECT_TRUE(os::zipTest(archive));

    QDir().mkpath(at(QStringLiteral("out")));
    const QStringList written = os::zipExtract(archive, at(QStringLiteral("OUT")));
    EXPECT_EQ(written.size(), 3);
    EXPECT_EQ(read(QStringLiteral("out/Farm.VDF")), bigText());

    os::zipExtractEntry(archive, QStringLiteral("XAVSETTINGS.ULV"), at(QStringLiteral("restored.txt")));
    EXPECT_EQ(read(QStringLiteral("restored.txt")), read(QStringLiteral("prog/xavsettings.ulv")));
}

TEST_F(ZipTest, StoredPathsUpdateFreshenAndExclusion)
{
    write(QStringLiteral("base/Data/a.VDF"), "a1");
    write(QStringLiteral("base/Data/demo1.VDF"), "demo");
    write(QStringLiteral("base/b.ulv"), "b1");
    const QString archive = at(QStringLiteral("set.zip"));
    os::ZipAddOptions withPaths;
    withPaths.baseFolder = at(QStringLiteral("base"));
    withPaths.exclude = {QStringLiteral("demo*.VDF")};
    EXPECT_EQ(os::zipAdd(archive, {at(QStringLiteral("base/Data/*.VDF")), at(QStringLiteral("base/b.ulv"))}, withPaths), 2);
    QStringList names;
    for (const os::ZipEntry& e : os::zipList(archive))
        names << e.name;
    EXPECT_EQ(names, (QStringList{"Data/a.VDF", "b.ulv"}));

    // Freshen replaces only newer files already stored; update also adds new ones.
    write(QStringLiteral("base/b.ulv"), "b2");
    os::setFileModified(at(QStringLiteral("base/b.ulv")), vb::Now() + 1.0);
    write(QStringLiteral("base/c.ulv"), "c1");
    os::ZipAddOptions freshen = withPaths;
    freshen.mode = os::ZipAddMode::Freshen;
    EXPECT_EQ(os::zipAdd(archive, {at(QStringLiteral("base/*.ulv")), at(QStringLiteral("base/Data/a.VDF"))}, freshen), 1);
    EXPECT_EQ(os::zipList(archive).size(), 2);
    os::ZipAddOptions update = withPaths;
    update.mode = os::ZipAddMode::Update;
    EXPECT_EQ(os::zipAdd(archive, {at(QStringLiteral("base/*.ulv"))}, update), 1);  // c.ulv only
    EXPECT_EQ(os::zipList(archive).size(), 3);

    QDir().mkpath(at(QStringLiteral("out")));
    write(QStringLiteral("out/b.ulv"), "local");
    os::zipExtract(archive, at(QStringLiteral("out")), false);
    EXPECT_EQ(read(QStringLiteral("out/b.ulv")), "local");  // not overwritten
    EXPECT_EQ(read(QStringLiteral("out/Data/a.VDF")), "a1");
    os::zipExtract(archive, at(QStringLiteral("out")), true, {QStringLiteral("B.ULV")});
    EXPECT_EQ(read(QStringLiteral("out/b.ulv")), "b2");
}

TEST_F(ZipTest, EntriesEscapingTheTargetAreRefused)
{
    const QList<QPair<QByteArray, QByteArray>> bad[] = {
        {{"good.txt", "fine"}, {"../evil", "gotcha"}},
        {{"good.txt", "fine"}, {"sub/../../evil", "gotcha"}},
        {{"good.txt", "fine"}, {"/tmp/evil", "gotcha"}},
        {{"good.txt", "fine"}, {"..\\evil", "gotcha"}},
        {{"good.txt", "fine"}, {"C:\\evil", "gotcha"}},
    };
    QDir().mkpath(at(QStringLiteral("out/target")));
    for (const auto& entries : bad) {
        rawArchive(QStringLiteral("evil.zip"), entries);
        const vb::Error e = xavtest::ErrorRaised([&] { os::zipExtract(at(QStringLiteral("evil.zip")), at(QStringLiteral("out/target"))); });
        EXPECT_EQ(e.Number(), 75) << entries[1].first.constData();
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Unsafe entry name in zip file: ")));
        // Nothing at all was written, not even the good entry.
        EXPECT_TRUE(QDir(at(QStringLiteral("out/target"))).isEmpty());
        EXPECT_FALSE(QFile::exists(at(QStringLiteral("out/evil"))));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil")) && read(QStringLiteral("/tmp/evil")) == "gotcha");
    }
    // A symbolic link inside the target folder cannot carry a file outside it.
    QDir().mkpath(at(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("elsewhere")), at(QStringLiteral("out/target/link"))));
    rawArchive(QStringLiteral("link.zip"), {{"link/x.txt", "gotcha"}});
    EXPECT_EQ(xavtest::ErrorRaised([&] { os::zipExtract(at(QStringLiteral("link.zip")), at(QStringLiteral("out/target"))); }).Number(), 75);
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("elsewhere/x.txt"))));
}

TEST_F(ZipTest, LinksInTheTargetAreCheckedBeforeAnythingIsMade)
{
    // The target already holds links made by someone else: one to a folder
    // outside, one dangling to a place outside, one to a file outside.  Any
    // entry whose path runs through them refuses the whole archive before a
    // single folder or file is made, inside the target or out of it.
    QDir().mkpath(at(QStringLiteral("elsewhere")));
    write(QStringLiteral("outside.txt"), "keep");
    QDir().mkpath(at(QStringLiteral("out/target")));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("elsewhere")), at(QStringLiteral("out/target/link"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("gone")), at(QStringLiteral("out/target/dangling"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("outside.txt")), at(QStringLiteral("out/target/file.txt"))));
    const QList<QPair<QByteArray, QByteArray>> bad[] = {
        {{"good.txt", "fine"}, {"newdir/a.txt", "fine"}, {"link/sub/x.txt", "gotcha"}},
        {{"good.txt", "fine"}, {"link/sub/", ""}},
        {{"good.txt", "fine"}, {"dangling/x.txt", "gotcha"}},
        {{"good.txt", "fine"}, {"dangling/", ""}},
        {{"good.txt", "fine"}, {"file.txt", "gotcha"}},
    };
    for (const auto& entries : bad) {
        rawArchive(QStringLiteral("link.zip"), entries);
        const vb::Error e = xavtest::ErrorRaised([&] { os::zipExtract(at(QStringLiteral("link.zip")), at(QStringLiteral("out/target"))); });
        EXPECT_EQ(e.Number(), 75) << entries.last().first.constData();
        EXPECT_EQ(e.Description(), QStringLiteral("Unsafe entry name in zip file: ") + QString::fromUtf8(entries.last().first));
        EXPECT_TRUE(QDir(at(QStringLiteral("elsewhere"))).isEmpty()) << entries.last().first.constData();
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("gone"))));
        EXPECT_EQ(read(QStringLiteral("outside.txt")), "keep");
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("out/target/good.txt"))));
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("out/target/newdir"))));
    }
    // A link that stays inside the target is followed as any folder is.
    QDir().mkpath(at(QStringLiteral("out/target/real")));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("out/target/real")), at(QStringLiteral("out/target/inner"))));
    rawArchive(QStringLiteral("inner.zip"), {{"inner/y.txt", "ok"}});
    os::zipExtract(at(QStringLiteral("inner.zip")), at(QStringLiteral("out/target")));
    EXPECT_EQ(read(QStringLiteral("out/target/real/y.txt")), "ok");
}

TEST_F(ZipTest, ClearErrorsForMissingAndDamagedArchives)
{
    const vb::Error missing = xavtest::ErrorRaised([&] { os::zipList(at(QStringLiteral("Farm.002"))); });
    EXPECT_EQ(missing.Number(), 53);
    EXPECT_EQ(missing.Description(), QStringLiteral("Zip file not found: ") + at(QStringLiteral("Farm.002")));

    write(QStringLiteral("notzip.001"), "this is not a zip file at all");
    EXPECT_EQ(xavtest::ErrorRaised([&] { os::zipList(at(QStringLiteral("notzip.001"))); }).Number(), 75);
    QString problem;
    EXPECT_FALSE(os::zipTest(at(QStringLiteral("notzip.001")), &problem));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Not a valid zip file")));

    // A stored entry with one byte changed fails its CRC check.
    QByteArray payload(4000, 'Q');
    rawArchive(QStringLiteral("damaged.zip"), {{"a.txt", payload}});
    {
        // Store without compression so the content is found in the file.
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(at(QStringLiteral("damaged.zip"))).constData(), 0, &code);
        ASSERT_NE(z, nullptr);
        zip_set_file_compression(z, 0, ZIP_CM_STORE, 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    QByteArray bytes = read(QStringLiteral("damaged.zip"));
    const int pos = static_cast<int>(bytes.indexOf(QByteArray(100, 'Q')));
    ASSERT_GE(pos, 0);
    bytes[pos + 50] = 'R';
    write(QStringLiteral("damaged.zip"), bytes);
    EXPECT_FALSE(os::zipTest(at(QStringLiteral("damaged.zip")), &problem));
    EXPECT_FALSE(problem.isEmpty());

    write(QStringLiteral("a.txt"), "x");
    EXPECT_EQ(xavtest::ErrorRaised([&] { os::zipAdd(at(QStringLiteral("x.zip")), {at(QStringLiteral("missing.txt"))}); }).Number(), 53);
    EXPECT_EQ(xavtest::ErrorRaised([&] { os::zipAdd(at(QStringLiteral("x.zip")), {at(QStringLiteral("*.none"))}); }).Number(), 53);
    EXPECT_EQ(xavtest::ErrorRaised([&] { os::zipAdd(at(QStringLiteral("nofolder/x.zip")), {at(QStringLiteral("a.txt"))}); }).Number(), 76);
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("x.zip"))));
    rawArchive(QStringLiteral("one.zip"), {{"a.txt", "x"}});
    EXPECT_EQ(xavtest::ErrorRaised([&] { os::zipExtractEntry(at(QStringLiteral("one.zip")), QStringLiteral("b.txt"), at(QStringLiteral("b.txt"))); }).Number(), 53);
}

// An archive refused after some of its entries were good leaves the target
// as it was: nothing of it stays, not a file, not a folder, and a file it
// would have replaced keeps its content.  Refused are a damaged entry (its
// CRC does not match), a file that a later entry needs as a folder, and a
// symbolic link, which is never written as a plain file.
TEST_F(ZipTest, ARefusedArchiveLeavesTheTargetAsItWas)
{
    const QByteArray payload(4000, 'Q');
    // The archive keeps a copy of each entry's bytes until it is closed (the
    // texts given may be gone by then).
    auto addTo = [](zip_t* z, const char* name, const QByteArray& data) {
        void* copy = std::malloc(std::size_t(std::max<qsizetype>(data.size(), 1)));
        std::memcpy(copy, data.constData(), std::size_t(data.size()));
        zip_source_t* src = zip_source_buffer(z, copy, static_cast<zip_uint64_t>(data.size()), 1);
        const zip_int64_t index = zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
        EXPECT_GE(index, 0);
        return index;
    };
    struct Case {
        const char* what;
        std::function<void(zip_t*)> last;  // the entry that refuses the archive
        bool damage;                       // the payload's bytes are changed in the archive
    };
    const Case cases[] = {
        {"damaged", [&](zip_t* z) { zip_set_file_compression(z, addTo(z, "sub/damaged.txt", payload), ZIP_CM_STORE, 0); }, true},
        {"file needed as a folder", [&](zip_t* z) { addTo(z, "sub/clash", "file"); addTo(z, "sub/clash/inner.txt", "x"); }, false},
        {"symbolic link", [&](zip_t* z) {
             const zip_int64_t i = addTo(z, "sub/link", "/etc/passwd");
             zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                              static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
         }, false},
    };
    write(QStringLiteral("out/target/good.txt"), "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(at(QStringLiteral("refused.zip"))).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(z, nullptr);
        addTo(z, "good.txt", "replaced");
        addTo(z, "new.txt", "new");
        addTo(z, "sub/first.txt", "first");
        c.last(z);
        ASSERT_EQ(zip_close(z), 0);
        if (c.damage) {
            QByteArray bytes = read(QStringLiteral("refused.zip"));
            const int pos = static_cast<int>(bytes.indexOf(QByteArray(100, 'Q')));
            ASSERT_GE(pos, 0);
            bytes[pos + 50] = 'R';
            write(QStringLiteral("refused.zip"), bytes);
        }

        const vb::Error e = xavtest::ErrorRaised([&] { os::zipExtract(at(QStringLiteral("refused.zip")), at(QStringLiteral("out/target"))); });
        EXPECT_EQ(e.Number(), 75) << e.Description().toStdString();
        EXPECT_EQ(QDir(at(QStringLiteral("out/target"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("good.txt")});
        EXPECT_EQ(read(QStringLiteral("out/target/good.txt")), "kept");
    }
}

// Sets the expanded size an archive's headers (local and central) state for
// the entry of that name.
void stateSize(QByteArray& bytes, const QByteArray& name, quint32 size)
{
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xff);
    };
    int changed = 0;
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        if (at >= 30 && bytes.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4)) {
            put(at - 30 + 22);
            ++changed;
        } else if (at >= 46 && bytes.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            put(at - 46 + 24);
            ++changed;
        }
    }
    EXPECT_EQ(changed, 2);
}

// An entry that would expand past the limit is refused, told apart from a
// damaged archive: by the size its headers state before anything is written,
// and by the bytes it gives when its headers state less; nothing is left of
// the extraction.
TEST_F(ZipTest, AnEntryPastTheLimitIsRefusedAsTooLargeAndNothingIsLeft)
{
    const os::detail::ZipEntryLimitForTests limit(64 * 1024);
    const QByteArray big(1024 * 1024, '\0');
    rawArchive(QStringLiteral("bomb.zip"), {{"small.txt", "fine"}, {"Farm.VDF", big}});
    const QByteArray stated = read(QStringLiteral("bomb.zip"));
    QByteArray lying = stated;
    stateSize(lying, "Farm.VDF", 100);
    write(QStringLiteral("lying.zip"), lying);
    QDir().mkpath(at(QStringLiteral("out")));
    for (const char* archive : {"bomb.zip", "lying.zip"}) {
        SCOPED_TRACE(archive);
        const QString file = at(QString::fromLatin1(archive));
        const vb::Error e = xavtest::ErrorRaised([&] { os::zipExtract(file, at(QStringLiteral("out"))); });
        EXPECT_EQ(e.Number(), os::kZipTooLarge) << e.Description().toStdString();
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Entry too large in zip file: Farm.VDF")))
            << e.Description().toStdString();
        const vb::Error one = xavtest::ErrorRaised(
            [&] { os::zipExtractEntry(file, QStringLiteral("Farm.VDF"), at(QStringLiteral("out/Farm.VDF"))); });
        EXPECT_EQ(one.Number(), os::kZipTooLarge) << one.Description().toStdString();
        EXPECT_EQ(QDir(at(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    // Within the limit the same archive is extracted whole.
    const os::detail::ZipEntryLimitForTests larger(2 * 1024 * 1024);
    EXPECT_EQ(os::zipExtract(at(QStringLiteral("bomb.zip")), at(QStringLiteral("out"))).size(), 2);
    EXPECT_EQ(read(QStringLiteral("out/Farm.VDF")), big);
}

} // namespace

namespace {

// Entries each within the entry limit that pass the archive limit together
// are refused as well: by the sizes the headers state, before anything is
// written (the message gives their sum), and by the bytes they give when the
// headers state less; nothing is left of the extraction.
TEST_F(ZipTest, EntriesPastTheArchiveLimitTogetherAreRefusedAsTooLargeAndNothingIsLeft)
{
    const os::detail::ZipEntryLimitForTests entryLimit(64 * 1024);
    const os::detail::ZipArchiveLimitForTests archiveLimit(100 * 1024);
    const QByteArray part(40 * 1024, 'x');
    rawArchive(QStringLiteral("many.zip"), {{"a.VDF", part}, {"b.VDF", part}, {"c.VDF", part}, {"d.VDF", part}});
    QByteArray lying = read(QStringLiteral("many.zip"));
    for (const char* name : {"a.VDF", "b.VDF", "c.VDF", "d.VDF"})
        stateSize(lying, name, 100);
    write(QStringLiteral("lying.zip"), lying);
    QDir().mkpath(at(QStringLiteral("out")));
    for (const auto& [archive, stated] : {std::pair{"many.zip", true}, std::pair{"lying.zip", false}}) {
        SCOPED_TRACE(archive);
        const QString file = at(QString::fromLatin1(archive));
        const vb::Error e = xavtest::ErrorRaised([&] { os::zipExtract(file, at(QStringLiteral("out"))); });
        EXPECT_EQ(e.Number(), os::kZipTooLarge) << e.Description().toStdString();
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Zip file too large: ") + file)) << e.Description().toStdString();
        EXPECT_EQ(e.Description().contains(QStringLiteral("(163840 bytes; at most 102400 bytes are taken)")), stated)
            << e.Description().toStdString();
        EXPECT_EQ(QDir(at(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    // One entry alone is within both limits.
    os::zipExtractEntry(at(QStringLiteral("many.zip")), QStringLiteral("b.VDF"), at(QStringLiteral("b.VDF")));
    EXPECT_EQ(read(QStringLiteral("b.VDF")), part);
    // Within the limit the same archive is extracted whole.
    const os::detail::ZipArchiveLimitForTests larger(200 * 1024);
    EXPECT_EQ(os::zipExtract(at(QStringLiteral("many.zip")), at(QStringLiteral("out"))).size(), 4);
}

} // namespace

namespace {

// The names of the files made in a folder while work runs (watched as the
// system tells of them).
QStringList namesMadeWhile(const QString& folder, const std::function<void()>& work)
{
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    work();
    QStringList names;
    alignas(inotify_event) char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0) break;
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len) names << QString::fromLocal8Bit(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return names;
}

} // namespace

// Every writer of the program writes under a working name of the program's
// own beside its target (the start's clean-up knows them by it and takes no
// other), the zip library's temporary included, and leaves nothing else.
TEST_F(ZipTest, EveryWriterWritesUnderTheProgramsOwnWorkingNames)
{
    write(QStringLiteral("in/FARM.VDF"), bigText());
    write(QStringLiteral("in/NOTES.TXT"), "notes");
    write(QStringLiteral("out/FARM.VDF.backup"), "the user's copy");
    QDir().mkpath(at(QStringLiteral("unpacked")));
    const struct {
        const char* what;
        const char* folder;
        const char* target;
        std::function<void()> work;
    } writers[] = {
        {"copyFile", "out", "FARM.VDF", [&] { os::copyFile(at(QStringLiteral("in/FARM.VDF")), at(QStringLiteral("out/FARM.VDF"))); }},
        {"copyFile over", "out", "FARM.VDF", [&] { os::copyFile(at(QStringLiteral("in/NOTES.TXT")), at(QStringLiteral("out/FARM.VDF"))); }},
        {"replaceFile", "out", "Xavora.ini", [&] { os::replaceFile(at(QStringLiteral("out/Xavora.ini")), "[Settings]"); }},
        {"WriteTextFile", "out", "NOTES.TXT", [&] { vb::WriteTextFile(at(QStringLiteral("out/NOTES.TXT")), QStringLiteral("text")); }},
        {"zipAdd new", "out", "FARM.zip", [&] { os::zipAdd(at(QStringLiteral("out/FARM.zip")), {at(QStringLiteral("in/FARM.VDF"))}); }},
        {"zipAdd to one", "out", "FARM.zip", [&] { os::zipAdd(at(QStringLiteral("out/FARM.zip")), {at(QStringLiteral("in/NOTES.TXT"))}); }},
        {"zipExtract", "unpacked", "FARM.VDF", [&] { os::zipExtract(at(QStringLiteral("out/FARM.zip")), at(QStringLiteral("unpacked"))); }},
    };
    for (const auto& w : writers) {
        const QString folder = at(QString::fromLatin1(w.folder));
        for (const QString& name : namesMadeWhile(folder, w.work))
            if (name != QLatin1String(w.target) && !(QLatin1String(w.what) == QLatin1String("zipExtract") && name == QLatin1String("NOTES.TXT")))
                EXPECT_TRUE(vb::IsWorkingName(name)) << w.what << ": " << name.toStdString();
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(vb::IsWorkingName(name)) << w.what << " left " << name.toStdString();
    }
    EXPECT_EQ(os::zipList(at(QStringLiteral("out/FARM.zip"))).size(), 2);
    EXPECT_EQ(read(QStringLiteral("out/FARM.VDF")), QByteArray("notes"));
    EXPECT_EQ(read(QStringLiteral("out/FARM.VDF.backup")), QByteArray("the user's copy"));
    // A write that fails leaves the target as it was and no working file.
    EXPECT_THROW(os::zipAdd(at(QStringLiteral("out/FARM.zip")), {at(QStringLiteral("in/missing.txt"))}), vb::Error);
    EXPECT_EQ(os::zipList(at(QStringLiteral("out/FARM.zip"))).size(), 2);
    for (const QString& name : QDir(at(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(vb::IsWorkingName(name)) << name.toStdString();
}
