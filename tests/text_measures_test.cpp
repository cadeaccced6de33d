// Kept text measures: every measure, asked once or again, is what Qt's font metrics give for
// that text, font and box, so texts that differ only in font, box or flags never share one.

#include "platform/panel/text_measures.h"

#include <QFontMetrics>
#include <QString>

#include "platform/panel/panel_internal.h"
#include "tests/panel_fixture.h"

namespace {

struct MeasureCase {
    std::string text;
    Font font;
    int width, height, flags;
};
const MeasureCase kCases[] = {
    {"21.5%", {16, 400}, 80, 20, Qt::AlignCenter},
    {"21.5%", {40, 700}, 80, 20, Qt::AlignCenter},  // same text, another font
    {"21.5%", {16, 400}, 200, 60, Qt::AlignRight},  // same text and font, another box
    {"SP 15.5%", {12, 400}, 100, 16, Qt::AlignLeft},
    {"LINE ONE\nLINE TWO", {14, 700}, 120, 40, Qt::AlignLeft},
    {"gy", {20, 400}, 50, 30, Qt::AlignLeft},  // ink below the baseline
};

TEST(TextMeasures, KeptMeasuresAreQtsForTheirOwnTextFontAndBox) {
    panel::clearTextMeasures();
    for (int round = 0; round < 2; ++round) {  // measured, then found kept
        for (const MeasureCase& c : kCases) {
            SCOPED_TRACE(c.text + " at " + std::to_string(c.font.height) + " px, round " +
                         std::to_string(round));
            const QFontMetrics fm(panel::qfont(c.font));
            const QString text = QString::fromStdString(c.text);
            EXPECT_EQ(panel::textBoundsInBox(c.text, c.font, c.width, c.height, c.flags),
                      fm.boundingRect(QRect(0, 0, c.width, c.height), c.flags, text));
            EXPECT_EQ(panel::textAdvance(c.text, c.font), fm.horizontalAdvance(text));
            EXPECT_EQ(panel::textInkFromTop(c.text, c.font),
                      fm.tightBoundingRect(text).translated(0, fm.ascent()));
        }
    }
}

}  // namespace
