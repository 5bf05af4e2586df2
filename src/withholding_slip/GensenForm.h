#pragma once

#include <QString>
#include <QtGlobal>

// The empty plain-paper withholding-tax slip: the middle common to the four copies, the forms of
// copies 1 and 2 (the municipality's), copy 3 (the tax office's) and copy 4 (the recipient's, every
// number strip struck through), and the copy sequence that draws one copy's page. Positions are
// twips from the origin passed in, each sum checked to 16 bits (common::Twips16), drawn on the
// program's current printer; nothing here starts or ends a document.
namespace withholding_slip {

class GensenForm {
public:
    // The origin every copy of the plain paper is drawn at.
    static constexpr qint16 kOriginX = 1226;
    static constexpr qint16 kOriginY = 1000;

    // The common middle: captions and rules.
    static void print_Gensentitle_kyoutu(qint16 x, qint16 y);
    static void print_Gensenline_kyoutu(qint16 x, qint16 y);
    // Copies 1 and 2.
    static void print_Gensentitle12(qint16 x, qint16 y);
    static void print_Gensenline12(qint16 x, qint16 y);
    // Copy 3.
    static void print_Gensentitle3(qint16 x, qint16 y);
    static void print_Gensenline3(qint16 x, qint16 y);
    // Copy 4.
    static void print_Gensentitle4(qint16 x, qint16 y);
    static void print_Gensenline4(qint16 x, qint16 y);

    // The empty form of one copy (1 to 4): copies 2 to 4 start a new page; copies 1 and 2 get the
    // circled era year + 1, copies 3 and 4 their label and the year caption ("令和元年分" for 令和1
    // alone), copy 3 the 整理欄 box; every call ends with the era year in the status row's 年 cell.
    static void PrintByPlainPaper(qint16 copy, qint16 eraYear, const QString& eraName);

    // The year caption of copies 3 and 4.
    static QString yearCaption(qint16 eraYear, const QString& eraName);
};

} // namespace withholding_slip
