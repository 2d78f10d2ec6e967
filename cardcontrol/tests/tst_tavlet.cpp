// The Tavlet control: its property rules, and what it draws, sampled from
// renders into images. Positions below are the layout's twips at 15 to the
// pixel: face 457 x 241, title at 32,16 (297 x 17), counter at 368,16
// (89 x 17), card text at 33,48 (409 x 193), header rule at row 40, ruled
// lines at rows 65, 86, 107, 128, 149, 170, 191 and 212.

#include <pindra/pindra.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using Pindra::Tavlet;

namespace {

const QColor kRed(255, 0, 0);
const QColor kDarkBlue(0, 0, 192);
const QColor kCounterBlue(0, 0, 255);
const QColor kPaleYellow(255, 255, 128);
const QColor kOutside(255, 0, 255); // image background around the card

const QRect kTitle(32, 16, 297, 17);
const QRect kCounter(368, 16, 89, 17);
const QRect kCardText(33, 48, 409, 193);
constexpr int kRedRow = 40;
constexpr int kBlueRows[] = {65, 86, 107, 128, 149, 170, 191, 212};

// The card drawn by its paint routine onto an image of the given size.
QImage Render(const Tavlet &card, QSize size = QSize(457, 241))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kOutside);
    QPainter painter(&image);
    card.paint(painter);
    return image;
}

QColor Pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Whether any pixel of region differs from the face colour.
bool HasInk(const QImage &image, const QRect &region, const QColor &face)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) != face)
                return true;
    return false;
}

int LowestInkRow(const QImage &image, const QRect &region, const QColor &face)
{
    for (int y = region.bottom(); y >= region.top(); --y)
        if (HasInk(image, QRect(region.left(), y, region.width(), 1), face))
            return y;
    return -1;
}

bool HasPixelOf(const QImage &image, const QRect &region, const QColor &color)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

// A card with nothing but its face and texts: both rule sets off.
void HideRules(Tavlet &card)
{
    card.setShowRedLine(false);
    card.setShowBlueLines(false);
}

enum Label { TitleLabel, CardTextLabel };

void SetLabel(Tavlet &card, Label label, const QString &text)
{
    if (label == TitleLabel)
        card.setCardHeader(text);
    else
        card.setCardText(text);
}

QRect LabelRect(Label label)
{
    return label == TitleLabel ? kTitle : kCardText;
}

} // namespace

Q_DECLARE_METATYPE(Label)

class TestTavlet : public QObject {
    Q_OBJECT
private slots:
    // Property rules
    void startState();
    void counter_data();
    void counter();
    void counterFollowsLaterLets();
    void getsReturnStoredValues();
    void cardColor_data();
    void cardColor();
    void clr();

    // Drawing
    void rules_data();
    void rules();
    void counterDrawnUnlessHidden();
    void sizeHeld();
    void ampersandsInTitle();
    void accessKeyMarkerHidden_data();
    void accessKeyMarkerHidden();
    void longTextCutOff();
};

void TestTavlet::startState()
{
    Tavlet card;
    QCOMPARE(card.counterText(), QStringLiteral("11 of 22"));
    QVERIFY(card.isCounterVisible());
    QCOMPARE(card.titleText(), QString());
    QCOMPARE(card.cardTextShown(), QString());
    // The rules are drawn although their flags read false.
    QVERIFY(card.isRedLineVisible());
    QVERIFY(card.areBlueLinesVisible());
    QCOMPARE(card.ShowRedLine(), false);
    QCOMPARE(card.ShowBlueLines(), false);
    QCOMPARE(card.MaxCards(), QString());
    QCOMPARE(card.CurrentCard(), QString());
    QCOMPARE(card.CardText(), QString());
    QCOMPARE(card.CardColor(), QString());
    QCOMPARE(card.CardHeader(), QString());
    QCOMPARE(card.faceColor(), card.palette().color(QPalette::Base));
    QCOMPARE(card.objectName(), QString());
}

void TestTavlet::counter_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::newRow("3 of 12") << "3" << "12" << "3 of 12" << true;
    QTest::newRow("0 hides") << "3" << "0" << "3 of 0" << false;
    QTest::newRow("blank 0 shows") << "3" << " 0" << "3 of 0" << true;
    QTest::newRow("00 shows") << "3" << "00" << "3 of 00" << true;
    QTest::newRow("empty shows") << "3" << "" << "3 of " << true;
    QTest::newRow("blanks trimmed") << " 3" << "10 " << "3 of 10" << true;
    QTest::newRow("many blanks trimmed") << "   3  " << "  10  " << "3 of 10" << true;
    QTest::newRow("only blanks trimmed") << "\t3 " << QStringLiteral("\u00a010") << QStringLiteral("\t3 of \u00a010")
                                         << true;
    QTest::newRow("inner blanks kept") << "1 2" << " 3 4 " << "1 2 of 3 4" << true;
    QTest::newRow("not a number") << "x" << "y" << "x of y" << true;
}

void TestTavlet::counter()
{
    QFETCH(QString, current);
    QFETCH(QString, max);
    QFETCH(QString, text);
    QFETCH(bool, visible);

    // Both orders of the two lets end the same way.
    Tavlet currentFirst;
    currentFirst.setCurrentCard(current);
    currentFirst.setMaxCards(max);
    Tavlet maxFirst;
    maxFirst.setMaxCards(max);
    maxFirst.setCurrentCard(current);
    for (Tavlet *card : {&currentFirst, &maxFirst}) {
        QCOMPARE(card->counterText(), text);
        QCOMPARE(card->isCounterVisible(), visible);
        // The stored values are not trimmed.
        QCOMPARE(card->CurrentCard(), current);
        QCOMPARE(card->MaxCards(), max);
    }
}

void TestTavlet::counterFollowsLaterLets()
{
    Tavlet card;
    card.setCurrentCard(QStringLiteral("2"));
    QCOMPARE(card.counterText(), QStringLiteral("2 of "));
    QVERIFY(card.isCounterVisible());

    card.setMaxCards(QStringLiteral("0"));
    QVERIFY(!card.isCounterVisible());
    card.setCurrentCard(QStringLiteral("4"));
    QVERIFY(!card.isCounterVisible());
    QCOMPARE(card.counterText(), QStringLiteral("4 of 0"));
    card.setMaxCards(QStringLiteral("5"));
    QVERIFY(card.isCounterVisible());
    QCOMPARE(card.counterText(), QStringLiteral("4 of 5"));
}

void TestTavlet::getsReturnStoredValues()
{
    Tavlet card;
    const QString header = QStringLiteral(" Spanish && Verbs ");
    const QString text = QStringLiteral("  line one\r\nline &two  ");
    card.setCardHeader(header);
    card.setCardText(text);
    card.setShowBlueLines(true);
    card.setShowRedLine(true);
    card.setCardColor(QStringLiteral("A"));
    QCOMPARE(card.CardHeader(), header);
    QCOMPARE(card.titleText(), header);
    QCOMPARE(card.CardText(), text);
    QCOMPARE(card.cardTextShown(), text);
    QCOMPARE(card.ShowBlueLines(), true);
    QCOMPARE(card.ShowRedLine(), true);
    QCOMPARE(card.CardColor(), QStringLiteral("A"));

    card.setShowBlueLines(false);
    QCOMPARE(card.ShowBlueLines(), false);
    QVERIFY(!card.areBlueLinesVisible());
    QVERIFY(card.isRedLineVisible());
    card.setShowRedLine(false);
    QCOMPARE(card.ShowRedLine(), false);
    QVERIFY(!card.isRedLineVisible());
    card.setShowBlueLines(true);
    QVERIFY(card.areBlueLinesVisible());

    // Each let keeps a copy: changing the caller's string later changes nothing.
    QString changing = QStringLiteral("before");
    card.setCardHeader(changing);
    changing[0] = u'X';
    QCOMPARE(card.CardHeader(), QStringLiteral("before"));
}

void TestTavlet::cardColor_data()
{
    QTest::addColumn<QStringList>("codes"); // let in this order
    QTest::addColumn<bool>("yellow");      // else the window background (Base)
    QTest::newRow("Q") << QStringList{"Q"} << false;
    QTest::newRow("A") << QStringList{"A"} << true;
    QTest::newRow("A then Q") << QStringList{"A", "Q"} << false;
    QTest::newRow("A then q kept") << QStringList{"A", "q"} << true;
    QTest::newRow("A then a kept") << QStringList{"A", "a"} << true;
    QTest::newRow("A then B kept") << QStringList{"A", "B"} << true;
    QTest::newRow("A then blank Q kept") << QStringList{"A", " Q"} << true;
    QTest::newRow("A then empty kept") << QStringList{"A", ""} << true;
    QTest::newRow("B at start kept") << QStringList{"B"} << false;
    QTest::newRow("AQ at start kept") << QStringList{"AQ"} << false;
}

void TestTavlet::cardColor()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, yellow);

    Tavlet card;
    // Base and Window told apart: the face takes the text-box background.
    QPalette palette = card.palette();
    palette.setColor(QPalette::Base, QColor(10, 200, 30));
    palette.setColor(QPalette::Window, QColor(200, 10, 30));
    card.setPalette(palette);

    for (const QString &code : codes)
        card.setCardColor(code);
    const QColor expected = yellow ? kPaleYellow : QColor(10, 200, 30);
    QCOMPARE(card.CardColor(), codes.last());
    QCOMPARE(card.faceColor(), expected);
    const QImage image = Render(card);
    QCOMPARE(Pixel(image, 0, 0), expected);
    QCOMPARE(Pixel(image, 456, 240), expected);
    QCOMPARE(Pixel(image, 450, 100), expected);
}

void TestTavlet::clr()
{
    Tavlet card;
    HideRules(card);
    card.setCardHeader(QStringLiteral("Deck"));
    card.setCardText(QStringLiteral("Some text"));
    card.setCurrentCard(QStringLiteral(" 7"));
    card.setMaxCards(QStringLiteral("9"));
    card.setCardColor(QStringLiteral("A"));

    card.Clr();
    QVERIFY(!card.isCounterVisible());
    QCOMPARE(card.counterText(), QStringLiteral("7 of 0"));
    QCOMPARE(card.MaxCards(), QStringLiteral("0"));
    QCOMPARE(card.CurrentCard(), QStringLiteral("0"));
    QCOMPARE(card.CardText(), QString());
    QCOMPARE(card.cardTextShown(), QString());
    QCOMPARE(card.titleText(), QString());
    // Kept: the header's stored value, the colour and the rule flags.
    QCOMPARE(card.CardHeader(), QStringLiteral("Deck"));
    QCOMPARE(card.CardColor(), QStringLiteral("A"));
    QCOMPARE(card.faceColor(), kPaleYellow);
    QCOMPARE(card.ShowRedLine(), false);
    QCOMPARE(card.ShowBlueLines(), false);
    QVERIFY(!card.isRedLineVisible());

    const QImage image = Render(card);
    QVERIFY(!HasInk(image, image.rect(), kPaleYellow));

    // The counter shows again with the CurrentCard Clr stored.
    card.setMaxCards(QStringLiteral("3"));
    QCOMPARE(card.counterText(), QStringLiteral("0 of 3"));
}

void TestTavlet::rules_data()
{
    QTest::addColumn<int>("red");  // let ShowRedLine: -1 none, 0 false, 1 true
    QTest::addColumn<int>("blue"); // let ShowBlueLines, the same
    QTest::addColumn<bool>("redShown");
    QTest::addColumn<bool>("blueShown");
    QTest::newRow("at start") << -1 << -1 << true << true;
    QTest::newRow("both off") << 0 << 0 << false << false;
    QTest::newRow("both on") << 1 << 1 << true << true;
    QTest::newRow("red only") << 1 << 0 << true << false;
    QTest::newRow("blue only") << 0 << 1 << false << true;
    QTest::newRow("blue off, red untouched") << -1 << 0 << true << false;
}

void TestTavlet::rules()
{
    QFETCH(int, red);
    QFETCH(int, blue);
    QFETCH(bool, redShown);
    QFETCH(bool, blueShown);

    Tavlet card;
    if (red >= 0)
        card.setShowRedLine(red == 1);
    if (blue >= 0)
        card.setShowBlueLines(blue == 1);
    QCOMPARE(card.isRedLineVisible(), redShown);
    QCOMPARE(card.areBlueLinesVisible(), blueShown);

    const QImage image = Render(card);
    const QColor face = card.faceColor();
    // Full width, one pixel high: the first and last columns, one in between,
    // and the rows above and below bare.
    for (int x : {0, 200, 456}) {
        QCOMPARE(Pixel(image, x, kRedRow), redShown ? kRed : face);
        QCOMPARE(Pixel(image, x, kRedRow - 1), face);
        QCOMPARE(Pixel(image, x, kRedRow + 1), face);
        for (int y : kBlueRows) {
            QCOMPARE(Pixel(image, x, y), blueShown ? kDarkBlue : face);
            QCOMPARE(Pixel(image, x, y - 1), face);
            QCOMPARE(Pixel(image, x, y + 1), face);
        }
    }
}

void TestTavlet::counterDrawnUnlessHidden()
{
    Tavlet card;
    HideRules(card);
    const QColor face = card.faceColor();

    // The text it starts with, before the first let.
    QVERIFY(HasPixelOf(Render(card), kCounter, kCounterBlue));

    card.setCurrentCard(QStringLiteral("3"));
    card.setMaxCards(QStringLiteral("0"));
    QVERIFY(!HasInk(Render(card), QRect(0, 0, 457, 241), face));

    card.setMaxCards(QStringLiteral("12"));
    const QImage shown = Render(card);
    QVERIFY(HasPixelOf(shown, kCounter, kCounterBlue));
    // Nothing of it outside its label.
    QImage outside = shown.copy();
    QPainter(&outside).fillRect(kCounter, face);
    QVERIFY(!HasInk(outside, outside.rect(), face));
    // Centred: about as much room on the left of the text as on its right.
    int left = kCounter.right(), right = kCounter.left();
    for (int y = kCounter.top(); y <= kCounter.bottom(); ++y)
        for (int x = kCounter.left(); x <= kCounter.right(); ++x)
            if (shown.pixelColor(x, y) != face) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY2(qAbs((left - kCounter.left()) - (kCounter.right() - right)) <= 3,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
}

void TestTavlet::sizeHeld()
{
    QWidget host;
    Tavlet &card = *new Tavlet(&host);
    QCOMPARE(card.size(), QSize(457, 241));
    card.resize(467, 267); // 7000 x 4000 twips
    QCOMPARE(card.size(), QSize(457, 241));
    card.setGeometry(8, 8, 467, 267);
    QCOMPARE(card.geometry(), QRect(8, 8, 457, 241));
    card.resize(100, 50);
    QCOMPARE(card.size(), QSize(457, 241));

    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    card.resize(467, 267);
    QCOMPARE(card.size(), QSize(457, 241));

    // The widget on screen is drawn by the same routine as an image.
    card.setCardHeader(QStringLiteral("Title"));
    card.setCardText(QStringLiteral("Text"));
    const QImage screen = card.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), QSize(457, 241));
    QCOMPARE(screen, Render(card));
}

void TestTavlet::ampersandsInTitle()
{
    // The title draws in the control's font; with a font chosen here the
    // expected picture is drawn independently: "&&" shows one "&".
    Tavlet card;
    HideRules(card);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    card.setFont(font);
    card.setCardHeader(QStringLiteral("A && B"));

    QImage expected(457, 241, QImage::Format_RGB32);
    expected.fill(card.faceColor());
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(card.palette().color(QPalette::ButtonText));
        painter.drawText(kTitle, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("A & B"));
    }
    QImage counterless = Render(card);
    QPainter(&counterless).fillRect(kCounter, card.faceColor());
    QCOMPARE(counterless, expected);
}

void TestTavlet::accessKeyMarkerHidden_data()
{
    QTest::addColumn<Label>("label");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("plain");
    QTest::newRow("title") << TitleLabel << "&Answer" << "Answer";
    QTest::newRow("card text") << CardTextLabel << "&Answer" << "Answer";
    QTest::newRow("card text, inner") << CardTextLabel << "An&swer" << "Answer";
}

void TestTavlet::accessKeyMarkerHidden()
{
    // A single "&" draws nothing itself and underlines the character after
    // it: the marked text looks like the plain one above the underline.
    QFETCH(Label, label);
    QFETCH(QString, marked);
    QFETCH(QString, plain);

    Tavlet card;
    HideRules(card);
    const QColor face = card.faceColor();
    const QRect region = LabelRect(label);
    SetLabel(card, label, plain);
    const QImage plainImage = Render(card);
    SetLabel(card, label, marked);
    const QImage markedImage = Render(card);

    const int glyphBottom = LowestInkRow(plainImage, region, face);
    QVERIFY(glyphBottom >= region.top());
    QVERIFY2(markedImage != plainImage, "no underline");
    for (int y = 0; y < markedImage.height(); ++y)
        for (int x = 0; x < markedImage.width(); ++x)
            if (markedImage.pixelColor(x, y) != plainImage.pixelColor(x, y)) {
                QVERIFY2(y > glyphBottom && region.contains(x, y),
                         qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
            }
}

void TestTavlet::longTextCutOff()
{
    Tavlet card;
    HideRules(card);
    card.setMaxCards(QStringLiteral("0"));
    const QColor face = card.faceColor();
    QStringList words;
    for (int i = 0; i < 200; ++i)
        words << QStringLiteral("word%1").arg(i);
    card.setCardText(words.join(u' '));

    // Drawn onto a taller image: the text reaches the label's bottom edge
    // (720 + 2895 twips, row 241) and nothing is drawn below it.
    const QImage image = Render(card, QSize(457, 400));
    QVERIFY(HasInk(image, QRect(kCardText.left(), 225, kCardText.width(), 16), face));
    for (int y = 241; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(Pixel(image, x, y), kOutside);
    // Wrapped within the label's width: nothing right of it.
    QVERIFY(!HasInk(image, QRect(kCardText.right() + 1, 0, 457 - kCardText.right() - 1, 241), face));
    QCOMPARE(card.CardText(), words.join(u' '));

    // A word longer than the label's width is cut at its right edge; a long
    // title at its own.
    card.setCardText(QString(200, u'W'));
    card.setCardHeader(QString(100, u'M'));
    const QImage wide = Render(card);
    QVERIFY(HasInk(wide, QRect(kCardText.right() - 10, kCardText.top(), 11, 20), face));
    QVERIFY(!HasInk(wide, QRect(kCardText.right() + 1, kCardText.top(), 457 - kCardText.right() - 1, 193),
                    face));
    QVERIFY(HasInk(wide, QRect(kTitle.right() - 10, kTitle.top(), 11, kTitle.height()), face));
    QVERIFY(!HasInk(wide, QRect(kTitle.right() + 1, 0, 457 - kTitle.right() - 1, kCardText.top()), face));
}

QTEST_MAIN(TestTavlet)
#include "tst_tavlet.moc"
