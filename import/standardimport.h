#pragma once

// Building a Standard deck (cards with a front and a back) from a text file:
//
//   STD
//   1.                                   card number line: card 1
//   *>F                                  the front text follows
//   What is the boiling point of water?
//   *>B                                  the back text follows
//   100 degrees Celsius
//                                        (empty line) card 1 is complete
//   *END*                                the rest of the file is ignored

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace quillo {

// Importer state, kept between imports (0 again after every import).
extern qint16 StdCardNo;      // the current card
extern qint16 StdPrevCardNo;  // the last card stored

// Reads the file into the deck store and puts the deck on the deck window,
// or cancels with the deck the store held before put back.
void ImportStandardFile(const QString &path);
// The same on the bytes of a file already read.
void ImportStandardBytes(QByteArrayView bytes);

// Stores card n as a Standard card, its texts as a deck file holds them;
// returns 1.
int StoreStandardCard(qint16 n, const QString &front, const QString &back);
// 1 when the line's second, third or fourth character is "." and the whole
// line reads as a number.
int IsCardNumberLine(QStringView line);
// 1 when the text reads as a number (blanks around it allowed).
int NumericFlag(QStringView value);

} // namespace quillo
