// The type change of the case dialog: which parts of the vehicle selection
// differ from the selection of the last valuation, and the deletion of the
// case data that belong to the old vehicle type before the new one is
// valued (in the case tree only).
#pragma once

class c_DLG_KXIDEN01;
struct kxiden01_Dec;

class c_KxTypEvt {
 public:
  // The differences of the current selection from the start selection.
  c_KxTypEvt(const kxiden01_Dec& akt, const kxiden01_Dec& start);

  // The kind mark, the second vehicle kind or the make differ.
  bool KindOrMake() const { return kindMark || secondKind || make; }
  // Any part differs.
  bool Any() const { return KindOrMake() || buildYear || secondMainType || subType || year || month; }

  // Deletes from the dialog's case tree what the old type leaves invalid:
  // inspection rows, tyre rows, equipment rows, the commercial data and
  // the forecast fields, the value-factor rows, as far as the differences
  // ask for it. Nothing for a manual case or one without used-vehicle part.
  static void DelAzDaten(c_DLG_KXIDEN01& dialog);

  bool kindMark = false;
  bool secondKind = false;
  bool make = false;
  bool secondMainType = false;
  bool subType = false;
  bool buildYear = false;
  bool month = false;
  bool year = false;
};
