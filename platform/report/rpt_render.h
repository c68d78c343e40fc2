// The drawing list of a laid-out page and the font measures the layout
// needs: the report engine lays its pages out into it, and the text-block
// language draws its page area through it. Lengths are tenths of a
// millimetre, as the printers of platform/ui draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Printer;
class QPainter;
class String;

struct rpt_Font {
  std::string face = "Arial";
  double size = 10.0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::uint8_t red = 0, green = 0, blue = 0;
};

struct rpt_Op {
  enum class Kind : std::uint8_t { Text, Line, Rect, Picture };
  Kind kind = Kind::Text;
  std::int32_t x = 0, y = 0;    // text: top left of the cell; picture and rectangle: top left
  std::int32_t x2 = 0, y2 = 0;  // line: end; rectangle and picture: bottom right
  std::int32_t width = 0;       // line width (0: the thinnest)
  std::string text;             // text, or the picture file
  rpt_Font font;
};

// Width and line height of a text in the font.
double rpt_TextWidth(const rpt_Font& font, const std::string& text);
double rpt_LineHeight(const rpt_Font& font);
// Draws the list on the printer's open page (or preview page).
void rpt_DrawOps(const std::vector<rpt_Op>& ops, Printer* printer);
// Draws the list with a painter whose unit is a tenth of a millimetre; the
// texts drawn are added to drawnTexts when it is given.
void rpt_PaintOps(const std::vector<rpt_Op>& ops, QPainter* painter, std::vector<String>* drawnTexts);
// The drawing list of a laid-out page of the job (from 1); null when there is none.
const std::vector<rpt_Op>* rpt_PageOps(std::int32_t job, std::int32_t page);
