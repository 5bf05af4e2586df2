// The settle step before a key or a click: a key field brings its record up again only when it
// names another one on that road, and a click whose press brought up another record does nothing.
#include "support/QTestMain.h"
#include "support/WindowScene.h"

#include "platform/FormBase.h"
#include "platform/NumberField.h"
#include "platform/SettleGuard.h"
#include "platform/TextField.h"

#include <QPushButton>
#include <QVBoxLayout>

using platform::CharClass;
using platform::ImeMode;
using platform::TextField;

namespace {

// A window that shows the record of a year: leaving the year normalises it and loads the record
// it names, every time, as the year fields of the screens do.
class YearForm : public platform::FormBase {
public:
    YearForm()
    {
        auto* layout = new QVBoxLayout(this);
        year = new TextField(QStringLiteral("年"), CharClass::Digits, 4, ImeMode::Disabled, this);
        amount = new platform::NumberField(this);
        save = new QPushButton(QStringLiteral("登録"), this);
        other = new QPushButton(QStringLiteral("戻る"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{year, amount, save, other})
            layout->addWidget(w);
        setTabOrder(year, save);
        setTabOrder(save, amount);
        guard.addKeyField(year, &normalise, [this] { return year->text() == shown; }, [this] { load(); });
        guard.guardButton(save);
        connect(save, &QPushButton::clicked, this, [this] { ++saves; });
        connect(other, &QPushButton::clicked, this, [this] { ++others; });
    }

    static QString normalise(const QString& text)
    {
        return text.isEmpty() ? text : text.rightJustified(4, QLatin1Char('0'));
    }

    void load()
    {
        year->setText(normalise(year->text()));
        ++loads;
        if (year->text() != shown)
            guard.shownChanged();
        shown = year->text();
    }

    TextField* year;
    platform::NumberField* amount;
    QPushButton* save;
    QPushButton* other;
    platform::SettleGuard guard{this};
    QString shown = QStringLiteral("2024");
    int loads = 0;
    int saves = 0;
    int others = 0;
};

} // namespace

class SettleGuardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<YearForm> m_form;

    void typeYear(const QString& text)
    {
        testing_support::typeOver(m_form->year, text);
    }

private Q_SLOTS:
    void init()
    {
        m_form = std::make_unique<YearForm>();
        m_form->year->setText(QStringLiteral("2024"));
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    void clickStraightAfterTheYear_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("saves");
        QTest::addColumn<QString>("shown");
        // The same year loads nothing over the screen: the click acts on it. Another year comes
        // up, also one that only its normalising tells apart, and the click that brought it does
        // nothing.
        QTest::newRow("same year") << "2024" << 0 << 1 << "2024";
        QTest::newRow("another year") << "2025" << 1 << 0 << "2025";
        QTest::newRow("another year once normalised") << "24" << 1 << 0 << "0024";
    }

    void clickStraightAfterTheYear()
    {
        QFETCH(QString, typed);
        QFETCH(int, loads);
        QFETCH(int, saves);
        QFETCH(QString, shown);
        typeYear(typed);
        QTest::mouseClick(m_form->save, Qt::LeftButton);
        QCOMPARE(m_form->loads, loads);
        QCOMPARE(m_form->saves, saves);
        QCOMPARE(m_form->shown, shown);
        QCOMPARE(m_form->year->text(), shown);
        QVERIFY(!m_form->save->isDown());
        // The next click acts on what the user now sees.
        QTest::mouseClick(m_form->save, Qt::LeftButton);
        QCOMPARE(m_form->saves, saves + 1);
    }

    // Leaving the year by Tab or by a click on a button that does not act on the record loads as
    // the field always did, also the same year; a click on the button reached by Tab acts.
    void otherRoadsLoadAsBefore()
    {
        typeYear(QStringLiteral("2024"));
        QTest::mouseClick(m_form->other, Qt::LeftButton);
        QCOMPARE(m_form->loads, 1);
        QCOMPARE(m_form->others, 1);

        typeYear(QStringLiteral("2026"));
        QTest::keyClick(m_form->year, Qt::Key_Tab);
        QCOMPARE(m_form->loads, 2);
        QCOMPARE(QApplication::focusWidget(), m_form->save);
        QTest::mouseClick(m_form->save, Qt::LeftButton);
        QCOMPARE(m_form->saves, 1);
    }

    // The key road: the same year settles without a load and lets the key act; another year
    // loads and stops it; the focus in a plain field runs that field's own leave step.
    void functionKeyRoad()
    {
        typeYear(QStringLiteral("2024"));
        QVERIFY(m_form->guard.settleFocusedField());
        QCOMPARE(m_form->loads, 0);
        typeYear(QStringLiteral("2030"));
        QVERIFY(!m_form->guard.settleFocusedField());
        QCOMPARE(m_form->loads, 1);
        QCOMPARE(m_form->shown, QStringLiteral("2030"));

        int left = 0;
        connect(m_form->amount, &platform::NumberField::left, this, [&left] { ++left; });
        m_form->amount->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(m_form->guard.settleFocusedField());
        QCOMPARE(left, 1);
    }
};

ARDO_QTEST_MAIN(SettleGuardTest)
#include "SettleGuardTest.moc"
