#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace masters {

// The title band of the employee register's print and display windows: the caption in bold 14
// points on the caption colour.
inline QLabel* makeRegisterTitle(QWidget* parent, const QString& caption)
{
    auto* title = new QLabel(caption, parent);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAutoFillBackground(true);
    title->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128); padding: 4px;"));
    return title;
}

} // namespace masters
