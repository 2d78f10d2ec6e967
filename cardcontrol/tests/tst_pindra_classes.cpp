// What a host sees of the library: creating the control by its class name
// and reaching its members by name. Includes only the public header.

#include <pindra/pindra.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QTest>

#include <memory>

// Qt Test runs each private slot as one test function, and a slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class TestPindraClasses : public QObject {
    Q_OBJECT
private slots:
    void createsTavletByClassName();
    void unknownClassNames_data();
    void unknownClassNames();
    void classNamesAllCreate();
    void membersReachableByName();
};

// Checks that the factory returns a Tavlet parented to the given widget, left unnamed for the host
// to name, and sized 457 x 241 pixels.
void TestPindraClasses::createsTavletByClassName()
{
    QWidget window;
    QWidget *control = Pindra::CreateControl(QStringLiteral("Pindra.Tavlet"), &window);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &window);
    auto *tavlet = qobject_cast<Pindra::Tavlet *>(control);
    QVERIFY(tavlet);
    // Named by its host.
    QCOMPARE(control->objectName(), QString());
    control->setObjectName(QStringLiteral("Tavlet1"));
    QCOMPARE(window.findChild<Pindra::Tavlet *>(QStringLiteral("Tavlet1")), tavlet);
    QCOMPARE(control->size(), QSize(457, 241));

    tavlet->setCurrentCard(QStringLiteral("3"));
    tavlet->setMaxCards(QStringLiteral("12"));
    // The counter joins the current and maximum card values with " of ", so "3" and "12" give "3
    // of 12".
    QCOMPARE(tavlet->counterText(), QStringLiteral("3 of 12"));

    // Without a parent the caller owns the control, and unique_ptr deletes it when the test ends.
    std::unique_ptr<QWidget> orphan(Pindra::CreateControl(QLatin1String(Pindra::TavletClassName)));
    QVERIFY(qobject_cast<Pindra::Tavlet *>(orphan.get()));
    QCOMPARE(orphan->parent(), nullptr);
}

// Each row differs from "Pindra.Tavlet" only by case, blanks, separator or an extra part, so each
// passes only if names match exactly.
void TestPindraClasses::unknownClassNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("other class") << "Pindra.Other";
    QTest::newRow("lower case") << "pindra.tavlet";
    QTest::newRow("upper case") << "PINDRA.TAVLET";
    QTest::newRow("class only") << "Tavlet";
    QTest::newRow("C++ name") << "Pindra::Tavlet";
    QTest::newRow("trailing blank") << "Pindra.Tavlet ";
    QTest::newRow("leading blank") << " Pindra.Tavlet";
    QTest::newRow("longer") << "Pindra.Tavlet.1";
    QTest::newRow("empty") << "";
}

void TestPindraClasses::unknownClassNames()
{
    QFETCH(QString, name);
    QWidget window;
    QCOMPARE(Pindra::CreateControl(name, &window), nullptr);
    // A rejected name must also leave no child under the parent.
    QVERIFY(window.children().isEmpty());
}

void TestPindraClasses::classNamesAllCreate()
{
    // The list must hold exactly this one name, and the loop then requires every listed name to
    // create a control.
    const QStringList names = Pindra::ControlClassNames();
    QCOMPARE(names, QStringList{QStringLiteral("Pindra.Tavlet")});
    for (const QString &name : names) {
        std::unique_ptr<QWidget> control(Pindra::CreateControl(name));
        QVERIFY2(control, qPrintable(name));
    }
}

void TestPindraClasses::membersReachableByName()
{
    // Every member of the interface table is a property or an invokable
    // method of the control of that name and type, so that a host holding
    // only a QWidget can drive it by name.
    std::unique_ptr<QWidget> control(Pindra::CreateControl(QStringLiteral("Pindra.Tavlet")));
    QVERIFY(control);
    const QMetaObject *meta = control->metaObject();
    for (const Pindra::Member &member : Pindra::TavletMembers) {
        const QString what = QString::fromLatin1(member.name);
        if (member.kind == Pindra::MemberKind::Method) {
            // Methods are looked up by a signature with empty parentheses, so each Method member
            // must take no arguments and return void.
            const int index = meta->indexOfMethod(QByteArray(member.name) + "()");
            QVERIFY2(index >= 0, qPrintable(what));
            QCOMPARE(meta->method(index).returnType(), int(QMetaType::Void));
            continue;
        }
        const int index = meta->indexOfProperty(member.name);
        QVERIFY2(index >= 0, qPrintable(what));
        const QMetaProperty property = meta->property(index);
        // A PropertyGet member needs a readable property, and any other property kind needs a
        // writable one.
        QVERIFY2(member.kind == Pindra::MemberKind::PropertyGet ? property.isReadable() : property.isWritable(),
                 qPrintable(what));
        // Flag members map to bool, and every other value type maps to QString.
        QCOMPARE(property.metaType(),
                 member.type == Pindra::ValueType::Flag ? QMetaType::fromType<bool>() : QMetaType::fromType<QString>());
    }

    // QObject::setProperty returns true only for properties the meta-object declares, so a typo
    // here would fail instead of adding a dynamic property.
    QVERIFY(control->setProperty("CardHeader", QStringLiteral("Verbs")));
    QVERIFY(control->setProperty("MaxCards", QStringLiteral("4")));
    QVERIFY(control->setProperty("ShowRedLine", true));
    // After Clr, invoked by name, MaxCards reads "0" while the header and red-line flag keep the
    // values set just before.
    QVERIFY(QMetaObject::invokeMethod(control.get(), "Clr"));
    QCOMPARE(control->property("CardHeader").toString(), QStringLiteral("Verbs"));
    QCOMPARE(control->property("MaxCards").toString(), QStringLiteral("0"));
    QCOMPARE(control->property("ShowRedLine").toBool(), true);
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestPindraClasses)
#include "tst_pindra_classes.moc"
