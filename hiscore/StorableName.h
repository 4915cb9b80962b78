// What the hall of fame keeps of a typed name: its letters in the Windows-1250 page, other scripts in Latin letters.
#pragma once

#include <QString>
#include <QStringList>

namespace hiscore {

struct StorableName {
    QString text;        // every character has a byte in the page
    QStringList refused; // the distinct typed characters with no reading at all, in the order they came
};

// Composes accents first (NFC). Letters the page has stay as they are. Runs of other letters are
// written in Latin letters by ICU's transliteration, read in the context of the whole text, so that
// a letter typed after "Yel" is read inside a word. A Latin letter the page still lacks loses its
// accents one by one from the last until the page has it ("ǎ" becomes "a", "ñ" becomes "n"); one that
// is no accented letter ("æ", "ʹ") is written in plain ASCII. Only a character without any reading
// (an emoji) is left out and named in refused. The text is not cut to the record's 20 characters.
StorableName storableName(const QString &typed);

} // namespace hiscore
