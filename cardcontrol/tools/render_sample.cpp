// Draws two sample cards, one on the window background face and one on the
// pale yellow face, to a PNG file (default "tavlet-sample.png"), using the
// offscreen platform unless another one is asked for.

#include <pindra/pindra.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

// Both cards get the same contents and differ only in the colour code, where "A" gives the pale
// yellow face and "Q" the Base one.
void FillSample(Pindra::Tavlet &card, const QString &color)
{
    card.setCardHeader(QStringLiteral("Spanish Verbs - Study"));
    card.setCurrentCard(QStringLiteral("3"));
    card.setMaxCards(QStringLiteral("12"));
    card.setShowRedLine(true);
    card.setShowBlueLines(true);
    card.setCardColor(color);
    // The "&&" keeps a literal ampersand, and the text is long enough to be cut off at the card's
    // bottom edge.
    card.setCardText(QStringLiteral(
        "What does \"tener\" mean, and how is it conjugated in the present tense? "
        "Give the forms for yo, t\u00fa, \u00e9l && ella, nosotros, vosotros and ellos, "
        "and one example sentence for each of them. Then do the same for \"venir\", "
        "\"decir\" and \"poner\", whose first persons end in -go: tengo, vengo, "
        "digo, pongo. This text runs on past the bottom of the card, where it is "
        "cut off, half a line showing and the rest gone for good."));
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is built, so this must come first, and a platform
    // the caller already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication removes the Qt options it recognises from argv, so the first remaining argument
    // is the output path.
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tavlet-sample.png");

    // The controls are created without a parent, so main owns them and deletes them itself.
    auto *plain = qobject_cast<Pindra::Tavlet *>(Pindra::CreateControl(QLatin1String(Pindra::TavletClassName)));
    auto *yellow = qobject_cast<Pindra::Tavlet *>(Pindra::CreateControl(QLatin1String(Pindra::TavletClassName)));
    if (!plain || !yellow) {
        std::fprintf(stderr, "pindra_render_sample: the library does not know %s\n", Pindra::TavletClassName);
        return 1;
    }
    FillSample(*plain, QStringLiteral("Q"));
    FillSample(*yellow, QStringLiteral("A"));

    // The deck window places the card 8 pixels (120 twips) from its corner.
    const int margin = 8;
    // The image holds one card wide with a margin on each side, and two cards high with margins
    // above, between and below: 473 x 506 for a 457 x 241 card.
    QImage image(plain->width() + 2 * margin, 2 * plain->height() + 3 * margin, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        QPainter painter(&image);
        plain->render(&painter, QPoint(margin, margin));
        yellow->render(&painter, QPoint(margin, 2 * margin + plain->height()));
    }
    delete plain;
    delete yellow;

    // QImage::save picks the format from the file suffix, and a failed write exits with 1.
    if (!image.save(path)) {
        std::fprintf(stderr, "pindra_render_sample: cannot write %s\n", qPrintable(path));
        return 1;
    }
    QTextStream(stdout) << path << '\n';
    return 0;
}
