#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace platform {

void installJapaneseFontSubstitutes()
{
    const QStringList mincho{QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")};
    const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")};
    const QStringList pMincho{QStringLiteral("IPAPMincho"), QStringLiteral("IPAP明朝"),
                              QStringLiteral("IPAMincho")};
    const QStringList pGothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック"),
                              QStringLiteral("IPAGothic")};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
    QFont::insertSubstitutions(QStringLiteral("MS Mincho"), mincho);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), gothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), pMincho);
    QFont::insertSubstitutions(QStringLiteral("MS PMincho"), pMincho);
    QFont::insertSubstitutions(kWindowFontFamily, pGothic);
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), pGothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ＵＩ ゴシック"), pGothic);
}

void installJapaneseFonts()
{
    installJapaneseFontSubstitutes();
    // Only the face changes: the desktop's size stays, so every window keeps its layout.
    QFont font = QApplication::font();
    font.setFamilies({kWindowFontFamily});
    // Without a class name this also drops the desktop's faces for particular kinds of widget
    // (menus, tooltips, message boxes), which would otherwise keep a Latin-first face.
    QApplication::setFont(font);
}

} // namespace platform
