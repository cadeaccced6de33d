#pragma once
// Measures of texts that screens ask for again at every paint (the same values, boxes and
// fonts ten times a second): laid-out bounds in a box and advance widths, kept so that a
// text is shaped once for its measure instead of at every paint. What a measure returns is
// what QFontMetrics returns for qfont(font); only the repeated shaping is saved.

#include <QRect>
#include <string>

#include "platform/panel/painter.h"

namespace panel {

// QFontMetrics(qfont(font)).boundingRect(QRect(0, 0, width, height), qtFlags, text): the
// text as laid out in a box of that size at the origin. The layout does not depend on
// where the box is, so a caller translates it to its box.
QRect textBoundsInBox(const std::string& text, Font font, int width, int height, int qtFlags);

// QFontMetrics(qfont(font)).horizontalAdvance(text).
int textAdvance(const std::string& text, Font font);

// Where the ink of a one-line text lies from the top left of its line:
// QFontMetrics(qfont(font)).tightBoundingRect(text) moved down by the font's ascent.
QRect textInkFromTop(const std::string& text, Font font);

// Forgets every kept measure (for tests).
void clearTextMeasures();

}  // namespace panel
