#pragma once

#include <QByteArray>
#include <QString>

namespace quillo {

// A deck file is a plain sequence of fixed 1192-byte records, one per row
// of the deck store, the deck information row first, ended by an "X"
// record. Texts are Windows-1252, padded with blanks; the card number is a
// signed 16-bit little-endian integer.
namespace CardRecord {
constexpr int kSize = 1192;
struct Field {
    int offset;
    int size;
};
constexpr Field CardType{0, 1};
constexpr Field FrontText{1, 444};
constexpr Field CardNumber{445, 2};
constexpr Field ChoiceA{447, 75};
constexpr Field ChoiceB{522, 75};
constexpr Field ChoiceC{597, 75};
constexpr Field ChoiceD{672, 75};
constexpr Field AnswerLetter{747, 1};
constexpr Field BackText{748, 444};
} // namespace CardRecord

// Reads the deck file into the store, sets CardCount, the header texts and
// CurrentCardNo = 1 and the deck window's Print Deck item. The record
// numbered 0 is the deck information row; the cards stand in rows 1 to
// CardCount in the order of their numbers, whatever numbers the file gives
// them, the later of two records with one number replacing the earlier. A file that cannot be opened or is not a
// deck file is refused with "Error Opening File": nothing is stored,
// CardCount is 0 and the result is false.
bool LoadDeckFile(const QString &path);
// Reads the deck file at path in place of the open deck, as its DeckFile.
// When the reader refuses the file, the open deck is put back whole (its
// cards, file, flags and texts) and the result is false.
bool LoadDeckInPlace(const QString &path);
// The same as LoadDeckFile on the bytes of a deck file already read; records beyond the
// 203 a deck can have are not looked at.
bool LoadDeckBytes(const QByteArray &bytes);

// Writes the deck store to xFilename (all callers pass DeckFile), asking
// for a name when it is empty. The new file replaces the old one only once
// it is complete. Returns true when the deck was written and the saved
// message shown; false when it was not (a deck without cards, dialog
// cancelled, the file could not be written: each reported to the user).
// A save that fails changes nothing: xFilename, the deck information row
// and the store stay as they were.
bool SaveQuilloToFile(QString &xFilename);

// The bytes the writer puts on disk for the store as it is now.
QByteArray DeckFileBytes();

// True when the path ends in "qvr"; otherwise reports the refusal,
// empties DeckFile and returns false.
bool IsDeckFileName(const QString &path);
// True, after telling the user, when the deck window already shows the file.
bool IsDeckAlreadyOpen(const QString &path);
// The file name without folder, cut before its first "."; empty when the
// path has no "/" or the name no ".".
QString GetBaseFileName(const QString &path);
// The deck window's caption for the file in a mode: its base name, two
// blanks and the mode's tag ("[STUDY]", "[QUIZ]", "[TEST]").
QString DeckCaption(const QString &path, const QString &modeTag);
// The absolute path, without "." and ".." and with symbolic links kept as
// named; empty when a component does not exist. A ".." is resolved as the
// system does: after a linked folder it names the parent of the folder the
// link points to.
QString GetLongPath(const QString &path);

} // namespace quillo
