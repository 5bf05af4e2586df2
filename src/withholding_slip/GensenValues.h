#pragma once

#include "GensenData.h"

#include <QString>
#include <QtGlobal>

// One employee's slip values on paper: the employee's particulars from the employee master and
// the texts of the slip record, on one copy of the plain-paper slip (over the form the copy
// sequence has drawn) or on the preprinted form. Copies 1 and 2 carry every personal and corporate
// number; copy 3 leaves out those of the dependants under 16; copy 4 carries none; the preprinted
// form carries all. Nothing here starts a page or ends the document.
namespace withholding_slip {

class GensenValues {
public:
    // The origins the values are placed from.
    static constexpr qint16 kPlainX = 1270;
    static constexpr qint16 kPlainY = 1050;
    static constexpr qint16 kPreprintedX = 565;
    static constexpr qint16 kPreprintedY = -60;

    // The particulars, then every value of one plain-paper copy (1 to 4). A value that cannot be
    // read (a flag or an amount that is no number) throws common::RuntimeError to the caller.
    static void print_gensen_data(qint16 copy, const QString& code, const QString& year, const GensenData& data,
                                  qint16 x, qint16 y);
    // The particulars, then every value on the preprinted form.
    static void print_gensen_data_genshi(const QString& code, const QString& year, const GensenData& data,
                                         qint16 x, qint16 y);

    // How a free text is laid out in its box: characters a line, their pitch and line step in
    // twips, and the font size. A text too long for the box at the form's size is rewrapped in a
    // smaller size with more characters a line, down to the size at which it fits (1 at least).
    // Lines break as breakLines() breaks them, so that none starts with a closing mark. lines counts
    // the lines of a text the box holds; of one it cannot hold at that size, only as many as show it
    // (of a beginning one character longer than the box holds).
    struct Wrap {
        int points = 5;
        int pitch = 100;
        int perLine = 10;
        int lines = 0;
    };
    static Wrap fitWrap(const QString& text, int width, int height, int points, int pitch);

private:
    static void print_gensen_title(qint16 copy, const QString& code, const QString& year, qint16 x, qint16 y);
    static void print_gensen_title_genshi(const QString& code, const QString& year, qint16 x, qint16 y);
};

} // namespace withholding_slip
