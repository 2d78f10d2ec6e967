#pragma once

#include <pindra/pindra_export.h>

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;

namespace Pindra {

class TavletPrivate;

// One ruled index card: the face, a title at the top left, a counter
// "n of m" at the top right, a red header rule, eight blue ruled lines and
// the card text, word-wrapped and cut off at the bottom of its area.
//
// A host sets the seven properties. Each setter stores a copy of its value
// and redraws the part of the card the property governs; each getter returns
// the value last stored, never what is drawn. The labels treat "&" as an
// access-key marker: "&x" shows x underlined, "&&" shows one "&".
//
// The control is always 457 x 241 pixels (6855 x 3615 twips); any other
// size a host asks for is set back at once. It handles no input and emits
// no signals of its own.
class PINDRA_EXPORT Tavlet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString MaxCards READ MaxCards WRITE setMaxCards)
    Q_PROPERTY(QString CurrentCard READ CurrentCard WRITE setCurrentCard)
    Q_PROPERTY(QString CardText READ CardText WRITE setCardText)
    Q_PROPERTY(bool ShowBlueLines READ ShowBlueLines WRITE setShowBlueLines)
    Q_PROPERTY(bool ShowRedLine READ ShowRedLine WRITE setShowRedLine)
    Q_PROPERTY(QString CardColor READ CardColor WRITE setCardColor)
    Q_PROPERTY(QString CardHeader READ CardHeader WRITE setCardHeader)

public:
    explicit Tavlet(QWidget *parent = nullptr);
    ~Tavlet() override;

    // Number of cards, shown after " of " in the counter; exactly "0"
    // hides the counter.
    QString MaxCards() const;
    void setMaxCards(const QString &value);

    // Number of the card shown, before " of " in the counter.
    QString CurrentCard() const;
    void setCurrentCard(const QString &value);

    QString CardText() const;
    void setCardText(const QString &value);

    bool ShowBlueLines() const;
    void setShowBlueLines(bool value);

    bool ShowRedLine() const;
    void setShowRedLine(bool value);

    // Face colour code: "Q" the system's window background colour (the
    // palette's Base), "A" pale yellow; any other code is stored but leaves
    // the colour as it is.
    QString CardColor() const;
    void setCardColor(const QString &value);

    // The title line.
    QString CardHeader() const;
    void setCardHeader(const QString &value);

    // Empties the title and the card text and hides the counter: MaxCards
    // becomes "0", CurrentCard "0" and CardText empty. CardHeader,
    // CardColor and the two rule flags keep their stored values.
    Q_INVOKABLE void Clr();

    // What the card shows now.
    QString counterText() const;
    bool isCounterVisible() const;
    QString titleText() const;
    QString cardTextShown() const;
    bool isRedLineVisible() const;
    bool areBlueLinesVisible() const;
    QColor faceColor() const;

    // Draws the whole card with its top left corner at the painter's
    // origin. The widget paints itself through this; a host can use it to
    // draw the card onto an image or a printer page the same way.
    void paint(QPainter &painter) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateCardCount();

    const std::unique_ptr<TavletPrivate> d;
};

} // namespace Pindra
