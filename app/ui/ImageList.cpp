#include "app/ui/ImageList.h"

#include "platform/vb/Error.h"

#include <QIcon>
#include <QStandardPaths>

void ImageList::Add(const QString& key, const QPixmap& picture, int index)
{
    if (!key.isEmpty() && Exists(key))
        vb::Raise(35602, QStringLiteral("ImageList"), QStringLiteral("Key is not unique in collection"));
    if (index < 0 || index > Count() + 1)
        vb::Raise(35600, QStringLiteral("ImageList"), QStringLiteral("Index out of bounds"));
    const auto at = index == 0 ? m_images.end() : m_images.begin() + (index - 1);
    m_images.insert(at, ListImage{key, picture});
}

bool ImageList::Exists(const QString& key) const
{
    for (const ListImage& li : m_images)
        if (li.Key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

const ImageList::ListImage& ImageList::ListImages(const QString& key) const
{
    for (const ListImage& li : m_images)
        if (li.Key.compare(key, Qt::CaseInsensitive) == 0) return li;
    vb::Raise(35601, QStringLiteral("ImageList"), QStringLiteral("Element not found"));
}

const ImageList::ListImage& ImageList::ListImages(int index) const
{
    if (index < 1 || index > Count())
        vb::Raise(35600, QStringLiteral("ImageList"), QStringLiteral("Index out of bounds"));
    return m_images[static_cast<size_t>(index - 1)];
}

namespace {

// The freedesktop names, by the program's keys (any case).  Folders of the
// report areas open and close; a report that can be amended is a document,
// a fixed one read-only.
struct Mapped {
    const char* key;
    const char* icon;
};
constexpr Mapped kThemeIcons[] = {
    {"Tick", "emblem-default"},
    {"Fav", "starred"},
    {"FileAmendable", "x-office-document"},
    {"NoAmend", "emblem-readonly"},
    {"Printer", "document-print"},
    {"NoDrop", "process-stop"},
    {"DragDrop", "go-jump"},
    {"DelAdd", "list-add"},
    {"Results", "x-office-spreadsheet"},
    {"BENCHMARKING", "x-office-presentation"},
    {"DataTools", "drive-harddisk"},
    {"UpdateProgram", "system-software-update"},
    {"Configuration", "preferences-system"},
    {"SendToServer", "network-server"},
    {"MALE", "avatar-default"},
    {"FEMALE", "avatar-default"},
};

// The program's own pictures, shipped with it.
constexpr Mapped kOwnPictures[] = {
    {"Xavora", ":/xavora/pictures/xavora_logo.svg"},
    {"VetPracticeLogoFlat", ":/xavora/pictures/xavora_logo.svg"},
    {"OZRI", ":/xavora/pictures/xavora_logo.svg"},
    // A fixed item of the program's own (a system stock item, nominal or heading).
    {"OrvexItem", ":/xavora/pictures/xavora_logo.svg"},
};

void UseIconTheme()
{
    static const bool once = [] {
        // The themes installed for the desktop, also where the platform
        // names none of them (as the offscreen platform of the tests does).
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            if (!paths.contains(data + QStringLiteral("/icons"))) paths << data + QStringLiteral("/icons");
        if (!paths.contains(QStringLiteral("/usr/share/icons"))) paths << QStringLiteral("/usr/share/icons");
        QIcon::setThemeSearchPaths(paths);
        // A session's own theme stays; without one the Debian theme is used.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)once;
}

} // namespace

QString ThemeIconName(const QString& key)
{
    if (key.endsWith(QLatin1String("ClosedFolder"), Qt::CaseInsensitive)) return QStringLiteral("folder");
    if (key.endsWith(QLatin1String("OpenFolder"), Qt::CaseInsensitive)) return QStringLiteral("folder-open");
    for (const Mapped& m : kThemeIcons)
        if (key.compare(QLatin1String(m.key), Qt::CaseInsensitive) == 0) return QString::fromLatin1(m.icon);
    return {};
}

QPixmap ProgramPicture(const QString& key, int width, int height)
{
    for (const Mapped& m : kOwnPictures)
        if (key.compare(QLatin1String(m.key), Qt::CaseInsensitive) == 0) {
            QIcon own(QString::fromLatin1(m.icon));
            return own.pixmap(QSize(width, height));
        }
    const QString name = ThemeIconName(key);
    if (name.isEmpty()) return {};
    UseIconTheme();
    return QIcon::fromTheme(name).pixmap(QSize(width, height));
}
