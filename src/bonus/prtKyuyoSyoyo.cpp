/*
 * Shows a window that picks a pay month, salary or bonus, and a set of employees, then prints one
 * stored slip per employee as a single print job. Every reading of the lists goes through
 * read_data, which records the month and kind it used; cmdPrint_Click refuses to run unless the
 * fields still show that same pair. Within a run the stored statements are fetched together first,
 * then each page gets its frame, its title and its figures in that order. print_title leaves the
 * statement it found in member fields and print_data picks it up from there, so the two must be
 * called as a pair for the same employee.
 */
#include "prtKyuyoSyoyo.h"

#include "SlipRepository.h"
#include "StoredSlip.h"

#include "common/Conversions.h"
#include "common/EmployeePicker.h"
#include "common/PrintHelpers.h"
#include "common/PrintRun.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/FormBuilder.h"
#include "platform/ListGrid.h"
#include "platform/Printers.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"
#include "salary/PaySlip.h"
#include "salary/SalaryRepository.h"

#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bonus {
namespace {

const QString kCaption = QStringLiteral("給与・賞与明細票印刷");
const QString kPrinterNotReady = QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい。");
const QString kNothingChosen = QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。");
const QString kMonthChanged = QStringLiteral("年月が変更されています。対象者を選び直してください。");

// The year as leaving its field shows it; an empty year reads nothing.
QString normalisedYear(const QString& text)
{
    return text.isEmpty() ? text : common::FormatNumber(text.toDouble(), QStringLiteral("000#"));
}

// The stored statement of the slip; a failed read is raised like any failure of the slip.
std::optional<salary::SalaryStatement> storedStatement(const QString& payMonth, const QString& code,
                                                       const QString& kind)
{
    std::optional<salary::SalaryStatement> s;
    int number = 0;
    QString description;
    // A failed read and a missing row come back differently: a failure is thrown with its number
    // and text and ends up in the CatchPrintFailure of the calling print step, while a missing row
    // is an empty optional and raises nothing.
    if (!salary::SalaryRepository::readStoredStatement(common::shared().CurrentCid, payMonth, code, kind, s, number,
                                                       description))
        throw common::RuntimeError(number, description);
    return s;
}

} // namespace

prtKyuyoSyoyo::prtKyuyoSyoyo(QWidget* parent)
    : FormBase(parent)
{
    // Qt destroys the window once a close is accepted, so no pointer to it may be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);

    auto* root = new QVBoxLayout(this);
    QLabel* title = platform::makeHeading(this, QStringLiteral("lblTitle"), kCaption, 6);
    QFont titleFont = title->font();
    titleFont.setFamily(QStringLiteral("ＭＳ 明朝"));
    title->setFont(titleFont);
    root->addWidget(title);

    auto* filters = new QHBoxLayout;
    m_optKyuyo = new QRadioButton(QStringLiteral("給与"), this);
    m_optKyuyo->setObjectName(QStringLiteral("optKyuyo"));
    m_optSyoyo = new QRadioButton(QStringLiteral("賞与"), this);
    m_optSyoyo->setObjectName(QStringLiteral("optSyoyo"));
    // Setting the button from code does not emit clicked, so this default starts no reading; the
    // first one comes from Form_Load.
    m_optKyuyo->setChecked(true);
    filters->addWidget(m_optKyuyo);
    filters->addWidget(m_optSyoyo);
    filters->addSpacing(24);
    using platform::CharClass;
    using platform::ImeMode;
    m_txtYear = platform::makeTextField(this, QStringLiteral("txtYear"), QStringLiteral("支給年月(西暦)"), 4,
                                        CharClass::Digits, ImeMode::Disabled);
    m_txtMonth = platform::makeTextField(this, QStringLiteral("txtMonth"), QStringLiteral("年"), 2, CharClass::Digits,
                                         ImeMode::Disabled);
    platform::limitWidthToCaption(m_txtYear, 70);
    platform::limitWidthToCaption(m_txtMonth, 50);
    filters->addWidget(m_txtYear);
    filters->addWidget(m_txtMonth);
    filters->addWidget(new QLabel(QStringLiteral("月"), this));
    filters->addStretch();
    root->addLayout(filters);

    m_picker = new common::EmployeePicker(QStringLiteral("PrtKyuyoSyoyo"), common::EmployeePicker::RangeInput::AnyText,
                                          this);
    root->addWidget(m_picker);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdPrint = platform::addCommandButton(buttons, this, QStringLiteral("cmdPrint"), QStringLiteral("[f・5] 印 刷 "),
                                            QStringLiteral("給与明細書の印刷を行います。"));
    m_cmdCancel = platform::addCommandButton(buttons, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);

    // The waiting message stands over the lists while a run prints.
    m_fmMsg = new QFrame(this);
    m_fmMsg->setObjectName(QStringLiteral("fmMsg"));
    m_fmMsg->setFrameStyle(QFrame::Box | QFrame::Raised);
    m_fmMsg->setLineWidth(2);
    m_fmMsg->setAutoFillBackground(true);
    m_lbMsg = new QLabel(QStringLiteral("データ抽出中・・・　しばらくお待ち下さい"), m_fmMsg);
    m_lbMsg->setObjectName(QStringLiteral("lbMsg"));
    auto* msgLayout = new QVBoxLayout(m_fmMsg);
    msgLayout->setContentsMargins(24, 16, 24, 16);
    msgLayout->addWidget(m_lbMsg);
    // The frame is in no layout of the window and is its child, so without this it would appear
    // together with the window.
    m_fmMsg->hide();

    setTabOrder(m_optKyuyo, m_optSyoyo);
    setTabOrder(m_optSyoyo, m_txtYear);
    setTabOrder(m_txtYear, m_txtMonth);
    // The order jumps from the picker's first field to its right-hand list; the stops in between
    // are not set here.
    setTabOrder(m_txtMonth, m_picker->txtStartNo());
    setTabOrder(m_picker->gdRight(), m_cmdPrint);
    setTabOrder(m_cmdPrint, m_cmdCancel);

    connect(m_optKyuyo, &QRadioButton::clicked, this, &prtKyuyoSyoyo::read_data);
    connect(m_optSyoyo, &QRadioButton::clicked, this, &prtKyuyoSyoyo::read_data);
    // Evaluated when it is called, not when it is connected: it compares the fields as they stand
    // then with the month of the last reading, so it turns true again as soon as read_data has
    // run.
    const auto monthListed = [this] { return payMonth() == m_listedMonth; };
    m_settle.addKeyField(m_txtYear, &normalisedYear, monthListed, [this] { txtYear_LostFocus(); });
    m_settle.addKeyField(m_txtMonth, &common::NormalizeMonth, monthListed, [this] { txtMonth_LostFocus(); });
    m_picker->settleBefore(m_settle, {m_cmdPrint});
    connect(m_cmdPrint, &QPushButton::clicked, this, &prtKyuyoSyoyo::cmdPrint_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    resize(sizeHint());
}

prtKyuyoSyoyo::~prtKyuyoSyoyo() = default;

// Qt sends a show event each time the window is shown again, so the flag limits the loading to the
// first one. It is set before Form_Load so that a show event arriving during the load cannot start
// a second one.
void prtKyuyoSyoyo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void prtKyuyoSyoyo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    const QDate today = QDate::currentDate();
    // Both parts are zero-padded because payMonth simply joins them: year 2024 and month 3 must
    // give "202403", not "20243".
    m_txtYear->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
    m_txtMonth->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    read_data();
}

// Joins the raw field texts. Until a field's leave step has normalised it the result may be
// shorter than six characters, and it then differs from m_listedMonth.
QString prtKyuyoSyoyo::payMonth() const
{
    return m_txtYear->text() + m_txtMonth->text();
}

// The two radio buttons share a parent and so exclude each other, which is why testing one is
// enough. "1" stands for salary and "2" for bonus in the queries.
QString prtKyuyoSyoyo::kind() const
{
    return m_optKyuyo->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
}

void prtKyuyoSyoyo::read_data()
{
    // The month and kind are stored first and the query is built from the stored copies, so the
    // record and the lists cannot name different statements. No other method changes these two
    // fields.
    m_listedMonth = payMonth();
    m_listedKind = kind();
    m_picker->read_data(SlipRepository::candidateSelect(),
                        SlipRepository::candidateParams(common::shared().CurrentCid, m_listedMonth, m_listedKind));
}

// With the year emptied, payMonth gives for instance "05" against a listed "202405", so a print is
// refused until a year is entered and the lists are read again.
void prtKyuyoSyoyo::txtYear_LostFocus()
{
    // An emptied year changes nothing: the lists stay those of the month they were read for.
    if (m_closing || m_txtYear->text().isEmpty())
        return;
    m_txtYear->setText(normalisedYear(m_txtYear->text()));
    read_data();
}

void prtKyuyoSyoyo::txtMonth_LostFocus()
{
    if (m_closing)
        return;
    // "3" becomes "03", "0" becomes "01" and "13" becomes "12". An empty month stays empty and,
    // unlike an empty year, still has the lists read, with the year alone as the key.
    m_txtMonth->setText(common::NormalizeMonth(m_txtMonth->text()));
    read_data();
}

bool prtKyuyoSyoyo::settleFocusedField()
{
    return m_settle.settleFocusedField();
}

bool prtKyuyoSyoyo::functionKeyPressed(int number)
{
    switch (number) {
    // A function key does not take the focus away from the field being edited, so its leave step
    // has to be run here before printing. The key counts as handled even when that step stops the
    // print.
    case 5:
        if (settleFocusedField())
            cmdPrint_Click();
        return true;
    case 6:
        close();
        return true;
    default:
        return false;
    }
}

// The checks run from cheapest to most intrusive: an empty choice, then a changed month or kind,
// then the printer setup. If the setup gives false, the method ends before any statement is read.
void prtKyuyoSyoyo::cmdPrint_Click()
{
    if (m_picker->rightCount() < 1) {
        common::ShowRefusal(kNothingChosen);
        return;
    }
    // The chosen employees are those of the month and kind the lists were read for; a print of
    // another month would find no statements and give blank slips.
    if (payMonth() != m_listedMonth || kind() != m_listedKind) {
        common::ShowRefusal(kMonthChanged);
        return;
    }
    if (!common::SetupPrinterPage(salary::kSlipFont, 10, platform::paper::B5, platform::orientation::Landscape, 25000,
                                  25000))
        return;
    platform::PrintSurface& printer = platform::currentPrinter();
    // The list is taken once before the run, and the loop below relies on its entry i - 1 being
    // row i of the right-hand grid.
    const QList<common::PickedEmployee> chosen = m_picker->chosen();
    // A slip's own title or figures report their failure and the run goes on; the frame, a new
    // page or the end of the document failing ends the run with nothing sent.
    common::RunPrintDocument(
        {QStringLiteral("prtKyuyoSyoyo.cmdPrint_Click"), kPrinterNotReady,
         [this](bool shown) { common::ShowFrameOverWindow(m_fmMsg, shown); }},
        [&] {
            m_originX = salary::kSlipOriginX;
            m_originY = salary::kSlipOriginY;
            // One query for the whole run rather than one a slip; should it fail, each slip reads
            // and reports its own as it always has.
            m_runStatements.emplace();
            // This error is deliberately not shown: dropping the container is enough to make
            // print_title fall back to single reads.
            int number = 0;
            QString description;
            if (!salary::SalaryRepository::readStoredStatements(common::shared().CurrentCid, m_listedMonth,
                                                                m_listedKind, *m_runStatements, number, description))
                m_runStatements.reset();
            // Counts from 1 to match the grid rows. A new page is started only between slips:
            // three employees give page breaks after the first and second and endDoc after the
            // third, so no blank page follows.
            for (int i = 1; i <= chosen.size(); ++i) {
                m_picker->gdRight()->setCurrentCell(i, 0);
                salary::print_frame(m_originX, m_originY);
                print_title(chosen[i - 1].code, chosen[i - 1].name, m_originX, m_originY);
                print_data(chosen[i - 1].code);
                if (i < chosen.size())
                    printer.newPage();
            }
            printer.endDoc();
        });
    // Lets go of the run's statements, so that they are neither kept in memory nor taken for
    // current ones afterwards.
    m_runStatements.reset();
}

// Takes the statement from the run's container if there is one, otherwise from its own query, and
// keeps it for print_data before anything is printed.
void prtKyuyoSyoyo::print_title(const QString& code, const QString& name, qint16 x, qint16 y)
{
    const std::optional<common::PrintFailure> failure = common::CatchPrintFailure([&] {
        const StoredSlipHeading heading{m_optKyuyo->isChecked(),
                                        m_txtYear->text() + QStringLiteral("年") + m_txtMonth->text() + QStringLiteral("月"),
                                        code, name, common::shared().CompanyName};
        salary::SlipWriter w(x, y);
        // Cleared before the read, so that if the read throws, print_data does not take the
        // previous employee's statement for this one.
        m_statementRead = false;
        if (m_runStatements) {
            // An employee absent from the container has no stored statement for this month and
            // kind; that is a finished answer, and no single read follows.
            const auto it = m_runStatements->constFind(code);
            m_readStatement = it == m_runStatements->constEnd() ? std::nullopt
                                                                 : std::optional<salary::SalaryStatement>(*it);
        } else {
            m_readStatement = storedStatement(payMonth(), code, kind());
        }
        // Set before the title is printed, so a failure while printing it still leaves the
        // statement usable for the figures.
        m_readCode = code;
        m_statementRead = true;
        // The header and the payment captions stand on every page, with or without a statement.
        printStoredTitle(w, heading, m_readStatement);
    });
    if (failure)
        common::ReportPrintFailure(*failure, QStringLiteral("prtKyuyoSyoyo.print_title"));
}

// Prints at the origin held in the members, which cmdPrint_Click sets at the start of the run,
// whereas print_title is handed its origin.
void prtKyuyoSyoyo::print_data(const QString& code)
{
    const std::optional<common::PrintFailure> failure = common::CatchPrintFailure([&] {
        // The row the title was printed from, read a moment ago in the same run; read afresh
        // when the title could not read it.
        const std::optional<salary::SalaryStatement> s = m_statementRead && m_readCode == code
            ? m_readStatement
            : storedStatement(payMonth(), code, kind());
        // The kept statement serves one slip only; a further call without a new title reads its
        // own.
        m_statementRead = false;
        // Without a statement the page keeps its frame, header and captions and simply has no
        // figures.
        if (!s)
            return;
        salary::SlipWriter w(m_originX, m_originY);
        printStoredData(w, m_optKyuyo->isChecked(), *s);
    });
    if (failure)
        common::ReportPrintFailure(*failure, QStringLiteral("prtKyuyoSyoyo.print_data"));
}

void prtKyuyoSyoyo::closeEvent(QCloseEvent* event)
{
    // Raised before the base class handles the close, because a field losing the focus on the way
    // out would otherwise run its leave step and query the lists once more.
    m_closing = true;
    FormBase::closeEvent(event);
    platform::showWindow(QStringLiteral("InOutMenu"));
}

} // namespace bonus
