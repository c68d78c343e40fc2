// A print-preview window: shows one page of a printer at a zoom factor and a
// page offset. The page is not kept from a print job: when the window needs
// it, it calls its page-request link with itself, and the caller draws the
// current page on the window's printer with its normal printing code; the
// window records that drawing and shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_window.h"

class Printer;
struct ui_PreviewImpl;

// A fraction, kept reduced; numerator 0 means "whole page" to the preview.
struct Fraction {
  std::int32_t num = 0;
  std::int32_t den = 1;
  Fraction() = default;
  Fraction(std::int64_t n, std::int64_t d);
  Fraction operator*(const Fraction& other) const;
  bool operator==(const Fraction&) const = default;
  bool operator>(const Fraction& other) const;
  bool operator<=(const Fraction& other) const { return !(*this > other); }
};

class PrintPreviewWindow : public Window {
 public:
  explicit PrintPreviewWindow(Window* parent);
  ~PrintPreviewWindow() override;

  // The printer takes the job set-up (its paper); false when it refuses it.
  bool SetJobSetup(const std::vector<std::uint8_t>& setup);
  Printer* GetPrinter() const;
  void SetCurPage(std::uint16_t page);
  std::uint16_t GetCurPage() const;
  void SetZoom(const Fraction& zoom);
  const Fraction& GetZoom() const;
  void SetPageOffset(const Point& offset);
  Point GetPageOffset() const;
  // The window size the page needs at the zoom (whole page: fitted into area).
  Size CalcWindowSizePixel(const Size& area) const;
  // The page's full size in pixels at the zoom.
  Size GetPageSizePixel() const;
  Link SetRequestPageHdl(const Link& link);
  // Forgets the drawn page and asks for it again when next shown.
  void InvalidatePage();
  // Draws the current page now (calls the page-request link); for tests and
  // for callers that need the drawing before the next paint.
  void RequestPage();
  // How often the page was requested, and the texts the last drawing put on it.
  std::uint32_t GetRequestCount() const;
  std::vector<String> GetDrawnTexts() const;

  void Paint(const Rect& rect) override;

 private:
  std::unique_ptr<ui_PreviewImpl> m_preview;
};
