#pragma once
// A small herd file in the ADIS syntax, written line by line by a test:
// definition lines of an entity's elements, value lines in their widths.
#include <QFile>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace xavtest {

class AdisFile {
public:
    struct Element {
        const char* code;
        int width;
        int decimals = 0;
    };
    // "DN" and the entity number, then each element's code, width and decimals.
    void Define(const char* entity, std::initializer_list<Element> elements)
    {
        m_entity = QString::fromLatin1(entity);
        m_widths.clear();
        QString line = QStringLiteral("DN") + m_entity;
        for (const Element& e : elements) {
            line += QString::fromLatin1(e.code) + QStringLiteral("%1").arg(e.width, 2, 10, QLatin1Char('0')) +
                    QString::number(e.decimals);
            m_widths.push_back(e.width);
        }
        m_lines << line;
    }
    // "VN", the entity number, then the values, each padded to its width.
    void Value(const QStringList& values)
    {
        QString line = QStringLiteral("VN") + m_entity;
        for (std::size_t i = 0; i < m_widths.size(); ++i) {
            const QString v = int(i) < values.size() ? values[int(i)] : QString();
            line += v.leftJustified(m_widths[i], QLatin1Char(' '), true);
        }
        m_lines << line;
    }
    void Line(const QString& line) { m_lines << line; }
    QString Write(const QString& path) const
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }

private:
    QStringList m_lines;
    QString m_entity;
    std::vector<int> m_widths;
};

} // namespace xavtest
