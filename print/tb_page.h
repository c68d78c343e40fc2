// The page area a text-block run prints into: the output device of a run.
// Coordinates are tenths of a millimetre from the page's top left corner.
// TvPageModel keeps every page as the report layer's drawing list (rpt_Op),
// so the pages can be read back by tests and drawn on a printer or preview
// with rpt_DrawOps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/report/rpt_render.h"

// A font of the template language: the report layer's font plus the
// fixed-pitch attribute that the attribute-D keywords switch.
struct TvFont {
  rpt_Font font;
  bool fixedPitch = false;
};

// How a device measures text; the default asks the report layer's fonts.
class TvMetrics {
 public:
  virtual ~TvMetrics() = default;
  virtual double TextWidth(const rpt_Font& font, const std::string& text) const;
  virtual double LineHeight(const rpt_Font& font) const;
};

// A metric that needs no font system: at 10 points every character is 2 mm
// wide and a line 5 mm high (both grow with the size). Serves measurements
// without a display and makes laid-out positions exact.
class TvFixedMetrics : public TvMetrics {
 public:
  double TextWidth(const rpt_Font& font, const std::string& text) const override;
  double LineHeight(const rpt_Font& font) const override;
};

class Printer;

class TvPageModel {
 public:
  // Page size in tenths of a millimetre (A4 by default); the metrics must
  // outlive the model (null: the report layer's).
  explicit TvPageModel(std::int32_t width = 2100, std::int32_t height = 2970, const TvMetrics* metrics = nullptr);

  std::int32_t Width() const { return m_width; }
  std::int32_t Height() const { return m_height; }
  double TextWidth(const TvFont& font, const std::string& text) const;
  double LineHeight(const TvFont& font) const;
  // Typographic points to tenths of a millimetre.
  static double PointsToMM10(double points) { return points * 254.0 / 72.0; }

  void StartPage();
  bool PageOpen() const { return m_open; }
  void EndPage() { m_open = false; }
  void DrawText(std::int32_t x, std::int32_t y, const std::string& text, const TvFont& font);
  void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t style);
  void DrawRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t style, std::int32_t fill);
  void DrawPicture(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const std::string& file);

  // Paper tray and two-state setting given at each new page.
  void SetPageSettings(std::int16_t tray, std::int32_t setting) { m_tray = tray; m_setting = setting; }
  std::int16_t Tray() const { return m_tray; }

  const std::vector<std::vector<rpt_Op>>& Pages() const { return m_pages; }
  // The texts of a page (from 1) as printed lines: the text items of the same
  // top edge joined left to right with one blank, lines top to bottom.
  std::vector<std::string> PageLines(std::size_t page) const;
  // Every page's lines, pages separated by a line "--- page n ---" from page 2 on.
  std::vector<std::string> AllLines() const;

  // Prints every page as one job on the printer (a device, or a PDF file the
  // printer was given); false when the job fails.
  bool Print(Printer* printer, const std::string& jobName) const;

 private:
  std::int32_t m_width;
  std::int32_t m_height;
  const TvMetrics* m_metrics;
  TvMetrics m_defaultMetrics;
  std::vector<std::vector<rpt_Op>> m_pages;
  bool m_open = false;
  std::int16_t m_tray = 0;
  std::int32_t m_setting = 0;
};
