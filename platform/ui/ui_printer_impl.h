// Internal to platform/ui: the Qt side of a Printer (the printer, the
// painter of the running job or of the preview page being drawn).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"

struct ui_PrinterImpl {
  std::unique_ptr<QPrinter> qprinter;
  std::unique_ptr<QPainter> painter;  // open during a job, or while a preview page is drawn
  String name;
  std::uint16_t copies = 1;
  bool collate = false;
  std::string printFile;
  std::string jobFile;   // the file the job writes ("" for a device)
  std::string tempFile;  // where the running job's pages go until EndJob puts them in place
  bool append = false;   // EndJob appends the pages to the existing job file
  bool jobActive = false;
  bool aborted = false;  // aborted, waiting for EndJob
  bool pageOpen = false;
  bool preview = false;  // a preview page's printer: draws into the page being recorded
  int pages = 0;
  int saved = 0;  // Push without Pop on the painter
  std::uint16_t error = 0;
  std::string errorText;  // German reason of the last failed output
  QFont font;
  std::vector<String> drawnTexts;  // texts of the preview page being recorded
  Link startHdl, endHdl, errorHdl;

  // A new Qt printer for the name (no name when the system does not know it).
  void Rebuild(const String& printerName);
  // Logical unit: a tenth of a millimetre.
  void ApplyScale();
  void DrawWatermark();
  // Ends the painter (restoring what Push saved first).
  bool EndPainter();
  // Puts the finished temporary file in place: appended to the job file or
  // replacing it. False (with errorText) when it is not whole or cannot be written.
  bool CommitFile();
  QFontMetricsF Metrics() const;
  double Ascent() const;
};
