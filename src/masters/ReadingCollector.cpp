/*
 * Listens to a name field and builds up its reading from the kana reported, remembering the name
 * as it stood before its last change.
 */
#include "ReadingCollector.h"

#include "common/Conversions.h"
#include "platform/TextField.h"

namespace masters {

// Both copies start from the present text, so a name already filled in counts as not empty.
ReadingCollector::ReadingCollector(platform::TextField* name, platform::TextField* reading, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_reading(reading)
    , m_current(name->text())
    , m_beforeLastChange(name->text())
{
    connect(m_name, &QLineEdit::textChanged, this, &ReadingCollector::nameChanged);
    connect(m_name, &platform::TextField::readingReported, this, &ReadingCollector::readingReported);
}

void ReadingCollector::nameChanged(const QString& text)
{
    m_beforeLastChange = m_current;
    m_current = text;
}

void ReadingCollector::readingReported(const QString& kana)
{
    // Typing 山田 into an empty field leaves the earlier text empty, so the old reading is cleared
    // before the new kana is added.
    if (common::TrimSpaces(m_beforeLastChange).isEmpty() || common::TrimSpaces(m_name->text()).isEmpty())
        m_reading->setText(QString());
    m_reading->setText(m_reading->text() + kana);
    // The next conversion appends, whatever the field held before this one.
    m_beforeLastChange = m_current;
}

} // namespace masters
