#pragma once

#include <QObject>
#include <QString>

namespace platform {
class TextField;
}

namespace masters {

// Fills a reading (furigana) field from the kana a name field reports for each conversion: a name
// typed into an empty field starts the reading afresh, each further conversion appends to it, and
// the reading field stays free to edit. The name field reports after the converted text has
// landed, so "empty" means empty before that conversion.
class ReadingCollector : public QObject {
    Q_OBJECT
public:
    ReadingCollector(platform::TextField* name, platform::TextField* reading, QObject* parent = nullptr);

private:
    void nameChanged(const QString& text);
    void readingReported(const QString& kana);

    platform::TextField* m_name;
    platform::TextField* m_reading;
    QString m_current;
    QString m_beforeLastChange;
};

} // namespace masters
