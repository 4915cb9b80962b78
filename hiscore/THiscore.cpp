// The field codec of the 32-byte record, with names in the Windows-1250 code page.
#include "hiscore/THiscore.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace hiscore {

namespace {

// The window's fonts name the Central European page, so names are kept in it.
constexpr const char *kCodePage = "windows-1250";

} // namespace

QString nameText(const THiscore &record)
{
    const int length = qMin<int>(record.Name[0], kNameMax);
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(reinterpret_cast<const char *>(record.Name.data() + 1), length));
}

void setName(THiscore &record, const QString &name)
{
    const QList<uint> chars = name.normalized(QString::NormalizationForm_C).toUcs4();
    QStringEncoder encoder(kCodePage);
    QStringDecoder decoder(kCodePage);
    int length = 0;
    for (uint c : chars) {
        if (length == kNameMax)
            break;
        // ICU stands a substitute byte in for a missing character; only a byte that reads back
        // as the same character is the character, anything else is stored as '?'.
        const char32_t point = c;
        const QString one = QString::fromUcs4(&point, 1);
        const QByteArray bytes = encoder.encode(one);
        const bool exact = bytes.size() == 1 && decoder.decode(bytes) == one;
        record.Name[1 + length] = exact ? quint8(bytes[0]) : quint8('?');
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
