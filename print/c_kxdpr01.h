// The print-list administration: one evaluation list created or edited -
// its name, its query among the evaluation queries of the query catalogue,
// a layout stored for that query, a saved filter of that query, the two
// flags and a remark - and stored with its creator and last changer.
//
// What always holds: nothing is written until the user confirms the store
// question and every check passed; an unchanged list is not written at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_dialog.h"
#include "tables/kvrrkdli.h"
#include "toolkit/utc_list.h"

class Accelerator;
class c_kxgKVRRKBKB_List;
class utc_ComboBox;

constexpr std::uint16_t DLG_KXDPR01 = 4385;

enum : std::uint16_t {
  DPR_ED_NAME = 42,
  DPR_CO_ABFRAGE = 44,
  DPR_CO_LAYOUT = 48,
  DPR_CO_FILTER = 46,
  DPR_PB_FILTER = 50,
  DPR_CB_FILTER = 53,
  DPR_CB_DRUCK = 54,
  DPR_ED_ERST = 57,
  DPR_ED_LAE = 59,
  DPR_ED_DATUM = 61,
  DPR_ED_BEM = 63,
  DPR_PB_OK = 21,
  DPR_PB_CANCEL = 22,
  DPR_PB_HELP = 23,
};

// The name check of a list: blanks removed at both ends, upper-cased, 1 to
// 32 characters of the allowed set. RC_OK or RC_DLI_NAME.
RC CheckDruckproduktName(const std::string& name);

class c_KXDPR01 : public ModalDialog {
 public:
  // mode 0 a new list (name empty or the name of a list that vanished),
  // 1 the list of that name. The user list belongs to the caller.
  c_KXDPR01(Window* parent, const String& name, std::int16_t mode, c_kxgKVRRKBKB_List* users);
  ~c_KXDPR01() override;
  // Runs the dialog when there is something to show; 0 otherwise.
  std::int16_t Execute();

  std::int32_t PbOKClickHdl(void*);
  std::int32_t PbCancelClickHdl(void*);
  std::int32_t PbEditClickHdl(void*);
  std::int32_t CoCloseUpHdl(void* combo);
  std::int32_t AcceleratorHdl(Accelerator* accel);
  std::int32_t CommonFocusHandler(void* control);

  RC Show_KDLI_Data();
  RC Show_Simple_Data();
  RC Show_KDAB_Data();
  RC Show_KDAL_Data(const std::string& query);
  RC Show_KTAF_Data(const std::string& query);
  RC Save_KDLI_Data();
  // RC_OK when the row holds what was loaded (names and remark without
  // trailing blanks, the two flags).
  RC Compare_KDLI(const t_KVRRKDLI& row) const;
  RC Kx_CheckRC(RC rc);

  std::int16_t Mode() const { return m_nMode; }
  bool Shown() const { return m_bShow; }
  const t_KVRRKDLI& Row() const { return m_kdli; }
  utc_ComboBox& Combo(std::uint16_t id) const;
  utc_ControlList& Controls() { return m_controls; }

 private:
  std::int16_t m_nMode;
  bool m_bShow = true;
  bool m_bUsersKnown = false;
  String m_sName;
  std::string m_sOperation;
  c_kxgKVRRKBKB_List* m_pUsers;
  t_KVRRKDLI m_kdli{};
  t_KVRRKDLI m_geladen{};
  utc_ControlList m_controls;
  std::unique_ptr<Accelerator> m_pAccel;
  Link m_vorherFokus;
};
