#pragma once

// Building an Extended deck (True/False and Multiple Choice questions) from
// a text file:
//
//   EXT
//   1. What is the largest planet?      question line of card 1
//   A. Mars                             choice A
//   B. Jupiter                          choice B
//   =B                                  answer key: Multiple Choice, B
//                                       (empty line) end of the choices
//   2. The sun is a star.
//   =T                                  answer key: True/False, true

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace quillo {

// Importer state, kept between imports.
extern qint16 ExtCardNo;          // the current question card
extern qint16 ExtPrevCardNo;      // the card before it
extern QString ChoiceLetter;      // letter of the choice line just read
extern QString PrevChoiceLetter;  // letter of the card's choice line before; empty at a card's start

// Reads the file into the deck store and puts the deck on the deck window,
// or cancels with the deck the store held before put back.
void ImportExtendedFile(const QString &path);
// The same on the bytes of a file already read.
void ImportExtendedBytes(QByteArrayView bytes);

// Checks the numbering and stores the question of card n; 1 when stored,
// 0 when refused (after its message). The importers store a text as a deck
// file holds it (Windows-1252, cut to its field), so that the deck shown is
// the deck saved.
int StoreQuestion(qint16 &n, qint16 &p, const QString &text);
// Checks the order of the letters and stores the choice text in card n;
// false when refused (after its message).
bool StoreChoice(qint16 n, const QString &letter, const QString &previousLetter, const QString &text);
// Stores the answer code and card type the line's last character gives;
// 0 when that is none of T, F, A to D.
int StoreAnswerKey(QStringView line, qint16 n);
// True when the line's second, third or fourth character is ".".
bool HasNumberDot(QStringView line);
// A new card's choices begin: both letters empty, ExtPrevCardNo = ExtCardNo.
void ResetChoiceLetters();

} // namespace quillo
