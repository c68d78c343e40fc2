#include "residual/nvx_dlg.h"

#include <cstdio>
#include <cstdlib>

#include "residual/nvx_dlgformat.h"
#include "residual/nvx_kfz.h"
#include "residual/nvx_log.h"
#include "residual/nvx_restwert.h"
#include "residual/nvx_status.h"

namespace nvx {

namespace {

constexpr int kMaxLz = 72;
constexpr int kMaxLlTkm = 99;
constexpr int kMaxLlKm = 99000;

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Decimal(int value) { return std::to_string(value); }

// The decimal integer at the start of a text; false when it starts otherwise.
bool LeadingInteger(const std::string& text, int* value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > 2147483647L) v = 2147483647L;
  }
  *value = static_cast<int>(v);
  return true;
}

// Button of each option group by status value; group -> {value, id}.
struct t_Button {
  int group, value, id, command;
};
constexpr t_Button kButtons[] = {
    {2, 3, 1006, 3},  {2, 4, 1007, 4},  {2, 5, 1008, 5},  {2, 6, 1008, 5},  {3, 2, 1009, 6},
    {3, 3, 1010, 7},  {4, 2, 1011, 8},  {4, 3, 1012, 9},  {5, 2, 1013, 10}, {5, 3, 1014, 11},
    {5, 4, 1015, 12}, {6, 2, 1016, 13}, {6, 4, 1017, 14}, {6, 3, 1018, 15}, {7, 2, 1019, 16},
    {7, 3, 1020, 17},
};

}  // namespace

CNvxDlg::CNvxDlg(CRestWert* engine, bool zus1) : engine_(engine), zus1_(zus1) {
  for (auto& row : cells_) row.fill("0,0");
  for (int c = 0; c < 10; ++c) texts_[NVX_ID_KVR0 + c] = "0";
  for (int i = 0; i < 10; ++i) texts_[NVX_ID_LZ0 + i] = texts_[NVX_ID_LL0 + i] = "";
}

std::string CNvxDlg::Text(int id) const {
  if (id >= NVX_ID_CELL0 && id < NVX_ID_CELL0 + 100) {
    const int i = id - NVX_ID_CELL0;
    return cells_[i / 10][i % 10];
  }
  const auto it = texts_.find(id);
  return it == texts_.end() ? std::string() : it->second;
}

int CNvxDlg::Selected(int group) const {
  const CNvxStatus& s = engine_->Status();
  const int value = group == 2 ? s.GetAnzeige() : group == 3 ? s.GetPreisBasis() : group == 4 ? s.GetMwstModus()
                  : group == 5 ? s.GetKurve() : group == 6 ? s.GetSaModus() : group == 7 ? s.GetLlEinheit() : 0;
  for (const t_Button& b : kButtons)
    if (b.group == group && b.value == value) return b.id;
  return 0;
}

void CNvxDlg::OnInitDialog() {
  c_FnTrace trace("CNvxDlg::OnInitDialog()", __FILE__, __LINE__);
  maxLz_ = kMaxLz;
  const CKfz& kfz = engine_->Kfz();
  texts_[1044] = "ccm";
  texts_[1045] = "kW";
  texts_[1046] = "PS";
  texts_[1047] = texts_[1052] = "LNP";
  texts_[1048] = texts_[1055] = "m. USt.";
  texts_[1050] = texts_[1054] = "o. USt.";
  texts_[1051] = "Sonderausstattung";
  texts_[1042] = "KBA";
  texts_[1183] = "KVR E-Code";
  texts_[1043] = zus1_ ? "Zus.1" : "Code";
  texts_[1041] = "Restwerte vom akt. LNP";
  texts_[1059] = "Laufzeit in Monaten";
  texts_[1060] = "KVR-Vorgabe *";
  texts_[1061] = "* Durchschnittliche Laufleistung nach KVR";
  texts_[1062] = kfz.Bezeichnung();
  texts_[1163] = kfz.Ccm();
  texts_[1164] = kfz.Kw();
  texts_[1165] = Format("%.f", kfz.Ps());
  texts_[1171] = kfz.KbaText();
  texts_[1184] = kfz.ECode();
  texts_[1170] = zus1_ ? kfz.ECodeContainer() : kfz.Schluessel();
  ProcessDlgFirstTimeInit();
}

void CNvxDlg::ProcessDlgFirstTimeInit() {
  CNvxStatus& s = engine_->Status();
  if (s.GetRunMode() == 3) {
    UpdateEingabeFelderLaufLeistungen(s.GetLlEinheit());
    UpdateEingabeFelderLaufzeiten();
    UpdateDlgAlleOptionen();
    s.SetRunMode(2);
  }
  UpdateKopfdatenPreise();
  UpdateKopfdatenLaufleistungInTkmOderKm();
  s.SetStateGefuellt();
}

void CNvxDlg::UpdateKopfdatenPreise() {
  const int currency = engine_->Status().GetWaehrung();
  if (currency != 2 && currency != 3) return;
  const bool euro = currency == 3;
  for (int id : {1166, 1049, 1053, 1056}) texts_[id] = euro ? "EUR" : "DM";
  const CKfz& kfz = engine_->Kfz();
  const CSonderAusstattungListe& sa = kfz.Sonderausstattung();
  auto amount = [](double v) { return FormatDecimalNumber(Format("%.2f", v)); };
  texts_[1169] = amount(euro ? kfz.Listenpreis().euro : kfz.Listenpreis().dm);
  texts_[1057] = amount(euro ? kfz.ListenpreisNetto().euro : kfz.ListenpreisNetto().dm);
  texts_[1167] = amount(euro ? sa.RBruttoEuro() + sa.TBruttoEuro() : sa.RBruttoDm() + sa.TBruttoDm());
  texts_[1168] = amount(euro ? sa.RNettoEuro() + sa.TNettoEuro() : sa.RNettoDm() + sa.TNettoDm());
}

void CNvxDlg::UpdateKopfdatenLaufleistungInTkmOderKm() {
  const int unit = engine_->Status().GetLlEinheit();
  if (unit == 2) {
    maxLl_ = kMaxLlTkm;
    texts_[1058] = "Laufleistung\nTKm / Jahr";
    texts_[NVX_ID_BTN_KM] = "in TKm";
  } else if (unit == 3) {
    maxLl_ = kMaxLlKm;
    texts_[1058] = "Laufleistung\n Km / Jahr";
    texts_[NVX_ID_BTN_KM] = "in Km";
  }
}

void CNvxDlg::UpdateEingabeFelderLaufzeiten() {
  const CNvxStatus& s = engine_->Status();
  for (int c = 0; c < 10; ++c)
    if (s.GetLz(c) > 0) texts_[NVX_ID_LZ0 + c] = Decimal(s.GetLz(c));
}

void CNvxDlg::UpdateEingabeFelderLaufLeistungen(int unit) {
  const CNvxStatus& s = engine_->Status();
  if (unit != 2 && unit != 3) return;
  for (int r = 0; r < 10; ++r)
    if (s.GetLl(r) > 0) texts_[NVX_ID_LL0 + r] = FormatNumber(Decimal(unit == 2 ? s.GetLl(r) / 1000 : s.GetLl(r)));
}

void CNvxDlg::UpdateDlgAlleOptionen() {
  int kind = 0;
  const std::string format = FormatToolTips(engine_->Status(), &kind);
  for (int c = 0; c < 10; ++c) PrepareDialogDataCol(c, format, kind);
  UpdateKvrLaufLeistungen();
}

void CNvxDlg::UpdateKvrLaufLeistungen() {
  const CNvxStatus& s = engine_->Status();
  for (int c = 0; c < 10; ++c) {
    double value = 0;
    if (s.GetLz(c) > 0) {
      (void)engine_->BerechneKvrVorgabeLl(s.GetLz(c), c);
      value = s.GetLlEinheit() == 2 ? engine_->GetKvrTkm(c) : engine_->GetKvrKm(c);
    }
    texts_[NVX_ID_KVR0 + c] = FormatNumber(Format("%.f", value));
  }
}

void CNvxDlg::PrepareDialogDataCol(int column, const std::string& format, int kind) {
  if (column < 0 || column > 9) return;
  const int mode = engine_->Status().GetAnzeige();
  for (int r = 0; r < 10; ++r) {
    cells_[r][column] = PrepareCell(*engine_, cells_[r][column], r, column, mode);
    tips_[r][column] = PrepareToolTip(*engine_, format, r, column, kind);
  }
}

void CNvxDlg::PrepareDialogDataRow(int row, const std::string& format, int kind) {
  if (row < 0 || row > 9) return;
  const int mode = engine_->Status().GetAnzeige();
  for (int c = 0; c < 10; ++c) {
    cells_[row][c] = PrepareCell(*engine_, cells_[row][c], row, c, mode);
    tips_[row][c] = PrepareToolTip(*engine_, format, row, c, kind);
  }
}

int CNvxDlg::ProcessDlgInit() {
  CNvxStatus& s = engine_->Status();
  if (s.GetState() == 4) return 0;
  int kind = 0;
  if (s.GetInputKind() == 4) {
    if (s.GetKategorie() == 7) {
      UpdateKopfdatenLaufleistungInTkmOderKm();
      UpdateDlgAlleOptionen();
      UpdateEingabeFelderLaufLeistungen(s.GetLlEinheit());
    } else if (s.GetKategorie() >= 2 && s.GetKategorie() <= 6) {
      UpdateDlgAlleOptionen();
    }
  } else if (s.GetInputKind() == 3 && s.GetAenderung() >= 2) {
    const std::string format = FormatToolTips(s, &kind);
    if (s.HatLz() && s.GetAktLlIndex() != -1) PrepareDialogDataRow(s.GetAktLlIndex(), format, kind);
    UpdateKvrLaufLeistungen();
  } else if (s.GetInputKind() == 2 && s.GetAenderung() >= 2) {
    const std::string format = FormatToolTips(s, &kind);
    if (s.HatLl() && s.GetAktLzIndex() != -1) PrepareDialogDataCol(s.GetAktLzIndex(), format, kind);
    UpdateKvrLaufLeistungen();
  }
  if (s.IstWaehrungGeaendert()) UpdateKopfdatenPreise();
  return 1;
}

void CNvxDlg::Report(int kind, int index, int group, int command, int value) {
  if (engine_->Status().Verarbeite(kind, index, group, command, value)) (void)engine_->Ermittle();
  (void)ProcessDlgInit();
}

std::string CNvxDlg::OnLZEditLostFocus(int id, const std::string& text) {
  tab_ = false;
  std::string message;
  if (validation_ && id >= NVX_ID_LZ0 && id < NVX_ID_LZ0 + 10) {
    int value = 0;
    texts_[id] = text;
    if (!text.empty() && !LeadingInteger(text, &value)) value = engine_->Status().GetLz(id - NVX_ID_LZ0);
    if (!text.empty() && (value < 6 || value > maxLz_)) {
      message = "Geben Sie eine ganze Zahl zwischen 6 und " + Decimal(maxLz_) + " ein.";
    } else {
      Report(2, id - NVX_ID_LZ0, 1, 1, value);
    }
  }
  validation_ = true;
  return message;
}

std::string CNvxDlg::GetInvalidLlMsg() const {
  const int unit = engine_->Status().GetLlEinheit();
  if (unit == 2) return "Die Laufleistung darf h\xF6" "chstens " + FormatNumber(Decimal(maxLl_)) + " TKM betragen";
  if (unit == 3) return "Die Laufleistung darf h\xF6" "chstens " + FormatNumber(Decimal(maxLl_)) + " KM betragen.";
  return {};
}

std::string CNvxDlg::OnLLEditLostFocus(int id, const std::string& text) {
  tab_ = false;
  std::string message;
  if (validation_ && id >= NVX_ID_LL0 && id < NVX_ID_LL0 + 10) {
    std::string digits;
    for (char c : text)
      if (c != '.') digits += c;
    int value = 0;
    const int row = id - NVX_ID_LL0;
    if (!digits.empty() && !LeadingInteger(digits, &value)) {
      const CNvxStatus& s = engine_->Status();
      value = s.GetLlEinheit() == 2 ? s.GetLl(row) / 1000 : s.GetLl(row);
    }
    texts_[id] = FormatNumber(digits);
    if (!texts_[id].empty() && !(value >= 1 && value <= maxLl_)) {
      message = GetInvalidLlMsg();
    } else {
      Report(3, row, 1, 1, value);
    }
  }
  validation_ = true;
  return message;
}

void CNvxDlg::OnOption(int id) {
  if (tab_) {
    tab_ = false;
    return;
  }
  for (const t_Button& b : kButtons) {
    if (b.id != id) continue;
    Report(4, 1, b.group, b.command, 0);
    return;
  }
}

void CNvxDlg::OnReset() {
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 10; ++i) texts_[NVX_ID_LZ0 + i] = texts_[NVX_ID_LL0 + i] = "";
    tab_ = false;
    validation_ = true;
    for (int id = NVX_ID_LZ0; id < NVX_ID_LZ0 + 10; ++id) (void)OnLZEditLostFocus(id, "");
    for (int id = NVX_ID_LL0; id < NVX_ID_LL0 + 10; ++id) (void)OnLLEditLostFocus(id, "");
  }
}

}  // namespace nvx
