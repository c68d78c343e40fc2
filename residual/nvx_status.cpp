#include "residual/nvx_status.h"

#include "residual/nvx_exception.h"

namespace nvx {

CNvxStatus::CNvxStatus(const t_NvxVorgabe* options, int runMode) : runMode_(runMode) {
  if (!options) throw CNvxException("Konstruktion CNvxStatus", 40);
  Reset();
  SetzeVorgaben(*options);
  state_ = runMode_ == 1 ? 5 : 1;
  if (state_ != 5) BestimmeAnzeigeArt();
}

void CNvxStatus::Reset() {
  for (int i = 0; i < 10; ++i) lz_[i] = ll_[i] = 0;
  inputKind_ = aenderung_ = kategorie_ = befehl_ = anzeigeArt_ = 1;
  waehrungGesetzt_ = waehrung_;
  waehrungVorher_ = 1;
}

void CNvxStatus::SetzeVorgaben(const t_NvxVorgabe& o) {
  switch (o.resultUnit) {
    case 1: anzeige_ = 2; waehrung_ = 2; break;
    case 2: anzeige_ = 3; waehrung_ = 3; break;
    case 3: anzeige_ = 4; break;
    case 4: anzeige_ = 6; break;
    default: break;
  }
  if (o.priceBasis == 1 || o.priceBasis == 2) preisBasis_ = o.priceBasis + 1;
  if (o.vatMode == 1 || o.vatMode == 2) mwstModus_ = o.vatMode + 1;
  switch (o.curve) {
    case 'A': kurve_ = 3; break;
    case 'B': kurve_ = 4; break;
    case 'C': kurve_ = 2; break;
    default: break;
  }
  switch (o.saMode) {
    case 1: saModus_ = 2; break;
    case 2: saModus_ = 4; break;
    case 3: saModus_ = 3; break;
    default: break;
  }
  if (o.mileageUnit == 1) llEinheit_ = 3;
  if (o.mileageUnit == 2) llEinheit_ = 2;
  if (o.newECode <= 1) neuerECode_ = o.newECode;
}

CNvxStatus::Vorgaben CNvxStatus::GetVorgaben() const {
  return {anzeige_, preisBasis_, mwstModus_, kurve_, saModus_, llEinheit_, waehrungGesetzt_, neuerECode_};
}

void CNvxStatus::BestimmeAnzeigeArt() {
  if (anzeige_ == 5 || anzeige_ == 6) {
    anzeigeArt_ = 8;
    return;
  }
  if (llEinheit_ != 2 && llEinheit_ != 3) return;
  const int thousands = llEinheit_ == 2;
  switch (anzeige_) {
    case 2: anzeigeArt_ = thousands ? 2 : 3; break;
    case 3: anzeigeArt_ = thousands ? 4 : 5; break;
    case 4: anzeigeArt_ = thousands ? 6 : 7; break;
    default: break;
  }
}

int CNvxStatus::FindeLz(int months) const {
  for (int i = 0; i < 10; ++i)
    if (lz_[i] == months) return i;
  return -1;
}

int CNvxStatus::AnzahlLz() const {
  int n = 0;
  for (int v : lz_) n += v > 0;
  return n;
}

int CNvxStatus::AnzahlLl() const {
  int n = 0;
  for (int v : ll_) n += v > 0;
  return n;
}

void CNvxStatus::SetzeWaehrung(int code) {
  waehrungVorher_ = waehrungGesetzt_;
  waehrung_ = waehrungGesetzt_ = code;
}

void CNvxStatus::Befehl(int c) {
  befehl_ = (c >= 1 && c <= 17) ? c : 0;
  switch (c) {
    case 2: anzeige_ = 2; SetzeWaehrung(2); break;
    case 3: anzeige_ = 3; SetzeWaehrung(3); break;
    case 4: anzeige_ = 4; break;
    case 5:
      if (llEinheit_ == 2) anzeige_ = 6;
      if (llEinheit_ == 3) anzeige_ = 5;
      break;
    case 6: case 7: preisBasis_ = c - 4; break;
    case 8: case 9: mwstModus_ = c - 6; break;
    case 10: case 11: case 12: kurve_ = c - 8; break;
    case 13: saModus_ = 2; break;
    case 14: saModus_ = 4; break;
    case 15: saModus_ = 3; break;
    case 16: llEinheit_ = 2; if (anzeige_ == 5) anzeige_ = 6; break;
    case 17: llEinheit_ = 3; if (anzeige_ == 6) anzeige_ = 5; break;
    default: break;
  }
}

bool CNvxStatus::EditLz(int i, int v) {
  if (i < 0 || i >= 10) return false;
  aktLz_ = i;
  const int old = lz_[i];
  if (old == 0 && v != 0) {
    lz_[i] = v;
    aenderung_ = 2;
    return HatLl();
  }
  if (old > 0 && v == 0) {
    lz_[i] = 0;
    aenderung_ = 4;
    return HatLl();
  }
  if (old > 0 && v > 0 && old != v) {
    lz_[i] = v;
    aenderung_ = 3;
    return HatLl();
  }
  if ((old > 0 && old == v) || (old == 0 && v == 0)) aenderung_ = 1;
  return false;
}

void CNvxStatus::SpeichereLl(int i, int v) {
  if (llEinheit_ == 2) ll_[i] = v * 1000;
  if (llEinheit_ == 3) ll_[i] = v;
}

bool CNvxStatus::EditLl(int i, int v) {
  if (i < 0 || i >= 10) return false;
  aktLl_ = i;
  const int old = ll_[i];
  if (old == 0 && v != 0) {
    SpeichereLl(i, v);
    aenderung_ = 2;
    return true;
  }
  if (old > 0 && v == 0) {
    SpeichereLl(i, 0);
    aenderung_ = 4;
    return true;
  }
  if (old > 0 && v > 0) {
    const int km = llEinheit_ == 2 ? v * 1000 : v;
    if (km != GetAktLl()) {
      SpeichereLl(i, v);
      aenderung_ = 3;
      return true;
    }
  }
  aenderung_ = 1;
  return false;
}

bool CNvxStatus::Verarbeite(int k, int i, int g, int c, int v) {
  state_ = 3;
  inputKind_ = (k >= 1 && k <= 4) ? k : 0;
  kategorie_ = (g >= 1 && g <= 7) ? g : 0;
  Befehl(c);
  bool f = false;
  switch (inputKind_) {
    case 2: f = EditLz(i, v); break;
    case 3: f = EditLl(i, v); break;
    case 4: f = befehl_ >= 6 && befehl_ <= 15; break;
    default: break;
  }
  const bool changed = aenderung_ >= 2 && aenderung_ <= 4;
  if (inputKind_ == 2) {
    state_ = changed && f ? 3 : 4;
  } else if (inputKind_ == 3) {
    if (aenderung_ == 1) state_ = 4;
    else if (changed && f) state_ = HatLz() ? 3 : 4;
  } else if (inputKind_ == 4) {
    state_ = 3;
  }
  return f;
}

bool CNvxStatus::Vorbelege(const std::int16_t* lz, int n, const std::int32_t* ll, int m) {
  aenderung_ = 2;
  for (int i = 0; i < n && i < 10; ++i) lz_[i] = lz[i];
  for (int i = 0; i < m && i < 10; ++i) ll_[i] = ll[i];
  return n == AnzahlLz() && m == AnzahlLl();
}

bool CNvxStatus::VorbelegeBatch(const std::int16_t* lz, int n, const std::int32_t* ll, int m) {
  if (runMode_ != 1 || state_ != 5) return false;
  return Vorbelege(lz, n, ll, m);
}

bool CNvxStatus::VorbelegeDialog(const std::int16_t* lz, int n, const std::int32_t* ll, int m) {
  if (runMode_ != 3) return false;
  return Vorbelege(lz, n, ll, m);
}

}  // namespace nvx
