// Windows-1252 text, line splitting, text files and errors.
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QTemporaryDir>
#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace core_text_tests {

using namespace vb;

TEST(CoreText, Cp1252RoundTrip)
{
    const QString text = QString::fromUtf8("\xC2\xA3" "5 \xE2\x82\xAC" "7 caf\xC3\xA9");
    const QByteArray bytes = ToCp1252(text);
    EXPECT_EQ(bytes, QByteArray("\xA3" "5 \x80" "7 caf\xE9"));
    EXPECT_EQ(FromCp1252(bytes), text);
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\xE4\xB8\xAD" "b")), QByteArray("a?b"));
}

// A character the code page cannot hold is one "?", wherever it stands among
// those it can; a C1 control the code page gives another letter is one of them.
TEST(CoreText, WhatTheCodePageCannotHoldIsAQuestionMark)
{
    const struct {
        const char16_t* text;
        const char* bytes;
    } cases[] = {
        {u"LL\u0176N", "LL?N"},                       // W with circumflex
        {u"O\u2019Brien \u0176", "O\x92" "Brien ?"},
        {u"a\u0092b", "a?b"},                         // the control, not the quote
        {u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
        {u"cow \U0001F404 \u20AC", "cow ? \x80"},    // two units, one character
        {u"\xE9\xFF\u0178\u017E", "\xE9\xFF\x9F\x9E"},
        {u"end\xD800", "end?"},                       // a lone half of a pair
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ToCp1252(text), QByteArray(c.bytes));
    }
}

// Every byte read as the code page has it: Latin-1 but for 0x80-0x9F, the
// five bytes the code page leaves undefined standing for themselves; the
// same in a long text as in a short one.
TEST(CoreText, EveryByteIsReadInTheCodePage)
{
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {{'A', u'A'},      {0x7F, 0x7F},     {0x80, 0x20AC}, {0x81, 0x81},   {0x8D, 0x8D},
                 {0x8F, 0x8F},     {0x90, 0x90},     {0x91, 0x2018}, {0x92, 0x2019}, {0x96, 0x2013},
                 {0x97, 0x2014},   {0x9D, 0x9D},     {0x9F, 0x0178}, {0xA0, 0xA0},   {0xA3, 0xA3},
                 {0xD1, 0xD1},     {0xFF, 0xFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(FromCp1252(QByteArray(1, char(c.byte))), QString(QChar(c.character)));
        EXPECT_EQ(Cp1252Char(c.byte), c.character);
        EXPECT_EQ(Chr(c.byte), QString(QChar(c.character)));
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = FromCp1252(all + all);
    ASSERT_EQ(text.size(), 512);
    for (int i = 0; i < 512; ++i) EXPECT_EQ(text[i].unicode(), Cp1252Char(uchar(all[i % 256]))) << i;
    EXPECT_EQ(ToCp1252(text), all + all);
}

// A file from outside is read in the form it was written in, found once for
// the whole of it: the mark or valid UTF-8 beyond ASCII make it UTF-8, all
// else is the code page.
TEST(CoreText, AFileFromOutsideIsReadInTheFormItWasWrittenIn)
{
    const QString name = QStringLiteral("O\u2019Brien \u00a3 Si\u00e2n LL\u0176N \U0001F404");
    const QString inCodePage = QStringLiteral("O\u2019Brien \u00a3 Si\u00e2n");
    const QByteArray mark("\xEF\xBB\xBF");
    const struct {
        const char* what;
        QByteArray bytes;
        bool utf8;
        qsizetype markSize;
        QString text;
    } cases[] = {
        {"UTF-8", name.toUtf8(), true, 0, name},
        {"UTF-8 with the mark", mark + name.toUtf8(), true, 3, name},
        {"the mark alone", mark, true, 3, QString()},
        {"the mark before ASCII", mark + "EARTAG,DOB", true, 3, QStringLiteral("EARTAG,DOB")},
        {"ASCII", "EARTAG,DOB", false, 0, QStringLiteral("EARTAG,DOB")},
        {"empty", QByteArray(), false, 0, QString()},
        {"the code page", ToCp1252(inCodePage), false, 0, inCodePage},
        // One byte wrong anywhere, past a long run of ASCII too, and it is the code page.
        {"UTF-8 then a code-page byte", QByteArray(40, 'a') + name.toUtf8() + "\x92", false, 0,
         QString(40, u'a') + FromCp1252(name.toUtf8() + "\x92")},
        {"a sequence cut short at the end", "caf\xC3", false, 0, QStringLiteral("caf\u00c3")},
        {"an overlong form", "\xC0\xAF", false, 0, QStringLiteral("\u00c0\u00af")},
        {"a surrogate", "\xED\xA0\x80", false, 0, QStringLiteral("\u00ed\u00a0\u20ac")},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, 0, FromCp1252("\xF4\x90\x80\x80")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OutsideTextForm form = OutsideTextFormOf(c.bytes);
        EXPECT_EQ(form.utf8, c.utf8);
        EXPECT_EQ(form.markSize, c.markSize);
        EXPECT_EQ(FromOutsideText(c.bytes), c.text);
        const QString path = dir.filePath(QStringLiteral("outside.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes + "\r\nX\r\n");
        f.close();
        EXPECT_EQ(ReadOutsideTextLines(path), QStringList({c.text, QStringLiteral("X")}));
    }
}

// A UTF-16 file (a spreadsheet's "Unicode text"), in either byte order, is
// read as written; its bytes as UTF-8 are cut into lines as any file is.
TEST(CoreText, AUtf16FileFromOutsideIsReadAsWritten)
{
    const QString text = QStringLiteral("EARTAG,NAME\r\nUK1,O\u2019Brien LL\u0176N \U0001F404\r\n");
    auto utf16 = [](const QString& t, bool little) {
        QByteArray out(little ? "\xFF\xFE" : "\xFE\xFF");
        for (const QChar c : t) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            out += little ? QByteArray{} + lo + hi : QByteArray{} + hi + lo;
        }
        return out;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"little-endian", utf16(text, true), text},
        {"big-endian", utf16(text, false), text},
        {"the mark alone", QByteArray("\xFF\xFE"), QString()},
        {"an odd last byte", utf16(QStringLiteral("UK1"), true) + 'x', QStringLiteral("UK1")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FromOutsideText(c.bytes), c.text);
        const QByteArray bytes = OutsideTextBytes(c.bytes);
        const OutsideTextForm form = OutsideTextFormOf(bytes);
        EXPECT_TRUE(form.utf8);
        EXPECT_EQ(FromOutsideText(QByteArrayView(bytes).sliced(form.markSize), form), c.text);
        const QString path = dir.filePath(QStringLiteral("unicode.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(ReadOutsideTextLines(path), SplitLines(c.text));
    }
    // Any other file's bytes are left as they are.
    for (const QByteArray& other : {QByteArray("EARTAG"), QByteArray("\xEF\xBB\xBF" "EARTAG"), QByteArray("\xFF"),
                                    ToCp1252(QStringLiteral("\u00ffO\u2019"))})
        EXPECT_EQ(OutsideTextBytes(other), other);
}

TEST(CoreText, SplitLines)
{
    struct Case { const char* text; QStringList lines; } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"a\n\rb", {"a", "", "b"}},   // LF then CR: two endings
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(QString::fromLatin1(c.text)), c.lines) << QByteArray(c.text).toHex().constData();
    EXPECT_EQ(JoinLinesCrLf({"a", "b"}), "a\r\nb\r\n");
}

TEST(CoreText, FilesWriteCrLfInCodePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.txt");
    WriteTextLines(path, {QString::fromUtf8("\xC2\xA3" "1"), "two"});
    AppendTextLines(path, {QString::fromUtf8("\xE2\x82\xAC")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xA3" "1\r\ntwo\r\n\x80\r\n"));
    EXPECT_EQ(ReadTextLines(path), (QStringList{QString::fromUtf8("\xC2\xA3" "1"), "two", QString::fromUtf8("\xE2\x82\xAC")}));
    WriteTextFile(path, "x");
    EXPECT_EQ(ReadTextFile(path), "x");
}

TEST(CoreText, FileErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(xavtest::ErrorOf([&] { ReadTextFile(dir.filePath("missing.txt")); }), 53);
    EXPECT_EQ(xavtest::ErrorOf([&] { ReadTextFile(dir.filePath("nofolder/missing.txt")); }), 76);
    EXPECT_EQ(xavtest::ErrorOf([&] { WriteTextFile(dir.filePath("nofolder/x.txt"), "x"); }), 76);
    EXPECT_EQ(xavtest::ErrorOf([&] { ReadTextFile(dir.path()); }), 75);
    EXPECT_EQ(xavtest::ErrorOf([&] { WriteTextFile(dir.path(), "x"); }), 75);
}

TEST(CoreErrors, SourcesAndDescriptions)
{
    EXPECT_EQ(Error(13).Description(), "Type mismatch");
    EXPECT_EQ(Error(3021).Description(), "No current record.");
    EXPECT_EQ(Error(32811).Description(), "Element not found");
    EXPECT_EQ(Error(9).Description(), "Subscript out of range");
    EXPECT_EQ(Error(13, {}, "own text").Description(), "own text");
    EXPECT_EQ(ErrorDescription(31999), "Application-defined or object-defined error");

    Error e(5);
    e.AddSource("Inner");
    e.AddSource("Outer");
    EXPECT_EQ(e.Source(), "Outer/Inner");

    try {
        try {
            Raise(53, "Open");
        } catch (...) {
            Rethrow("LoadHerd");
        }
    } catch (const Error& err) {
        EXPECT_EQ(err.Number(), 53);
        EXPECT_EQ(err.Source(), "LoadHerd/Open");
    }
    try {
        try {
            throw std::runtime_error("boom");
        } catch (...) {
            Rethrow("LoadHerd");
        }
    } catch (const Error& err) {
        EXPECT_EQ(err.Number(), 51);
        EXPECT_EQ(err.Source(), "LoadHerd");
        EXPECT_EQ(err.Description(), "boom");
    }
}

} // namespace core_text_tests
