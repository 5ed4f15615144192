// The program log and small system services: file times, form captions,
// the Escape key, byte arrays, quoting and the reversible scrambler.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>

namespace {

// The one-byte seed of the scrambler.
constexpr std::uint8_t kHashSeed = 0x5A;

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The file's creation date cannot be set on every file system, so the date
// that stands for it is kept in a small companion file beside it.
QString createdMarkerPath(const QString& nativeFile) { return nativeFile + QStringLiteral(".created"); }

bool readCreatedMarker(const QString& nativeFile, vb::Date& out)
{
    QFile f(createdMarkerPath(nativeFile));
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    const double serial = QString::fromLatin1(f.readAll()).trimmed().toDouble(&ok);
    if (!ok) return false;
    out = vb::Date(serial);
    return true;
}

// The log and its note are readable by their owner alone.
void ownerOnly(QFile& f)
{
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool writeCreatedMarker(const QString& nativeFile, vb::Date day)
{
    QFile f(createdMarkerPath(nativeFile));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    ownerOnly(f);
    return f.write(QByteArray::number(vb::Int(day.serial), 'f', 0)) > 0;
}

} // namespace

QString PublicFunctions::logPath() const
{
    return QDir(os::appPath()).filePath(QStringLiteral("Orvex.Log"));
}

QString PublicFunctions::stampDate(vb::Date d) const
{
    return two(vb::Month(d)) + QLatin1Char('-') + two(vb::Day(d)) + QLatin1Char('-')
        + QString::number(vb::Year(d));
}

QString PublicFunctions::stampTime(vb::Date d) const
{
    return two(vb::Hour(d)) + QLatin1Char(':') + two(vb::Minute(d)) + QLatin1Char(':') + two(vb::Second(d));
}

void PublicFunctions::WriteLogFile(std::int32_t lngCtrlIn, const QString& strTextIn)
{
    if (!m_logFile && lngCtrlIn != OVL_CLOSE_LOG_FILE) {
        const QString path = logPath();
        const vb::Date today = vb::Today();
        QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append;
        if (QFileInfo(path).isFile()) {
            vb::Date created = today;
            try {
                if (!readCreatedMarker(path, created)) created = vb::DateOnly(os::fileCreated(os::toOriginal(path)));
            } catch (const vb::Error&) {
                created = today;
            }
            if (std::fabs(today - created) > 30.0) {
                writeCreatedMarker(path, today);
                mode = QIODevice::WriteOnly | QIODevice::Truncate;
            }
        } else if (!QFileInfo::exists(path)) {
            writeCreatedMarker(path, today);
        }
        // A log that cannot be opened (a folder or file this user cannot
        // write, a full disk) loses the line, never the work that logs it:
        // the next line tries again.
        auto file = std::make_unique<QFile>(path);
        if (file->open(mode)) {
            ownerOnly(*file);
            QFile marker(createdMarkerPath(path));
            if (marker.exists()) ownerOnly(marker);
            m_logFile = std::move(file);
        }
    }

    QString text = strTextIn;
    bool write = true;
    const vb::Date now = vb::Now();
    switch (lngCtrlIn) {
    case OVL_PROG_STARTING:
        m_logMilestone = 1;
        text += QStringLiteral(" On ") + stampDate(now) + QStringLiteral(" At ") + stampTime(now);
        break;
    case OVL_PROG_ENDING:
        m_logMilestone = 2;
        text += QStringLiteral(": Data=") + (g ? g->g_strCurrentDataSet : QString()) + QStringLiteral("|")
            + (g ? g->g_strDataVerNo : QString()) + QStringLiteral(":") + QStringLiteral(" On ")
            + stampDate(now) + QStringLiteral(" At ") + stampTime(now);
        break;
    case OVL_ONLY_BEFORE_START: write = m_logMilestone == 0; break;
    case OVL_ONLY_AFTER_END: write = m_logMilestone == 2; break;
    case OVL_ONLY_IF_DEBUG: write = false; break;
    default: break;
    }

    if (m_logFile && write) {
        const QByteArray line = vb::ToCp1252(QLatin1Char('<') + QString::number(lngCtrlIn) + QLatin1Char('>')
                                             + text + QStringLiteral("\r\n"));
        // A line that cannot be written is lost alone: the log is opened
        // afresh for the next.
        if (m_logFile->write(line) != line.size() || !m_logFile->flush()) m_logFile.reset();
    }
    if (lngCtrlIn == OVL_CLOSE_LOG_FILE && m_logFile) {
        m_logFile->close();
        m_logFile.reset();
    }
}

QString PublicFunctions::GetFileWrittenTime(const QString& inFileName)
{
    vb::Date unused;
    return GetFileWrittenTime(inFileName, 3, unused);
}

QString PublicFunctions::GetFileWrittenTime(const QString& inFileName, std::int32_t lngWhichTimeIn,
                                            vb::Date& dtmInOut)
{
    const QString native = os::nativePath(inFileName);
    if (!QFileInfo(native).isFile()) {
        forms::MsgBox(QStringLiteral("Couldn't open ") + inFileName, forms::vbOKOnly);
        return {};
    }
    if (lngWhichTimeIn == 4) {
        if (!writeCreatedMarker(native, dtmInOut))
            forms::MsgBox(QStringLiteral("Couldn't open ") + inFileName, forms::vbOKOnly);
        return {};
    }
    vb::Date when;
    try {
        if (lngWhichTimeIn == 1) {
            if (!readCreatedMarker(native, when)) when = os::fileCreated(inFileName);
        } else if (lngWhichTimeIn == 2) {
            when = os::fileAccessed(inFileName);
        } else {
            when = os::fileModified(inFileName);
        }
    } catch (const vb::Error&) {
        forms::MsgBox(QStringLiteral("Couldn't get file times for ") + inFileName, forms::vbOKOnly);
        return {};
    }
    dtmInOut = vb::DateOnly(when);
    return two(vb::Day(when)) + QLatin1Char('/') + two(vb::Month(when)) + QLatin1Char('/')
        + QStringLiteral("%1").arg(vb::Year(when), 4, 10, QLatin1Char('0')) + QStringLiteral(" at ")
        + two(vb::Hour(when)) + QLatin1Char(':') + two(vb::Minute(when)) + QLatin1Char(':')
        + two(vb::Second(when));
}

bool PublicFunctions::DoEscapeOrNot(std::int16_t KeyCode, forms::Control* ctrlActive)
{
    if (KeyCode == 124) return true;  // F13
    if (KeyCode == 27 && ctrlActive && ctrlActive->TypeName() == QStringLiteral("ComboBox")) {
        // Escape on a combo box closes its list, not the form: the box gets
        // F14 in its place, which its key handlers see as key 125.
        if (QWidget* w = ctrlActive->widget()) {
            QKeyEvent f14(QEvent::KeyPress, Qt::Key_F14, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &f14);
        }
        return false;
    }
    return KeyCode == 27;
}

QString PublicFunctions::SetTitle(const QString& strTitle, bool blnPrintPreview)
{
    const QString prog = g ? g->g_strProgName : QString();
    const QString dataPart = (g && g->g_bAlwaysShowDataName)
        ? QStringLiteral(" (") + g->g_strCurrentDataSetName + QStringLiteral(")")
        : QString();
    if (strTitle.isEmpty())
        return prog + (blnPrintPreview ? QStringLiteral(" - Print Preview") : QString()) + dataPart;
    return prog + QStringLiteral(" - ") + (blnPrintPreview ? QStringLiteral("Print Preview: ") : QString())
        + strTitle + dataPart;
}

QString PublicFunctions::BaToStr(const std::vector<std::uint8_t>& ba, std::int32_t lngLen)
{
    QByteArray bytes;
    const std::int64_t upper = std::int64_t(ba.size()) - 1;
    for (std::int64_t i = 1; i <= upper; ++i) {
        if (lngLen < 0 && ba[size_t(i)] == 0) break;
        if (lngLen >= 0 && i > lngLen) break;
        bytes.append(static_cast<char>(ba[size_t(i)]));
    }
    return vb::FromCp1252(bytes);
}

void PublicFunctions::StrToBa(std::vector<std::uint8_t>& outba, const QString& ins)
{
    const QByteArray bytes = vb::ToCp1252(ins);
    for (size_t i = 1; i < outba.size(); ++i)
        outba[i] = i - 1 < size_t(bytes.size()) ? static_cast<std::uint8_t>(bytes[qsizetype(i - 1)]) : 0;
}

// The text between apostrophes exactly as given, nothing doubled: not an SQL
// literal (that is ulvshared::SqlQuote).
QString PublicFunctions::q(const QString& strIn)
{
    return QLatin1Char('\'') + strIn + QLatin1Char('\'');
}

QString PublicFunctions::HASH(const QString& s)
{
    const QByteArray bytes = vb::ToCp1252(s);
    std::uint8_t running = kHashSeed;
    QString out;
    for (const char c : bytes) {
        running = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ running);
        out += QStringLiteral("%1").arg(running, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString PublicFunctions::UnHash(const QString& s)
{
    std::uint8_t running = kHashSeed;
    QByteArray bytes;
    for (int i = 0; i < s.length(); i += 2) {
        bool ok = false;
        const int b = s.mid(i, 2).toInt(&ok, 16);
        if (!ok) vb::Raise(13);
        bytes.append(static_cast<char>(running ^ static_cast<std::uint8_t>(b)));
        running = static_cast<std::uint8_t>(b);
    }
    return vb::FromCp1252(bytes);
}
