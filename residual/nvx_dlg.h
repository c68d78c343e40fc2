// The forecast dialog's logic: the texts of the 10 x 10 matrix, of the
// duration and mileage entries, of the default-mileage row and of the
// vehicle and price header; the deferred check of an entry; the six option
// groups; reset. Every change goes to the run status, which decides whether
// the engine computes again; the dialog then refreshes what changed.
//
// The window that shows these texts binds to this class by control id; the
// class itself holds no window, so the same logic runs under tests.
#pragma once

#include <array>
#include <map>
#include <string>

namespace nvx {

class CRestWert;

// Control ids of the dialog template.
enum : int {
  NVX_ID_LL0 = 1021,    // mileage entries 1021..1030 (rows)
  NVX_ID_LZ0 = 1031,    // duration entries 1031..1040 (columns)
  NVX_ID_CELL0 = 1063,  // cells 1063 + 10 row + column
  NVX_ID_KVR0 = 1172,   // default mileages 1172..1181
  NVX_ID_BTN_KM = 1008, // display "in Km" / "in TKm"
};

class CNvxDlg {
 public:
  explicit CNvxDlg(CRestWert* engine, bool zus1);

  // Opening: limits, fixed labels, vehicle header, options, the first fill.
  void OnInitDialog();
  // The deferred check of one entry that lost the focus: the message to
  // show (the entry keeps the focus then), or empty when it was taken over.
  std::string OnLZEditLostFocus(int id, const std::string& text);
  std::string OnLLEditLostFocus(int id, const std::string& text);
  // An option button clicked (ignored once after the Tab key).
  void OnOption(int id);
  // Empties all entries and reports each as 0, twice.
  void OnReset();
  void SetTabFlag() { tab_ = true; }
  // The checks are skipped while the switch is off (mouse down on Cancel,
  // another application active); the next check sets it again.
  void SetValidation(bool on) { validation_ = on; }

  // The text shown by a control; empty for an unknown id.
  std::string Text(int id) const;
  const std::string& Tip(int row, int column) const { return tips_.at(row).at(column); }
  // The selected button of an option group (2 display .. 7 mileage unit), 0 for none.
  int Selected(int group) const;

 private:
  int ProcessDlgInit();
  void ProcessDlgFirstTimeInit();
  void UpdateKopfdatenPreise();
  void UpdateKopfdatenLaufleistungInTkmOderKm();
  void UpdateEingabeFelderLaufzeiten();
  void UpdateEingabeFelderLaufLeistungen(int unit);
  void UpdateDlgAlleOptionen();
  void UpdateKvrLaufLeistungen();
  void PrepareDialogDataCol(int column, const std::string& format, int kind);
  void PrepareDialogDataRow(int row, const std::string& format, int kind);
  std::string GetInvalidLlMsg() const;
  void Report(int kind, int index, int group, int command, int value);

  CRestWert* engine_;
  bool zus1_;
  std::array<std::array<std::string, 10>, 10> cells_;
  std::array<std::array<std::string, 10>, 10> tips_;
  std::map<int, std::string> texts_;  // entries, default mileages, header
  int maxLz_ = 0;
  int maxLl_ = 0;
  bool validation_ = true;
  bool tab_ = false;
};

}  // namespace nvx
