/*
 * Takes a range of pay months and either prints the monthly wage ledger for it or opens the ledger
 * on screen. Both routes start with check_input, which refuses a bad period and writes a completed
 * end back into the fields, so later readers of periodFields see the checked text. Printing goes
 * on in runPrint: paper size, query, page setup, then one LedgerPrintRun that draws frame,
 * headings and data from a single cursor. The screen route hides this window instead of closing
 * it, because the display screen reads the fields here. Closing the window brings back the menu.
 */
#include "prtGetuDaityo.h"

#include "LedgerRepository.h"
#include "WaitingFrame.h"

#include "common/Conversions.h"
#include "common/PrintHelpers.h"
#include "common/PrintRun.h"
#include "common/SelectPrinter.h"
#include "common/SharedState.h"
#include "platform/MessageBox.h"
#include "platform/Printers.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledger_monthly {
namespace {

const QString kCaption = QStringLiteral("月別賃金台帳印刷");
const QString kPrintPlace = QStringLiteral("PrtGetuDaityo.cmdPrint_Click");

platform::TextField* periodField(QWidget* parent, const char* name, platform::CharClass cls, int length, int width)
{
    auto* f = new platform::TextField(QString(), cls, length, platform::ImeMode::Off, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFixedWidth(width);
    f->setAlignment(Qt::AlignCenter);
    return f;
}

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

} // namespace

prtGetuDaityo::prtGetuDaityo(QWidget* parent)
    : FormBase(parent)
{
    // Qt deletes the window once it is closed, so pointers to it must not be kept past that. A
    // window built anew has m_loadRun false and loads its fields again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildForm();
    // Leaving a field rewrites its text in normal form. A function key need not move the focus, so
    // settleFocusedField runs the same two methods for that case.
    connect(m_txtYear1, &platform::TextField::left, this, [this] { txtYear_LostFocus(m_txtYear1); });
    connect(m_txtYear2, &platform::TextField::left, this, [this] { txtYear_LostFocus(m_txtYear2); });
    connect(m_txtMonth1, &platform::TextField::left, this, [this] { txtMonth_LostFocus(m_txtMonth1); });
    connect(m_txtMonth2, &platform::TextField::left, this, [this] { txtMonth_LostFocus(m_txtMonth2); });
    connect(m_cmdDisplay, &QPushButton::clicked, this, &prtGetuDaityo::cmdDisplay_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &prtGetuDaityo::cmdPrint_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &prtGetuDaityo::cmdCancel_Click);
}

prtGetuDaityo::~prtGetuDaityo() = default;

void prtGetuDaityo::buildForm()
{
    usePaleYellowBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(14);
    QLabel* title = titleLabel(this, kCaption);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* instruction = label(this, QStringLiteral("◎支給期間を入力して、「表示」　、「印刷」ボタンを押して下さい。"));
    QFont instructionFont(QStringLiteral("ＭＳ 明朝"));
    instructionFont.setPointSizeF(11.25);
    instructionFont.setBold(true);
    instruction->setFont(instructionFont);
    layout->addWidget(instruction);

    auto* period = new QHBoxLayout;
    period->addStretch();
    period->addWidget(label(this, QStringLiteral("支給期間")));
    period->addSpacing(12);
    m_txtYear1 = periodField(this, "txtYear1", platform::CharClass::Digits, 4, 64);
    m_txtMonth1 = periodField(this, "txtMonth1", platform::CharClass::HalfWidthAlnum, 2, 40);
    m_txtYear2 = periodField(this, "txtYear2", platform::CharClass::Digits, 4, 64);
    m_txtMonth2 = periodField(this, "txtMonth2", platform::CharClass::HalfWidthAlnum, 2, 40);
    period->addWidget(m_txtYear1);
    period->addWidget(label(this, QStringLiteral("年")));
    period->addWidget(m_txtMonth1);
    period->addWidget(label(this, QStringLiteral("月　～")));
    period->addWidget(m_txtYear2);
    period->addWidget(label(this, QStringLiteral("年")));
    period->addWidget(m_txtMonth2);
    period->addWidget(label(this, QStringLiteral("月まで")));
    period->addStretch();
    layout->addLayout(period);
    layout->addStretch();

    // Esc moves back from the print and return buttons only.
    const LedgerPrintButtons buttons = addLedgerPrintButtons(layout, this);
    m_cmdDisplay = buttons.display;
    m_cmdPrint = buttons.print;
    m_cmdCancel = buttons.cancel;
    m_fmMsg = new WaitingFrame(this);
    resize(560, 260);
}

PeriodFields prtGetuDaityo::periodFields() const
{
    // The texts go out as typed, without trimming; runPrint trims them itself.
    return {m_txtYear1->text(), m_txtMonth1->text(), m_txtYear2->text(), m_txtMonth2->text()};
}

void prtGetuDaityo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Qt sends a show event each time the hidden window comes back, for instance after the display
    // screen. The flag limits loading to the first one, so the period the user typed is not
    // overwritten with today's month.
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void prtGetuDaityo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    // On 5 March 2024 the start becomes 2024 and 03. The end stays empty, which check_input later
    // treats as a range of that one month.
    const QDate today = QDate::currentDate();
    m_txtYear1->setText(today.toString(QStringLiteral("yyyy")));
    m_txtMonth1->setText(today.toString(QStringLiteral("MM")));
    m_txtYear2->setText(QString());
    m_txtMonth2->setText(QString());
}

void prtGetuDaityo::txtYear_LostFocus(platform::TextField* year)
{
    const QString normal = normalizeYearText(year->text());
    if (normal != year->text())
        year->setText(normal);
}

void prtGetuDaityo::txtMonth_LostFocus(platform::TextField* month)
{
    const QString normal = common::NormalizeMonth(month->text());
    if (normal != month->text())
        month->setText(normal);
}

void prtGetuDaityo::settleFocusedField()
{
    // The casts hold because the pointer has just been found equal to one of the TextField
    // members. With the focus on a button, or nowhere, no branch matches and nothing happens.
    QWidget* focus = focusWidget();
    if (focus == m_txtYear1 || focus == m_txtYear2)
        txtYear_LostFocus(static_cast<platform::TextField*>(focus));
    else if (focus == m_txtMonth1 || focus == m_txtMonth2)
        txtMonth_LostFocus(static_cast<platform::TextField*>(focus));
}

bool prtGetuDaityo::check_input()
{
    const PeriodCheck c = checkPeriod(periodFields());
    // An empty end takes the start, and keeps it also when the period is then refused.
    if (c.ok || c.message == kReversedPeriod) {
        // With 2024 and 03 as start and nothing typed as end, c.fields carries 2024 and 03 for the
        // end too, and both empty fields are filled. For other refusals the fields stay as typed.
        if (m_txtYear2->text() != c.fields.year2)
            m_txtYear2->setText(c.fields.year2);
        if (m_txtMonth2->text() != c.fields.month2)
            m_txtMonth2->setText(c.fields.month2);
    }
    if (c.ok)
        return true;
    platform::showMessage(c.message, common::kProductName, platform::MsgIcon::Exclamation);
    // Only the two start fields are ever given the focus; with another focus value it stays where
    // it was.
    if (c.focus == PeriodCheck::Focus::Year1)
        m_txtYear1->setFocus();
    else if (c.focus == PeriodCheck::Focus::Month1)
        m_txtMonth1->setFocus();
    return false;
}

void prtGetuDaityo::cmdPrint_Click()
{
    if (!check_input())
        return;
    printLedgerDocument(kPrintPlace, m_fmMsg, [this] { runPrint(); });
}

void prtGetuDaityo::runPrint()
{
    const PeriodFields f = periodFields();
    // Year and month are joined into one text, 2024 and 03 giving 202403. The leading zero
    // matters: 20243 would sort as text after 202412, so the month has to be in two-digit form by
    // now.
    const QString start = f.year1.trimmed() + f.month1.trimmed();
    const QString end = f.year2.trimmed() + f.month2.trimmed();
    const qint16 paperCode = common::GetLedgerPaperSize();
    // A negative code ends the run before the database is queried, and this method adds no message
    // of its own.
    if (paperCode < 0)
        return;
    const bool b4 = paperCode == platform::paper::B4;

    LedgerRepository::Failure failure;
    std::unique_ptr<StatementCursor> rs = LedgerRepository::openLedger(common::shared().CurrentCid, start, end, failure);
    // A null cursor means the query failed and failure holds the reason; a period without
    // statements gives a valid cursor that is already at its end.
    if (!rs) {
        common::ReportPrintFailure({failure.number, failure.description}, kPrintPlace);
        return;
    }
    // Tested before the printer is set up, so an empty range starts no document.
    if (rs->atEnd()) {
        platform::showMessage(kNothingToPrint, common::kProductName, platform::MsgIcon::Exclamation);
        return;
    }
    if (!common::SetupPrinterPage(kLedgerFont, b4 ? 10 : 8, paperCode, platform::orientation::Landscape,
                                  b4 ? 21600 : 18120, b4 ? 15960 : 13400))
        return;
    // The page setup was given 10 on B4 and 8 on A4; this asks for 8 on either paper.
    common::SetPrinterFont(kLedgerFont, 8);

    platform::PrintSurface& printer = platform::currentPrinter();
    // Must exist before the print_ methods below are called, as they use m_run without a test. It
    // replaces the previous run and is kept afterwards, so OriginX, OriginY and PageNo still
    // answer for the last one.
    m_run = std::make_unique<LedgerPrintRun>(b4 ? Paper::B4 : Paper::A4);
    m_run->start();
    printer.setDocumentName(caption());
    // The first row supplies the first page's headings. print_data gets this variable by
    // reference, so the body can change it as it moves through the rows.
    QString sikyubi = rs->current().SIKYUBI;
    // The first page's frame and headings or the end of the document failing drops the document
    // (the print run reports it); the body reports its own failure, and the pages printed up to it
    // still go out.
    b4 ? print_frame_b4() : print_frame();
    b4 ? print_headings_b4(sikyubi) : print_headings(sikyubi);
    b4 ? print_data_b4(*rs, sikyubi) : print_data(*rs, sikyubi);
    printer.endDoc();
}

// The A4 and B4 methods forward to the same LedgerPrintRun calls; what differs between the papers
// was fixed by the Paper value the run was built with.
void prtGetuDaityo::print_frame()
{
    m_run->print_frame();
}

void prtGetuDaityo::print_frame_b4()
{
    m_run->print_frame();
}

void prtGetuDaityo::print_headings(const QString& sikyubi)
{
    m_run->print_headings(sikyubi);
}

void prtGetuDaityo::print_headings_b4(const QString& sikyubi)
{
    m_run->print_headings(sikyubi);
}

bool prtGetuDaityo::print_data(StatementCursor& rs, QString& sikyubi)
{
    return m_run->print_data(rs, sikyubi);
}

bool prtGetuDaityo::print_data_b4(StatementCursor& rs, QString& sikyubi)
{
    return m_run->print_data(rs, sikyubi);
}

void prtGetuDaityo::cmdDisplay_Click()
{
    if (!check_input())
        return;
    // Holds until the method returns, so it covers both the opening of the display screen and the
    // hiding of this one.
    BusyScope busy(m_fmMsg);
    platform::showWindow(QStringLiteral("dspGetuDaityo"));
    // Unlike close(), hiding keeps this object and its period fields alive and sends no close
    // event, so the menu does not appear.
    hide();
}

void prtGetuDaityo::cmdCancel_Click()
{
    close();
}

// True tells the caller that the key was used, false that it was not. Keys 2 and 5 settle the
// focused field first because their actions read the period; key 6 reads nothing and needs no such
// step.
bool prtGetuDaityo::functionKeyPressed(int number)
{
    switch (number) {
    case 2:
        settleFocusedField();
        cmdDisplay_Click();
        return true;
    case 5:
        settleFocusedField();
        cmdPrint_Click();
        return true;
    case 6:
        cmdCancel_Click();
        return true;
    default:
        return false;
    }
}

void prtGetuDaityo::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    // Reached from the return button, key 6 and the window's own close control alike, so the menu
    // comes back whichever way the user leaves.
    platform::showWindow(QStringLiteral("InOutMenu"));
}

} // namespace ledger_monthly
