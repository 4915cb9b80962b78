// The field codec of the 32-byte record, with names in the Windows-1250 code page.
#include "hiscore/THiscore.h"

#include "hiscore/StorableName.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace hiscore {

namespace {

// The window's fonts name the Central European page, so names are kept in it. Our own table
// rather than Qt's converter: that one opens ICU's data, a megabyte of memory for 128 characters,
// which only a name in another script needs (StorableName.cpp).
// The five bytes the page leaves unassigned read as the C1 controls of the same number, as ICU has them.
constexpr std::array<char16_t, 128> kUpperHalf{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

QChar fromCodePage(quint8 byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(kUpperHalf[byte - 0x80]);
}

// The upper half the other way round, sorted by character: a name's every character is looked up.
constexpr auto kUpperHalfByCharacter = [] {
    std::array<std::pair<char16_t, quint8>, kUpperHalf.size()> pairs{};
    for (size_t i = 0; i < kUpperHalf.size(); ++i)
        pairs[i] = {kUpperHalf[i], quint8(0x80 + i)};
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}();

// The page's byte for the character; none where the page lacks it.
std::optional<quint8> codePageByte(char32_t c)
{
    if (c < 0x80)
        return quint8(c);
    const auto found = std::lower_bound(kUpperHalfByCharacter.begin(), kUpperHalfByCharacter.end(), c,
                                        [](const auto &pair, char32_t value) { return pair.first < value; });
    if (found != kUpperHalfByCharacter.end() && found->first == c)
        return found->second;
    return std::nullopt;
}

} // namespace

bool codePageHolds(char32_t c)
{
    return codePageByte(c).has_value();
}

QString nameText(const THiscore &record)
{
    const int length = qMin<int>(record.Name[0], kNameMax);
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        text[i] = fromCodePage(record.Name[size_t(1 + i)]);
    return text;
}

void setName(THiscore &record, const QString &name)
{
    const QList<uint> chars = storableName(name).text.toUcs4();
    int length = 0;
    for (uint c : chars) {
        if (length == kNameMax)
            break;
        // The storable text has a byte for every character.
        record.Name[size_t(1 + length)] = codePageByte(c).value();
        ++length;
    }
    record.Name[0] = quint8(length);
}

quint16 score(const THiscore &record)
{
    return qFromLittleEndian<quint16>(record.Score.data());
}

void setScore(THiscore &record, quint16 value)
{
    qToLittleEndian<quint16>(value, record.Score.data());
}

double date(const THiscore &record)
{
    return qFromLittleEndian<double>(record.Date.data());
}

void setDate(THiscore &record, double value)
{
    qToLittleEndian<double>(value, record.Date.data());
}

QString scoreText(const THiscore &record)
{
    return QString::number(score(record));
}

THiscore defaultRecord(double now)
{
    THiscore record{};
    setName(record, QStringLiteral("Mirelo"));
    setScore(record, 1000);
    setDate(record, now);
    return record;
}

} // namespace hiscore
