#include "uitestsupport.h"

#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"
#include "programstate.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace uitest;

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void emptyStart();
    void standardDeckOnCommandLine();
};

void TestStartup::emptyStart()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();
    QCOMPARE(mainWindow().windowTitle(), QStringLiteral("Quillo 1.0"));
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
    QVERIFY(!w.Command3[1]->isEnabled());
    QVERIFY(!w.mnuMode->menuAction()->isEnabled());
    QVERIFY(!w.mnuGTP->isEnabled());
    QVERIFY(w.mnuStudy->isChecked());
    QVERIFY(!w.Tavlet1->isCounterVisible());
    QCOMPARE(Used[0], qint16(1));
}

void TestStartup::standardDeckOnCommandLine()
{
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("capitals.qvr")),
                                   {standard(QStringLiteral("France & Co"), QStringLiteral("Paris")),
                                    standard(QStringLiteral("Japan"), QStringLiteral("Tokyo"))});
    QVERIFY(startQuillo(env, {path}));
    frmMain &w = deckWindow();
    QCOMPARE(w.Caption(), QStringLiteral("capitals  [STUDY]"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("France && Co"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 2"));
    QVERIFY(w.Command3[1]->isEnabled());
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
    QVERIFY(!LoadedFromCommandLine);
    click(&w, "cmdMove(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Japan"));
    click(&w, "Command3(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Tokyo"));
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
