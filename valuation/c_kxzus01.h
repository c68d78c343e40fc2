// The condition dialog of a case: condition grade, accident code with frame
// damage and accident amount, repair amounts, warranty, footnotes and
// extras, diminished value, sales promotion, keepers and their deduction,
// adaptation factor, taxation kind, the inspection flag, a remark, and the
// tyres of the simple layout (two axles with a left and a right tyre and
// the spare wheel: treads in millimetres or percent, retreads, the
// spare-wheel code, the tyre value, a reset to the series tyres). Every
// change is valued at once and the dialog shows sale value, trade margin,
// purchase value and VAT.
//
// A sold case (status 3) or a dialog opened read-only shows the figures
// with every input and OK disabled. The dialog works on a private copy of
// the case tree: OK writes the
// valuation figures, the inspection flag and the tyre rows into the
// caller's tree (whole or not at all); Cancel leaves the caller's tree as
// it was. The caller saves the case later.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"
#include "toolkit/utc_num.h"
#include "tables/kvrrmrei.h"
#include "valuation/c_zustandbewertung.h"

class Button;
class c_ReifenKatalog;
class c_KXZUS03;
class utc_ComboBox;
struct t_NdKVRRKAKT;

class c_KKXZUS01 : public ModalDialog {
 public:
  // Control ids of resource 4350.
  enum : std::uint16_t {
    ID_WERT_ERH = 41, ID_INS_WE_S = 45, ID_GARANTIE = 48, ID_FU_SO_WE = 51, ID_MM = 65, ID_PROZENT = 66,
    ID_A1_LINKS = 68, ID_A1_RECHTS = 70, ID_A2_LINKS = 72, ID_A2_RECHTS = 74, ID_RESERVE = 76,
    ID_RUNDERNEUERT = 77, ID_NOTRAD = 78, ID_PANNENSET = 177, ID_REIFENDIALOG = 58, ID_GROESSE = 62, ID_SERIE = 59, ID_REIFENWERT = 85, ID_BEMERKUNG = 87,
    ID_ZUSTAND = 92, ID_UNFALL = 97, ID_UNF_WE = 101, ID_WERT_MIND = 104, ID_ANZ_HAL = 94, ID_AB_HW_PR = 98,
    ID_KOR_FAK = 110, ID_KOR_STERN = 116, ID_VERK_FOERD = 107, ID_STEUER = 112, ID_INST_HS = 113,
    ID_BEMERKUNGEN = 178, ID_VK = 122, ID_HS = 125, ID_EK = 128, ID_MWST = 131, ID_RAHMEN = 161, ID_OK = 150, ID_CANCEL = 151,
    ID_HELP = 152, ID_REP_DURCHGEF = 170, ID_REP_ERFORD = 153, ID_AUSSTATTUNG = 172, ID_MARKTSUCHE = 173,
    ID_MARKTSCAN = 174, ID_MINDERWERT = 181, ID_PRIVATIMPORT = 183, ID_HONORAR = 154, ID_LEASING = 155
  };

  // The amount field: the currency field with a key filter of its own (no
  // blanks, plus signs or accents; a minus only where the minimum allows it,
  // and only at the start; one decimal sign at most) and a value-changed
  // link called on every change of its text unless it is locked.
  class c_NumField : public utc_NumEuroField {
   public:
    c_NumField(Window* parent, const ResId& id);
    void KeyInput(const KeyEvent& event) override;
    // The link set before.
    Link ChangeWertHdl(const Link& link);

   private:
    std::int32_t Kx_Modify(void* arg);
    Link m_wertHdl;
    Link m_prevModify;
  };

  c_KKXZUS01(Window* parent, t_NdKVRRKAKT* tree, bool readOnly);
  ~c_KKXZUS01() override;

  // Runs the dialog: 0 after OK (RC_NOMEM when the tyre rows could not be
  // copied; the caller's tree is then unchanged), 2 after Cancel, Escape or
  // the close box (0 when a repair-list input already changed the case);
  // the copy's failure when the dialog could not be prepared.
  std::int16_t Execute();

  // Takes every field into the working copy and values it again.
  void Uebernimm();
  const Ut_ZUS_Struktur& Ergebnis() const { return m_ergebnis; }
  utc_ControlList& GetControls() { return m_controls; }

  std::int32_t OnClick(Button* button);
  std::int32_t OnLoseFocus(void*);
  // The remark grows while it has the focus.
  std::int32_t Kx_BemerkungFokus(void*);
  std::int32_t Kx_BemerkungVerlassen(void*);
  std::int32_t OnCloseUp(utc_ComboBox* combo);
  // An amount changed while typed: the figures follow at once, the field
  // keeps its text and selection.
  std::int32_t Kx_BetragGeaendert(c_NumField* field);

  // The tyre dialog on the working copy, shown or only built to learn
  // whether the tyres fit the simple layout; the tyre fields are shown
  // again afterwards. The tyre dialog's result (9 ends this dialog too).
  std::int16_t Kx_StarteReifendialog(bool show);
  // The tyres do not fit the two axles and the spare of the tyre fields:
  // only the tyre dialog edits them.
  bool IsReifenEingeschraenkt() const { return m_eingeschraenkt; }
  // A catalogue tyre (or one typed by hand) for every tyre of the case.
  void Kx_SetzeReifen(const t_KVRRMREI& tyre, bool manual);
  // The size box: a typed size looked up when the box is left, the tyre
  // selection when its list is asked for.
  std::int32_t Kx_GroesseVerlassen(void*);
  std::int32_t Kx_SelectReifengroesse(utc_ComboBox*);
  // The tyre dialog while it runs, else null.
  c_KXZUS03* GetReifendialog() const { return m_reifendialog; }

 private:
  void Zeige();
  void ZeigeReifen();
  void ZeigeErgebnis();
  // The accident code's rule: without an accident no frame damage and no
  // accident amount.
  void UnfallRegel();
  // The tyres rebuilt from the series tyres of the vehicle type.
  void Serienreifen();
  void Runderneuert();
  void Notrad(std::uint16_t clicked);
  RC Schreibe();
  // Cancel: 2, or 0 when a repair-list input already changed the case.
  std::int16_t Abbrechen();
  // The user's condition remarks in select mode; the text they hand back
  // becomes the remark.
  void OpenRemarksDialog();
  // The buttons of the sub-dialogs shown, hidden or disabled by the
  // languages of the reference data, the country, the private-import switch
  // and the working mode.
  void Layouts();
  // Runs a sub-dialog (modal over this one) and takes over what it changed.
  void SubDialog(std::uint16_t id);
  double Betrag(std::uint16_t id);
  void SetzeBetrag(std::uint16_t id, double value);

  t_NdKVRRKAKT* m_tree;
  t_NdKVRRKAKT* m_work = nullptr;
  RC m_rc = RC_OK;
  bool m_readOnly;
  utc_ControlList m_controls;
  Ut_ZUS_Struktur m_ergebnis;
  double m_reifenwertGeladen = 0;
  String m_zustandGeladen;  // the grade text shown at opening
  std::unique_ptr<c_ReifenKatalog> m_katalog;
  bool m_eingeschraenkt = false;
  c_KXZUS03* m_reifendialog = nullptr;
  bool m_reparaturGeaendert = false;  // a repair-list input wrote into the case
  bool m_beendet = false;             // ended by OK or Cancel
};

// The accident codes in list order and their texts (string list 4400).
struct t_UnfallCode {
  char code;
  std::uint16_t text;
};
inline constexpr t_UnfallCode kx_UnfallCodes[] = {{'N', 28}, {'J', 29}, {'R', 30}, {'U', 60}, {'Y', 100}, {'K', 101}};
