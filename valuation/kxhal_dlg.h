// The keeper dialog: the address rows of a case by kind (the keeper "2",
// the kinds "1" and "3") on three tabs, and the vehicle's reservation.
//
// What always holds:
// - Each tab's data lives in its own buffer; the page shows one of them.
//   Nothing reaches the case tree before OK, so Cancel leaves the tree as
//   it was, also after switching tabs.
// - OK writes the three kinds and the reservation whole or not at all: the
//   rows that are missing are added first (and removed again when one
//   cannot be added); the rows are written only once all exist. The tree's
//   other rows are not moved, so pointers into them stay valid.
// - The consent dialog edits its keeper row in the tree at once; OK keeps
//   those columns.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/ui/ui_dialog.h"
#include "tables/kvrrkaha.h"
#include "toolkit/utc_list.h"

class Accelerator;
class Button;
class c_Kunde;
class c_kxKunde;
class c_kxgKVRRKBKB_List;
class c_kxgKVRRKFKA_List;
class c_kxgKVRRXLPO_List;
class utc_ComboBox;

class c_KXHAL : public ModalDialog {
 public:
  enum : std::uint16_t {
    ID_INFO = 41, ID_OK = 75, ID_CANCEL = 22, ID_HELP = 23, ID_SUCHEN = 77, ID_LEEREN = 79, ID_DSE = 80,
    ID_RES_VON = 84, ID_RES_FUER = 110, ID_RES_BIS = 111, ID_KARTE1 = 119, ID_KARTE2 = 160, ID_KARTE3 = 181,
    ID_KUN_NR = 121, ID_ANREDE = 123, ID_NAME = 125, ID_VORNAME = 127, ID_FIRMA = 129, ID_STRASSE = 131,
    ID_PLZ = 133, ID_ORT = 134, ID_PLZ_POSTF = 136, ID_POSTFACH = 137, ID_LAND = 139, ID_TEL_PRIVAT = 141,
    ID_TEL_MOBIL = 143, ID_TEL_GESCH = 145, ID_TEL_FAX = 147, ID_E_MAIL = 149, ID_STEU_ID = 151,
    ID_KUNDENART = 153, ID_GEBURT = 155, ID_UST = 156, ID_SPRACHE = 158,
  };

  // Works on the case tree (not owned).
  c_KXHAL(Window* parent, t_NdKVRRKAKT* tree);
  ~c_KXHAL() override;

  // A list's load failure without showing the dialog; else 0 after OK, 2
  // after Cancel, 9 when the rows could not be written.
  std::int16_t Execute();

  // Shows the tab of the card (119, 160 or 181), keeping the page of the
  // tab shown so far in its buffer.
  void Kx_WechsleKarte(std::uint16_t card);
  // The customer's values into the page (the buffers follow on the next
  // read of the page).
  void Kx_KundeInMaske(const c_Kunde& kunde);
  // The check after the customer number changed: another case's address
  // with that number is offered for take-over.
  void Kx_PruefeKundenNr();
  Window* Feld(std::uint16_t id) const { return m_controls.FindControl(id); }
  std::uint16_t AktuelleKarte() const;

 private:
  void BaueMaske();
  void Kx_InitMaske();
  void Kx_LadeAdresse(char kind);
  void Kx_AdresseInMaske(const t_KVRRKAHA* row);
  void Kx_MaskeInAdresse(int index);
  void Kx_AdresseInAz(t_KVRRKAHA* row, char kind) const;
  void Kx_ReservierungInMaske();
  void Kx_MaskeInReservierung(t_NdKVRRKAKT* tree);
  RC Kx_CheckMskInhalt();
  void Kx_Ok();
  void Kx_KundeSuchen();
  void Kx_Zustimmung();
  void Kx_OrtZuPlz();
  void Leeren();

  std::int32_t CommonClickHdl(Button* button);
  std::int32_t CommonFocusHandler(utc_ControlList* list);
  std::int32_t AccelHandler(Accelerator* accel);
  std::int32_t PruefeKundenNrHdl(void*);

  utc_ComboBox* Combo(std::uint16_t id) const;
  String Text(std::uint16_t id) const;
  void Setze(std::uint16_t id, const char* column, std::int16_t ind);

  t_NdKVRRKAKT* m_pTree;
  // Buffer 0 holds kind "2", 1 kind "1", 2 kind "3".
  std::array<t_KVRRKAHA, 3> m_aAdresse{};
  int m_nKarte = 0;
  String m_sKundenNr;
  utc_ControlList m_controls;
  std::unique_ptr<Accelerator> m_pAccel;
  std::unique_ptr<c_kxgKVRRKBKB_List> m_pBenutzer;
  std::unique_ptr<c_kxgKVRRKFKA_List> m_pKundenarten;
  std::unique_ptr<c_kxgKVRRXLPO_List> m_pPlz;
  std::unique_ptr<c_kxKunde> m_pSuche;
  Link m_aFocusAlt;
  bool m_bPruefungOffen = false;
  bool m_bKundenNrGeprueft = false;
};
