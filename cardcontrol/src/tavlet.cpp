#include <pindra/tavlet.h>

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

#include <array>

namespace Pindra {

namespace {

// Layout lengths are in twips, 15 to the pixel (96 dots per inch).
constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// Font sizes in points become pixel sizes at 96 dpi, so that the text keeps
// its place among the lines whatever the screen's resolution.
int PointsToPixels(qreal points)
{
    return qRound(points * 96.0 / 72.0);
}

// Fonts are asked for by their Windows names; where the system lacks them
// the metric-compatible Liberation face stands in, so that texts keep the
// width the card was laid out for.
QFont WindowsFont(const QString &family, const QString &standIn, QFont::StyleHint hint, qreal points)
{
    QFont font;
    font.setFamilies({family, standIn});
    font.setStyleHint(hint);
    font.setPixelSize(PointsToPixels(points));
    return font;
}

QFont MsSerif(qreal points)
{
    return WindowsFont(QStringLiteral("MS Serif"), QStringLiteral("Liberation Serif"), QFont::Serif, points);
}

// The platform's default label font, which the title uses.
QFont MsSansSerif(qreal points)
{
    return WindowsFont(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QFont::SansSerif, points);
}

// The face as placed in the layout; the start moves it to 0,0.
constexpr int kFaceLayoutLeft = 135;
constexpr int kFaceLayoutTop = 120;
constexpr int kFaceWidth = 6855;
constexpr int kFaceHeight = 3615;

// Rows of the header rule and of the first ruled line in the layout; the
// other ruled lines follow the first one 316 twips apart.
constexpr int kHeaderRuleY = 600;
constexpr int kFirstRuledLineY = 975;
constexpr int kRuleSpacing = 316;
constexpr int kLineCount = 9; // Line1(0) the header rule, Line1(1..8) the ruled lines

const QColor kCounterColor(0, 0, 255);   // &H00FF0000&
const QColor kHeaderRuleColor(255, 0, 0); // &H000000FF&
const QColor kRuledLineColor(0, 0, 192);  // &H00C00000&
const QColor kPaleYellow(255, 255, 128);  // &H0080FFFF&

const QString kCounterStartText = QStringLiteral("11 of 22");

// Removes leading and trailing blanks (spaces only; tabs and other white
// space stay).
QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

struct Line {
    int x1, y1, x2, y2; // twips
};

} // namespace

class TavletPrivate {
public:
    // Values as the host stored them.
    QString maxCards;
    QString currentCard;
    QString cardText;
    bool showBlueLines = false;
    bool showRedLine = false;
    QString cardColor;
    QString cardHeader;

    // What is drawn.
    QRect face = TwipsRect(kFaceLayoutLeft, kFaceLayoutTop, kFaceWidth, kFaceHeight);
    bool faceIsWindowBackground = true; // else faceFill
    QColor faceFill;
    std::array<Line, kLineCount> lines{};
    bool redLineVisible = true;
    bool blueLinesVisible = true;

    QString titleShown; // Label3
    QString counterShown = kCounterStartText; // Label2
    bool counterVisible = true;
    QString cardTextShown; // Label1

    const QRect titleRect = TwipsRect(480, 240, 4455, 255);
    const QRect counterRect = TwipsRect(5520, 240, 1335, 255);
    const QRect cardTextRect = TwipsRect(495, 720, 6135, 2895);
    const QFont counterFont = MsSerif(12);
    const QFont cardTextFont = MsSerif(13.5);

    QRect lineRect(int index) const
    {
        const Line &line = lines[index];
        const int left = Px(qMin(line.x1, line.x2));
        const int right = Px(qMax(line.x1, line.x2));
        return QRect(left, Px(line.y1), right - left, 1);
    }

    QRect ruledLinesRect() const
    {
        QRect rect;
        for (int i = 1; i < kLineCount; ++i)
            rect |= lineRect(i);
        return rect;
    }
};

Tavlet::Tavlet(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<TavletPrivate>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(MsSansSerif(8));

    // Move the face to 0,0 and give the control its size.
    d->face.moveTo(0, 0);
    setFixedSize(d->face.size());

    // The header rule and the first ruled line span the face; each further
    // ruled line lies 316 twips below the one before it.
    const int faceLeft = 0; // twips, after the move
    d->lines[0] = {faceLeft, kHeaderRuleY, faceLeft + kFaceWidth, kHeaderRuleY};
    d->lines[1] = {faceLeft, kFirstRuledLineY, faceLeft + kFaceWidth, kFirstRuledLineY};
    for (int i = 2; i < kLineCount; ++i) {
        const Line &before = d->lines[i - 1];
        d->lines[i] = {before.x1, before.y1 + kRuleSpacing, before.x2, before.y2 + kRuleSpacing};
    }

    d->titleShown.clear();
}

Tavlet::~Tavlet() = default;

QString Tavlet::MaxCards() const
{
    return d->maxCards;
}

void Tavlet::setMaxCards(const QString &value)
{
    d->maxCards = value;
    UpdateCardCount();
}

QString Tavlet::CurrentCard() const
{
    return d->currentCard;
}

void Tavlet::setCurrentCard(const QString &value)
{
    d->currentCard = value;
    UpdateCardCount();
}

QString Tavlet::CardText() const
{
    return d->cardText;
}

void Tavlet::setCardText(const QString &value)
{
    d->cardText = value;
    d->cardTextShown = value;
    update(d->cardTextRect);
}

bool Tavlet::ShowBlueLines() const
{
    return d->showBlueLines;
}

void Tavlet::setShowBlueLines(bool value)
{
    d->showBlueLines = value;
    d->blueLinesVisible = value;
    update(d->ruledLinesRect());
}

bool Tavlet::ShowRedLine() const
{
    return d->showRedLine;
}

void Tavlet::setShowRedLine(bool value)
{
    d->showRedLine = value;
    d->redLineVisible = value;
    update(d->lineRect(0));
}

QString Tavlet::CardColor() const
{
    return d->cardColor;
}

void Tavlet::setCardColor(const QString &value)
{
    if (value == QLatin1String("Q")) {
        d->faceIsWindowBackground = true;
        update();
    } else if (value == QLatin1String("A")) {
        d->faceIsWindowBackground = false;
        d->faceFill = kPaleYellow;
        update();
    }
    d->cardColor = value;
}

QString Tavlet::CardHeader() const
{
    return d->cardHeader;
}

void Tavlet::setCardHeader(const QString &value)
{
    d->titleShown = value;
    update(d->titleRect);
    d->cardHeader = value;
}

void Tavlet::Clr()
{
    d->titleShown.clear();
    d->cardTextShown.clear();
    update(d->titleRect);
    update(d->cardTextRect);
    setMaxCards(QStringLiteral("0"));
    d->currentCard = QStringLiteral("0");
    d->cardText.clear();
}

void Tavlet::UpdateCardCount()
{
    d->counterVisible = d->maxCards != QLatin1String("0");
    d->counterShown = TrimBlanks(d->currentCard) + QLatin1String(" of ") + TrimBlanks(d->maxCards);
    update(d->counterRect);
}

QString Tavlet::counterText() const
{
    return d->counterShown;
}

bool Tavlet::isCounterVisible() const
{
    return d->counterVisible;
}

QString Tavlet::titleText() const
{
    return d->titleShown;
}

QString Tavlet::cardTextShown() const
{
    return d->cardTextShown;
}

bool Tavlet::isRedLineVisible() const
{
    return d->redLineVisible;
}

bool Tavlet::areBlueLinesVisible() const
{
    return d->blueLinesVisible;
}

QColor Tavlet::faceColor() const
{
    // The window background is a system colour: it follows the palette.
    return d->faceIsWindowBackground ? palette().color(QPalette::Base) : d->faceFill;
}

namespace {

// A label: transparent, words wrapped within its width, "&" marking the
// access key. drawText clips to the rectangle, which cuts off what does not
// fit.
void DrawLabel(QPainter &painter, const QRect &rect, Qt::Alignment alignment, const QFont &font,
               const QColor &color, const QString &text)
{
    if (text.isEmpty())
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, int(alignment | Qt::AlignTop) | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    painter.restore();
}

} // namespace

void Tavlet::paint(QPainter &painter) const
{
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);

    painter.fillRect(d->face, faceColor());

    if (d->redLineVisible)
        painter.fillRect(d->lineRect(0), kHeaderRuleColor);
    if (d->blueLinesVisible) {
        for (int i = 1; i < kLineCount; ++i)
            painter.fillRect(d->lineRect(i), kRuledLineColor);
    }

    // The title has no font of its own: the control's font, at its size
    // for 96 dpi. The labels take the platform's label text colour.
    QFont titleFont = font();
    if (titleFont.pointSizeF() > 0)
        titleFont.setPixelSize(PointsToPixels(titleFont.pointSizeF()));
    const QColor textColor = palette().color(QPalette::ButtonText);

    DrawLabel(painter, d->titleRect, Qt::AlignLeft, titleFont, textColor, d->titleShown);
    if (d->counterVisible)
        DrawLabel(painter, d->counterRect, Qt::AlignHCenter, d->counterFont, kCounterColor, d->counterShown);
    DrawLabel(painter, d->cardTextRect, Qt::AlignLeft, d->cardTextFont, textColor, d->cardTextShown);

    painter.restore();
}

QSize Tavlet::sizeHint() const
{
    return d->face.size();
}

void Tavlet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void Tavlet::resizeEvent(QResizeEvent *event)
{
    // The control keeps the face's size. The fixed size refuses other sizes
    // already; a window manager that ignores it is answered here.
    QWidget::resizeEvent(event);
    if (width() != d->face.width() || height() != d->face.height())
        resize(d->face.size());
}

} // namespace Pindra
