/*
 * Round-trips text through Windows-1252, including accented letters, typographic punctuation and
 * the euro sign. It also checks how the encoding treats characters the code page cannot hold and
 * bytes it leaves undefined.
 */
#include "platform/sys/windows1252.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char16_t *text;
    QByteArray bytes;
};

const Case kCases[] = {
    { u"ABC 123", QByteArray("ABC 123") },
    { u"Produção", QByteArray("Produ\xE7\xE3o") },
    { u"AÇÚCAR é",
        QByteArray("A\xC7\xDA"
                   "CAR \xE9") },
    { u"€ – — “x” ‘y’ … Œœ Ÿ", QByteArray("\x80 \x96 \x97 \x93x\x94 \x91y\x92 \x85 \x8C\x9C \x9F") },
    { u"", QByteArray() },
};

TEST(Windows1252, EncodesAndDecodesTheCodePage)
{
    for (const Case &c : kCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(sys::toWindows1252(text), c.bytes) << text.toStdString();
        EXPECT_EQ(sys::fromWindows1252(c.bytes), text) << text.toStdString();
    }
}

TEST(Windows1252, WritesAQuestionMarkForWhatTheCodePageCannotHold)
{
    // The emoji is two UTF-16 units, yet it becomes a single '?', just as the CJK character does.
    EXPECT_EQ(sys::toWindows1252(u"a\u4E2Db\U0001F600c"), QByteArray("a?b?c"));
}

TEST(Windows1252, ReadsUndefinedBytesAsC1Controls)
{
    // These bytes decode to the control characters with the same values, and they encode back to
    // themselves.
    const QString text = sys::fromWindows1252(QByteArray("\x81\x8D\x8F\x90\x9D"));
    EXPECT_EQ(text, QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(sys::toWindows1252(text), QByteArray("\x81\x8D\x8F\x90\x9D"));
}

} // namespace
