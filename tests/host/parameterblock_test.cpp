/*
 * Tests the parser of the host's parameter block against a table of raw blocks, each paired with a
 * key and the value expected for it. The cases cover the three line-break styles, key case, exact
 * key spelling, the first occurrence winning, values that keep '=' and blanks, Windows-1252
 * decoding, and an empty result for a missing key. A null block parses as an empty block.
 */
#include "host/parameterblock.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    // These are single bytes, so "\xE3" is expected to decode to 'ã' and not to be read as UTF-8.
    const char *block; // as the host hands it: Windows-1252 bytes
    const char16_t *key;
    const char16_t *value;
};

const Case kCases[] = {
    { "CR LF lines", "SERVER NAME=prod\r\nUSER NAME=ana\r\n", u"USER NAME", u"ana" },
    { "LF only", "SERVER NAME=prod\nUSER NAME=ana\n", u"USER NAME", u"ana" },
    { "CR only", "SERVER NAME=prod\rUSER NAME=ana", u"USER NAME", u"ana" },
    { "lower-case key", "server name=prod\r\n", u"SERVER NAME", u"prod" },
    { "blank before the equals sign", "SERVER NAME =prod\r\n", u"SERVER NAME", u"" },
    { "no inner blank", "SERVERNAME=prod\r\n", u"SERVER NAME", u"" },
    { "value holding equals signs", "PASSWORD=a=b=c\r\n", u"PASSWORD", u"a=b=c" },
    { "first line wins", "USER NAME=ana\r\nUSER NAME=bia\r\n", u"USER NAME", u"ana" },
    { "missing name", "USER NAME=ana\r\n", u"PASSWORD", u"" },
    { "empty value", "DEFAULT COMPANY=\r\n", u"DEFAULT COMPANY", u"" },
    { "line without equals sign", "SERVER NAME\r\nSERVER NAME=prod", u"SERVER NAME", u"prod" },
    { "Windows-1252 text", "USER NAME=Jo\xE3o\r\n", u"USER NAME", u"João" },
    { "blank value kept as written", "PASSWORD= x \r\n", u"PASSWORD", u" x " },
};

TEST(ParameterBlock, ReadsTheHostsLines)
{
    for (const Case &c : kCases) {
        const host::ParameterBlock block = host::ParameterBlock::parse(c.block);
        EXPECT_EQ(block.value(QStringView(c.key)), QString::fromUtf16(c.value)) << c.name;
    }
}

TEST(ParameterBlock, ANullBlockIsEmpty)
{
    const host::ParameterBlock block = host::ParameterBlock::parse(nullptr);
    EXPECT_EQ(block.value(u"SERVER NAME"), QString());
}

} // namespace
