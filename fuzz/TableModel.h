// The score table as the file lays it out, modelled from the file's layout alone, for the fuzz
// targets to check the game's store against: 160 bytes, five 32-byte records of a length byte and
// twenty Windows-1250 characters, a filler byte, the score (16 bits) and the date (a double), both
// little-endian. Nothing here comes from the game's own record code.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>

namespace fuzz {

class TableModel {
public:
    static constexpr int kRecord = 32, kPlaces = 5, kSize = kRecord * kPlaces;

    // The table the game holds after reading bytes: what came, over zeros.
    explicit TableModel(const QByteArray &bytes) : m_bytes(kSize, '\0')
    {
        m_bytes.replace(0, qMin<qsizetype>(bytes.size(), kSize), bytes.left(kSize));
    }
    const QByteArray &bytes() const { return m_bytes; }
    QByteArray record(int index) const { return m_bytes.mid(index * kRecord, kRecord); }

    int score(int index) const
    {
        return quint8(m_bytes[index * kRecord + 22]) | quint8(m_bytes[index * kRecord + 23]) << 8;
    }

    // The first place, 1 to 5, whose score is below the total: a tie stays above the newcomer.
    std::optional<int> placeFor(int total) const
    {
        for (int i = 0; i < kPlaces; ++i)
            if (score(i) < total)
                return i + 1;
        return std::nullopt;
    }

    // The records from the place down move one lower, the last falls out; the record at the place
    // keeps the bytes it held but for the name's length and characters, the score and the date.
    void enter(int place, const QString &name, int total, double date)
    {
        const int at = (place - 1) * kRecord;
        const QByteArray moved = m_bytes.mid(at, kSize - at - kRecord);
        m_bytes.replace(at + kRecord, moved.size(), moved);
        // A name with a letter the page lacks is written in the page's letters as the game reads it
        // (another script in Latin ones, an accent dropped): beyond this model, which then leaves
        // the name's length and letters to the check.
        const std::optional<QByteArray> characters = codePage(name);
        m_nameKnown = characters.has_value();
        if (characters) {
            m_bytes[at] = char(characters->size());
            m_bytes.replace(at + 1, characters->size(), *characters);
        }
        m_bytes[at + 22] = char(total & 0xFF);
        m_bytes[at + 23] = char(total >> 8);
        const auto bits = std::bit_cast<std::uint64_t>(date);
        for (int i = 0; i < 8; ++i)
            m_bytes[at + 24 + i] = char(bits >> (8 * i));
    }

    // Whether the last entry's name was all in the page, so that its bytes are the model's.
    bool nameKnown() const { return m_nameKnown; }

    // The name's first twenty characters, accents composed, in Windows-1250 as ICU maps it; none
    // where a character of them is not in the page.
    static std::optional<QByteArray> codePage(const QString &name)
    {
        static const std::map<char32_t, char> upperHalf = [] {
            QStringDecoder decoder("windows-1250");
            QByteArray bytes;
            for (int byte = 0x80; byte < 0x100; ++byte)
                bytes += char(byte);
            const QString characters = decoder(bytes);
            std::map<char32_t, char> map;
            if (decoder.isValid() && !decoder.hasError() && characters.size() == 128)
                for (int i = 0; i < 128; ++i)
                    map[characters[i].unicode()] = char(0x80 + i);
            return map;
        }();
        QByteArray out;
        for (char32_t c : name.normalized(QString::NormalizationForm_C).toUcs4()) {
            if (out.size() == 20)
                break;
            const auto found = upperHalf.find(c);
            if (c >= 0x80 && found == upperHalf.end())
                return std::nullopt;
            out += c < 0x80 ? char(c) : found->second;
        }
        return out;
    }
    static bool hasCodePage() { return codePage(QString(QChar(0x0150))) == QByteArray("\xD5"); }

private:
    QByteArray m_bytes;
    bool m_nameKnown = true;
};

} // namespace fuzz
