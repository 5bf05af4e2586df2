// The windows' texts take the Japanese face that the grids and the password fields name, through
// the program's substitutes (main() sets it as the program does). That face draws U+005C, which
// the code page keeps for a yen sign, as ¥: a stored name then looks the same in a field, in a
// list, in a grid and on paper.
#include "support/QTestMain.h"

#include "platform/FormBase.h"
#include "platform/FormBuilder.h"
#include "platform/Fonts.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/SheetGrid.h"
#include "platform/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

namespace {

const QChar kBackslash(0x005C);

QString windowFamily()
{
    return QFontInfo(QFont(platform::kWindowFontFamily)).family();
}

// The glyph the font draws for one character, as the font file holds it.
quint32 glyphOf(const QFont& font, QChar c)
{
    const QList<quint32> glyphs = QRawFont::fromFont(font).glyphIndexesForString(QString(c));
    return glyphs.size() == 1 ? glyphs.first() : 0;
}

// The ink a text leaves in a widget as it draws itself: what differs from the widget drawn
// without it, cut out to its bounding box.
QImage ink(QWidget* widget, const std::function<void(const QString&)>& show, const QString& text)
{
    show(QString());
    const QImage blank = widget->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    show(text);
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != blank.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box.isEmpty() ? QImage() : shot.copy(box);
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowFaceIsAnIpaFaceAtTheDesktopsSize()
    {
        QVERIFY2(windowFamily().startsWith(QLatin1String("IPAP")), qPrintable(windowFamily()));
        QCOMPARE(QFontInfo(QApplication::font()).family(), windowFamily());
        // The size stays the desktop's: only the face changes. The desktop's font is the one its
        // theme gives, which installing the face leaves as it was (a default QFont() would be the
        // application's own font, the one compared).
        const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        QVERIFY(desktop.pointSizeF() > 0 || desktop.pixelSize() > 0);
        QCOMPARE(QApplication::font().pointSizeF(), desktop.pointSizeF());
        QCOMPARE(QApplication::font().pixelSize(), desktop.pixelSize());
        // That face draws U+005C with a glyph of its own, not as a missing character.
        QVERIFY(glyphOf(QApplication::font(), kBackslash) != 0);
    }

    // Every kind of widget the windows are built of, each as the windows make it, resolves to the
    // window face, the drop-down of a list and the tooltip included.
    void everyKindOfWidgetTakesTheWindowFace()
    {
        platform::FormBase window;
        auto* layout = new QVBoxLayout(&window);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        QList<QWidget*> widgets;
        widgets << platform::makeTextField(&window, QStringLiteral("txtName"), QStringLiteral("氏名(漢字)"), 20,
                                           platform::CharClass::Any, platform::ImeMode::On)
                << platform::makeNumberField(&window, QStringLiteral("txtKihonQ"), QStringLiteral("基本給"), -99999999,
                                             99999999, 0, QStringLiteral("##,###,##0"));
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        list->addItem(QStringLiteral("0 危険物") + kBackslash + QStringLiteral(" ¥5,000"));
        auto* fixedList = new QComboBox(&window);
        fixedList->addItem(QStringLiteral("00001 鈴木") + kBackslash + QStringLiteral("花子"));
        auto* frame = new QGroupBox(QStringLiteral("基本情報"), &window);
        widgets << list << list->view() << list->lineEdit() << fixedList << fixedList->view()
                << new QLabel(QStringLiteral("従業員"), &window) << new QCheckBox(QStringLiteral("外国人"), &window)
                << new QRadioButton(QStringLiteral("する"), &window) << frame
                << platform::addCommandButton(row, &window, QStringLiteral("cmdWrite"), QStringLiteral("[f・1] 登 録"),
                                              QStringLiteral("登録を行います。"))
                << new platform::ListGrid(&window);
        for (QWidget* w : widgets) {
            if (!w->parentWidget() || w->parentWidget() == &window)
                layout->addWidget(w);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        for (QWidget* w : widgets) {
            QVERIFY2(QFontInfo(w->font()).family() == windowFamily(),
                     qPrintable(QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                                + QFontInfo(w->font()).family()));
        }
        list->hidePopup();
        QCOMPARE(QFontInfo(QToolTip::font()).family(), windowFamily());
    }

    // A message box, shown as the program shows it, takes the window face in its text and its
    // buttons.
    void messageBoxTakesTheWindowFace()
    {
        const platform::MessageHandler scripted = platform::setMessageHandler({});
        QStringList families;
        QTimer::singleShot(0, this, [&families] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QWidget* w : box->findChildren<QWidget*>()) {
                if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w))
                    families << QFontInfo(w->font()).family();
            }
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->buttons().first()->click();
        });
        platform::showMessage(QStringLiteral("鈴木") + kBackslash + QStringLiteral("花子 を削除します。"),
                              QStringLiteral("確認"), platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo);
        platform::setMessageHandler(scripted);
        QVERIFY(families.size() >= 3); // the text and the two buttons
        for (const QString& family : families)
            QCOMPARE(family, windowFamily());
    }

    // The same stored text in a text field and in the two kinds of grid (one with the face it
    // names, one with the window's) is drawn with the same face and the same glyph for U+005C: the
    // ¥ the face draws there, never the Latin-first desktop's backslash.
    void storedBackslashDrawsTheSameGlyphInAFieldAndInAGrid()
    {
        const QString name = QStringLiteral("鈴木") + kBackslash + QStringLiteral("花子");
        platform::FormBase window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new platform::TextField(&window);
        field->setText(name);
        auto* listGrid = new platform::ListGrid(&window);
        listGrid->setRowCount(2);
        listGrid->setColumnCount(1);
        listGrid->setText(1, 0, name);
        auto* sheetGrid = new platform::SheetGrid(&window);
        sheetGrid->setFont(QFont(platform::kWindowFontFamily));
        sheetGrid->setRowCount(1);
        sheetGrid->setColumnCount(1);
        sheetGrid->setText(1, 1, name);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(listGrid), static_cast<QWidget*>(sheetGrid)})
            layout->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const quint32 fieldGlyph = glyphOf(field->font(), kBackslash);
        QCOMPARE(QRawFont::fromFont(field->font()).familyName(),
                 QRawFont::fromFont(QFont(platform::kWindowFontFamily)).familyName());
        for (const QFont& grid : {listGrid->font(), sheetGrid->view()->font()}) {
            QCOMPARE(QRawFont::fromFont(grid).familyName(), QRawFont::fromFont(field->font()).familyName());
            QCOMPARE(glyphOf(grid, kBackslash), fieldGlyph);
        }

        // Drawn: a field and a grid cell of the same size, each showing only the sign, leave the
        // same ink; and it is the ink of ¥ (U+00A5), not of a backslash.
        QWidget pair;
        auto* row = new QHBoxLayout(&pair);
        auto* sign = new platform::TextField(&pair);
        auto* cell = new platform::ListGrid(&pair);
        cell->setRowCount(1);
        cell->setColumnCount(1);
        cell->setFixedRows(0);
        cell->setFixedColumns(0);
        cell->setHighlight(false);
        cell->setFocusPolicy(Qt::NoFocus);
        row->addWidget(sign);
        row->addWidget(cell);
        pair.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pair));
        // No cursor blinks in the field: what differs is the text alone.
        sign->setReadOnly(true);
        const auto inField = [sign](const QString& t) { sign->setText(t); };
        const auto inCell = [cell](const QString& t) { cell->setText(0, 0, t); };
        const QImage fieldSign = ink(sign, inField, QString(kBackslash));
        QVERIFY(!fieldSign.isNull());
        QCOMPARE(fieldSign, ink(cell, inCell, QString(kBackslash)));
        QCOMPARE(fieldSign, ink(sign, inField, QString(QChar(0x00A5))));
    }
};

ARDO_QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
