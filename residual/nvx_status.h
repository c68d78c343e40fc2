// The run status of one forecast call: what the caller asked for, what the
// user entered and chose in the dialog, and what must be recomputed.
//
// Codes (the option record's codes are mapped in SetzeVorgaben):
//   display unit 2 DM, 3 EUR, 4 percent, 5 total km (mileages in km),
//     6 total km (mileages in thousands); currency 2 DM, 3 EUR;
//   price basis 2 dealer purchase, 3 dealer sale; VAT mode 2 without, 3 with;
//   curve 2 Min, 3 supplier, 4 Max; special equipment 2 all R, 3 all T,
//     4 per item; mileage unit 2 thousands, 3 km;
//   state 1 opened, 2 dialog filled, 3 recomputation due, 4 nothing due,
//     5 batch preset pending; input kind 2 duration, 3 mileage, 4 option;
//   change kind 1 nothing, 2 filled, 3 changed, 4 emptied.
#pragma once

#include <cstdint>

#include "residual/nvx_api.h"

namespace nvx {

class CNvxStatus {
 public:
  // Throws CNvxException (reason 40) without an option record.
  CNvxStatus(const t_NvxVorgabe* options, int runMode);

  void Reset();
  void SetzeVorgaben(const t_NvxVorgabe& options);
  struct Vorgaben {
    int anzeige, preisBasis, mwstModus, kurve, saModus, llEinheit, waehrung;
    std::uint8_t neuerECode;
  };
  Vorgaben GetVorgaben() const;
  // Applies one input of the dialog; true when a recomputation is due.
  bool Verarbeite(int inputKind, int index, int category, int command, int value);
  // Presets of a batch run (run mode 1, state 5) and of a dialog with
  // presets (run mode 3): true when both counts equal the values above 0.
  bool VorbelegeBatch(const std::int16_t* lz, int n, const std::int32_t* ll, int m);
  bool VorbelegeDialog(const std::int16_t* lz, int n, const std::int32_t* ll, int m);
  void BestimmeAnzeigeArt();
  int FindeLz(int months) const;
  int AnzahlLz() const;
  int AnzahlLl() const;
  bool HatLz() const { return AnzahlLz() > 0; }
  bool HatLl() const { return AnzahlLl() > 0; }
  void SetAktLlIndex(int i) { if (i >= 0 && i < 10) aktLl_ = i; }
  void SetAktLzIndex(int i) { if (i >= 0 && i < 10) aktLz_ = i; }
  void SetRunMode(int mode) { runMode_ = (mode >= 1 && mode <= 3) ? mode : 0; }
  void SetStateGefuellt() { state_ = 2; }
  bool IstWaehrungGeaendert() const { return waehrungGesetzt_ != waehrungVorher_; }

  int GetState() const { return state_; }
  int GetRunMode() const { return runMode_; }
  int GetInputKind() const { return inputKind_; }
  int GetKategorie() const { return kategorie_; }
  int GetAenderung() const { return aenderung_; }
  int GetWaehrung() const { return waehrung_; }
  int GetAnzeige() const { return anzeige_; }
  int GetPreisBasis() const { return preisBasis_; }
  int GetMwstModus() const { return mwstModus_; }
  int GetKurve() const { return kurve_; }
  int GetSaModus() const { return saModus_; }
  int GetLlEinheit() const { return llEinheit_; }
  int GetAnzeigeArt() const { return anzeigeArt_; }
  int GetAktLlIndex() const { return aktLl_; }
  int GetAktLzIndex() const { return aktLz_; }
  int GetAktLl() const { return aktLl_ >= 0 ? ll_[aktLl_] : 0; }
  // Slot i of the durations / mileages; 0 for an index outside 0..9.
  int GetLz(int i) const { return i >= 0 && i < 10 ? lz_[i] : 0; }
  int GetLl(int i) const { return i >= 0 && i < 10 ? ll_[i] : 0; }

 private:
  bool Vorbelege(const std::int16_t* lz, int n, const std::int32_t* ll, int m);
  void Befehl(int command);
  void SetzeWaehrung(int code);
  bool EditLz(int i, int v);
  bool EditLl(int i, int v);
  void SpeichereLl(int i, int v);

  int lz_[10] = {};
  int ll_[10] = {};
  int aktLl_ = -1;
  int aktLz_ = -1;
  int runMode_ = 0;
  int waehrung_ = 3;
  int anzeige_ = 0;
  int preisBasis_ = 0;
  int mwstModus_ = 0;
  int kurve_ = 0;
  int saModus_ = 0;
  int llEinheit_ = 0;
  int waehrungGesetzt_ = 3;
  std::uint8_t neuerECode_ = 0;
  int waehrungVorher_ = 1;
  int state_ = 1;
  int inputKind_ = 1;
  int aenderung_ = 1;
  int kategorie_ = 1;
  int befehl_ = 1;
  int anzeigeArt_ = 1;
};

}  // namespace nvx
