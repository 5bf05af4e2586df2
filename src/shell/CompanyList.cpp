#include "CompanyList.h"

#include "common/SharedState.h"

namespace shell {

CompanyList::CompanyList(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        common::shared().CompanyName = currentText();
        if (!m_filling)
            Q_EMIT chosen();
    });
    common::CompanyDirectory& directory = common::CompanyDirectory::instance();
    connect(&directory, &common::CompanyDirectory::entriesChanged, this, &CompanyList::refill);
    connect(&directory, &common::CompanyDirectory::selectRequested, this, &CompanyList::selectOnRequest);
}

QString CompanyList::selectedCode() const
{
    const int index = currentIndex();
    if (index < 0)
        return {};
    // The entry keeps the code's number; the code is that number with at least two digits.
    return QStringLiteral("%1").arg(itemData(index).toInt(), 2, 10, QLatin1Char('0'));
}

void CompanyList::refill()
{
    const auto& entries = common::CompanyDirectory::instance().entries();
    const QString current = common::shared().CurrentCid;
    m_filling = true;
    clear();
    int selected = -1;
    for (int i = 0; i < entries.size(); ++i) {
        addItem(entries[i].name, entries[i].code.toInt());
        if (entries[i].code == current)
            selected = i;
    }
    setCurrentIndex(selected);
    m_filling = false;
    common::shared().CompanyName = currentText();
    // The current company's entry is gone (deleted): the first entry is selected, which switches.
    if (selected < 0 && !entries.isEmpty() && current != common::kNoCompany)
        setCurrentIndex(0);
}

void CompanyList::selectOnRequest(const QString& code)
{
    const int i = common::CompanyDirectory::instance().indexOf(code);
    if (i < 0)
        return;
    if (currentIndex() == i)
        Q_EMIT chosen(); // the same entry: the switch itself sees that nothing changes
    else
        setCurrentIndex(i);
}

} // namespace shell
