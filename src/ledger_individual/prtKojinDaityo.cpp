/*
 * Runs the print screen, where a year field and an employee picker feed either a print run or the
 * display window. The candidates depend on the year, so they are read at load and again when the
 * field is left, and m_listedYear records the year they belong to. Printing picks the paper, sets
 * up the printer, then builds a StoredLedger and a YearLedgerRun that reads from it; both stay as
 * members, so the page methods can forward to the run. For the display this window is hidden, not
 * closed, because the other one reads its year and chosen list.
 */
#include "prtKojinDaityo.h"

#include "YearLedgerRepository.h"

#include "common/EmployeePicker.h"
#include "common/PrintHelpers.h"
#include "common/SelectPrinter.h"
#include "common/SharedState.h"
#include "ledger_monthly/LedgerPeriod.h"
#include "ledger_monthly/WaitingFrame.h"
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

namespace ledger_individual {
namespace {

const QString kCaption = QStringLiteral("個人別賃金台帳印刷");
const QString kPrintPlace = QStringLiteral("PrtKojinDaityo.cmdPrint_Click");

// The stored particulars and statements of the current company for the run's year.
class StoredLedger : public LedgerSource {
public:
    // Members are initialised in declaration order, so m_cid copies the company before m_year
    // moves it away. Declaring m_year first would leave m_cid with a moved-from string.
    StoredLedger(QString cid, QString year)
        : m_cid(cid)
        , m_year(std::move(cid), std::move(year))
    {
    }
    bool particulars(const QString& code, std::optional<EmployeeParticulars>& out,
                     common::PrintFailure& failure) override
    {
        // The print run knows only common::PrintFailure, so the database error's number and
        // description are carried over here and in statements.
        YearLedgerRepository::Failure f;
        if (YearLedgerRepository::particulars(m_cid, code, out, f))
            return true;
        failure = {f.number, f.description};
        return false;
    }
    std::unique_ptr<StatementCursor> statements(const QString& code, const QString& kind,
                                                common::PrintFailure& failure) override
    {
        YearLedgerRepository::Failure f;
        // m_year lives as long as this source, so once the pay months are found they serve every
        // later employee of the run.
        std::unique_ptr<StatementCursor> rs = m_year.statements(code, kind, f);
        if (!rs)
            failure = {f.number, f.description};
        return rs;
    }

private:
    QString m_cid;
    YearLedgerRepository::YearStatements m_year;
};

} // namespace

prtKojinDaityo::prtKojinDaityo(QWidget* parent)
    : FormBase(parent)
{
    // With this, close() also deletes the window, whereas the hide() in cmdDisplay_Click keeps it
    // and its choices alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    // The widgets must exist before the guard and the connections below take their pointers.
    buildForm();
    // The comparison tells the guard whether the candidates already belong to the year in the
    // field; the last argument is the leave step, which reads them again.
    m_settle.addKeyField(m_txtYear, &ledger_monthly::normalizeYearText, [this] { return m_txtYear->text() == m_listedYear; },
                         [this] { txtYear_LostFocus(); });
    m_picker->settleBefore(m_settle, {m_cmdDisplay, m_cmdPrint});
    connect(m_cmdDisplay, &QPushButton::clicked, this, &prtKojinDaityo::cmdDisplay_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &prtKojinDaityo::cmdPrint_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &prtKojinDaityo::cmdCancel_Click);
}

prtKojinDaityo::~prtKojinDaityo() = default;

void prtKojinDaityo::buildForm()
{
    ledger_monthly::usePaleYellowBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    QLabel* title = ledger_monthly::titleLabel(this, kCaption);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("対象年"), this));
    m_txtYear = new platform::TextField(QString(), platform::CharClass::Digits, 4, platform::ImeMode::Off, this);
    m_txtYear->setObjectName(QStringLiteral("txtYear"));
    m_txtYear->setFixedWidth(64);
    m_txtYear->setAlignment(Qt::AlignCenter);
    yearRow->addWidget(m_txtYear);
    yearRow->addWidget(new QLabel(QStringLiteral("年分"), this));
    yearRow->addStretch();
    layout->addLayout(yearRow);

    m_picker = new common::EmployeePicker(QStringLiteral("PrtKojinDaityo"), common::EmployeePicker::RangeInput::EmployeeCode,
                                          this);
    m_picker->setMinimumHeight(twipsToPixelsY(5200));
    layout->addWidget(m_picker, 1);

    // Esc moves back from the print, return and move buttons; the display button keeps it.
    const ledger_monthly::LedgerPrintButtons buttons = ledger_monthly::addLedgerPrintButtons(layout, this);
    m_cmdDisplay = buttons.display;
    m_cmdPrint = buttons.print;
    m_cmdCancel = buttons.cancel;
    setTabOrder(m_txtYear, m_picker->txtStartNo());
    m_fmMsg = new ledger_monthly::WaitingFrame(this);
}

QString prtKojinDaityo::yearText() const
{
    return m_txtYear->text();
}

void prtKojinDaityo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // A show event comes again when the window returns after the display. The flag keeps Form_Load
    // from putting back the current year and reading the candidates anew at that point.
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void prtKojinDaityo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    set_move_buttons(false);
    // Must precede read_data, which takes its range from the field.
    m_txtYear->setText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    read_data();
}

void prtKojinDaityo::read_data()
{
    const QString year = m_txtYear->text();
    // Kept exactly as the field shows it, since the guard compares it with the field's text.
    m_listedYear = year;
    m_picker->read_data(YearLedgerRepository::candidateSelect(),
                        YearLedgerRepository::candidateParams(common::shared().CurrentCid, firstPayMonth(year),
                                                              lastPayMonth(year)));
}

void prtKojinDaityo::set_move_buttons(bool enabled)
{
    m_picker->set_move_buttons(enabled);
}

void prtKojinDaityo::txtYear_LostFocus()
{
    // An empty field leaves the last year's candidates listed; printing and display both refuse an
    // empty year on their own.
    if (m_txtYear->text().isEmpty())
        return;
    const QString normal = ledger_monthly::normalizeYearText(m_txtYear->text());
    // The normalised text has to be in the field before read_data, which reads the field and not
    // this variable.
    if (normal != m_txtYear->text())
        m_txtYear->setText(normal);
    read_data();
}

bool prtKojinDaityo::settleFocusedField()
{
    return m_settle.settleFocusedField();
}

void prtKojinDaityo::cmdPrint_Click()
{
    const QString year = m_txtYear->text().trimmed();
    // A year of blanks counts as empty after trimming, and at least one employee must have been
    // chosen.
    if (year.isEmpty() || m_picker->rightCount() < 1) {
        platform::showMessage(ledger_monthly::kNothingToPrint, common::kProductName, platform::MsgIcon::Exclamation);
        return;
    }
    runPrint(year);
}

void prtKojinDaityo::runPrint(const QString& year)
{
    // A negative code ends the run before the printer is set up or a document is begun.
    const qint16 paperCode = common::GetLedgerPaperSize();
    if (paperCode < 0)
        return;
    const bool b4 = paperCode == platform::paper::B4;
    // The font size and the last two arguments belong to the paper, so another paper needs its own
    // set here. When the set-up fails, nothing is printed.
    if (!common::SetupPrinterPage(kLedgerFont, b4 ? 10 : 8, paperCode, platform::orientation::Landscape,
                                  b4 ? 21600 : 18600, b4 ? 15960 : 12400))
        return;
    common::SetPrinterFont(kLedgerFont, 8);
    platform::PrintSurface& printer = platform::currentPrinter();
    ledger_monthly::printLedgerDocument(kPrintPlace, m_fmMsg, [&] {
        QStringList codes;
        for (const common::PickedEmployee& e : m_picker->chosen())
            codes.append(e.code);
        // The run is given a reference to the source, so the source is created first and must live
        // as long as the run. On a second print the old run must not be used between these two
        // assignments.
        m_source = std::make_unique<StoredLedger>(common::shared().CurrentCid, year);
        m_run = std::make_unique<YearLedgerRun>(b4 ? Paper::B4 : Paper::A4, year, *m_source);
        // Sets the origin and clears the page counter, so it has to come before the first page.
        m_run->start();
        printer.setDocumentName(caption());
        m_run->print_employees(codes);
        // Reached only when print_employees returns; a failure it throws leaves the lambda before
        // this call and goes to printLedgerDocument.
        printer.endDoc();
    });
}

void prtKojinDaityo::print_frame()
{
    // The run knows its own paper, so the A4 and B4 variants of these page methods do the same.
    // They all need m_run, which exists only once runPrint has created it.
    m_run->print_frame();
}

void prtKojinDaityo::print_frame_b4()
{
    m_run->print_frame();
}

void prtKojinDaityo::print_headings()
{
    m_run->print_headings();
}

void prtKojinDaityo::print_headings_b4()
{
    m_run->print_headings();
}

bool prtKojinDaityo::print_data(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals)
{
    return m_run->print_data(code, YearTotals, KindTotals);
}

bool prtKojinDaityo::print_data_b4(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals)
{
    return m_run->print_data(code, YearTotals, KindTotals);
}

void prtKojinDaityo::cmdDisplay_Click()
{
    if (m_txtYear->text().trimmed().isEmpty() || m_picker->rightCount() < 1) {
        platform::showMessage(ledger_monthly::kNothingToShow, common::kProductName, platform::MsgIcon::Exclamation);
        return;
    }
    ledger_monthly::BusyScope busy(m_fmMsg);
    // Has to be stored before the window opens, because its Form_Load limits the employees it
    // copies by this number.
    common::shared().SelectedCount = m_picker->rightCount();
    platform::showWindow(QStringLiteral("dspKojinDaityo"));
    hide();
}

void prtKojinDaityo::cmdCancel_Click()
{
    close();
}

bool prtKojinDaityo::functionKeyPressed(int number)
{
    if (number != 2 && number != 5 && number != 6)
        return false;
    // Handled before the leave step, so going back neither reads candidates nor moves employees.
    if (number == 6) {
        cmdCancel_Click();
        return true;
    }
    // The leave step of the field with the focus first; when it moved employees to the chosen
    // list, the key has done its work.
    if (!settleFocusedField())
        return true;
    if (number == 2)
        cmdDisplay_Click();
    else
        cmdPrint_Click();
    return true;
}

void prtKojinDaityo::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    // Closing by button, key or window frame ends here and brings back the menu. Hiding sends no
    // close event, so opening the display does not show the menu.
    platform::showWindow(QStringLiteral("InOutMenu"));
}

} // namespace ledger_individual
